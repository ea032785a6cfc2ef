/*
 * Converts between Windows-1251 bytes and UTF-16 by way of vcl::cp1251.
 */
#include "winview/WinText.h"

#include "vcl/Cp1251.h"

namespace winview {

std::wstring ToWide(std::string_view bytes) {
  std::wstring wide;
  wide.reserve(bytes.size());
  // Every character of the code page lies in the Basic Multilingual Plane:
  // one UTF-16 unit each.
  for (char c : bytes) {
    // Without the unsigned cast, bytes from 0x80 up could turn negative.
    wide += static_cast<wchar_t>(vcl::cp1251::ToUnicode(static_cast<unsigned char>(c)));
  }
  return wide;
}

vcl::AnsiString ToAnsi(std::wstring_view text) {
  std::u32string code_points;
  code_points.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = static_cast<char16_t>(text[i]);
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    // Zero at the end of the text, so an unpaired last unit is passed on alone.
    const char32_t next = i + 1 < text.size() ? static_cast<char16_t>(text[i + 1]) : 0;
    if (high && next >= 0xDC00 && next <= 0xDFFF) {
      // 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, one character for Encode instead
      // of two.
      code_points += 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
      ++i;
    } else {
      code_points += unit;
    }
  }
  return vcl::cp1251::Encode(code_points);
}

}  // namespace winview
