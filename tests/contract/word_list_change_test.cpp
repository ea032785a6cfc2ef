// A page's word list changed under a dealt board (the player's own file
// chosen or removed): a new game from the new list, wherever the pager is
// and whatever the board showed.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/TestSupport.h"
#include "ui/WordListChange.h"

namespace velmor::testing {
namespace {

struct ChangeCase {
  const char* name;
  size_t pressed;  // letters of КОЛОС pressed first
  int page;        // the pager's page when the list changes
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << c.name;
}

class WordListChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(WordListChange, DealsFromTheNewList) {
  // КОЛОС dealt as О К С О Л.
  const auto form = MakeDealtForm({W("КОЛОС")});
  const vcl::AnsiString old = W("КОЛОС");
  for (size_t i = 0; i < GetParam().pressed; ++i) ASSERT_TRUE(PressLetter(*form, old[i]));
  for (int page = 0; page < GetParam().page; ++page) form->Next->OnClick(form->Next);
  ASSERT_EQ(form->Tag, GetParam().page);

  SetWordList(*form, {W("ЪЫЮЩЬЭ")});
  ASSERT_TRUE(ui::DealAfterWordListChanged(*form));

  vcl::AnsiString dealt = DealtLetters(*form), word = W("ЪЫЮЩЬЭ");
  std::sort(dealt.begin(), dealt.end());
  std::sort(word.begin(), word.end());
  EXPECT_EQ(dealt, word);
  EXPECT_EQ(form->s1->Caption(), "");
  EXPECT_FALSE(form->FindControl("Panel6")->Visible());
  EXPECT_EQ(form->Tag, GetParam().page);
  EXPECT_EQ(BoardProblem(*form), "");
}

INSTANTIATE_TEST_SUITE_P(Board, WordListChange,
                         ::testing::Values(ChangeCase{"Untouched", 0, 0},
                                           ChangeCase{"LettersPressed", 2, 0},
                                           ChangeCase{"OnAnotherPage", 1, 2}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Solved: the success panel that covered the board goes with the old deal.
TEST(WordListChange, AfterASolvedDeal) {
  const auto form = MakeDealtForm({W("КОЛОС")});
  for (const char letter : W("КОЛОС")) ASSERT_TRUE(PressLetter(*form, letter));
  ASSERT_TRUE(form->FindControl("Panel6")->Visible());
  SetWordList(*form, {W("ЪЫЮЩЬЭ")});
  ASSERT_TRUE(ui::DealAfterWordListChanged(*form));
  EXPECT_FALSE(form->FindControl("Panel6")->Visible());
  EXPECT_EQ(DealtLetters(*form).size(), 6u);
  EXPECT_EQ(BoardProblem(*form), "");
}

}  // namespace
}  // namespace velmor::testing
