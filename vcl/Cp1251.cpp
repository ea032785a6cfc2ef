/*
 * Maps Windows-1251 bytes to code points and back, and builds the string conversions on that.
 * ToUnicode and FromUnicode share kHighTable, so the two directions agree by construction.
 * FromUtf8 goes through a UTF-32 string and then Encode, while ToUtf8 appends each character's
 * bytes straight to its result. No state is kept between calls.
 */
#include "vcl/Cp1251.h"

#include <array>

namespace vcl::cp1251 {
namespace {

// Code points of bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> kHighTable = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

std::u32string DecodeUtf8(std::string_view in) {
  std::u32string out;
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    const Utf8Char c = DecodeUtf8Char(in.substr(i));
    // Length, not code point, tells failure, since a valid NUL decodes to 0 with length 1. A bad
    // sequence costs one byte and decoding resumes at the next: E2 82 41 gives U+FFFD, U+FFFD,
    // 'A'.
    out += c.length ? c.code_point : U'\uFFFD';
    i += c.length ? c.length : 1;
  }
  return out;
}

}  // namespace

// Expects a code point up to U+10FFFF that is no surrogate; the value is not checked. U+0416 takes
// the two-byte branch and becomes D0 96.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t ToUnicode(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
  return kHighTable[byte - 0x80];
}

std::optional<unsigned char> FromUnicode(char32_t code_point) {
  if (code_point < 0x80) return static_cast<unsigned char>(code_point);
  if (code_point >= 0x0410 && code_point <= 0x044F) {
    return static_cast<unsigned char>(code_point - 0x0410 + 0xC0);
  }
  // The index is the byte's distance from 0x80: U+0401 is found at 40, giving 0xA8.
  for (size_t i = 0; i < kHighTable.size(); ++i) {
    if (kHighTable[i] == code_point) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

Utf8Char DecodeUtf8Char(std::string_view in) {
  constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  if (in.empty()) return {0, 0};
  const auto lead = static_cast<unsigned char>(in[0]);
  if (lead < 0x80) return {lead, 1};
  // Counts the continuation bytes. Leads 80..BF are themselves continuation bytes, C0 and C1 could
  // only begin overlong forms, and F5 upwards would pass U+10FFFF.
  const int extra = lead < 0xC2 ? -1 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead < 0xF5 ? 3 : -1;
  if (extra < 0 || static_cast<size_t>(extra) >= in.size()) return {0, 0};
  // Keeps the lead's payload bits: the mask is 0x1F, 0x0F or 0x07 for one, two or three
  // continuation bytes.
  char32_t c = lead & (0x7F >> (extra + 1));
  for (int k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(in[static_cast<size_t>(k)]);
    if ((next & 0xC0) != 0x80) return {0, 0};
    c = (c << 6) | (next & 0x3F);
  }
  // Catches what the lead alone cannot show: E0 80 80 is overlong, ED A0 80 is a surrogate, F4 90
  // 80 80 is 0x110000.
  if (c < kMinimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
  return {c, static_cast<size_t>(extra) + 1};
}

std::u32string Decode(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  for (char b : bytes) out += ToUnicode(static_cast<unsigned char>(b));
  return out;
}

AnsiString Encode(std::u32string_view text) {
  AnsiString out;
  out.reserve(text.size());
  for (char32_t c : text) out += static_cast<char>(FromUnicode(c).value_or('?'));
  return out;
}

std::optional<AnsiString> EncodeExact(std::u32string_view text) {
  AnsiString out;
  out.reserve(text.size());
  for (char32_t c : text) {
    const auto byte = FromUnicode(c);
    if (!byte) return std::nullopt;
    out += static_cast<char>(*byte);
  }
  return out;
}

AnsiString FromUtf8(std::string_view utf8) {
  return Encode(DecodeUtf8(utf8));
}

std::string ToUtf8(std::string_view bytes) {
  std::string out;
  // A first estimate only: Cyrillic letters take two bytes, but U+20AC and others take three, and
  // the string then grows.
  out.reserve(bytes.size() * 2);
  for (char b : bytes) AppendUtf8(out, ToUnicode(static_cast<unsigned char>(b)));
  return out;
}

}  // namespace vcl::cp1251
