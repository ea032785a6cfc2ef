// Every key the game takes, played through a front-end of the tests' own
// (ScriptedKeys): what each script presses, where it leaves the focus and
// the pager. Both real front-ends carry out the same table.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/proc.h"
#include "tests/contract/ScriptedKeys.h"
#include "tests/support/TestSupport.h"

namespace velmor::testing {
namespace {

using Log = std::vector<std::string>;
using vcl::TControl;

// КОЛОС dealt as О К С О Л onto tiles 1 to 5, with СОКОЛ in the list too.
class Keys : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = MakeDealtForm({W("КОЛОС"), W("СОКОЛ")});
    ASSERT_EQ(DealtLetters(*form_), W("ОКСОЛ"));
    keys_ = std::make_unique<ScriptedKeys>(*form_);
  }

  // The focus stops Tab (or Shift+Tab) goes through from the board, once
  // round.
  std::vector<std::string> Round(const char* key) {
    std::vector<std::string> stops;
    for (int i = 0; i < 40; ++i) {
      keys_->Play(key);
      if (!stops.empty() && keys_->Focus() == stops.front()) break;
      stops.push_back(keys_->Focus());
    }
    return stops;
  }

  std::unique_ptr<TForm1> form_;
  std::unique_ptr<ScriptedKeys> keys_;
};

struct KeyCase {
  const char* name;
  const char* script;
  Log log;                 // what reached a handler, was said or passed on
  const char* focus = "";  // where the focus is after
  int page = 0;            // the pager's page after
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class KeyScripts : public Keys, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyScripts, PressFocusAndPage) {
  keys_->Play(GetParam().script);
  EXPECT_EQ(keys_->Log(), GetParam().log);
  EXPECT_EQ(keys_->Focus(), GetParam().focus);
  EXPECT_EQ(form_->Tag, GetParam().page);
}

const Log kSolved{"К", "О", "Л", "О", "С"};

