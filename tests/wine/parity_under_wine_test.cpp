// The same input scripts played through both real windows, driven from
// outside with real input (XTEST): velmor.exe under Wine, and the Linux
// program on an X server of its own, where it is read through AT-SPI
// (atspi_probe.py). After every step both must show the same: the controls'
// states as each platform's reader tells them (shown, enabled, focused, the
// deal-free texts), what was announced, and the window's pixels outside the
// text. Each window deals its own letters, so what is spelled from them (the
// word so far, a tile's letter in an announcement) is checked against that
// window's own deal and compared as what it stands for.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/wine/ParityKeys.h"
#include "tests/wine/Probe.h"
#include "tests/wine/WineSession.h"
#include "tests/wine/WordsOfTheDeal.h"

namespace velmor::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kWidth = 321, kHeight = 204;  // the form's size in pixels
// A point of each screen away from the window.
constexpr std::pair<int, int> kAway{1279, 1023};

// A record's place in the window, in form pixels.
struct Place {
  int left = 0, top = 0, width = 0, height = 0;
  vcl::ControlKind kind{};
  bool operator<(const Place& o) const {
    return std::tie(left, top, width, height) < std::tie(o.left, o.top, o.width, o.height);
  }
};

const std::map<std::string, Place>& Places() {
  static const std::map<std::string, Place> places = [] {
    std::map<std::string, Place> all;
    const auto form = MakeForm();
    for (const auto& control : form->Components()) {
      Place p{control->Bounds.left, control->Bounds.top, control->Bounds.width,
              control->Bounds.height, control->Kind()};
      for (const vcl::TControl* up = control->Parent(); up && up->Kind() != vcl::ControlKind::Form;
           up = up->Parent()) {
        p.left += up->Bounds.left;
        p.top += up->Bounds.top;
      }
      all[control->Name()] = p;
    }
    return all;
  }();
  return places;
}

// The records compared: each has a place of its own in the window (the
// pages' panels share one, and are told apart by the page's title).
const std::vector<std::string>& Compared() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (int tile = 1; tile <= 16; ++tile) n.push_back(Tile(tile));
    for (const char* name :
         {"SpeedButton17", "SpeedButton18", "SpeedButton19", "SpeedButton20", "s1", "Label3",
          "Panel6", "Edit1", "Edit2", "Back", "Next", "Image2"}) {
      n.push_back(name);
    }
    return n;
  }();
  return names;
}

bool IsTile(const std::string& name) {
  return name.starts_with("SpeedButton") && std::stoi(name.substr(11)) <= 16;
}

// A control as a reader tells it.
struct Control {
  bool shown = false, enabled = false, focused = false;
  std::string name, text;  // UTF-8
};

