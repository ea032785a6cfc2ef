#include "game/Anagrams.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace velmor {
namespace {

// А Б В Г Д Е Ё Ж З И Й К Л М Н О П Р С Т У Ф Х Ч Ш Щ Ь Ы Ъ Э Ю Я Ц
constexpr std::array<unsigned char, 33> kCapitals = {
    0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xA8, 0xC6, 0xC7, 0xC8, 0xC9,
    0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4,
    0xD5, 0xD7, 0xD8, 0xD9, 0xDC, 0xDB, 0xDA, 0xDD, 0xDE, 0xDF, 0xD6,
};

void Append(vcl::AnsiString& result, std::string_view entry) {
  result.append(entry);
  result.append("; ");
}

}  // namespace

int64_t CountLetter(std::string_view letter, std::string_view text) {
  // Each position's one-character piece can only equal a one-character
  // string; then counting that character is the same.
  if (letter.size() != 1) return 0;
  return std::count(text.begin(), text.end(), letter.front());
}

vcl::AnsiString AnagramsByCounting(const vcl::TStrings& list, std::string_view letters) {
  vcl::AnsiString result;
  const int count = list.Count();
  for (int i = 0; i < count; ++i) {
    const vcl::AnsiString entry = list.Get(i);
    if (entry.size() != letters.size()) continue;
    bool same = true;
    for (unsigned char capital : kCapitals) {
      const char c = static_cast<char>(capital);
      if (CountLetter(std::string_view(&c, 1), letters) !=
          CountLetter(std::string_view(&c, 1), entry)) {
        same = false;
      }
    }
    if (same) Append(result, entry);
  }
  return result;
}

vcl::AnsiString Anagrams(const vcl::TStrings& list, std::string_view letters) {
  // The input's capitals counted per byte. An entry of the same length
  // takes from a copy of those counts; it matches when every one of its
  // capitals found one left and it holds as many capitals as the input:
  // then no count differs. A count is copied only when the entry first
  // meets its letter (the stamp says when), and the first capital too many
  // ends the entry, so an entry costs about the bytes read up to there.
  // An entry may hold billions of one letter, so the counts are 64-bit.
  std::array<bool, 256> capital{};
  for (unsigned char c : kCapitals) capital[c] = true;
  std::array<int64_t, 256> wanted{};
  int64_t capitals = 0;
  for (char ch : letters) {
    const auto c = static_cast<unsigned char>(ch);
    if (capital[c]) {
      ++wanted[c];
      ++capitals;
    }
  }
  std::array<int64_t, 256> left{};
  std::array<uint32_t, 256> stamp{};
  uint32_t entry_stamp = 0;

  vcl::AnsiString result;
  list.ForEach(0, [&](int, std::string_view entry) {
    if (entry.size() != letters.size()) return;
    if (++entry_stamp == 0) {  // after four billion entries: start the stamps afresh
      stamp.fill(0);
      entry_stamp = 1;
    }
    int64_t taken = 0;
    for (char ch : entry) {
      const auto c = static_cast<unsigned char>(ch);
      if (!capital[c]) continue;
      if (stamp[c] != entry_stamp) {
        stamp[c] = entry_stamp;
        left[c] = wanted[c];
      }
      if (--left[c] < 0) return;
      ++taken;
    }
    if (taken == capitals) Append(result, entry);
  });
  return result;
}

}  // namespace velmor
