#include "winview/Fonts.h"

#include <cmath>

#include "winview/WinText.h"

namespace winview {

Fonts::~Fonts() {
  for (const auto& [key, font] : fonts_) DeleteObject(font);
}

HFONT Fonts::Get(const vcl::TFont& font, double scale) {
  const int height = static_cast<int>(std::lround(font.height * scale));
  const auto key = std::make_tuple(font.name, height, font.bold);
  if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  LOGFONTW log{};
  // A negative height asks for the character height rather than the cell's.
  log.lfHeight = -height;
  log.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  log.lfCharSet = RUSSIAN_CHARSET;
  log.lfOutPrecision = OUT_DEFAULT_PRECIS;
  log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  // Grey smoothing, never ClearType: the coloured fringes of sub-pixel
  // smoothing could come out as the exact navy that the window cuts away.
  log.lfQuality = ANTIALIASED_QUALITY;
  // Where the face is not installed, the system takes the nearest of its
  // kind: a typewriter face for Courier New, a plain one for MS Sans Serif.
  if (font.name == "Courier New") {
    log.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  } else if (font.name == "MS Sans Serif") {
    log.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  } else {
    log.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  }
  const std::wstring face = ToWide(font.name);
  face.copy(log.lfFaceName, LF_FACESIZE - 1);
  HFONT made = CreateFontIndirectW(&log);
  fonts_.emplace(key, made);
  return made;
}

}  // namespace winview
