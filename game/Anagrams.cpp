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

constexpr bool IsCapital(unsigned char c) {
  return (c >= 0xC0 && c <= 0xDF) || c == 0xA8;
}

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
  // The input's capitals as a balance per byte; an entry takes from it. The
  // entry matches when every one of its capitals found one left and it holds
  // as many capitals as the input: then no count differs. An entry may hold
  // billions of one letter, so the counts are 64-bit.
  std::array<int64_t, 256> balance{};
  int64_t capitals = 0;
  for (char ch : letters) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsCapital(c)) {
      ++balance[c];
      ++capitals;
    }
  }

  vcl::AnsiString result;
  const int count = list.Count();
  for (int i = 0; i < count; ++i) {
    const std::string_view entry = list.View(i);
    if (entry.size() != letters.size()) continue;
    int64_t taken = 0;
    bool over = false;
    for (char ch : entry) {
      const auto c = static_cast<unsigned char>(ch);
      if (!IsCapital(c)) continue;
      over |= --balance[c] < 0;
      ++taken;
    }
    for (char ch : entry) {  // give back what the entry took
      const auto c = static_cast<unsigned char>(ch);
      if (IsCapital(c)) ++balance[c];
    }
    if (!over && taken == capitals) Append(result, entry);
  }
  return result;
}

}  // namespace velmor
