#include "tests/wine/ParityCompare.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <tuple>

#include "tests/support/TestSupport.h"
#include "tests/wine/WordsOfTheDeal.h"

namespace velmor::testing {
namespace {

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string Flags(const Control& c) {
  if (!c.shown) return "hidden";
  return c.enabled ? "shown, enabled" : "shown, unavailable";
}

// The pixels compared: all but the text's, which two font engines draw each
// their own way and which carries two deals. A control with text keeps its
// frame (where the hover, pressed and focus looks are drawn); a label and
// an edit box, the platform's own, are left out whole, and so are the tiles
// that only one window deals.
std::vector<bool> ComparedPixels(size_t tiles) {
  std::vector<bool> compared(static_cast<size_t>(kFormWidth) * kFormHeight, true);
  const auto form = MakeForm();
  for (const auto& [name, p] : Places()) {
    using vcl::ControlKind;
    const vcl::TControl* control = form->FindControl(name);
    const bool tile = IsTile(name);
    const bool texts = tile || p.kind == ControlKind::StaticText ||
                       ((p.kind == ControlKind::SpeedButton || p.kind == ControlKind::Panel) &&
                        control && !control->Caption().empty());
    const bool whole = p.kind == ControlKind::Label || p.kind == ControlKind::Edit ||
                       p.kind == ControlKind::Memo ||
                       (tile && static_cast<size_t>(std::stoi(name.substr(11))) > tiles);
    if (!texts && !whole) continue;
    // Kept: the frame's columns (where the focus mark's dots run too) and
    // its outermost rows; a letter may reach the row under the top one.
    for (int y = std::max(0, p.top); y < std::min(kFormHeight, p.top + p.height); ++y) {
      for (int x = std::max(0, p.left); x < std::min(kFormWidth, p.left + p.width); ++x) {
        const bool frame =
            x < p.left + 3 || x >= p.left + p.width - 3 || y == p.top || y == p.top + p.height - 1;
        if (whole || !frame) compared[static_cast<size_t>(y) * kFormWidth + x] = false;
      }
    }
  }
  return compared;
}

}  // namespace

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
  return out;
}

void Spelling::Follow(const Seen& seen) {
  if (seen.dealt != dealt) *this = Spelling{seen.dealt, {}};
  std::vector<int> new_ones;
  for (int n = 1; n <= static_cast<int>(dealt.size()); ++n) {
    const bool down = !seen.controls.at(Tile(n)).enabled;
    const auto at = std::find(pressed.begin(), pressed.end(), n);
    if (down && at == pressed.end()) new_ones.push_back(n);
    if (!down && at != pressed.end()) pressed.erase(at);
  }
  // Tiles pressed in one step (a word spelled by clicks) in the order
  // the word shows them; which of them came first is all it can tell.
  const auto word = Characters(seen.controls.at("s1").text);
  while (!new_ones.empty()) {
    auto next = new_ones.begin();
    if (pressed.size() < word.size()) {
      const auto match = std::find_if(new_ones.begin(), new_ones.end(), [&](int n) {
        return dealt[static_cast<size_t>(n) - 1] == word[pressed.size()];
      });
      if (match != new_ones.end()) next = match;
    }
    pressed.push_back(*next);
    new_ones.erase(next);
  }
}

std::string Spelling::Word() const {
  std::string word;
  for (int n : pressed) word += dealt[static_cast<size_t>(n) - 1];
  return word;
}

// An announcement with what the window's own deal spells named instead:
// its letters, the letters left, the word so far, a letter pressed or taken
// back.
std::string Canonical(std::string text, const Seen& seen) {
  std::vector<std::string> left;
  for (size_t n = 1; n <= seen.dealt.size(); ++n) {
    if (seen.controls.at(Tile(static_cast<int>(n))).enabled) left.push_back(seen.dealt[n - 1]);
  }
  text = Replaced(text, "Буквы: " + Join(seen.dealt, ", "), "Буквы: {deal}");
  text = Replaced(text, "Осталось: " + Join(left, ", "), "Осталось: {left}");
  // The word as it stood at each press of the step, the longest first.
  const auto word = Characters(seen.controls.at("s1").text);
  for (size_t length = word.size(); length > 0; --length) {
    text = Replaced(text, "Слово: " + Join({word.begin(), word.begin() + length}, ""),
                    "Слово: {word}");
  }
  for (const std::string& letter : seen.dealt) {
    if (text.starts_with(letter + ". ")) text = "{letter}" + text.substr(letter.size());
    text = Replaced(text, "Стёрто: " + letter + ".", "Стёрто: {letter}.");
  }
  return text;
}

