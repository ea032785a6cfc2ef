#include "ui/Fonts.h"

namespace ui {
namespace {

// Face names are the same in any case, to every platform's font matching.
bool SameFace(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The fonts that have faces made to their measures, and those faces.
struct Stand {
  std::string_view name;
  std::vector<std::string> faces;
  FaceKind kind;
};
const std::vector<Stand>& Stands() {
  static const std::vector<Stand> stands = {
      {"Courier New", {"Courier New", "Liberation Mono", "Cousine"}, FaceKind::Monospace},
      {"MS Sans Serif", {"MS Sans Serif", "Microsoft Sans Serif"}, FaceKind::Proportional},
  };
  return stands;
}

}  // namespace

FontFaces FacesFor(std::string_view name) {
  if (name.empty()) return {};
  for (const Stand& stand : Stands()) {
    if (SameFace(name, stand.name)) return {stand.faces, stand.kind};
  }
  return {{std::string(name)}, FaceKind::Any};
}

std::vector<std::string_view> FontsWithStandIns() {
  std::vector<std::string_view> names;
  for (const Stand& stand : Stands()) names.push_back(stand.name);
  return names;
}

}  // namespace ui
