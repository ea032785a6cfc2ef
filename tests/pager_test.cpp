// The pager under the board: pages, titles, and the arrows' pictures.

#include <gtest/gtest.h>

#include "game/proc.h"
#include "tests/support/TestSupport.h"

namespace velmor::testing {
namespace {

struct Page {
  const char* panel;
  const char* title;
};
// A page's place here is the index the form keeps in its Tag. Panel numbers do not follow it:
// Panel7 is page 2 and Panel5 page 3.
const Page kPages[] = {
    {"Panel3", "Игровое меню"},
    {"Panel4", "Правила игры"},
    {"Panel7", "Решение анаграммы"},
    {"Panel5", "О программе"},
};

// Exactly the page's panel visible, its title shown, its index stored.
void ExpectPage(const TForm1& form, int index) {
  EXPECT_EQ(form.Tag, index);
  EXPECT_EQ(form.Label3->Caption(), W(kPages[index].title));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(form.FindControl(kPages[i].panel)->Visible(), i == index) << kPages[i].panel;
  }
  // The arrows stay visible on the first and last page too, where one of them has nowhere to go.
  EXPECT_TRUE(form.Next->Visible() && form.Back->Visible());
}

void Next(TForm1& form) {
  form.Next->OnClick(form.Next);
}
void Back(TForm1& form) {
  form.Back->OnClick(form.Back);
}

// Walks 0, 1, 2, 3 and back. One more press at either end must leave the page as it is rather than
// wrap round to the other end.
TEST(Pager, NextStepsToTheEndAndStops) {
  const auto form = MakeForm();
  ExpectPage(*form, 0);
  for (int page = 1; page <= 3; ++page) {
    Next(*form);
    ExpectPage(*form, page);
  }
  Next(*form);
  ExpectPage(*form, 3);
  for (int page = 2; page >= 0; --page) {
    Back(*form);
    ExpectPage(*form, page);
  }
  Back(*form);
  ExpectPage(*form, 0);
}

TEST(Pager, ArrowsShowTheirPressedPicturesWhileHeld) {
  const auto form = MakeForm();
  struct Arrow {
    vcl::TControl* arrow;
    vcl::TControl* rest;
    vcl::TControl* pressed;
  };
  for (const Arrow& a : {Arrow{form->Next, form->Image3, form->Image8},
                         Arrow{form->Back, form->Image4, form->Image7}}) {
    // The pictures change for whichever mouse button is held, not just the left one.
    for (auto button :
         {vcl::TMouseButton::Left, vcl::TMouseButton::Right, vcl::TMouseButton::Middle}) {
      a.arrow->OnMouseDown(a.arrow, button, 0, 1, 1);
      EXPECT_EQ(a.arrow->Picture(), a.pressed->Picture()) << a.arrow->Name();
      a.arrow->OnMouseUp(a.arrow, button, 0, 1, 1);
      EXPECT_EQ(a.arrow->Picture(), a.rest->Picture()) << a.arrow->Name();
    }
  }
  // Were the resting and pressed pictures the same, the loop above would pass even with handlers
  // that do nothing.
  EXPECT_NE(form->Image3->Picture(), form->Image8->Picture());
  EXPECT_NE(form->Image4->Picture(), form->Image7->Picture());
}

TEST(Pager, PageSurvivesANewGameAndTheFinderKeepsItsTexts) {
  const auto form = MakeForm();
  // Two steps lead to page 2, the finder, where SpeedButton20 fills Edit2 from the letters in
  // Edit1.
  Next(*form);
  Next(*form);
  form->Edit1->SetText(W("КТО"));
  form->FindControl("SpeedButton20")->OnClick(form->FindControl("SpeedButton20"));
  Next(*form);
  Random random([] { return 1u; });
  // Called directly while page 3 is showing: a new game must neither move the pager nor clear the
  // finder's fields.
  NewGame(*form, random);
  ExpectPage(*form, 3);
  Back(*form);
  EXPECT_EQ(form->Edit1->Text(), W("КТО"));
  // Each word found is followed by a semicolon and a space, the last one too.
  EXPECT_EQ(form->FindControl("Edit2")->Text(), W("КОТ; ТОК; "));
}

TEST(Pager, NewGameFromAnyState) {
  const auto form = MakeForm();
  vcl::TControl* new_game = form->FindControl("SpeedButton18");
  // One letter is pressed first so that there is a started word for the new game to clear.
  PressLetter(*form, DealtLetters(*form)[0]);
  new_game->OnClick(new_game);
  EXPECT_EQ(form->s1->Caption(), "");
  EXPECT_EQ(BoardProblem(*form), "");
}

}  // namespace
}  // namespace velmor::testing
