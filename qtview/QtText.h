#pragma once

#include <QString>
#include <optional>

#include "vcl/AnsiString.h"

// Where the program's Windows-1251 text meets Qt's Unicode.
namespace qtview {

QString ToQString(const vcl::AnsiString& bytes);
// Characters that Windows-1251 cannot hold become '?'.
vcl::AnsiString ToAnsi(const QString& text);
// Nothing when the text holds a character that Windows-1251 cannot hold.
std::optional<vcl::AnsiString> ToAnsiExact(const QString& text);

}  // namespace qtview