// One window after a step.
struct Seen {
  bool running = true;
  std::map<std::string, Control> controls;
  std::vector<std::string> said;
  std::vector<uint32_t> pixels;
  std::vector<std::string> dealt;  // the shown tiles' letters, tile 1 first
  std::string focus;               // the record that has the focus, of them all
};

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
  return out;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
    fields.push_back(line.substr(start, tab - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

// One of the two windows, with its input and its reader.
class Side {
 public:
  virtual ~Side() = default;
  virtual const char* Name() const = 0;
  virtual XDisplay& X() = 0;
  virtual Keyboard& Keys() = 0;
  virtual XWindowId Window() const = 0;
  virtual bool Running() = 0;
  // The controls, as the reader tells them now, and which record of all
  // has the focus (empty for none).
  virtual std::optional<std::map<std::string, Control>> Read(std::string* focus,
                                                             std::string* error) = 0;
  // What was announced since the last call.
  virtual std::vector<std::string> Said() = 0;
  // The reader's press of a record.
  virtual void ReaderPress(const std::string& control) = 0;

  // A point of the window, in form pixels, on the screen.
  std::pair<int, int> At(int x, int y) {
    const auto [left, top] = X().Position(Window());
    return {left + x, top + y};
  }
  std::pair<int, int> Centre(const std::string& control) {
    const Place& p = Places().at(control);
    return At(p.left + p.width / 2, p.top + p.height / 2);
  }

  Seen See(std::string* error) {
    Seen seen;
    seen.running = Running();
    if (!seen.running) return seen;
    auto controls = Read(&seen.focus, error);
    if (!controls) {
      // A window that is closing answers no reader.
      std::this_thread::sleep_for(1s);
      seen.running = Running();
      if (!seen.running) error->clear();
      return seen;
    }
    seen.controls = *std::move(controls);
    seen.said = Said();
    const auto [left, top] = X().Position(Window());
    seen.pixels = X().Grab(left, top, kWidth, kHeight);
    for (int n = 1; n <= 16; ++n) {
      const Control& tile = seen.controls[Tile(n)];
      if (tile.shown) seen.dealt.push_back(tile.name);
    }
    return seen;
  }
};

// velmor.exe, read through Active Accessibility by msaa_probe.
class WindowsSide : public Side {
 public:
  WindowsSide(const WineSession& session, XDisplay& x, XWindowId window, RunningProgram& game,
              const std::string& folder)
      : x_(x), window_(window), game_(game), probe_(session, folder), keys_(session.Display()) {
    watch_ = session.Start(Probe::Program(), {"watch"}, folder);
    if (watch_ && watch_->ReadLine(30s).value_or("") != "ready") watch_.reset();
    // The keys go where the X focus is, whatever the mouse does, as under a
    // window manager.
    keys_.Focus(window_);
  }
  bool Ready() const { return watch_ != nullptr; }
  const char* Name() const override { return "velmor.exe"; }
  XDisplay& X() override { return x_; }
  Keyboard& Keys() override { return keys_; }
  XWindowId Window() const override { return window_; }
  bool Running() override { return !game_.WaitForExit(0ms).has_value(); }

  std::optional<std::map<std::string, Control>> Read(std::string* focus,
                                                     std::string* error) override {
    const auto listed = probe_.List();
    if (!listed) {
      *error = probe_.Error();
      return std::nullopt;
    }
    for (const auto& [name, c] : *listed) {
      if (c.state & 0x4) *focus = name;
    }
    std::map<std::string, Control> controls;
    for (const std::string& name : Compared()) {
      const ProbedControl& c = listed->at(name);
      Control& out = controls[name];
      out.shown = !c.Invisible();
      out.enabled = !c.Unavailable();
      out.focused = c.state & 0x4;  // STATE_SYSTEM_FOCUSED
      out.name = c.name;
      out.text = name.starts_with("Edit") ? c.value : c.name;
    }
    announcer_ = listed->at(Probe::kAnnouncer).id;
    return controls;
  }

  std::vector<std::string> Said() override {
    std::vector<std::string> said;
    if (!watch_) return said;
    while (const auto line = watch_->ReadLine(300ms)) {
      const auto fields = Fields(*line);
      if (fields.size() == 3 && fields[0] == "name" && fields[1] == announcer_) {
        said.push_back(fields[2]);
      }
    }
    return said;
  }

  void ReaderPress(const std::string& control) override { probe_.Press(control); }

 private:
  XDisplay& x_;
  XWindowId window_;
  RunningProgram& game_;
  Probe probe_;
  Keyboard keys_;
  std::unique_ptr<RunningProgram> watch_;
  std::string announcer_ = "-";
};

// The Linux program, on the private desktop of atspi_probe.py.
class LinuxSide : public Side {
 public:
  // Starts the probe, which starts the program; Problem() says what failed.
  LinuxSide(const WineSession& session, const std::string& folder) {
    probe_ = session.StartNative(VELMOR_SOURCE_DIR "/tests/wine/atspi_probe.py", folder,
                                 {std::string("VELMOR_PROGRAM=") + VELMOR_PROGRAM});
    if (!probe_) {
      problem_ = "atspi_probe.py did not start";
      return;
    }
    const auto first = probe_->ReadLine(60s);
    if (!first || !first->starts_with("display ")) {
      problem_ = "atspi_probe.py found no game on the bus: " + first.value_or("") + "\n" +
                 probe_->Errors();
      return;
    }
    display_ = first->substr(8);
    x_ = std::make_unique<XDisplay>(display_);
    screen_ = std::make_unique<XScreen>(display_);
    keys_ = std::make_unique<Keyboard>(display_);
    if (!x_->Open() || !screen_->Open()) {
      problem_ = "no connection to " + display_;
      return;
    }
    for (int waited = 0; waited < 200 && !window_; ++waited) {
      if (const auto w = screen_->FindWindow(kTitle, "Velmor")) window_ = *w;
      std::this_thread::sleep_for(50ms);
    }
    if (!window_) problem_ = "the Linux program showed no window";
    // No window manager gives it the keyboard: the test does, as one would.
    if (window_) keys_->Focus(window_);
  }
  ~LinuxSide() override {
    // The connections first: the X server ends with the probe.
    keys_.reset();
    screen_.reset();
    x_.reset();
    if (!probe_) return;
    probe_->CloseInput();
    if (!probe_->WaitForExit(20s)) probe_->Kill();
  }
  const std::string& Problem() const { return problem_; }
  const char* Name() const override { return "Linux"; }
  XDisplay& X() override { return *x_; }
  Keyboard& Keys() override { return *keys_; }
  XWindowId Window() const override { return window_; }
  bool Running() override { return screen_->FindWindow(kTitle, "Velmor").has_value(); }

  std::optional<std::map<std::string, Control>> Read(std::string* focus,
                                                     std::string* error) override {
    const auto lines = Ask("list");
    if (!lines) {
      *error = "atspi_probe.py list gave no answer; " + probe_->Errors();
      return std::nullopt;
    }
    // Each object by its place in the window; hidden ones have none.
    std::map<Place, std::string> by_place, any_by_place;
    for (const std::string& name : Compared()) by_place[Places().at(name)] = name;
    for (const auto& [name, place] : Places()) {
      std::string& names = any_by_place[place];
      names += (names.empty() ? "" : "/") + name;
    }
    const auto [left, top] = x_->Position(window_);
    std::map<std::string, Control> controls;
    for (const std::string& name : Compared()) controls[name];
    for (const std::string& line : *lines) {
      const auto f = Fields(line);
      if (f.size() != 5) continue;
      Place p;
      std::istringstream(f[2]) >> p.left >> p.top >> p.width >> p.height;
      p.left -= left;
      p.top -= top;
      if (f[1].find('f') != std::string::npos && f[0] != "filler") {
        const auto any = any_by_place.find(p);
        *focus = any == any_by_place.end() ? f[0] + " «" + f[3] + "»" : any->second;
      }
      const auto it = by_place.find(p);
      if (it == by_place.end() || f[0] == "filler" || f[0] == "image") continue;
      Control& c = controls[it->second];
      c.shown = f[1].find('s') != std::string::npos;
      c.enabled = f[1].find('e') != std::string::npos;
      c.focused = f[1].find('f') != std::string::npos;
      c.name = f[3];
      c.text = it->second.starts_with("Edit") ? f[4] : f[3];
    }
    return controls;
  }

  std::vector<std::string> Said() override {
    return Ask("said").value_or(std::vector<std::string>{});
  }

  void ReaderPress(const std::string& control) override {
    const auto [x, y] = Centre(control);
    Ask("press " + std::to_string(x) + " " + std::to_string(y));
  }

 private:
  std::optional<std::vector<std::string>> Ask(const std::string& command) {
    probe_->Write(command + "\n");
    std::vector<std::string> lines;
    while (true) {
      const auto line = probe_->ReadLine(30s);
      if (!line) return std::nullopt;
      if (*line == "end") return lines;
      lines.push_back(*line);
    }
  }

  std::unique_ptr<RunningProgram> probe_;
  std::string problem_, display_;
  std::unique_ptr<XDisplay> x_;
  std::unique_ptr<XScreen> screen_;
  std::unique_ptr<Keyboard> keys_;
  XWindowId window_ = 0;
};

// What a step does, the same on both sides.
enum class Do {
  Click,        // a click at the middle of `target`, a record
  DoubleClick,  // two, at once
  Hold,         // the left button pressed over `target` and held
  ReleaseAt,    // the held button moved to (x, y) and let go
  Hover,        // the mouse over `target`
  Away,         // the mouse off the window
  ClickAt,      // a click at (x, y), form pixels
  Key,          // the key `target` (an X key name), with Shift or Ctrl if asked
  Letter,       // the Cyrillic letter of tile `target`, each window its own
  LatinLetter,  // the US key under that letter on a Russian keyboard
  Type,         // Cyrillic letters, `target` in UTF-8
  Reader,       // the reader's press of `target`
  Solve,        // clicks that spell a word of the list from the window's own deal
};

struct Step {
  const char* what;
  Do action;
  std::string target;
  bool shift = false, control = false;
  int x = 0, y = 0;
};

struct Script {
  const char* name;
  std::vector<Step> steps;
};

// A step each side takes alike but for the letters it deals.
void Take(Side& side, const Step& step, const Seen& before) {
  XDisplay& x = side.X();
  const auto letter = [&] {
    const auto it = before.controls.find(step.target);
    return it == before.controls.end() ? std::string() : it->second.name;
  };
  switch (step.action) {
    case Do::Click: {
      const auto [cx, cy] = side.Centre(step.target);
      x.Click(cx, cy);
      break;
    }
    case Do::DoubleClick: {
      const auto [cx, cy] = side.Centre(step.target);
      x.Click(cx, cy);
      x.Click(cx, cy);
      break;
    }
    case Do::Hold: {
      const auto [cx, cy] = side.Centre(step.target);
      x.MoveMouse(cx, cy);
      std::this_thread::sleep_for(100ms);
      x.Button(1, true);
      break;
    }
    case Do::ReleaseAt: {
      const auto [px, py] = side.At(step.x, step.y);
      x.MoveMouse(px, py);
      std::this_thread::sleep_for(150ms);
      x.Button(1, false);
      break;
    }
    case Do::Hover: {
      const auto [cx, cy] = side.Centre(step.target);
      x.MoveMouse(cx, cy);
      break;
    }
    case Do::Away:
      x.MoveMouse(kAway.first, kAway.second);
      break;
    case Do::ClickAt: {
      const auto [px, py] = side.At(step.x, step.y);
      x.Click(px, py);
      break;
    }
    case Do::Key:
      side.Keys().Press(step.target, step.shift, step.control);
      break;
    case Do::Letter:
      side.Keys().Cyrillic(letter());
      break;
    case Do::LatinLetter:
      side.Keys().Press(LatinKeyOf(letter()));
      break;
    case Do::Type:
      for (const std::string& c : Characters(step.target)) side.Keys().Cyrillic(c);
      break;
    case Do::Reader:
      side.ReaderPress(step.target);
      break;
    case Do::Solve: {
      std::vector<bool> used(before.dealt.size(), false);
      for (const std::string& c : Characters(WordOf(before.dealt))) {
        for (size_t i = 0; i < before.dealt.size(); ++i) {
          if (used[i] || before.dealt[i] != c) continue;
          used[i] = true;
          const auto [cx, cy] = side.Centre(Tile(static_cast<int>(i) + 1));
          x.Click(cx, cy);
          std::this_thread::sleep_for(250ms);
          break;
        }
      }
      // Off the board: the last tile of each window's word is another.
      x.MoveMouse(kAway.first, kAway.second);
      break;
    }
  }
}

// The tiles a window's word is spelled from, in the order they were
// pressed, followed from step to step: what its word must read.
struct Spelling {
  std::vector<std::string> dealt;
  std::vector<int> pressed;

  void Follow(const Seen& seen) {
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
  std::string Word() const {
    std::string word;
    for (int n : pressed) word += dealt[static_cast<size_t>(n) - 1];
    return word;
  }
};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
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
  std::vector<bool> compared(static_cast<size_t>(kWidth) * kHeight, true);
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
    for (int y = std::max(0, p.top); y < std::min(kHeight, p.top + p.height); ++y) {
      for (int x = std::max(0, p.left); x < std::min(kWidth, p.left + p.width); ++x) {
        const bool frame =
            x < p.left + 3 || x >= p.left + p.width - 3 || y == p.top || y == p.top + p.height - 1;
        if (whole || !frame) compared[static_cast<size_t>(y) * kWidth + x] = false;
      }
    }
  }
  return compared;
}

// Writes pixels (0xRRGGBB) of the window as a PPM picture, for a person to
// look at when the windows part.
void WritePicture(const std::string& path, const std::vector<uint32_t>& pixels) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << kWidth << " " << kHeight << "\n255\n";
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
        std::snprintf(text, sizeof text, "%zu,%zu: %06X under Wine, %06X on Linux", i % kWidth,
                      i / kWidth, wine.pixels[i] & 0xFFFFFFu, linux.pixels[i] & 0xFFFFFFu);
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

// Where the two windows are known to part, until the focus is decided in
// one place for both: neither asserted nor failed, only told while they
// still part (the script, the step and the start of the difference).
struct Known {
  const char* script;
  const char* step;
  const char* difference;
};
constexpr Known kKnown[] = {
    // The mouse leaves the window from a greyed tile, the tile is given
    // back, and the mouse comes straight back onto it; or the tile is given
    // back (by Backspace, by a new game) while the mouse rests on it:
    // velmor.exe draws it flat, without the hover frame, until the mouse
    // has been over another control; the Linux window draws the frame.
    {"Mouse", "the mouse over tile 3 again", "pixels outside the text"},
    {"Mouse", "Backspace, tile 3 given back under the mouse", "pixels outside the text"},
    // The focus on the finder's answer box, the page turned: velmor.exe
    // leaves it in the hidden box (nothing has it to a reader, and the box
    // has it again when its page comes back); the Linux window moves it to
    // the close box, and marks it there.
    {"Finder", "Page Down with the focus on the old page", "the focus"},
    {"Finder", "Page Down with the focus on the old page", "pixels outside the text"},
    // The focus on the success panel, Ctrl+N hides the panel: velmor.exe
    // moves it to tile 1, the Linux window to «Выход»; once the next word
    // is spelled, the Linux window's focus goes on to the success panel and
    // velmor.exe's (on tile 1, used up) to nothing.
    {"Success", "Ctrl+N under the panel", "the focus"},
    {"Success", "Ctrl+N under the panel", "pixels outside the text"},
    {"Success", "the new word spelled by clicks", "the focus"},
    {"Success", "the new word spelled by clicks", "pixels outside the text"},
};

bool IsKnown(const std::string& script, const std::string& step, const std::string& difference) {
  for (const Known& k : kKnown) {
    if (script == k.script && step == k.step && difference.starts_with(k.difference)) return true;
  }
  return false;
}

Step Key(const char* what, const char* key, bool shift = false, bool control = false) {
  return Step{what, Do::Key, key, shift, control};
}

const Script kScripts[] = {
    {"Mouse",
     {
         {"the mouse over tile 1", Do::Hover, "SpeedButton1"},
         {"a click on tile 1", Do::Click, "SpeedButton1"},
         {"a click on the greyed tile 1", Do::Click, "SpeedButton1"},
         {"a double click on tile 2", Do::DoubleClick, "SpeedButton2"},
         {"a click on Del", Do::Click, "SpeedButton17"},
         {"tile 3 held down", Do::Hold, "SpeedButton3"},
         {"the mouse moved off tile 3 onto the word and let go", Do::ReleaseAt, "", false, false,
          150, 25},
         {"a click on Del", Do::Click, "SpeedButton17"},
         {"a click on the greyed Del", Do::Click, "SpeedButton17"},
         {"a click in a cut hole", Do::ClickAt, "", false, false, 37, 16},
         {"a click on the card", Do::ClickAt, "", false, false, 307, 100},
         {"a click on tile 3", Do::Click, "SpeedButton3"},
         {"the mouse off the window from the greyed tile", Do::Away, ""},
         Key("Backspace, tile 3 given back", "BackSpace"),
         {"the mouse over tile 3 again", Do::Hover, "SpeedButton3"},
         {"the mouse over tile 2", Do::Hover, "SpeedButton2"},
         {"the mouse back over tile 3", Do::Hover, "SpeedButton3"},
         {"the mouse off the window from tile 3", Do::Away, ""},
         {"a click on tile 3, the mouse left on it", Do::Click, "SpeedButton3"},
         Key("Backspace, tile 3 given back under the mouse", "BackSpace"),
         {"the mouse off the window", Do::Away, ""},
     }},
    {"Keys",
     {
         {"tile 1's letter, Cyrillic", Do::Letter, "SpeedButton1"},
         {"tile 2's letter on the Latin key", Do::LatinLetter, "SpeedButton2"},
         Key("Backspace", "BackSpace"),
         Key("Backspace again", "BackSpace"),
         Key("Backspace on the empty word", "BackSpace"),
         Key("Tab", "Tab"),
         Key("Tab again", "Tab"),
         Key("Shift+Tab", "Tab", true),
         Key("Space on the focused tile", "space"),
         Key("Enter on the focused tile", "Return"),
         Key("F2", "F2"),
         {"a click on the card", Do::ClickAt, "", false, false, 307, 100},
         Key("Shift+Tab from the mouse", "Tab", true),
     }},
    {"Pager",
     {
         Key("Page Down", "Next"),
         Key("Page Down to the finder", "Next"),
         Key("Page Down to the last page", "Next"),
         Key("Page Down on the last page", "Next"),
         Key("Page Up", "Prior"),
         Key("Page Up again", "Prior"),
         Key("Page Up to the first page", "Prior"),
         Key("Page Up on the first page", "Prior"),
         {"a click on the right arrow", Do::Click, "Next"},
         {"a click on the left arrow", Do::Click, "Back"},
         {"the right arrow held down", Do::Hold, "Next"},
         {"the mouse moved off the arrow and let go", Do::ReleaseAt, "", false, false, 150, 25},
         Key("the Right arrow key", "Right"),
         Key("the Left arrow key", "Left"),
         {"the reader's press of the right arrow", Do::Reader, "Next"},
         {"the reader's press of the left arrow", Do::Reader, "Back"},
         {"the reader's press of the left arrow on the first page", Do::Reader, "Back"},
     }},
    {"Finder",
     {
         Key("Page Down", "Next"),
         Key("Page Down to the finder", "Next"),
         {"a click in the letters box", Do::Click, "Edit1"},
         {"letters typed into the box", Do::Type, "кот"},
         Key("Enter in the letters box", "Return"),
         Key("Backspace in the letters box", "BackSpace"),
         Key("Tab from the letters box", "Tab"),
         Key("Tab again", "Tab"),
         Key("Page Down with the focus on the old page", "Next"),
         Key("Tab on the new page", "Tab"),
         Key("Page Up back to the finder", "Prior"),
         {"a click in the letters box", Do::Click, "Edit1"},
         Key("Page Down with the focus in the letters box", "Next"),
         {"a letter typed after the page turned", Do::Type, "д"},
         Key("Page Up back to the box", "Prior"),
         {"a click on the left arrow with the focus in the box", Do::Click, "Back"},
         Key("Tab after the page turned", "Tab"),
     }},
    {"Success",
     {
         {"the word of the deal spelled by clicks", Do::Solve, ""},
         {"a click on a tile under the success panel", Do::Click, "SpeedButton1"},
         Key("Backspace under the panel", "BackSpace"),
         {"tile 1's letter under the panel", Do::Letter, "SpeedButton1"},
         {"the reader's press of Del under the panel", Do::Reader, "SpeedButton17"},
         Key("Tab under the panel", "Tab"),
         Key("F2 under the panel", "F2"),
         Key("Ctrl+N under the panel", "n", false, true),
         {"the new word spelled by clicks", Do::Solve, ""},
         Key("Ctrl+Q under the panel", "q", false, true),
     }},
    {"Reader",
     {
         {"the reader's press of tile 1", Do::Reader, "SpeedButton1"},
         {"the reader's press of the greyed tile 1", Do::Reader, "SpeedButton1"},
         {"the reader's press of Del", Do::Reader, "SpeedButton17"},
         {"the reader's press of the greyed Del", Do::Reader, "SpeedButton17"},
         {"the reader's press of «Новая игра»", Do::Reader, "SpeedButton18"},
         {"the reader's press of the close box", Do::Reader, "Image2"},
     }},
};

class ParityUnderWine : public UnderWine, public ::testing::WithParamInterface<Script> {
 protected:
  void SetUp() override {
    UnderWine::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (Probe::Program().empty()) {
      if (std::getenv("VELMOR_REQUIRE_WINE")) FAIL() << "msaa_probe.exe is not built";
      GTEST_SKIP() << "msaa_probe.exe is not built";
    }
    // A probe that ended early must not end the test with it.
    signal(SIGPIPE, SIG_IGN);
  }

  // Both windows once they have settled: a window that still differs is
  // read again a few times, its announcements gathered.
  std::pair<Seen, Seen> Settled(Side& wine, Side& linux, Spelling& ws, Spelling& ls, bool spelled,
                                std::vector<std::string>* differences) {
    Seen a, b;
    std::vector<std::string> said[2];
    for (int attempt = 0; attempt < 3; ++attempt) {
      std::this_thread::sleep_for(attempt ? 500ms : 250ms);
      std::string error;
      a = wine.See(&error);
      EXPECT_TRUE(error.empty()) << error;
      b = linux.See(&error);
      EXPECT_TRUE(error.empty()) << error;
      said[0].insert(said[0].end(), a.said.begin(), a.said.end());
      said[1].insert(said[1].end(), b.said.begin(), b.said.end());
      a.said = said[0];
      b.said = said[1];
      if (a.running) ws.Follow(a);
      if (b.running) ls.Follow(b);
      *differences = Differences(a, b, ws, ls, spelled);
      if (differences->empty()) break;
    }
    return {a, b};
  }
};

TEST_P(ParityUnderWine, BothWindowsAgreeAfterEveryStep) {
  const Script& script = GetParam();
  StartGame();
  ASSERT_FALSE(HasFatalFailure());
  WindowsSide wine(Session(), *x_, window_, *game_, folder_);
  ASSERT_TRUE(wine.Ready()) << "msaa_probe watch did not start";
  LinuxSide linux(Session(), Session().NewFolder("linux"));
  ASSERT_EQ(linux.Problem(), "");

  // Deals that both windows can be played on: three tiles at least, and a
  // word of the list. The mouse away from both windows.
  Spelling ws, ls;
  for (Side* side : {static_cast<Side*>(&wine), static_cast<Side*>(&linux)}) {
    side->X().MoveMouse(kAway.first, kAway.second);
    for (int deal = 0; deal < 8; ++deal) {
      std::string error;
      const Seen seen = side->See(&error);
      ASSERT_TRUE(error.empty()) << side->Name() << ": " << error;
      if (seen.dealt.size() >= 3 && !WordOf(seen.dealt).empty()) break;
      side->ReaderPress("SpeedButton18");
      std::this_thread::sleep_for(300ms);
    }
  }
  std::vector<std::string> differences;
  auto [a, b] = Settled(wine, linux, ws, ls, false, &differences);
  a.said.clear();
  b.said.clear();
  for (const std::string& d : differences) ADD_FAILURE() << "at start: " << d;

  for (const Step& step : script.steps) {
    Take(wine, step, a);
    Take(linux, step, b);
    std::tie(a, b) = Settled(wine, linux, ws, ls, step.action == Do::Solve, &differences);
    if (!differences.empty() && a.pixels.size() == b.pixels.size()) {
      const std::string name = ::testing::TempDir() + "parity-" + script.name + "-" +
                               std::to_string(&step - script.steps.data() + 1);
      WritePicture(name + "-under-wine.ppm", a.pixels);
      WritePicture(name + "-on-linux.ppm", b.pixels);
      std::cerr << "The windows after " << step.what << " are in " << name << "-*.ppm\n";
    }
    for (const std::string& d : differences) {
      if (IsKnown(script.name, step.what, d)) {
        std::cerr << "known difference, " << script.name << ", after " << step.what << ": " << d
                  << "\n";
        continue;
      }
      ADD_FAILURE() << script.name << ", after " << step.what << ": " << d;
    }
    if (!a.running && !b.running) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ParityUnderWine, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<Script>& script) {
                           return std::string(script.param.name);
                         });

}  // namespace
}  // namespace velmor::testing