Log Solved(Log then) {
  Log log = kSolved;
  log.insert(log.end(), then.begin(), then.end());
  return log;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyScripts,
    ::testing::Values(
        // Letters, on either layout, in either case.
        KeyCase{"RussianLetters", "колос", kSolved}, KeyCase{"RussianCapitals", "КОЛОС", kSolved},
        KeyCase{"LatinKeysByPosition", "rjkjc", kSolved},
        KeyCase{"LettersNoTileTakesArePassedOn",
                "я1z ооо",
                {"passed", "passed", "passed", "О", "О", "passed"}},
        KeyCase{"LettersWithAltAreNotTheBoards", "A-к", {"passed"}},
        // Backspace is Del's, whether Del can take a letter back or not.
        KeyCase{"BackspacePressesDel", "ко BS", {"К", "О", "SpeedButton17"}},
        KeyCase{"BackspaceWithDelOffIsSwallowed", "BS", {}},
        // The success panel covers the tiles and Del, not the menu or the
        // pager.
        KeyCase{"UnderTheSuccessPanelLettersAndBackspaceReachNothing", "колос к BS",
                Solved({"passed"})},
        KeyCase{"UnderTheSuccessPanelCtrlNDeals", "колос C-n", Solved({"SpeedButton18"})},
        KeyCase{"UnderTheSuccessPanelCtrlQQuits", "колос C-q", Solved({"SpeedButton19"})},
        KeyCase{"UnderTheSuccessPanelThePagerTurns", "колос PgDn", Solved({"Next"}), "", 1},
        KeyCase{"UnderTheSuccessPanelF2SaysTheBoard", "колос F2", Solved({"said"})},
        KeyCase{"UnderTheSuccessPanelSpaceOnItPressesNothing", "колос Tab Space",
                Solved({"passed"}), "Panel6"},
        // The menu's commands from every page, from a box too.
        KeyCase{"CtrlNFromEveryPage",
                "PgDn C-n PgDn C-n PgDn C-n",
                {"Next", "SpeedButton18", "Next", "SpeedButton18", "Next", "SpeedButton18"},
                "",
                3},
        KeyCase{"CtrlQFromTheLettersBox",
                "PgDn PgDn click:Edit1 C-q",
                {"Next", "Next", "SpeedButton19"},
                "Edit1",
                2},
        KeyCase{"CtrlAltNIsNoCommand", "C-A-n", {"passed"}},
        KeyCase{"AltNIsNoCommandOnTheDesktop", "Alt-n Alt-q", {"passed", "passed"}},
        KeyCase{"CtrlTabIsNoTab", "C-Tab", {"passed"}},
        // In a box the keys are the box's, but for Enter in the letters box,
        // the pager's keys, Tab, F2 and the menu's commands.
        KeyCase{"TheLettersBoxKeepsItsKeys",
                "PgDn PgDn click:Edit1 ко BS Space",
                {"Next", "Next", "passed", "passed", "passed", "passed"},
                "Edit1",
                2},
        KeyCase{"EnterInTheLettersBoxFinds",
                "PgDn PgDn click:Edit1 Enter hold:Enter",
                {"Next", "Next", "SpeedButton20", "SpeedButton20", "SpeedButton20"},
                "Edit1",
                2},
        KeyCase{"CtrlEnterInTheLettersBoxIsTheBoxs",
                "PgDn PgDn click:Edit1 C-Enter",
                {"Next", "Next", "passed"},
                "Edit1",
                2},
        KeyCase{"EnterInTheAnswerBoxIsTheBoxs",
                "PgDn PgDn click:Edit2 Enter",
                {"Next", "Next", "passed"},
                "Edit2",
                2},
        KeyCase{"ThePagerFromABox", "PgDn PgDn click:Edit1 PgDn", {"Next", "Next", "Next"}, "", 3},
        KeyCase{"PageUpOnTheFirstPage", "PgUp", {"Back"}},
        KeyCase{"F2AnywhereOncePerPress",
                "F2 hold:F2 Tab F2 PgDn PgDn click:Edit1 F2",
                {"said", "said", "said", "Next", "Next", "said"},
                "Edit1",
                2},
        // Space and Enter press the focused control, once while held; the
        // focus the keys gave moves on when its control is used up.
        KeyCase{"SpacePressesTheFocusedTile", "Tab Space", {"О"}, "SpeedButton2"},
        KeyCase{"EnterPressesTheFocusedTile", "Tab Enter", {"О"}, "SpeedButton2"},
        KeyCase{"SpaceHeldPressesOnce", "Tab hold:Space", {"О"}, "SpeedButton2"},
        KeyCase{"SpaceOnTheBoardIsPassedOn", "Space Enter", {"passed", "passed"}},
        KeyCase{"TheFocusOnAControlThatStaysStays", "Tab PgDn", {"Next"}, "SpeedButton1", 1},
        KeyCase{"AnEmptiedDelHandsTheFocusOn",
                "к S-Tab S-Tab S-Tab S-Tab S-Tab S-Tab Space",
                {"К", "SpeedButton17"},
                "SpeedButton18"},
        KeyCase{"TheLastTileGivesTheFocusToTheSuccessPanel", "коло Tab Space", kSolved, "Panel6"},
        KeyCase{"ANewGameFromTheSuccessPanelGivesTheFocusToTheFirstTile", "коло Tab Space C-n",
                Solved({"SpeedButton18"}), "SpeedButton1"},
        // A page turned away under the focus: it goes on to the first stop
        // after its control.
        KeyCase{"APageTurnWithTheFocusOnTheMenu",
                "S-Tab S-Tab S-Tab S-Tab S-Tab PgDn",
                {"Next"},
                "Back",
                1},
        KeyCase{"APageTurnWithTheFocusInTheLettersBox",
                "PgDn PgDn S-Tab S-Tab S-Tab S-Tab S-Tab S-Tab PgUp",
                {"Next", "Next", "Back"},
                "Back",
                1},
        KeyCase{"APageTurnWithTheFocusOnFind",
                "PgDn PgDn S-Tab S-Tab S-Tab S-Tab S-Tab PgDn",
                {"Next", "Next", "Next"},
                "Back",
                3},
        // A mouse press takes the keys' focus away.
        KeyCase{"AMousePressTakesTheFocusAway", "Tab click:Next Space", {"Next", "passed"}, "", 1}),
    [](const auto& test) { return std::string(test.param.name); });

