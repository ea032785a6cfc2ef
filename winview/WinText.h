#pragma once

#include <string>
#include <string_view>

#include "vcl/AnsiString.h"

// Where the program's Windows-1251 text meets Windows' UTF-16. The system's
// own code page plays no part: the game reads Russian on a Windows set to
// any other.
namespace winview {

std::wstring ToWide(std::string_view bytes);
// Characters that Windows-1251 cannot hold become '?'.
vcl::AnsiString ToAnsi(std::wstring_view text);

// The same UTF-16 units, as the shared rules hold them.
inline std::u16string ToU16(std::wstring_view text) {
  return std::u16string(text.begin(), text.end());
}
inline std::wstring FromU16(std::u16string_view text) {
  return std::wstring(text.begin(), text.end());
}

}  // namespace winview
