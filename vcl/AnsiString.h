#pragma once

#include <string>
#include <string_view>

namespace vcl {

// Every string of the program: Windows-1251 bytes, one byte a character.
using AnsiString = std::string;

// Latin a..z to A..Z; every other byte, Cyrillic included, stays as it is.
inline AnsiString AsciiUpperCase(std::string_view text) {
  AnsiString result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

}  // namespace vcl
