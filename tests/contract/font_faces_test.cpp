// Which installed face stands for a font the description names: the order
// both front-ends ask their platform in, and the kind each falls back on.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ui/Fonts.h"

namespace {

TEST(FontFaces, TheNamedFaceFirstThenThoseMadeToItsMeasures) {
  struct Case {
    const char* name;
    std::vector<std::string> faces;
    ui::FaceKind kind;
  };
  const Case cases[] = {
      {"Courier New", {"Courier New", "Liberation Mono", "Cousine"}, ui::FaceKind::Monospace},
      {"MS Sans Serif", {"MS Sans Serif", "Microsoft Sans Serif"}, ui::FaceKind::Proportional},
      // Face names are the same in any case, to GDI and to fontconfig alike.
      {"courier NEW", {"Courier New", "Liberation Mono", "Cousine"}, ui::FaceKind::Monospace},
      {"ms sans serif", {"MS Sans Serif", "Microsoft Sans Serif"}, ui::FaceKind::Proportional},
      // Any other face is itself alone, matched as the platform matches it.
      {"Arial", {"Arial"}, ui::FaceKind::Any},
      {"Courier New Bold", {"Courier New Bold"}, ui::FaceKind::Any},
      // No name: the platform's own face for controls.
      {"", {}, ui::FaceKind::Any},
  };
  for (const Case& c : cases) {
    const ui::FontFaces got = ui::FacesFor(c.name);
    EXPECT_EQ(got.faces, c.faces) << c.name;
    EXPECT_EQ(got.kind, c.kind) << c.name;
  }
}

// A front-end may choose the faces of these fonts ahead of time: every other
// font is its one face.
TEST(FontFaces, TheFontsWithStandInsAreThoseOfMoreThanOneFace) {
  const std::vector<std::string_view> names = ui::FontsWithStandIns();
  EXPECT_EQ(names, (std::vector<std::string_view>{"Courier New", "MS Sans Serif"}));
  for (const std::string_view name : names) EXPECT_GT(ui::FacesFor(name).faces.size(), 1u) << name;
}

}  // namespace
