// The built-in entries, as the program turns them into Windows-1251: a
// careless edit of resources/words.txt must fail here.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "vcl/Cp1251.h"
#include "vcl/Resources.h"

namespace velmor::testing {
namespace {

// Bytes 0xC0 to 0xDF are А to Я in Windows-1251. Ё is 0xA8, outside that range, so it counts as no
// capital here. The cast matters where char is signed: 0xC0 would otherwise be negative and fail
// the first comparison.
bool IsCapital(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0xC0 && u <= 0xDF;
}

// Sorting the letters gives one key for all anagrams: КОТ and ТОК both become КОТ. Repeated
// letters stay, so equal keys mean the same letters in the same numbers.
std::string Letters(std::string word) {
  std::sort(word.begin(), word.end());
  return word;
}

// The entries are read from the form's M1 once for the whole suite and shared by its tests, which
// only read them, so their order does not matter.
class BuiltInEntries : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const auto form = MakeForm();
    entries_ = new std::vector<std::string>;
    for (int i = 0; i < form->M1->Lines.Count(); ++i) entries_->push_back(form->M1->Lines.Get(i));
  }
  static void TearDownTestSuite() { delete entries_; }

  static const std::vector<std::string>& Entries() { return *entries_; }
  // Gives the first place of the word, or Entries().size() when it is absent, so callers must
  // compare the result with the size before using it as an index.
  static size_t IndexOf(const std::string& utf8) {
    const auto it = std::find(Entries().begin(), Entries().end(), W(utf8));
    return static_cast<size_t>(it - Entries().begin());
  }

 private:
  static std::vector<std::string>* entries_;
};
std::vector<std::string>* BuiltInEntries::entries_ = nullptr;

