/*
 * Deals games from chosen seeds and checks the board that comes out. A test builds a form, usually
 * swaps in a short word list, gives NewGame a Random whose clock is a lambda returning a chosen
 * number, and reads the letters back from the tiles. ExpectFreshDeal holds what is true of a new
 * deal whatever the order of its letters, so the tests add only what is special to them. The same
 * form is dealt on again and again, so anything left over from one game would show in the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/proc.h"
#include "tests/support/TestSupport.h"

namespace velmor::testing {
namespace {

// Sorting both sides compares letters regardless of order but with their number: a lost or doubled
// О in КОЛОС still shows.
std::string Sorted(std::string s) {
  std::sort(s.begin(), s.end());
  return s;
}

void ExpectFreshDeal(const TForm1& form, const std::string& letters) {
  EXPECT_EQ(BoardProblem(form), "");
  EXPECT_EQ(Sorted(DealtLetters(form)), Sorted(letters));
  EXPECT_EQ(form.s1->Caption(), "");
  EXPECT_FALSE(form.SpeedButton17->Enabled());
  EXPECT_FALSE(form.FindControl("Panel6")->Visible());
  // Tiles are numbered from 1. A tile's Tag is its place in the composed word, 0 while it is
  // unused.
  for (int n = 1; n <= kTileCount; ++n) {
    const vcl::TControl& tile = Tile(form, n);
    EXPECT_EQ(tile.Tag, 0);
    // The letters fill the lowest tiles without gaps: for ЯД tiles 1 and 2 are enabled and the
    // rest disabled. With no letters all must be disabled.
    EXPECT_EQ(tile.Enabled(), n <= static_cast<int>(letters.size())) << "tile " << n;
  }
}

struct DealCase {
  const char* name;
  std::string entry;
  std::string dealt;  // what the tiles must carry, in any order
};

// Parameterised tests print the case by its name.
void PrintTo(const DealCase& c, std::ostream* os) {
  *os << c.name;
}

class Deal : public ::testing::TestWithParam<DealCase> {};

TEST_P(Deal, TilesCarryTheEntrysLettersInSomeOrder) {
  const auto form = MakeForm();
  // With a single entry the draw has one outcome, so the seed changes only the order of the
  // letters.
  SetWordList(*form, {GetParam().entry});
  for (uint32_t seed = 0; seed < 200; ++seed) {
    Random random([seed] { return seed; });
    NewGame(*form, random);
    ExpectFreshDeal(*form, GetParam().dealt);
  }
}

// An entry longer than the 16 tiles is cut at its end: ПРОТИВОПОЛОЖНОСТЬЯ loses its Ь and Я. A
// space takes a tile like a letter. Upper-casing touches Latin letters alone, so kot is dealt as
// KOT while кот stays as it is.
INSTANTIATE_TEST_SUITE_P(
    NewGame, Deal,
    ::testing::Values(
        DealCase{"TwoLetters", W("ЯД"), W("ЯД")},
        DealCase{"SixteenFillEveryTile", W("ИНДИВИДУАЛЬНОСТЬ"), W("ИНДИВИДУАЛЬНОСТЬ")},
        DealCase{"SeventeenLoseTheLast", W("ПРОИЗВОДИТЕЛЬНОСТЬ"), W("ПРОИЗВОДИТЕЛЬНОС")},
        DealCase{"EighteenLoseTwo", W("ПРОТИВОПОЛОЖНОСТЬЯ"), W("ПРОТИВОПОЛОЖНОСТ")},
        DealCase{"SpaceIsALetter", W("ДИВАН КРОВАТЬ"), W("ДИВАН КРОВАТЬ")},
        DealCase{"TrailingSpace", W("СЛОВАРЬ "), W("СЛОВАРЬ ")},
        DealCase{"LatinLowerCaseUpperCased", "kot", "KOT"},
        DealCase{"CyrillicLowerCaseKept", W("кот"), W("кот")},
        DealCase{"RepeatedLettersOnSeparateTiles", W("КОЛОС"), W("КОЛОС")}),
    [](const auto& test) { return std::string(test.param.name); });

// Four different letters have 4! = 24 orders, so 2400 seeds give each about 100 deals. The bound
// of 50 is half of that, far below ordinary scatter.
TEST(NewGame, EveryOrderOfTheLettersOccurs) {
  const auto form = MakeForm();
  SetWordList(*form, {W("АБВГ")});
  std::map<std::string, int> orders;
  for (uint32_t seed = 0; seed < 2400; ++seed) {
    Random random([seed] { return seed; });
    NewGame(*form, random);
    ++orders[DealtLetters(*form)];
  }
  // An order that did not occur has no key in the map, so the loop below could not notice it; the
  // count has to be checked first.
  ASSERT_EQ(orders.size(), 24u);
  for (const auto& [order, n] : orders) EXPECT_GT(n, 50) << "an order is far too rare";
}

TEST(NewGame, EmptyEntriesAreDrawnAgain) {
  const auto form = MakeForm();
  SetWordList(*form, {"", "", W("ЯД"), "", ""});
  for (uint32_t seed = 0; seed < 100; ++seed) {
    Random random([seed] { return seed; });
    NewGame(*form, random);
    ExpectFreshDeal(*form, W("ЯД"));
  }
}

TEST(NewGame, NothingToDealLeavesABlankBoard) {
  const auto form = MakeForm();
  // Both a list without lines and one of empty lines only. On the second, drawing until a word
  // turns up would not end, so the test also shows that NewGame returns.
  for (const auto& list : {std::vector<vcl::AnsiString>{}, std::vector<vcl::AnsiString>{"", ""}}) {
    SetWordList(*form, list);
    Random random([] { return 7u; });
    NewGame(*form, random);
    ExpectFreshDeal(*form, "");
  }
}

TEST(NewGame, ReseedsFromTheClockEveryTime) {
  const auto form = MakeForm();
  // One Random serves all six games. If a game went on from the generator's last state instead of
  // seeding anew, the deals would differ.
  Random same_time([] { return 4242u; });
  NewGame(*form, same_time);
  const auto first = DealtLetters(*form);
  for (int i = 0; i < 5; ++i) {
    NewGame(*form, same_time);
    EXPECT_EQ(DealtLetters(*form), first);
  }
}

// A fixed seed gives a fixed deal on any standard library: the generator's
// output and our reduction are both fully specified.
TEST(NewGame, GoldenDeals) {
  // The built-in word list stays in place here, so adding, removing or reordering its entries
  // changes these deals.
  const auto form = MakeForm();
  const std::pair<uint32_t, const char*> golden[] = {
      {0, "СПТАЭЕСО"},
      {1, "ТОБООР"},
      {86399999, "КЧЛВОО"},
  };
  for (const auto& [seed, letters] : golden) {
    // The init-capture makes a plain copy, since C++17 does not let a lambda capture a structured
    // binding by its name.
    Random random([seed = seed] { return seed; });
    NewGame(*form, random);
    EXPECT_EQ(DealtLetters(*form), W(letters)) << "seed " << seed;
  }
}

TEST(NewGame, DiscardsAGameInProgressOrSolved) {
  const auto form = MakeForm();
  SetWordList(*form, {W("КОТ")});
  Random random([] { return 3u; });
  NewGame(*form, random);
  ASSERT_TRUE(PressLetter(*form, W("К")[0]));
  NewGame(*form, random);
  ExpectFreshDeal(*form, W("КОТ"));
  for (char c : W("КОТ")) ASSERT_TRUE(PressLetter(*form, c));
  ASSERT_TRUE(form->FindControl("Panel6")->Visible());
  // The button's handler is not given the local Random, so the order of this deal is not known;
  // ExpectFreshDeal does not depend on it.
  form->FindControl("SpeedButton18")->OnClick(form->FindControl("SpeedButton18"));
  ExpectFreshDeal(*form, W("КОТ"));
}

}  // namespace
}  // namespace velmor::testing
