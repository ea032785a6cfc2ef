// What screen readers are told about the board, worded from the records.

#include "ui/Announcements.h"

#include <gtest/gtest.h>

#include "game/proc.h"
#include "tests/support/TestSupport.h"
#include "vcl/Cp1251.h"

namespace velmor::testing {
namespace {

// Drives a dealt form through its own click handlers and checks the Russian sentence worded from
// the difference between a board snapshot and the form as it stands afterwards. Press does one
// such round; the finder test takes its own snapshot and fills the answer box directly. The form
// keeps its state between presses, so later expectations in a test build on earlier presses until
// SetUp deals again.
class Announcements : public ::testing::Test {
 protected:
  void SetUp() override { form_ = MakeDealtForm({W("КОЛОС"), W("СОКОЛ")}); }

  // Presses the tile carrying a letter, or the named control, and returns
  // what the press is worded as.
  vcl::AnsiString Press(const char* press) {
    // Taken before the handler runs; a later snapshot would already hold the result of the press,
    // leaving no difference to word.
    const ui::Board before = ui::TakeBoard(*form_);
    const vcl::AnsiString letter = W(press);
    std::string name = press;
    // Size is counted in Windows-1251 bytes, where a Cyrillic letter is one byte, so "К" is looked
    // up among the tiles while "Next" stays a control name.
    if (letter.size() == 1) {
      for (int n = 1; n <= kTileCount; ++n) {
        // Tiles no longer enabled are passed over, so the second О of СОКОЛ lands on the other О.
        if (Tile(*form_, n).Enabled() && Tile(*form_, n).Caption() == letter) {
          name = Tile(*form_, n).Name();
          break;
        }
      }
    }
    vcl::TControl* control = form_->FindControl(name);
    EXPECT_NE(control, nullptr) << press;
    // EXPECT_NE records the failure but does not stop, so this return keeps the null pointer from
    // being used.
    if (!control) return {};
    control->OnClick(control);
    return ui::WhatPressChanged(*form_, name, before);
  }

  // The letters still to press, spelled in the tiles' order.
  vcl::AnsiString Left() const {
    vcl::AnsiString left;
    for (int n = 1; n <= kTileCount; ++n) {
      const vcl::TControl& tile = Tile(*form_, n);
      if (!tile.Enabled() || tile.Caption().empty()) continue;
      if (!left.empty()) left += ", ";
      left += tile.Caption();
    }
    return left;
  }

  std::unique_ptr<TForm1> form_;
};

TEST_F(Announcements, EachPressIsWorded) {
  const struct {
    std::vector<const char*> presses;
    const char* said;  // for the last press
  } cases[] = {
      {{"К"}, "К. Слово: К"},
      {{"К", "О"}, "О. Слово: КО"},
      {{"К", "О", "SpeedButton17"}, "Стёрто: О. Слово: К"},
      {{"К", "SpeedButton17"}, "Стёрто: К. Слово пусто"},
      {{"С", "О", "К", "О", "Л"}, "Л. Слово: СОКОЛ. ПРАВИЛЬНО!!!"},
      {{"Next"}, "Правила игры. Цель игры - составить слово из предложенных букв."},
      {{"Back"}, "Это первая страница"},
      {{"Next", "Next", "Next", "Next"}, "Это последняя страница"},
      {{"Next", "Next", "SpeedButton20"}, "Слов не найдено"},
      {{"Next", "Next", "Image2"}, ""},  // the close box says nothing
  };
  for (const auto& c : cases) {
    // The fixture runs SetUp once per test, not per row; without a new deal a row would start with
    // the letters and page of the one before.
    SetUp();
    vcl::AnsiString said;
    for (const char* press : c.presses) said = Press(press);
    EXPECT_EQ(vcl::cp1251::ToUtf8(said), c.said) << c.presses.size() << " " << c.presses.back();
  }
}

TEST_F(Announcements, ANewGameSpellsItsLetters) {
  ASSERT_EQ(Press("К"), W("К. Слово: К"));
  const vcl::AnsiString said = Press("SpeedButton18");
  // Left() is read after the press, so it spells the newly dealt letters rather than the old ones.
  EXPECT_EQ(said, W("Новая игра. Буквы: ") + Left());
  EXPECT_EQ(form_->s1->Caption(), "");
}

// The finder's answer: how many words and the first five, whatever space
// lies around them.
TEST_F(Announcements, TheFindersAnswerIsCountedAndBegun) {
  const struct {
    const char* answer;
    const char* said;
  } cases[] = {
      {"", "Слов не найдено"},
      {" ; ;\r\n", "Слов не найдено"},
      {"КОЛОС; ", "Найдено слов: 1: КОЛОС"},
      {" КОЛОС ;\tСОКОЛ;\r\n", "Найдено слов: 2: КОЛОС, СОКОЛ"},
      {"А; Б; В; Г; Д; ", "Найдено слов: 5: А, Б, В, Г, Д"},
      {"А; Б; В; Г; Д; Е; Ж", "Найдено слов: 7: А, Б, В, Г, Д и другие"},
  };
  for (const auto& c : cases) {
    // The finder itself is not run: its box is filled by hand after the snapshot, and the button's
    // name alone selects the wording.
    const ui::Board before = ui::TakeBoard(*form_);
    form_->FindControl("Edit2")->SetText(W(c.answer));
    EXPECT_EQ(vcl::cp1251::ToUtf8(ui::WhatPressChanged(*form_, "SpeedButton20", before)), c.said)
        << c.answer;
  }
}

TEST_F(Announcements, TheBoardAsItStands) {
  EXPECT_EQ(ui::SayBoard(*form_), W("Слово пусто. Осталось: ") + Left());
  Press("Л");
  Press("О");
  EXPECT_EQ(ui::SayBoard(*form_), W("Слово: ЛО. Осталось: ") + Left());
  // With Л and О already down, these use up the five letters. ЛОСОК is not a dealt word, so no
  // success is said.
  for (const char* letter : {"С", "О", "К"}) Press(letter);
  EXPECT_EQ(ui::SayBoard(*form_), W("Слово: ЛОСОК. Букв не осталось"));
  // One letter is taken back per press, so five presses empty the word before СОКОЛ is spelled.
  for (int i = 0; i < 5; ++i) Press("SpeedButton17");
  for (const char* letter : {"С", "О", "К", "О", "Л"}) Press(letter);
  EXPECT_EQ(ui::SayBoard(*form_), W("ПРАВИЛЬНО!!! Слово: СОКОЛ"));
  // Another page is said with the board; the finder with its boxes.
  Press("Next");
  Press("Next");
  form_->Edit1->SetText(W("КОЛОС"));
  form_->FindControl("Edit2")->SetText(W("КОЛОС; СОКОЛ; "));
  EXPECT_EQ(ui::SayBoard(*form_), W("ПРАВИЛЬНО!!! Слово: СОКОЛ. Решение анаграммы. Буквы: КОЛОС. "
                                    "Найдено слов: 2: КОЛОС, СОКОЛ"));
}

}  // namespace
}  // namespace velmor::testing
