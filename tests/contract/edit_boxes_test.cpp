// The edit boxes as every front-end applies them: how much of a long text a
// box shows, what copying takes, which boxes the player edits, and where the
// keyboard focus goes when a box's page turns away and back.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSupport.h"
#include "ui/EditRules.h"
#include "vcl/Cp1251.h"

namespace velmor::testing {
namespace {

// A text of `length` characters, none like its neighbour, so that a cut in
// the wrong place shows: Russian letters and digits by turns.
vcl::AnsiString LongText(size_t length) {
  const vcl::AnsiString letters = W("КОЛОСсокол0123456789Ёё");
  vcl::AnsiString text;
  for (size_t i = 0; i < length; ++i)
    text += letters[(i * 7 + i / letters.size()) % letters.size()];
  return text;
}

std::u16string U16(const vcl::AnsiString& text) {
  std::u16string out;
  for (char c : text) out += char16_t(vcl::cp1251::ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

TEST(EditBoxes, ALongTextShowsItsStartAndCopiesWholeOnlyWhenAllThatShowsIsSelected) {
  const size_t kWhole = 3 * ui::kShownCharacters + 11;
  const vcl::AnsiString whole = LongText(kWhole);
  const std::u16string shown = ui::ShownUtf16(whole);
  ASSERT_EQ(shown.size(), ui::kShownCharacters);
  ASSERT_EQ(shown, U16(whole).substr(0, ui::kShownCharacters));
  EXPECT_EQ(ui::ShownUtf16(W("КОЛОС")), u"КОЛОС") << "a short text shows whole";
  EXPECT_EQ(ui::ShownUtf16(whole.substr(0, ui::kShownCharacters + 1)), shown);

  // What a box that shows less (one whose line cannot lay out so much)
  // holds: all of it selected is still the whole text.
  const std::u16string less = shown.substr(0, 1000);
  struct Case {
    const char* what;
    std::u16string_view held;
    size_t start, end;
    std::u16string copied;
  };
  const size_t n = shown.size();
  const Case cases[] = {
      {"all that shows", shown, 0, n, U16(whole)},
      {"all but the last shown", shown, 0, n - 1, shown.substr(0, n - 1)},
      {"all but the first", shown, 1, n, shown.substr(1)},
      {"a piece", shown, 5, 9, shown.substr(5, 4)},
      {"all of a box that shows less", less, 0, less.size(), U16(whole)},
      {"nothing selected", shown, 7, 7, u""},
      {"backwards", shown, 9, 5, u""},
      {"past the text", shown, 0, n + 1, u""},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(ui::CopiedText(whole, c.held, c.start, c.end) == c.copied) << c.what;
  }
  EXPECT_EQ(ui::CopiedText(W("КОЛОС"), u"КОЛОС", 0, 5), u"КОЛОС");
}

TEST(EditBoxes, ThePlayerEditsOnlyABoxThatIsNotReadOnlyAndOnlyThatOneHasALimit) {
  struct Case {
    const char* read_only;   // nullptr: not given
    const char* max_length;  // nullptr: not given
    bool editable;
    size_t limit;
  };
  const Case cases[] = {
      {nullptr, "16", true, 16},
      {"False", "16", true, 16},
      {"True", "16", false, 0},
      {"True", nullptr, false, 0},
  };
  for (const Case& c : cases) {
    vcl::TControl box("Edit", nullptr, vcl::ControlKind::Edit);
    if (c.read_only) box.Style["ReadOnly"] = c.read_only;
    if (c.max_length) box.Style["MaxLength"] = c.max_length;
    const ui::EditBoxStyle style = ui::EditBoxStyleOf(box);
    EXPECT_EQ(!style.read_only, c.editable) << (c.read_only ? c.read_only : "(none)");
    EXPECT_EQ(style.max_length, c.limit) << (c.read_only ? c.read_only : "(none)");
  }
  // The game's own: the finder's letters are typed in, its answer is read.
  const auto form = MakeForm();
  const ui::EditBoxStyle letters = ui::EditBoxStyleOf(*form->FindControl("Edit1"));
  const ui::EditBoxStyle answer = ui::EditBoxStyleOf(*form->FindControl("Edit2"));
  EXPECT_FALSE(letters.read_only);
  EXPECT_TRUE(letters.upper_case);
  EXPECT_EQ(letters.max_length, 16u);
  EXPECT_TRUE(answer.read_only);
  EXPECT_EQ(answer.max_length, 0u);
}

// Scripts of page turns, each step with where the focus is then, as a
// front-end tells it after every change of what shows.
class FocusParking : public ::testing::Test {
 protected:
  enum class Turn { None, Forward, Back };
  enum class Focus { Window, Letters, Answer, Elsewhere };
  using What = ui::FocusParking::Step::What;
  struct Step {
    Turn turn;
    Focus focus;  // where the focus is once the page has turned
    What what;
    const char* back_to = nullptr;  // the box it goes back to
  };

  void Play(const std::vector<Step>& script) {
    const auto form = MakeForm();
    // The finder's page, two pages on from the game menu.
    form->Next->OnClick(form->Next);
    form->Next->OnClick(form->Next);
    ASSERT_TRUE(form->FindControl("Edit1")->Showing());
    ui::FocusParking parking;
    int n = 0;
    for (const Step& s : script) {
      SCOPED_TRACE("step " + std::to_string(++n));
      if (s.turn == Turn::Forward) form->Next->OnClick(form->Next);
      if (s.turn == Turn::Back) form->Back->OnClick(form->Back);
      vcl::TControl* focused = s.focus == Focus::Letters  ? form->FindControl("Edit1")
                               : s.focus == Focus::Answer ? form->FindControl("Edit2")
                                                          : nullptr;
      const ui::FocusParking::Step got = parking.ShowingChanged(focused, s.focus == Focus::Window);
      EXPECT_EQ(got.what, s.what);
      if (s.back_to) {
        ASSERT_NE(got.control, nullptr);
        EXPECT_EQ(got.control->Name(), s.back_to);
      }
    }
  }
};

TEST_F(FocusParking, ABoxThatHidesWithItsPageGetsTheFocusBackWithIt) {
  Play({
      {Turn::None, Focus::Letters, What::Stay},  // shown: nothing to do
      {Turn::Forward, Focus::Letters, What::ToWindow},
      {Turn::None, Focus::Window, What::Stay},  // still away
      {Turn::Back, Focus::Window, What::BackToControl, "Edit1"},
      {Turn::None, Focus::Letters, What::Stay},
  });
}

TEST_F(FocusParking, BackTheOtherWayAndFromTheAnswer) {
  Play({
      {Turn::Back, Focus::Answer, What::ToWindow},
      {Turn::Forward, Focus::Window, What::BackToControl, "Edit2"},
  });
}

TEST_F(FocusParking, AFocusTakenMeanwhileStaysAndTheBoxIsForgotten) {
  Play({
      {Turn::Forward, Focus::Letters, What::ToWindow},
      // The keys gave a control of the other page the focus.
      {Turn::Back, Focus::Elsewhere, What::Stay},
      {Turn::Forward, Focus::Window, What::Stay},
      {Turn::Back, Focus::Window, What::Stay},
  });
}

TEST_F(FocusParking, APageThatNeverComesBackKeepsTheWindowFocused) {
  Play({
      {Turn::Forward, Focus::Letters, What::ToWindow},
      {Turn::Forward, Focus::Window, What::Stay},  // the last page: the arrow stays
      {Turn::None, Focus::Window, What::Stay},
  });
}

// Only a box gets its focus back. Where the keys' focus on a drawn control
// goes when it hides is FocusAfterChange's; the success panel, focused from
// the keys before a new deal and shown again by a game won with the mouse,
// takes no focus of its own.
TEST(FocusParkingOfADrawnControl, TheSuccessPanelGetsNoFocusBack) {
  const auto form = MakeForm();
  vcl::TControl* panel = form->FindControl("Panel6");
  ASSERT_NE(panel, nullptr);
  using What = ui::FocusParking::Step::What;
  ui::FocusParking parking;
  panel->SetVisible(true);
  EXPECT_EQ(parking.ShowingChanged(panel, false).what, What::Stay);
  panel->SetVisible(false);
  EXPECT_EQ(parking.ShowingChanged(panel, false).what, What::ToWindow);
  panel->SetVisible(true);
  EXPECT_EQ(parking.ShowingChanged(nullptr, true).what, What::Stay);
}

}  // namespace
}  // namespace velmor::testing
