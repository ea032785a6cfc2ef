#pragma once

#include <string>
#include <string_view>

namespace vcl {

// Every string of the program: Windows-1251 bytes, one byte a character.
using AnsiString = std::string;

// Latin a..z to A..Z; every other byte, Cyrillic included, stays as it is.
constexpr char AsciiUpperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline AnsiString AsciiUpperCase(std::string_view text) {
  AnsiString result(text);
  for (char& c : result) c = AsciiUpperCase(c);
  return result;
}

}  // namespace vcl
