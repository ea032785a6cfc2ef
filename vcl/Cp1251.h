#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "vcl/AnsiString.h"

// The one conversion between the program's Windows-1251 bytes and Unicode.
// Byte 0x98, which the code page leaves undefined, stands for U+0098 so that
// every byte survives a round trip.
namespace vcl::cp1251 {

char32_t ToUnicode(unsigned char byte);
// The byte for a code point, or nothing when the code page cannot hold it.
std::optional<unsigned char> FromUnicode(char32_t code_point);

std::u32string Decode(std::string_view bytes);
// Code points the code page cannot hold become '?'.
AnsiString Encode(std::u32string_view text);
// Returns nothing when the text holds a character the code page cannot hold.
std::optional<AnsiString> EncodeExact(std::u32string_view text);

// The code point of the valid UTF-8 sequence that `bytes` starts with, and
// its length (1 to 4); length 0 when that sequence is malformed, overlong,
// a surrogate, beyond U+10FFFF or cut short (or `bytes` is empty).
struct Utf8Char {
  char32_t code_point;
  size_t length;
};
Utf8Char DecodeUtf8Char(std::string_view bytes);
// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, char32_t code_point);

// UTF-8 to and from Windows-1251, for resources stored as UTF-8 text.
// Malformed UTF-8 decodes to U+FFFD, which encodes as '?'.
AnsiString FromUtf8(std::string_view utf8);
std::string ToUtf8(std::string_view bytes);

}  // namespace vcl::cp1251
