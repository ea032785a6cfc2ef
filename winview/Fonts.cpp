#include "winview/Fonts.h"

#include <cmath>
#include <string>
#include <vector>

#include "ui/Fonts.h"
#include "winview/WinText.h"

namespace winview {
namespace {

int CALLBACK Found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;  // one is enough
}

// The first of `faces` that the system has with Cyrillic letters, else the
// first one, for the system to match by the faces' kind.
std::wstring InstalledFace(const std::vector<std::string>& faces) {
  HDC screen = GetDC(nullptr);
  if (!screen) return ToWide(faces.front());
  std::wstring chosen = ToWide(faces.front());
  for (const std::string& face : faces) {
    LOGFONTW wanted{};
    wanted.lfCharSet = RUSSIAN_CHARSET;
    const std::wstring wide = ToWide(face);
    if (wide.size() >= LF_FACESIZE) continue;
    wide.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(screen, &wanted, Found, reinterpret_cast<LPARAM>(&found), 0);
    if (found) {
      chosen = wide;
      break;
    }
  }
  ReleaseDC(nullptr, screen);
  return chosen;
}

}  // namespace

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
  // Where none of the faces is installed, the system takes the nearest of
  // their kind.
  const ui::FontFaces faces = ui::FacesFor(font.name);
  switch (faces.kind) {
    case ui::FaceKind::Monospace:
      log.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
      break;
    case ui::FaceKind::Proportional:
      log.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
      break;
    case ui::FaceKind::Any:
      log.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
      break;
  }
  // No face named: the system's own.
  const std::wstring face = faces.faces.empty() ? std::wstring() : InstalledFace(faces.faces);
  face.copy(log.lfFaceName, LF_FACESIZE - 1);
  HFONT made = CreateFontIndirectW(&log);
  fonts_.emplace(key, made);
  return made;
}

}  // namespace winview
