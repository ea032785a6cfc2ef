#include "qtview/InstalledFaces.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "ui/Fonts.h"

namespace qtview {
namespace {

struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetFree {
  void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct FontSetFree {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

// The n-th value of a string property of `font`, or nothing.
const char* StringOf(FcPattern* font, const char* property, int n) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(font, property, n, &value) != FcResultMatch) return nullptr;
  return reinterpret_cast<const char*>(value);
}

bool Same(const char* a, const char* b) {
  return (!a && !b) || (a && b && std::strcmp(a, b) == 0);
}

// Whether Qt's font database files `font` under `face`, which it finds in
// any case, as fontconfig does. It files a font under its first family
// name, and under each other one that names a subfamily (in the first
// name's language, with a style of its own); the rest are only aliases.
bool FiledUnder(FcPattern* font, const QString& face) {
  const char* first_language = StringOf(font, FC_FAMILYLANG, 0);
  const char* first_style = StringOf(font, FC_STYLE, 0);
  for (int n = 0; const char* family = StringOf(font, FC_FAMILY, n); ++n) {
    if (n > 0) {
      const char* language = StringOf(font, FC_FAMILYLANG, n);
      const char* style = StringOf(font, FC_STYLE, n);
      if (!Same(language ? language : first_language, first_language) ||
          Same(style ? style : first_style, first_style)) {
        continue;
      }
    }
    if (QString::fromUtf8(family).compare(face, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// Whether a font filed under `face` has the letters of Russian, as Qt marks
// a face as writing Cyrillic.
bool HasCyrillicFace(const std::string& face) {
  const std::unique_ptr<FcPattern, PatternFree> wanted(FcPatternCreate());
  const std::unique_ptr<FcObjectSet, ObjectSetFree> objects(
      FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_STYLE, FC_LANG, nullptr));
  if (!wanted || !objects) return false;
  FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  const std::unique_ptr<FcFontSet, FontSetFree> fonts(
      FcFontList(nullptr, wanted.get(), objects.get()));
  if (!fonts) return false;
  const QString qface = QString::fromStdString(face);
  for (int i = 0; i < fonts->nfont; ++i) {
    FcLangSet* languages = nullptr;
    if (FcPatternGetLangSet(fonts->fonts[i], FC_LANG, 0, &languages) == FcResultMatch &&
        FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("ru")) !=
            FcLangDifferentLang &&
        FiledUnder(fonts->fonts[i], qface)) {
      return true;
    }
  }
  return false;
}

std::mutex chosen_lock;
std::map<std::string, QString, std::less<>>& Chosen() {
  static std::map<std::string, QString, std::less<>> chosen;
  return chosen;
}

}  // namespace

std::string FirstCyrillicFace(const std::vector<std::string>& faces) {
  if (faces.empty()) return {};
  for (const std::string& face : faces) {
    if (HasCyrillicFace(face)) return face;
  }
  return faces.front();
}

QString InstalledFace(std::string_view name) {
  const std::lock_guard hold(chosen_lock);
  auto& chosen = Chosen();
  if (const auto it = chosen.find(name); it != chosen.end()) return it->second;
  const QString face = QString::fromStdString(FirstCyrillicFace(ui::FacesFor(name).faces));
  return chosen.emplace(std::string(name), face).first->second;
}

void FindFacesInAdvance() {
  FcInit();
  for (const std::string_view name : ui::FontsWithStandIns()) InstalledFace(name);
}

}  // namespace qtview
