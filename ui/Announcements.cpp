/*
 * Turns the state of the form's controls into Windows-1251 sentences for a screen reader. Nothing
 * is kept between calls except a fixed list of control names: the caller takes a board before a
 * press, lets the press run, then passes that board back to be compared with a fresh one. A second
 * path describes the board as it stands, without a comparison. Both collect phrases in a list and
 * join them with ". ".
 */
#include "ui/Announcements.h"

#include <string_view>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/Cp1251.h"

namespace ui {
namespace {

using vcl::AnsiString;

// The program's words, written here in UTF-8.
AnsiString W(std::string_view utf8) {
  return vcl::cp1251::FromUtf8(utf8);
}

std::string TileName(int n) {
  return "SpeedButton" + std::to_string(n);
}

// A control that is not found reads as empty text, so a misspelt name shows up as missing words,
// not as an error.
AnsiString Caption(const vcl::TForm& form, const char* control) {
  const vcl::TControl* c = form.FindControl(control);
  return c ? c->Caption() : AnsiString();
}

AnsiString Join(const std::vector<AnsiString>& parts, std::string_view separator) {
  AnsiString out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

bool StartsWith(const AnsiString& text, const AnsiString& start) {
  // An empty start matches any text, and a text shorter than the start never matches.
  return text.compare(0, start.size(), start) == 0;
}

// The letters of a text, one by one, as a reader spells them.
AnsiString Spelled(const AnsiString& letters) {
  std::vector<AnsiString> out;
  // One char is one letter only because the text is in a single-byte code page; UTF-8 would be cut
  // inside its Cyrillic letters.
  for (const char c : letters) out.emplace_back(1, c);
  return Join(out, ", ");
}

// The finder's answer, "СЛОВО; СЛОВО; ", as said aloud: how many and the
// first few. It may run to megabytes, so only the first few are copied.
AnsiString Answer(const AnsiString& text) {
  constexpr size_t kSaid = 5;
  std::vector<AnsiString> first;
  size_t count = 0;
  for (size_t start = 0; start < text.size();) {
    size_t semicolon = text.find(';', start);
    if (semicolon == AnsiString::npos) semicolon = text.size();
    const size_t from = text.find_first_not_of(" \t\r\n", start);
    // Skips blank pieces, such as the space after the last semicolon. It also keeps semicolon - 1
    // below from wrapping round, since semicolon is then at least 1.
    if (from < semicolon) {
      const size_t to = text.find_last_not_of(" \t\r\n", semicolon - 1);
      if (count < kSaid) first.push_back(text.substr(from, to + 1 - from));
      // Counts past the fifth word too, so seven words give the total 7, five of them spoken, and
      // the closing "и другие".
      ++count;
    }
    start = semicolon + 1;
  }
  if (count == 0) return W("Слов не найдено");
  AnsiString said = W("Найдено слов: ") + std::to_string(count) + ": " + Join(first, ", ");
  if (count > kSaid) said += W(" и другие");
  return said;
}

// The shown page's title, with its text where it is a page of text only.
AnsiString Page(const vcl::TForm& form) {
  AnsiString page = Caption(form, "Label3");
  for (const char* panel : {"Panel4", "Panel5"}) {
    const vcl::TControl* p = form.FindControl(panel);
    if (!p || !p->Visible()) continue;
    std::vector<AnsiString> text;
    for (const vcl::TControl* child : p->Children()) {
      if (child->Kind() == vcl::ControlKind::Label) text.push_back(child->Caption());
    }
    if (!text.empty()) page += ". " + Join(text, " ");
  }
  return page;
}

}  // namespace

const std::vector<std::string>& AnnouncedControls() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (int tile = 1; tile <= 16; ++tile) n.push_back(TileName(tile));
    for (const char* name : {"SpeedButton17", "SpeedButton18", "SpeedButton20", "Back", "Next"}) {
      n.push_back(name);
    }
    return n;
  }();
  return names;
}

Board TakeBoard(const vcl::TForm& form) {
  Board b;
  b.word = Caption(form, "s1");
  b.page = Caption(form, "Label3");
  // Takes each tile's caption whether or not it is enabled, so this is the whole deal, not the
  // letters left.
  for (int n = 1; n <= 16; ++n) b.dealt += Caption(form, TileName(n).c_str());
  const vcl::TControl* panel = form.FindControl("Panel6");
  b.solved = panel && panel->Visible();
  return b;
}

AnsiString WhatPressChanged(const vcl::TForm& form, const std::string& control,
                            const Board& before) {
  const Board after = TakeBoard(form);
  std::vector<AnsiString> said;
  const AnsiString& word = after.word;
  const AnsiString& old_word = before.word;
  // Tested before the word, so that a word emptied by a new game is not reported as erased.
  if (control == "SpeedButton18") {
    said.push_back(W("Новая игра. Буквы: ") + Spelled(after.dealt));
  } else if (word != old_word) {
    // From "КО" to "КОТ" this says "Т. Слово: КОТ"; the way back takes the next branch and says
    // "Стёрто: Т. Слово: КО".
    if (StartsWith(word, old_word)) {
      said.push_back(word.substr(old_word.size()) + W(". Слово: ") + word);
    } else if (StartsWith(old_word, word)) {
      said.push_back(W("Стёрто: ") + old_word.substr(word.size()) + ". " +
                     (word.empty() ? W("Слово пусто") : W("Слово: ") + word));
    } else {
      said.push_back(W("Слово: ") + word);
    }
  }
  // Needs the change from unsolved to solved, so later presses on a solved board don't repeat it.
  if (after.solved && !before.solved) said.push_back(W("ПРАВИЛЬНО!!!"));
  if (control == "Back" || control == "Next") {
    if (after.page == before.page) {
      said.push_back(control == "Back" ? W("Это первая страница") : W("Это последняя страница"));
    } else {
      said.push_back(Page(form));
    }
  }
  if (control == "SpeedButton20") said.push_back(Answer(Caption(form, "Edit2")));
  return Join(said, ". ");
}

AnsiString SayBoard(const vcl::TForm& form) {
  const Board board = TakeBoard(form);
  const AnsiString& word = board.word;
  std::vector<AnsiString> said;
  if (board.solved) {
    said.push_back(W("ПРАВИЛЬНО!!! Слово: ") + word);
  } else {
    AnsiString left;
    for (int n = 1; n <= 16; ++n) {
      const vcl::TControl* tile = form.FindControl(TileName(n));
      // Enabled tiles count as the letters still to press.
      if (tile && tile->Enabled()) left += tile->Caption();
    }
    said.push_back(word.empty() ? W("Слово пусто") : W("Слово: ") + word);
    said.push_back(left.empty() ? W("Букв не осталось") : W("Осталось: ") + Spelled(left));
  }
  // The game menu is where the board is played; any other page is said too.
  const vcl::TControl* menu = form.FindControl("Panel3");
  if (menu && !menu->Visible()) {
    said.push_back(Page(form));
    const vcl::TControl* finder = form.FindControl("Panel7");
    if (finder && finder->Visible()) {
      const AnsiString letters = Caption(form, "Edit1");
      const AnsiString answer = Caption(form, "Edit2");
      if (!letters.empty()) said.push_back(W("Буквы: ") + letters);
      // An empty answer is passed over here, whereas after a press of SpeedButton20 it is
      // announced as no words found.
      if (!answer.empty()) said.push_back(Answer(answer));
    }
  }
  return Join(said, ". ");
}

}  // namespace ui