// A page's menu keys: Alt+N and Alt+Q, from every place Ctrl+N and Ctrl+Q
// reach on the desktop; Ctrl+N and Ctrl+Q, should a browser let them
// through, are not the game's there.
class PageMenuKeys : public Keys, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PageMenuKeys, PressFocusAndPage) {
  ScriptedKeys keys(*form_, ui::MenuModifier::Alt);
  keys.Play(GetParam().script);
  EXPECT_EQ(keys.Log(), GetParam().log);
  EXPECT_EQ(keys.Focus(), GetParam().focus);
  EXPECT_EQ(form_->Tag, GetParam().page);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PageMenuKeys,
    ::testing::Values(
        KeyCase{"AltNDealsAltQQuits", "Alt-n Alt-q", {"SpeedButton18", "SpeedButton19"}},
        KeyCase{"FromEveryPage",
                "PgDn Alt-n PgDn Alt-n",
                {"Next", "SpeedButton18", "Next", "SpeedButton18"},
                "",
                2},
        KeyCase{"FromTheLettersBox",
                "PgDn PgDn click:Edit1 Alt-q",
                {"Next", "Next", "SpeedButton19"},
                "Edit1",
                2},
        KeyCase{"UnderTheSuccessPanel", "колос Alt-n", Solved({"SpeedButton18"})},
        KeyCase{"CtrlNAndCtrlQAreNotTheGames", "C-n C-q C-A-n", {"passed", "passed", "passed"}},
        KeyCase{"OtherLettersWithAltAreNotTheBoards", "A-к", {"passed"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Keys, TheMenuKeysAreShownWithTheButtonsCaptions) {
  EXPECT_EQ(ui::MenuKeysHint(*form_, ui::MenuModifier::Alt),
            W("Новая игра — Alt+N, Выход — Alt+Q"));
  EXPECT_EQ(ui::MenuKeysHint(*form_, ui::MenuModifier::Control),
            W("Новая игра — Ctrl+N, Выход — Ctrl+Q"));
}

struct TabCase {
  const char* name;
  const char* before;  // the script played first
  std::vector<std::string> stops;
};

void PrintTo(const TabCase& c, std::ostream* os) {
  *os << c.name;
}

class TabOrder : public Keys, public ::testing::WithParamInterface<TabCase> {};

// Tab goes round the stops, Shift+Tab the other way round, skipping what is
// hidden (the pages not shown, the success panel until it shows), disabled
// (pressed tiles, an empty Del), blank (the tiles the deal left) or covered
// (the board under the success panel).
TEST_P(TabOrder, SkipsHiddenDisabledBlankAndCovered) {
  keys_->Play(GetParam().before);
  EXPECT_EQ(Round("Tab"), GetParam().stops);
  keys_->Play("click:Image1");  // back to the board
  std::vector<std::string> backwards = Round("S-Tab");
  std::reverse(backwards.begin(), backwards.end());
  EXPECT_EQ(backwards, GetParam().stops);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TabOrder,
    ::testing::Values(
        TabCase{"TheGameMenu",
                "",
                {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5",
                 "SpeedButton18", "SpeedButton19", "Back", "Next", "Image2"}},
        TabCase{"APressedTileAndDel",
                "к",
                {"SpeedButton1", "SpeedButton3", "SpeedButton4", "SpeedButton5", "SpeedButton17",
                 "SpeedButton18", "SpeedButton19", "Back", "Next", "Image2"}},
        TabCase{"TheSuccessPanelOverTheBoard",
                "колос",
                {"Panel6", "SpeedButton18", "SpeedButton19", "Back", "Next", "Image2"}},
        TabCase{"TheRules",
                "PgDn",
                {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5",
                 "Back", "Next", "Image2"}},
        TabCase{"TheFinder",
                "PgDn PgDn",
                {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5",
                 "Edit1", "SpeedButton20", "Edit2", "Back", "Next", "Image2"}}),
    [](const auto& test) { return std::string(test.param.name); });

// The command keys reach their buttons on a hidden page, but not a button
// that is off, or that its own page does not show.
TEST_F(Keys, TheMenusCommandsNeedTheirButtonsOnAndShownOnTheirPage) {
  keys_->Play("PgDn");
  TControl* new_game = form_->FindControl("SpeedButton18");
  new_game->SetEnabled(false);
  keys_->Play("C-n");
  new_game->SetEnabled(true);
  new_game->SetVisible(false);
  keys_->Play("C-n");
  EXPECT_EQ(keys_->Log(), Log{"Next"});
  new_game->SetVisible(true);
  keys_->Play("C-n");
  EXPECT_EQ(keys_->Log(), (Log{"Next", "SpeedButton18"}));
}

}  // namespace
}  // namespace velmor::testing
