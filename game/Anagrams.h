#pragma once

#include <cstdint>
#include <string_view>

#include "vcl/AnsiString.h"
#include "vcl/Strings.h"

// Which entries are anagrams of a set of letters: same length, and the same
// number of each of the 33 Russian capitals (Ё included). Every other byte
// counts only toward the length.
namespace velmor {

// The number of positions of `text` whose character equals `letter`, a
// one-character string.
int64_t CountLetter(std::string_view letter, std::string_view text);

// Every matching entry, in list order, each followed by "; ".
vcl::AnsiString Anagrams(const vcl::TStrings& list, std::string_view letters);

// The same result by the plain method: the 33 letters counted one at a time
// in both strings. Kept as the yardstick for Anagrams.
vcl::AnsiString AnagramsByCounting(const vcl::TStrings& list, std::string_view letters);

}  // namespace velmor