// resources/words.txt is kept as UTF-8; the program holds it in
// Windows-1251, converted by the build.
TEST_F(BuiltInEntries, FileIsPlainUtf8WithOneEntryPerLine) {
  std::ifstream file(VELMOR_SOURCE_DIR "/resources/words.txt", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(text.empty());
  // A character that Windows-1251 cannot hold would not survive the way there and back, so
  // equality also shows that the conversion loses nothing.
  EXPECT_EQ(vcl::cp1251::ToUtf8(vcl::cp1251::FromUtf8(text)), text) << "not clean UTF-8";
  EXPECT_EQ(text.find('\r'), std::string_view::npos);
  EXPECT_TRUE(text.ends_with('\n'));
  EXPECT_EQ(text.find("\n\n"), std::string_view::npos);
  EXPECT_EQ(*vcl::FindResource("words-1251.txt"), vcl::cp1251::FromUtf8(text));
}

TEST_F(BuiltInEntries, CountAndLengths) {
  ASSERT_EQ(Entries().size(), 20207u);
  // The counts add up to the 20207 above, so adding or removing a word means changing both.
  // Lengths are in bytes, one to a character in Windows-1251, and a space counts too.
  const std::map<size_t, int> expected = {{2, 30},    {3, 346},  {4, 1112}, {5, 2210},  {6, 2589},
                                          {7, 2864},  {8, 2776}, {9, 2489}, {10, 2095}, {11, 1550},
                                          {12, 1030}, {13, 668}, {14, 402}, {15, 37},   {16, 7},
                                          {17, 1},    {18, 1}};
  std::map<size_t, int> lengths;
  for (const auto& e : Entries()) ++lengths[e.size()];
  EXPECT_EQ(lengths, expected);
}

TEST_F(BuiltInEntries, CharactersAreRussianCapitalsSaveThreeEntries) {
  std::vector<std::string> odd;
  for (const auto& e : Entries()) {
    EXPECT_EQ(e.find('\xA8'), std::string::npos) << "Ё in " << vcl::cp1251::ToUtf8(e);
    if (!std::all_of(e.begin(), e.end(), IsCapital)) odd.push_back(e);
  }
  ASSERT_EQ(odd.size(), 3u);
  int inner_space = 0, trailing_space = 0, latin_p = 0;
  for (const auto& e : odd) {
    // Exactly one foreign character per entry, so the three tallies below cannot be met by one
    // entry having several oddities.
    const auto others = std::count_if(e.begin(), e.end(), [](char c) { return !IsCapital(c); });
    EXPECT_EQ(others, 1) << vcl::cp1251::ToUtf8(e);
    const size_t space = e.find(' ');
    if (space == e.size() - 1)
      ++trailing_space;
    else if (space != std::string::npos && space > 0)
      ++inner_space;
    // This is the Latin P, byte 0x50, which looks like the Cyrillic Р, byte 0xD0.
    if (e.find('P') != std::string::npos) ++latin_p;
  }
  EXPECT_EQ(inner_space, 1);
  EXPECT_EQ(trailing_space, 1);
  EXPECT_EQ(latin_p, 1);
}

TEST_F(BuiltInEntries, FiveEntriesOccurTwice) {
  std::map<std::string, int> seen;
  for (const auto& e : Entries()) ++seen[e];
  int twice = 0;
  for (const auto& [entry, n] : seen) {
    EXPECT_LE(n, 2) << vcl::cp1251::ToUtf8(entry);
    // The comparison adds 1 or 0. With no entry seen more than twice, five pairs leave 20202
    // different entries.
    twice += n == 2;
  }
  EXPECT_EQ(twice, 5);
}

TEST_F(BuiltInEntries, BeginningAndEnd) {
  const auto& e = Entries();
  ASSERT_GE(e.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(e.begin(), e.begin() + 4),
            (std::vector<std::string>{W("АБАЖУР"), W("АБАЗ"), W("АБАК"), W("АБДУКТОР")}));
  EXPECT_EQ(std::vector<std::string>(e.end() - 2, e.end()),
            (std::vector<std::string>{W("ЩУПАЛЬЦА"), W("ЭТНОС")}));
}

TEST_F(BuiltInEntries, WordsTheGameAndItsFinderRelyOn) {
  for (const char* w : {"КОЛОС", "СОКОЛ", "КОЛ", "ЧАСЫ", "КОТ", "ТОК"}) {
    EXPECT_LT(IndexOf(w), Entries().size()) << w;
  }
  // АВТОР ТОВАР РВОТА ОТВАР ТАВРО in that order, and no other entry of
  // those letters; КОТ and ТОК alone of theirs.
  std::vector<std::string> avtor, kot;
  for (const auto& e : Entries()) {
    if (Letters(e) == Letters(W("АВТОР"))) avtor.push_back(e);
    if (Letters(e) == Letters(W("КОТ"))) kot.push_back(e);
  }
  EXPECT_EQ(avtor,
            (std::vector<std::string>{W("АВТОР"), W("ТОВАР"), W("РВОТА"), W("ОТВАР"), W("ТАВРО")}));
  EXPECT_EQ(std::set<std::string>(kot.begin(), kot.end()),
            (std::set<std::string>{W("КОТ"), W("ТОК")}));
  // The set above ignores order but would also hide a repeated word; the count rules that out.
  EXPECT_EQ(kot.size(), 2u);
}

TEST_F(BuiltInEntries, NoEntryLongerThanTheBoardCanBeSolved) {
  // Its first sixteen letters would need an entry of exactly sixteen.
  for (const auto& longer : Entries()) {
    if (longer.size() <= 16) continue;
    for (const auto& e : Entries()) {
      if (e.size() == 16) {
        EXPECT_NE(Letters(e), Letters(longer.substr(0, 16))) << vcl::cp1251::ToUtf8(e);
      }
    }
  }
}

TEST_F(BuiltInEntries, Order) {
  const auto& e = Entries();
  // The head is entries 0 to 1555, the sorted stretch 1556 to 14120, and the rest starts at 14121.
  constexpr size_t kHead = 1556, kSorted = 12565;
  ASSERT_GT(e.size(), kHead + kSorted);
  // The head runs by initial letter from А to Я, unsorted within a letter.
  EXPECT_EQ(e.front()[0], W("А")[0]);
  EXPECT_EQ(e[kHead - 1][0], W("Я")[0]);
  bool unsorted_within_a_letter = false;
  for (size_t i = 1; i < kHead; ++i) {
    // Compared as unsigned bytes, the initials follow the Windows-1251 order whatever the sign of
    // char. Never falling from А to Я, they form one block per letter.
    ASSERT_LE(static_cast<unsigned char>(e[i - 1][0]), static_cast<unsigned char>(e[i][0])) << i;
    if (e[i - 1][0] == e[i][0] && e[i - 1] > e[i]) unsorted_within_a_letter = true;
  }
  EXPECT_TRUE(unsorted_within_a_letter);
  // Then exactly one alphabetical stretch of 12565 entries.
  EXPECT_GT(e[kHead - 1], e[kHead]);
  for (size_t i = kHead + 1; i < kHead + kSorted; ++i) ASSERT_LE(e[i - 1], e[i]) << i;
  EXPECT_GT(e[kHead + kSorted - 1], e[kHead + kSorted]);
  // The rest stands in short runs: no ascending run of even 20 entries.
  size_t run = 1, longest = 1;
  // Entry 14121 already counts as a run of one, so comparison starts with the entry after it.
  for (size_t i = kHead + kSorted + 1; i < e.size(); ++i) {
    run = e[i - 1] <= e[i] ? run + 1 : 1;
    longest = std::max(longest, run);
  }
  EXPECT_LT(longest, 20u);
  // The anagram run is not alphabetical, so it lies in the unordered rest.
  EXPECT_GE(IndexOf("АВТОР"), kHead + kSorted);
}

}  // namespace
}  // namespace velmor::testing
