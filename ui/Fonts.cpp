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

}  // namespace

FontFaces FacesFor(std::string_view name) {
  if (name.empty()) return {};
  if (SameFace(name, "Courier New")) {
    return {{"Courier New", "Liberation Mono", "Cousine"}, FaceKind::Monospace};
  }
  if (SameFace(name, "MS Sans Serif")) {
    return {{"MS Sans Serif", "Microsoft Sans Serif"}, FaceKind::Proportional};
  }
  return {{std::string(name)}, FaceKind::Any};
}

}  // namespace ui