// Writes pixels (0xRRGGBB) of the window as a PPM picture, for a person to
// look at when the windows part.
void WritePicture(const std::string& path, const std::vector<uint32_t>& pixels) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << kFormWidth << " " << kFormHeight << "\n255\n";
  for (uint32_t p : pixels) {
    const char rgb[] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8),
                        static_cast<char>(p)};
    out.write(rgb, 3);
  }
}

// Where the two windows, and each window and its own deal, disagree.
// A word spelled in one step is as many presses as it has letters: `spelled`
// says so, and then a press's announcement repeated counts once.
std::vector<std::string> Differences(const Seen& wine, const Seen& linux, const Spelling& ws,
                                     const Spelling& ls, bool spelled) {
  std::vector<std::string> out;
  const auto differ = [&](const std::string& what, const std::string& a, const std::string& b) {
    if (a != b) out.push_back(what + ": velmor.exe «" + a + "», Linux «" + b + "»");
  };
  differ("running", wine.running ? "yes" : "no", linux.running ? "yes" : "no");
  if (!wine.running || !linux.running) return out;
  const size_t tiles = std::min(wine.dealt.size(), linux.dealt.size());
  for (const std::string& name : Compared()) {
    const Control& a = wine.controls.at(name);
    const Control& b = linux.controls.at(name);
    if (IsTile(name) && static_cast<size_t>(std::stoi(name.substr(11))) > tiles) continue;
    differ(name, Flags(a), Flags(b));
    if (!IsTile(name) && name != "s1" && a.shown && b.shown)
      differ(name + "'s text", a.text, b.text);
  }
  // The tiles that only one deals: all still to press, or all pressed.
  const auto beyond = [&](const Seen& s) {
    std::set<std::string> states;
    for (size_t n = tiles + 1; n <= s.dealt.size(); ++n) {
      states.insert(Flags(s.controls.at(Tile(static_cast<int>(n)))));
    }
    return Join(std::vector<std::string>(states.begin(), states.end()), "; ");
  };
  if (wine.dealt.size() > tiles && linux.dealt.size() > tiles) {
    differ("the tiles after " + std::to_string(tiles), beyond(wine), beyond(linux));
  }
  // Where the focus is, said once rather than as two controls' states.
  const auto focus = [&](const Seen& s) { return s.focus.empty() ? "nothing" : s.focus; };
  differ("the focus", focus(wine), focus(linux));
  for (const auto& [seen, spelling, who] :
       {std::tuple(&wine, &ws, "velmor.exe"), std::tuple(&linux, &ls, "Linux")}) {
    if (seen->controls.at("s1").text != spelling->Word()) {
      out.push_back(std::string(who) + "'s word «" + seen->controls.at("s1").text +
                    "», where its pressed tiles spell «" + spelling->Word() + "»");
    }
  }
  std::vector<std::string> said[2];
  for (const std::string& s : wine.said) said[0].push_back(Canonical(s, wine));
  for (const std::string& s : linux.said) said[1].push_back(Canonical(s, linux));
  for (auto& one : said) {
    if (spelled) one.erase(std::unique(one.begin(), one.end()), one.end());
  }
  differ("announced", Join(said[0], " | "), Join(said[1], " | "));
  if (wine.pixels.size() == linux.pixels.size() && !wine.pixels.empty()) {
    const auto compared = ComparedPixels(tiles);
    int count = 0;
    std::string first;
    for (size_t i = 0; i < wine.pixels.size(); ++i) {
      if (!compared[i] || wine.pixels[i] == linux.pixels[i]) continue;
      if (!count++) {
        char text[64];
        std::snprintf(text, sizeof text, "%zu,%zu: %06X under Wine, %06X on Linux", i % kFormWidth,
                      i / kFormWidth, wine.pixels[i] & 0xFFFFFFu, linux.pixels[i] & 0xFFFFFFu);
        first = text;
      }
    }
    if (count) {
      out.push_back("pixels outside the text: " + std::to_string(count) + " differ, the first at " +
                    first);
    }
  }
  return out;
}
}  // namespace velmor::testing
