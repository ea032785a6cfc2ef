// Composing with the tiles, Del, and the solved check.

#include <gtest/gtest.h>

#include <random>
#include <unordered_set>

#include "game/Anagrams.h"
#include "game/proc.h"
#include "tests/support/TestSupport.h"

namespace velmor::testing {
namespace {

// The solved state is read from the panel that covers the board, the same sign the player sees.
bool Solved(const TForm1& form) {
  return form.FindControl("Panel6")->Visible();
}

// A form whose board holds `entry`, dealt, with `list` as its word list.
std::unique_ptr<TForm1> Dealt(const vcl::AnsiString& entry,
                              const std::vector<vcl::AnsiString>& list, uint32_t seed = 11) {
  auto form = MakeForm();
  // The list is set twice. With `entry` alone in it the deal is certain; `list` then takes its
  // place for the solved check. So a test can deal a word that the check does not know, as the
  // КОТЫ deal checked against КОТ alone does.
  SetWordList(*form, {entry});
  Random random([seed] { return seed; });
  NewGame(*form, random);
  SetWordList(*form, list);
  return form;
}

void Compose(TForm1& form, const vcl::AnsiString& letters) {
  // A fatal assertion leaves only this helper, so after a missing tile the calling test still goes
  // on to its own checks.
  for (char c : letters) ASSERT_TRUE(PressLetter(form, c)) << "no tile for a letter";
}

// Calls the handler itself, whether or not the button is enabled. The test of Del on an empty word
// relies on that.
void PressDel(TForm1& form) {
  form.SpeedButton17->OnClick(form.SpeedButton17);
}

// `composed` has to be spelt with the letters as dealt, so the entry kot is composed as KOT.
struct SolveCase {
  const char* name;
  vcl::AnsiString dealt;
  std::vector<vcl::AnsiString> list;
  vcl::AnsiString composed;
  bool solved;
};

// Parameterised tests print the case by its name.
void PrintTo(const SolveCase& c, std::ostream* os) {
  *os << c.name;
}

class Solving : public ::testing::TestWithParam<SolveCase> {};

TEST_P(Solving, FinishedWordIsCheckedAgainstTheList) {
  const SolveCase& c = GetParam();
  const auto form = Dealt(c.dealt, c.list);
  Compose(*form, c.composed);
  EXPECT_EQ(form->s1->Caption(), vcl::AsciiUpperCase(c.composed));
  EXPECT_EQ(Solved(*form), c.solved);
  EXPECT_EQ(BoardProblem(*form), "");
}

// A word solves when it is as long as the deal and is also an entry. КОЛ is an entry but has 3 of
// 5 letters; ЛОКОС has all 5 but is no entry. A space counts by its place, so moving it to the end
// of ДИВАН КРОВАТЬ spoils the match. Latin case is ignored, Cyrillic case is not: KOT matches kot,
// but кот does not match КОТ.
INSTANTIATE_TEST_SUITE_P(
    Play, Solving,
    ::testing::Values(
        SolveCase{"KotAsDealt", W("КОТ"), {W("КОТ"), W("ТОК")}, W("КОТ"), true},
        SolveCase{"KotByItsAnagram", W("КОТ"), {W("КОТ"), W("ТОК")}, W("ТОК"), true},
        SolveCase{"KolosBySokol", W("КОЛОС"), {W("КОЛОС"), W("СОКОЛ"), W("КОЛ")}, W("СОКОЛ"), true},
        SolveCase{"ShorterEntryDoesNotSolve", W("КОЛОС"), {W("КОЛОС"), W("КОЛ")}, W("КОЛ"), false},
        SolveCase{"FullLengthNonEntry", W("КОЛОС"), {W("КОЛОС")}, W("ЛОКОС"), false},
        SolveCase{
            "SpaceInItsPlace", W("ДИВАН КРОВАТЬ"), {W("ДИВАН КРОВАТЬ")}, W("ДИВАН КРОВАТЬ"), true},
        SolveCase{
            "SpaceElsewhere", W("ДИВАН КРОВАТЬ"), {W("ДИВАН КРОВАТЬ")}, W("ДИВАНКРОВАТЬ "), false},
        SolveCase{"TrailingSpaceLast", W("СЛОВАРЬ "), {W("СЛОВАРЬ ")}, W("СЛОВАРЬ "), true},
        SolveCase{"TrailingSpaceFirst", W("СЛОВАРЬ "), {W("СЛОВАРЬ ")}, W(" СЛОВАРЬ"), false},
        SolveCase{"LatinLowerCaseEntry", "kot", {"kot"}, "KOT", true},
        SolveCase{"CyrillicLowerCaseByItself", W("кот"), {W("кот")}, W("кот"), true},
        SolveCase{"CyrillicLowerCaseNotByUpper", W("кот"), {W("КОТ")}, W("кот"), false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Play, TheBuiltInListSolvesEveryAnagramOfTovar) {
  for (const char* word : {"АВТОР", "ТОВАР", "РВОТА", "ОТВАР", "ТАВРО"}) {
    auto form = MakeForm();
    // A copy, taken before SetWordList replaces the lines. The deal needs ТОВАР alone, while the
    // check needs the full list back.
    const vcl::TStrings built_in = form->M1->Lines;
    SetWordList(*form, {W("ТОВАР")});
    Random random([] { return 5u; });
    NewGame(*form, random);
    form->M1->Lines = built_in;
    Compose(*form, W(word));
    EXPECT_TRUE(Solved(*form)) << word;
  }
}

TEST(Play, FullLengthNonEntryLeavesEveryLetterTileDisabled) {
  const auto form = Dealt(W("КОЛОС"), {W("КОЛОС")});
  Compose(*form, W("ЛОКОС"));
  for (int n = 1; n <= 5; ++n) EXPECT_FALSE(Tile(*form, n).Enabled());
  EXPECT_TRUE(form->SpeedButton17->Enabled());
  // Pressing a tile changes nothing any more (the word is full).
  Tile(*form, 1).OnClick(&Tile(*form, 1));
  EXPECT_EQ(form->s1->Caption(), W("ЛОКОС"));
}

TEST(Play, DelGivesBackExactlyTheTileOfTheLastLetter) {
  const auto form = Dealt(W("КОЛОС"), {W("КОЛОС")});
  // КОЛОС has two О tiles that look alike. Only their Tags, 1 and 2, tell which was pressed last
  // and must come back.
  Compose(*form, W("ОО"));
  vcl::TControl* first = nullptr;
  vcl::TControl* second = nullptr;
  for (int n = 1; n <= kTileCount; ++n) {
    if (Tile(*form, n).Tag == 1) first = &Tile(*form, n);
    if (Tile(*form, n).Tag == 2) second = &Tile(*form, n);
  }
  ASSERT_TRUE(first && second);
  PressDel(*form);
  EXPECT_EQ(form->s1->Caption(), W("О"));
  EXPECT_TRUE(second->Enabled());
  EXPECT_EQ(second->Tag, 0);
  EXPECT_FALSE(first->Enabled());
  // The earlier О keeps its place 1. Were it freed instead, the caption would look right but
  // belong to the wrong tile.
  EXPECT_EQ(first->Tag, 1);
  EXPECT_TRUE(form->SpeedButton17->Enabled());
  PressDel(*form);
  EXPECT_EQ(form->s1->Caption(), "");
  EXPECT_FALSE(form->SpeedButton17->Enabled());
  EXPECT_EQ(BoardProblem(*form), "");
}

TEST(Play, DelOnAnEmptyWordDoesNothing) {
  const auto form = Dealt(W("КОТ"), {W("КОТ")});
  const auto before = DealtLetters(*form);
  PressDel(*form);
  EXPECT_EQ(form->s1->Caption(), "");
  EXPECT_EQ(DealtLetters(*form), before);
  EXPECT_EQ(BoardProblem(*form), "");
}

TEST(Play, DelNeverSolves) {
  // "КОТЫ" dealt, "КОТ" in the list: taking back Ы leaves an entry, but
  // shorter than the deal, and Del does not check anyway.
  const auto form = Dealt(W("КОТЫ"), {W("КОТЫ"), W("КОТ")});
  Compose(*form, W("КОТЫ"));
  ASSERT_TRUE(Solved(*form));
  // Without КОТЫ in the list the full word leaves the panel hidden, so if it showed after Del, Del
  // itself would have done it.
  const auto again = Dealt(W("КОТЫ"), {W("КОТ")});
  Compose(*again, W("КОТЫ"));
  PressDel(*again);
  EXPECT_FALSE(Solved(*again));
}

// Random play on real deals: presses on pressable tiles, Del, solving moves
// and new games, with the board's invariants and the state table checked
// after every event.
TEST(Play, RandomSequencesKeepTheBoardConsistent) {
  auto form = MakeForm();
  std::unordered_set<std::string> entries;
  // A set, because the lookup runs after each of 20000 steps and a walk through some 20000 entries
  // each time would be slow.
  for (int i = 0; i < form->M1->Lines.Count(); ++i) entries.insert(form->M1->Lines.Get(i));
  std::mt19937 rng(2024);
  int solved_games = 0;
  for (int step = 0; step < 20000; ++step) {
    // Taken before the move. While the panel covers a solved board, only the new game button is
    // pressed.
    const bool shielded = Solved(*form);
    // Of 100 numbers, 2 start a new game, 18 press Del, 5 spell a solution and 75 press a random
    // tile.
    const int action = static_cast<int>(rng() % 100);
    if (action < 2) {
      form->FindControl("SpeedButton18")->OnClick(form->FindControl("SpeedButton18"));
    } else if (action < 20) {
      if (!shielded && form->SpeedButton17->Enabled()) PressDel(*form);
    } else if (action < 25 && !shielded) {
      // Take everything back and spell a solution.
      while (!form->s1->Caption().empty()) PressDel(*form);
      const vcl::AnsiString found = Anagrams(form->M1->Lines, DealtLetters(*form));
      // The finder's answer reads like "КОТ; ТОК; ", so the part before the first semicolon is one
      // whole word.
      if (!found.empty()) Compose(*form, found.substr(0, found.find(';')));
    } else if (!shielded) {
      std::vector<vcl::TControl*> pressable;
      for (int n = 1; n <= kTileCount; ++n) {
        if (Tile(*form, n).Enabled()) pressable.push_back(&Tile(*form, n));
      }
      // A full word that is no entry leaves no tile to press, and the remainder by a size of zero
      // would be undefined.
      if (!pressable.empty()) {
        vcl::TControl* tile = pressable[rng() % pressable.size()];
        tile->OnClick(tile);
      }
    }
    ASSERT_EQ(BoardProblem(*form), "") << "step " << step;
    const vcl::AnsiString& word = form->s1->Caption();
    const bool full = word.size() == DealtLetters(*form).size();
    const bool is_entry = entries.count(word) > 0;
    // Checked both ways: the panel must show for a full word in the list and must be hidden for
    // everything else, also after Del or a new deal.
    ASSERT_EQ(Solved(*form), full && is_entry) << "step " << step;
    // Counts a game once, on the step that solves it; on later steps `shielded` is already true.
    solved_games += Solved(*form) && !shielded;
  }
  // Keeps the test from passing with hardly a solved board seen. A solving move comes about every
  // 20 steps and the new game after it takes about 50, which makes some 280 games.
  EXPECT_GT(solved_games, 100);
}

}  // namespace
}  // namespace velmor::testing
