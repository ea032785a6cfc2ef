// The anagram finder: on the real form, and the fast method against the
// plain counting one.

#include <gtest/gtest.h>

#include <random>

#include "game/Anagrams.h"
#include "game/proc.h"
#include "tests/support/TestSupport.h"

namespace velmor::testing {
namespace {

// Searches through the form's own controls: the letters go into Edit1, SpeedButton20's handler
// runs with the button itself as sender, and the answer is read from Edit2.
vcl::AnsiString Find(TForm1& form, const vcl::AnsiString& letters) {
  form.Edit1->SetText(letters);
  vcl::TControl* enter = form.FindControl("SpeedButton20");
  enter->OnClick(enter);
  return form.FindControl("Edit2")->Text();
}

struct FinderCase {
  const char* name;
  std::vector<vcl::AnsiString> extra;  // appended to the built-in entries
  vcl::AnsiString letters;
  // The exact text expected in Edit2. Each match is followed by "; ", the last one too, so two
  // empty entries give "; ; " and no match gives an empty string.
  vcl::AnsiString found;
};

// Parameterised tests print the case by its name.
void PrintTo(const FinderCase& c, std::ostream* os) {
  *os << c.name;
}

class Finder : public ::testing::TestWithParam<FinderCase> {};

TEST_P(Finder, ListsEveryEntryOfTheseLettersInListOrder) {
  const auto form = MakeForm();
  // Extras go in after the built-in entries, so their matches come last: the added КОТ follows
  // ТОК.
  for (const auto& e : GetParam().extra) form->M1->Lines.Add(e);
  EXPECT_EQ(Find(*form, GetParam().letters), GetParam().found);
}

// An entry matches when its length and its count of each capital equal the input's. ОК7 has three
// characters with one О and one К, so КОx matches, while КОТ fails on its Т. The last argument
// names the tests; GoogleTest needs these names unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    FindAnagrams, Finder,
    ::testing::Values(FinderCase{"Tovar", {}, W("ТОВАР"), W("АВТОР; ТОВАР; РВОТА; ОТВАР; ТАВРО; ")},
                      FinderCase{"InputNeedNotBeAnEntry", {}, W("КТО"), W("КОТ; ТОК; ")},
                      FinderCase{"RepeatListedTwice", {W("КОТ")}, W("КТО"), W("КОТ; ТОК; КОТ; ")},
                      FinderCase{"OneLetterMore", {}, W("КТОО"), ""},
                      FinderCase{"OneLetterFewer", {}, W("ТОВА"), ""},
                      FinderCase{"YoCountsAsALetter", {W("ЁЖ"), W("ЖЕ")}, W("ЖЁ"), W("ЁЖ; ")},
                      FinderCase{"EmptyInputBuiltInOnly", {}, "", ""},
                      FinderCase{"EmptyInputFindsEmptyEntries", {"", W("КОТ"), ""}, "", "; ; "},
                      FinderCase{"OtherCharactersCountOnlyTowardLength",
                                 {W("КОx"), W("КО ")},
                                 W("ОК7"),
                                 W("КОx; КО ; ")},
                      FinderCase{
                          "LowerCaseCyrillicIsNotALetter", {W("кот")}, W("абв"), W("кот; ")}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FindAnagrams, TwoPressesShowTheResultOnce) {
  const auto form = MakeForm();
  Find(*form, W("КТО"));
  // The second search must replace the text in Edit2, not add to it.
  EXPECT_EQ(Find(*form, W("КТО")), W("КОТ; ТОК; "));
}

TEST(FindAnagrams, LeavesTheBoardAlone) {
  const auto form = MakeForm();
  // Pressed before the state is saved, so the search runs with a move already made.
  PressLetter(*form, DealtLetters(*form)[1]);
  const auto letters = DealtLetters(*form);
  const auto word = form->s1->Caption();
  std::vector<int> tags;
  for (int n = 1; n <= kTileCount; ++n) tags.push_back(Tile(*form, n).Tag);
  Find(*form, W("ТОВАР"));
  EXPECT_EQ(DealtLetters(*form), letters);
  EXPECT_EQ(form->s1->Caption(), word);
  // Tiles are numbered from 1 but the saved tags from 0.
  for (int n = 1; n <= kTileCount; ++n) EXPECT_EQ(Tile(*form, n).Tag, tags[n - 1]);
  EXPECT_TRUE(form->SpeedButton17->Enabled());
  EXPECT_EQ(BoardProblem(*form), "");
}

TEST(CountLetter, CountsOneCharacterStrings) {
  EXPECT_EQ(CountLetter(W("О"), W("КОЛОС")), 2);
  EXPECT_EQ(CountLetter(W("Я"), W("КОЛОС")), 0);
  EXPECT_EQ(CountLetter(W("О"), ""), 0);
  EXPECT_EQ(CountLetter(W("о"), W("КОЛОС")), 0);
}

// An entry may hold tens of thousands of one capital (the extra file's
// lines have no length limit): no count may wrap.
TEST(FindAnagrams, ManyOfOneCapitalAreCountedExactly) {
  // Sizes around the 16-bit limits: 32768 would turn negative if signed, and 65536 would become 0
  // if unsigned.
  for (size_t n : {32767u, 32768u, 65536u, 65537u}) {
    const vcl::AnsiString many(n, '\xC0');  // А
    vcl::TStrings list;
    list.Add(many);
    // Same length as the first entry but with one А swapped for Б, so length alone cannot rule it
    // out.
    list.Add(vcl::AnsiString(n - 1, '\xC0') + '\xC1');
    EXPECT_EQ(Anagrams(list, many), many + "; ") << n;
    EXPECT_EQ(Anagrams(list, many), AnagramsByCounting(list, many)) << n;
  }
}

// Random lists and inputs over a small alphabet that mixes capitals (Ё
// among them), lower-case letters and other bytes, so that matches abound.
TEST(FindAnagrams, FastMethodAgreesWithCounting) {
  const vcl::AnsiString alphabet = W("АБВЁЕОЯЪЦабё") + " 1P\x98\xFF";
  // The fixed seed repeats the same lists on each run, so a reported round and query can be
  // reproduced.
  std::mt19937 rng(7);
  const auto random_word = [&](size_t max_length) {
    // Lengths run from 0 to max_length inclusive, so empty words occur; the spaces are overwritten
    // below.
    vcl::AnsiString w(rng() % (max_length + 1), ' ');
    for (char& c : w) c = alphabet[rng() % alphabet.size()];
    return w;
  };
  for (int round = 0; round < 300; ++round) {
    vcl::TStrings list;
    // From 0 to 399 entries, which lets an empty list occur.
    const int size = static_cast<int>(rng() % 400);
    for (int i = 0; i < size; ++i) list.Add(random_word(5));
    for (int query = 0; query < 20; ++query) {
      const vcl::AnsiString letters = random_word(5);
      ASSERT_EQ(Anagrams(list, letters), AnagramsByCounting(list, letters))
          << "round " << round << " query " << query;
    }
  }
}

}  // namespace
}  // namespace velmor::testing
