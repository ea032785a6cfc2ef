// Every control of the main window where the layout puts it: kind, parent,
// place, size and first flags, in creation order (back to front).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "vcl/Application.h"
#include "vcl/Cp1251.h"

namespace velmor::testing {
namespace {

using K = vcl::ControlKind;

// Enabled at start: on, off, or as the first deal left it (the tiles).
enum Enabled { kOn, kOff, kDealt };

// One control as it must stand after start. Bounds are left, top, width and height, measured from
// the parent: SpeedButton1 at 8, 40 inside Panel1 at 44, 12 stands at 52, 52 in the window. Rows
// are matched to controls by index, so a row's position in the table is itself an expectation, and
// a control added to the form needs its row at the same place.
struct Row {
  const char* name;
  K kind;
  const char* parent;
  vcl::TRect bounds;
  bool visible;
  Enabled enabled;
};

// Back and Next take their pictures' 10 x 19 at start.
const Row kLayout[] = {
    {"Image1", K::Image, "Form1", {0, 0, 21, 204}, true, kOn},
    {"Shape1", K::Shape, "Form1", {20, 0, 301, 204}, true, kOn},
    {"Image2", K::Image, "Form1", {6, 8, 10, 10}, true, kOn},
    {"Shape2", K::Shape, "Form1", {30, 4, 281, 193}, true, kOn},
    {"Shape4", K::Shape, "Form1", {33, 12, 8, 8}, true, kOn},
    {"Shape3", K::Shape, "Form1", {33, 24, 8, 8}, true, kOn},
    {"Shape5", K::Shape, "Form1", {33, 36, 8, 8}, true, kOn},
    {"Shape6", K::Shape, "Form1", {33, 48, 8, 8}, true, kOn},
    {"Shape7", K::Shape, "Form1", {33, 60, 8, 8}, true, kOn},
    {"Shape8", K::Shape, "Form1", {33, 72, 8, 8}, true, kOn},
    {"Shape9", K::Shape, "Form1", {33, 84, 8, 8}, true, kOn},
    {"Shape10", K::Shape, "Form1", {33, 96, 8, 8}, true, kOn},
    {"Shape11", K::Shape, "Form1", {33, 108, 8, 8}, true, kOn},
    {"Shape12", K::Shape, "Form1", {33, 120, 8, 8}, true, kOn},
    {"Shape13", K::Shape, "Form1", {33, 132, 8, 8}, true, kOn},
    {"Shape14", K::Shape, "Form1", {33, 144, 8, 8}, true, kOn},
    {"Shape15", K::Shape, "Form1", {33, 156, 8, 8}, true, kOn},
    {"Shape16", K::Shape, "Form1", {33, 168, 8, 8}, true, kOn},
    {"Shape17", K::Shape, "Form1", {33, 180, 8, 8}, true, kOn},
    {"Image4", K::Image, "Form1", {60, 169, 10, 19}, false, kOn},
    {"Image7", K::Image, "Form1", {72, 169, 10, 19}, false, kOn},
    {"Image8", K::Image, "Form1", {264, 169, 10, 19}, false, kOn},
    {"Image3", K::Image, "Form1", {167, 106, 10, 19}, false, kOn},
    {"Panel1", K::Panel, "Form1", {44, 12, 261, 177}, true, kOn},
    {"Bevel1", K::Bevel, "Panel1", {4, 36, 253, 137}, true, kOn},
    {"SpeedButton1", K::SpeedButton, "Panel1", {8, 40, 25, 25}, true, kDealt},
    {"SpeedButton2", K::SpeedButton, "Panel1", {36, 40, 25, 25}, true, kDealt},
    {"SpeedButton3", K::SpeedButton, "Panel1", {64, 40, 25, 25}, true, kDealt},
    {"SpeedButton4", K::SpeedButton, "Panel1", {92, 40, 25, 25}, true, kDealt},
    {"SpeedButton5", K::SpeedButton, "Panel1", {120, 40, 25, 25}, true, kDealt},
    {"SpeedButton6", K::SpeedButton, "Panel1", {148, 40, 25, 25}, true, kDealt},
    {"SpeedButton7", K::SpeedButton, "Panel1", {176, 40, 25, 25}, true, kDealt},
    {"SpeedButton8", K::SpeedButton, "Panel1", {204, 40, 25, 25}, true, kDealt},
    {"SpeedButton9", K::SpeedButton, "Panel1", {8, 68, 25, 25}, true, kDealt},
    {"SpeedButton10", K::SpeedButton, "Panel1", {36, 68, 25, 25}, true, kDealt},
    {"SpeedButton11", K::SpeedButton, "Panel1", {64, 68, 25, 25}, true, kDealt},
    {"SpeedButton12", K::SpeedButton, "Panel1", {92, 68, 25, 25}, true, kDealt},
    {"SpeedButton13", K::SpeedButton, "Panel1", {120, 68, 25, 25}, true, kDealt},
    {"SpeedButton14", K::SpeedButton, "Panel1", {148, 68, 25, 25}, true, kDealt},
    {"SpeedButton15", K::SpeedButton, "Panel1", {176, 68, 25, 25}, true, kDealt},
    {"SpeedButton16", K::SpeedButton, "Panel1", {204, 68, 25, 25}, true, kDealt},
    {"SpeedButton17", K::SpeedButton, "Panel1", {232, 40, 21, 53}, true, kOff},
    {"s1", K::StaticText, "Panel1", {4, 4, 253, 29}, true, kOn},
    {"Panel2", K::Panel, "Panel1", {8, 96, 245, 73}, true, kOn},
    {"Bevel2", K::Bevel, "Panel2", {215, 44, 29, 28}, true, kOn},
    {"Back", K::Image, "Panel2", {217, 49, 10, 19}, true, kOn},
    {"Next", K::Image, "Panel2", {231, 49, 10, 19}, true, kOn},
    {"Bevel3", K::Bevel, "Panel2", {1, 44, 212, 28}, true, kOn},
    {"Label3", K::Label, "Panel2", {4, 50, 205, 19}, true, kOn},
    {"Panel3", K::Panel, "Panel2", {1, 1, 242, 42}, true, kOn},
    {"SpeedButton18", K::SpeedButton, "Panel3", {4, 5, 234, 16}, true, kOn},
    {"SpeedButton19", K::SpeedButton, "Panel3", {4, 21, 234, 16}, true, kOn},
    {"Panel4", K::Panel, "Panel1", {9, 97, 242, 42}, false, kOn},
    {"Label1", K::Label, "Panel4", {1, 4, 240, 16}, true, kOn},
    {"Label2", K::Label, "Panel4", {1, 20, 240, 16}, true, kOn},
    {"Panel5", K::Panel, "Panel1", {9, 97, 242, 42}, false, kOn},
    {"Label4", K::Label, "Panel5", {1, 12, 240, 16}, true, kOn},
    {"Panel6", K::Panel, "Panel1", {8, 40, 245, 53}, false, kOn},
    {"Label6", K::Label, "Panel6", {4, 12, 237, 25}, true, kOn},
    {"M1", K::Memo, "Panel1", {228, 4, 29, 29}, false, kOn},
    {"Panel7", K::Panel, "Panel1", {9, 97, 242, 42}, false, kOn},
    {"Label7", K::Label, "Panel7", {4, 3, 48, 16}, true, kOn},
    {"Label8", K::Label, "Panel7", {4, 23, 48, 16}, true, kOn},
    {"SpeedButton20", K::SpeedButton, "Panel7", {176, 1, 61, 19}, true, kOn},
    {"Edit1", K::Edit, "Panel7", {56, 0, 117, 21}, true, kOn},
    {"Edit2", K::Edit, "Panel7", {56, 20, 181, 21}, true, kOn},
};

TEST(Layout, EveryControlInItsPlace) {
  const auto form = MakeForm();
  const auto& components = form->Components();
  // Fatal, because the loop indexes kLayout by the form's count. A control too many would
  // otherwise read past the table.
  ASSERT_EQ(components.size(), std::size(kLayout));
  for (size_t i = 0; i < components.size(); ++i) {
    const vcl::TControl& c = *components[i];
    const Row& row = kLayout[i];
    // Adds the row's name to any failure below, since the bare values wouldn't tell which control
    // is wrong.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(c.Name(), row.name);
    EXPECT_EQ(c.Kind(), row.kind);
    // Checked fatally before the parent's name is read through the pointer.
    ASSERT_NE(c.Parent(), nullptr);
    EXPECT_EQ(c.Parent()->Name(), row.parent);
    // Owner and parent differ: a nested control has its panel as parent, but the form owns it all
    // the same.
    EXPECT_EQ(c.Owner(), form.get());
    EXPECT_EQ(c.Bounds, row.bounds);
    EXPECT_EQ(c.Visible(), row.visible);
    // Which tiles are on depends on the length of the word dealt at start, so their rows carry
    // kDealt and this check is skipped for them.
    if (row.enabled != kDealt) {
      EXPECT_EQ(c.Enabled(), row.enabled == kOn);
    }
    // A pressed tile carries its place in the word here, so zero on the tiles also means that none
    // is pressed at start.
    EXPECT_EQ(c.Tag, 0);
  }
}

// Checks the form's own properties, which the control table doesn't cover. The size agrees with
// that table: Shape1 starts at 20 and is 301 wide, ending at 321, and both it and Image1 are 204
// high.
TEST(Layout, TheWindow) {
  const auto form = MakeForm();
  EXPECT_EQ(form->Bounds.width, 321);
  EXPECT_EQ(form->Bounds.height, 204);
  EXPECT_EQ(form->Caption(), W("Тарвилона"));
  // Style holds the properties as text. at() throws for a missing key, so a property left out
  // fails the test rather than comparing as empty.
  EXPECT_EQ(form->Style.at("BorderStyle"), "bsNone");
  EXPECT_EQ(form->Style.at("TransparentColor"), "True");
  // This is the colour that becomes see-through, and the reason the picture test further down
  // hunts for navy pixels.
  EXPECT_EQ(form->Style.at("TransparentColorValue"), "clNavy");
  EXPECT_EQ(form->Style.at("Color"), "clWhite");
  // The form's font differs from the Courier New that the controls below must have.
  EXPECT_EQ(form->Font, (vcl::TFont{"MS Sans Serif", 11, false}));
}

TEST(Layout, CaptionsAndFonts) {
  const auto form = MakeForm();
  // Expected caption and font height of one control. The font's name and flag are the same for all
  // the rows, so they are written once, in the comparison.
  struct Text {
    const char* name;
    const char* caption;
    int font_height;
  };
  const Text texts[] = {
      {"SpeedButton18", "Новая игра", 15},
      {"SpeedButton19", "Выход", 15},
      {"Label1", "Цель игры - составить слово", 13},
      {"Label2", "из предложенных букв.", 13},
      {"Label4", "Программирование- ЛОРИВАН", 13},
      {"Label6", "ПРАВИЛЬНО!!!", 27},
      {"Label3", "Игровое меню", 16},
      {"Label7", "Буквы:", 13},
      {"Label8", "Слова:", 13},
      {"SpeedButton20", "Ввести", 13},
      {"s1", "", 24},
      {"SpeedButton1", "", 21},
  };
  for (const auto& t : texts) {
    const vcl::TControl* c = form->FindControl(t.name);
    ASSERT_NE(c, nullptr) << t.name;
    // SpeedButton1 shows a dealt letter, so its empty caption in the table isn't compared and its
    // font alone is checked. The std::string makes this a comparison of text; two char pointers
    // would compare addresses.
    if (std::string(t.name) != "SpeedButton1") {
      EXPECT_EQ(c->Caption(), W(t.caption)) << t.name;
    }
    EXPECT_EQ(c->Font, (vcl::TFont{"Courier New", t.font_height, true})) << t.name;
  }
  // Sixteen letters is as many as the board has tiles, SpeedButton1 to SpeedButton16.
  EXPECT_EQ(form->FindControl("Edit1")->Style.at("MaxLength"), "16");
  // Lower-case typing therefore ends up as capitals, which the keyboard tests depend on.
  EXPECT_EQ(form->FindControl("Edit1")->Style.at("CharCase"), "ecUpperCase");
  EXPECT_EQ(form->FindControl("Edit2")->Style.at("ReadOnly"), "True");
}

// Exact navy is the see-through key: no picture may hold it but the title
// strip's rounded corner, a clean staircase of 41 pixels in its top-left
// corner: each row's run starts at the left edge and none is longer than the
// row above, so no speck is left inside the cut. Each sharper drawing has
// the same corner, every pixel a block.
TEST(Layout, NavyOnlyInTheTitleStripsCorner) {
  const auto form = MakeForm();
  for (const auto& c : form->Components()) {
    for (int scale : c->Picture().Scales()) {
      const vcl::TPicture& p = *c->Picture().Variant(scale);
      // One entry for each picture row that starts with navy, its length counted in 1x pixels, so
      // the same 41 is expected at every scale.
      std::vector<int> runs;
      int navy = 0;
      // Steps by whole blocks, reading the first device row of each. At 2x that is rows 0, 2, 4
      // and so on, so navy covers the sampled rows while counted, further down, covers them all.
      for (int y = 0; y < p.Height(); y += scale) {
        int run = 0;
        while (run < p.Width() && p.At(run, y) == 0xFF000080u) ++run;
        // The run was measured in device pixels: 12 of them at 3x make 4 pixels of the 1x drawing.
        if (run > 0) runs.push_back(run / scale);
        // Counts navy across the full width, beyond the first run too. The comparison yields 0 or
        // 1, which is added up.
        for (int x = 0; x < p.Width(); ++x) navy += p.At(x, y) == 0xFF000080u;
      }
      int counted = 0;
      for (int y = 0; y < p.Height(); ++y) {
        for (int x = 0; x < p.Width(); ++x) counted += p.At(x, y) == 0xFF000080u;
      }
      const std::string what = c->Name() + " at " + std::to_string(scale) + "x";
      // For the other pictures a single navy pixel is a failure, as it would become a hole in the
      // window.
      if (c->Name() != "Image1") {
        EXPECT_EQ(counted, 0) << what;
        continue;
      }
      // A 1x pixel becomes a block of scale by scale: 41 pixels at 1x, 164 at 2x, 369 at 3x.
      EXPECT_EQ(counted, 41 * scale * scale) << what << ": no navy but the staircase's blocks";
      // Read from the bottom row upwards the runs must not shrink, which is the same as no run
      // being longer than the one above it.
      EXPECT_TRUE(std::is_sorted(runs.rbegin(), runs.rend())) << what;
      int total = 0;
      for (int run : runs) total += run;
      EXPECT_EQ(total, 41) << what;
      // The runs add up to 41, or 82 device pixels at 2x. If the sampled rows hold exactly 82, no
      // navy lies to the right of a run.
      EXPECT_EQ(navy, 41 * scale) << what << ": each row's navy is one run from the edge";
    }
  }
}

// Every picture is drawn for screens scaled 2x and 3x too, at exactly that
// many times its size, and the copies the handlers make carry them along.
TEST(Layout, PicturesHaveSharperDrawings) {
  const auto form = MakeForm();
  for (const char* name : {"Image1", "Image2", "Image3", "Image4", "Image7", "Image8",
                           "SpeedButton17", "Back", "Next"}) {
    const vcl::TPicture& p = form->FindControl(name)->Picture();
    // Fatal, because the loop below dereferences the 2x and 3x drawings. The list includes the 1x
    // drawing and is compared in ascending order.
    ASSERT_EQ(p.Scales(), (std::vector<int>{1, 2, 3})) << name;
    for (int scale : {2, 3}) {
      // For Back, 10 by 19 at 1x, this asks for 20 by 38 and 30 by 57. Any other size would not
      // fit the control's place pixel for pixel.
      EXPECT_EQ(p.Variant(scale)->Width(), p.Width() * scale) << name;
      EXPECT_EQ(p.Variant(scale)->Height(), p.Height() * scale) << name;
    }
  }
  // The cursor's picture belongs to the global Screen and not to a control, so the loop over names
  // can't reach it.
  EXPECT_EQ(vcl::Screen->CursorPicture()->Scales(), (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace velmor::testing
