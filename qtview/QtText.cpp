/*
 * Converts through UTF-32 in both directions, so a character that QString stores as a surrogate
 * pair reaches the code page functions as one unit.
 */
#include "qtview/QtText.h"

#include "vcl/Cp1251.h"

namespace qtview {

QString ToQString(const vcl::AnsiString& bytes) {
  const std::u32string text = vcl::cp1251::Decode(bytes);
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

vcl::AnsiString ToAnsi(const QString& text) {
  const auto ucs4 = text.toStdU32String();
  return vcl::cp1251::Encode(ucs4);
}

std::optional<vcl::AnsiString> ToAnsiExact(const QString& text) {
  return vcl::cp1251::EncodeExact(text.toStdU32String());
}

}  // namespace qtview
