// The controls' looks as a player sees them, drawn from records onto plain
// pixels: what every front-end shows alike.

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/RasterCanvas.h"
#include "tests/support/TestSupport.h"
#include "ui/ControlLooks.h"
#include "ui/PaintWalk.h"
#include "vcl/Form.h"

namespace velmor::testing {
namespace {

using vcl::ControlKind;
using vcl::TColor;
using vcl::TControl;
using vcl::TPicture;

// The canvas is filled with this green before drawing, so a pixel that is still green afterwards
// was left unpainted.
constexpr TColor kGround = 0x00FF00;  // what no control draws
constexpr TColor kGrey = 0x808080;
constexpr TColor kWhite = vcl::clWhite;
constexpr TColor kBlack = vcl::clBlack;
constexpr TColor kNavy = vcl::clNavy;
constexpr TColor kRed = 0xFF0000;

// Turns a colour without alpha into a stored pixel by setting the top byte: kRed, 0xFF0000,
// becomes 0xFFFF0000.
constexpr vcl::Pixel Opaque(TColor c) {
  return 0xFF000000u | c;
}

// Makes a lone control at the origin with no owner or parent, so its looks depend on its own
// properties and the state passed to DrawControl.
std::unique_ptr<TControl> Control(ControlKind kind, int width, int height) {
  auto c = std::make_unique<TControl>("Control", nullptr, kind);
  c->Bounds = {0, 0, width, height};
  return c;
}

// A 3x3 glyph on a silver ground (its bottom-left colour): black in the
// middle, a light pixel at the top right.
TPicture Glyph() {
  // Pixels go row by row from the top: the light one is index 2, at (2, 0), the black one index 4,
  // at (1, 1), and the bottom-left one that sets the see-through colour is index 6.
  const vcl::Pixel s = Opaque(vcl::clSilver), k = Opaque(kBlack), l = Opaque(0xF0F0F0);
  return TPicture(3, 3, {s, s, l, s, k, s, s, s, s});
}

TEST(Looks, ADisabledButtonIsGreyWithAWhiteEmbossAndNoFrameUnderTheMouse) {
  struct Case {
    bool enabled;
    TColor middle;       // the glyph's black pixel, at (4, 4)
    TColor lower_right;  // one pixel lower right of it, on the glyph's ground
    TColor light;        // the glyph's light pixel, at (5, 3)
    std::vector<TColor> text_colours;
  };
  for (const Case& c : {
           // The 3x3 glyph is centred in 9x9, so it starts at (3, 3) and its black pixel lands on
           // (4, 4). Disabled, that pixel turns grey with a white copy one step lower right, and
           // the light pixel vanishes into the ground.
           Case{true, kBlack, kGround, 0xF0F0F0, {kBlack}},
           Case{false, kGrey, kWhite, kGround, {kWhite, kGrey}},
       }) {
    SCOPED_TRACE(c.enabled ? "enabled" : "disabled");
    auto button = Control(ControlKind::SpeedButton, 9, 9);
    button->SetPicture(Glyph());
    button->SetCaption(W("Б"));
    button->SetEnabled(c.enabled);
    RasterCanvas canvas(9, 9, 1, kGround);
    // Hovered in both cases, so the missing frame of the disabled button is due to its being
    // disabled.
    ui::DrawControl(canvas, *button, {.hovered = true});
    EXPECT_EQ(canvas.At(4, 4), c.middle);
    EXPECT_EQ(canvas.At(5, 5), c.lower_right);
    EXPECT_EQ(canvas.At(5, 3), c.light);
    EXPECT_EQ(canvas.At(3, 5), kGround) << "the glyph's ground is transparent";
    EXPECT_EQ(canvas.At(0, 0) == kWhite, c.enabled) << "frame under the mouse";
    std::vector<TColor> colours;
    for (const auto& text : canvas.Texts()) {
      colours.push_back(text.colour);
      EXPECT_EQ(text.text, W("Б"));
    }
    // The order counts: white is drawn first and grey over it. It is fatal because the next lines
    // index both texts.
    ASSERT_EQ(colours, c.text_colours);
    if (!c.enabled) {
      // The white copy sits one pixel right of and below the grey one, the same offset as the
      // glyph's.
      EXPECT_EQ(canvas.Texts()[0].area.left, canvas.Texts()[1].area.left + 1);
      EXPECT_EQ(canvas.Texts()[0].area.top, canvas.Texts()[1].area.top + 1);
    }
  }
}

TEST(Looks, AButtonIsRaisedUnderTheMouseAndLoweredWithItsContentShiftedWhenDown) {
  struct Case {
    const char* name;
    ui::ControlState state;
    TColor top_left, bottom_right;
    int shift;
  };
  for (const Case& c : {
           // The last row has both flags set and expects the same as plain "down": being pressed
           // wins over the hover frame.
           Case{"resting", {}, kGround, kGround, 0},
           Case{"hovered", {.hovered = true}, kWhite, kGrey, 0},
           Case{"down", {.down = true}, kGrey, kWhite, 1},
           Case{"down under the mouse", {.hovered = true, .down = true}, kGrey, kWhite, 1},
       }) {
    SCOPED_TRACE(c.name);
    auto button = Control(ControlKind::SpeedButton, 20, 20);
    button->SetCaption(W("Я"));
    RasterCanvas canvas(20, 20, 1, kGround);
    ui::DrawControl(canvas, *button, c.state);
    // These points stop at 18 and the next loop starts at 1, so the top-right and bottom-left
    // corners, where the light and dark edges meet, are left unchecked.
    for (int i : {0, 10, 18}) {
      EXPECT_EQ(canvas.At(i, 0), c.top_left) << i;
      EXPECT_EQ(canvas.At(0, i), c.top_left) << i;
    }
    for (int i : {1, 10}) {
      EXPECT_EQ(canvas.At(i, 19), c.bottom_right) << i;
      EXPECT_EQ(canvas.At(19, i), c.bottom_right) << i;
    }
    EXPECT_EQ(canvas.At(10, 10), kGround);
    ASSERT_EQ(canvas.Texts().size(), 1u);
    // Just the origin moves by the shift; width and height stay 20.
    const vcl::TRect expected{c.shift, c.shift, 20, 20};
    EXPECT_EQ(canvas.Texts()[0].area, expected);
  }
}

// A picture whose 1x drawing has the key colour on its left half, and whose
// 2x drawing (as a picture tool may draw it) reaches a device pixel further.
TPicture KeyedPicture() {
  // Exact doubling would give two navy columns of four. The 2x drawing has three, so a test can
  // tell which drawing decided the result.
  const vcl::Pixel n = Opaque(kNavy), r = Opaque(kRed);
  TPicture picture(2, 1, {n, r});
  picture.AddVariant(2, TPicture(4, 2, {n, n, n, r, n, n, n, r}));
  return picture;
}

TEST(Looks, KeyColouredPixelsOfAStretchedPictureCoverWholeWindowPixels) {
  struct Case {
    bool form_has_key;
    int navy_columns;  // of the 8 device pixels across
  };
  // With the key, what the window's shape cuts (window pixel 0 of the
  // picture's 2, stretched to 2 of 4) is navy, and nothing beside it;
  // without it, the sharper drawing shows as drawn.
  for (const Case& c : {Case{true, 4}, Case{false, 6}}) {
    // With the key, the 1x drawing decides: its navy pixel covers window pixels 0 and 1, which are
    // 4 device columns at 2x. Without it, three of the 2x drawing's four columns are navy, each
    // two device pixels wide here, making 6.
    SCOPED_TRACE(c.form_has_key ? "key" : "no key");
    vcl::TForm form("Form1");
    if (c.form_has_key) {
      form.Style["TransparentColor"] = "True";
      form.Style["TransparentColorValue"] = "clNavy";
    }
    // The image belongs to a form because the key colour is a property of the form, not of the
    // picture. Adopt takes ownership and returns a reference that stays good while the form lives.
    TControl& image = form.Adopt(std::make_unique<TControl>("Next", &form, ControlKind::Image));
    image.Bounds = {0, 0, 4, 2};
    image.Style["Stretch"] = "True";
    image.SetPicture(KeyedPicture());
    RasterCanvas canvas(4, 2, 2, kGround);
    ui::DrawControl(canvas, image, {});
    for (int y = 0; y < canvas.DeviceHeight(); ++y) {
      for (int x = 0; x < canvas.DeviceWidth(); ++x) {
        EXPECT_EQ(canvas.At(x, y), x < c.navy_columns ? kNavy : kRed) << x << "," << y;
      }
    }
  }
}

TEST(Looks, TheFocusMarkIsDottedTwoPixelsInsideUnlessTheControlIsSmall) {
  struct Case {
    int width, height;
    int inset;
  };
  // The change comes between widths 16 and 15. The 15 by 40 case shows that a narrow control
  // counts as small however tall it is.
  for (const Case& c : {Case{20, 20, 2}, Case{16, 40, 2}, Case{15, 40, 0}, Case{12, 19, 0}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    auto label = Control(ControlKind::Label, c.width, c.height);
    // Drawn first without the mark, to show that the black pixels found later come from the mark
    // and not from the label.
    RasterCanvas unmarked(c.width, c.height, 1, kGround);
    ui::DrawControl(unmarked, *label, {});
    EXPECT_EQ(unmarked.At(c.inset, c.inset), kGround);

    RasterCanvas canvas(c.width, c.height, 1, kGround);
    ui::DrawControl(canvas, *label, {.focus_mark = true});
    EXPECT_EQ(canvas.At(c.inset, c.inset), kBlack);
    EXPECT_EQ(canvas.At(c.inset + 1, c.inset), kGround) << "dotted";
    EXPECT_EQ(canvas.At(c.inset + 2, c.inset), kBlack);
    EXPECT_EQ(canvas.At(c.inset, c.inset + 2), kBlack);
    // With no inset there is no pixel outside the mark, and the coordinates would be -1.
    if (c.inset > 0) {
      EXPECT_EQ(canvas.At(c.inset - 1, c.inset - 1), kGround);
    }
    EXPECT_EQ(canvas.At(c.width / 2, c.height / 2), kGround);
    for (int y = 0; y < c.height; ++y) {
      EXPECT_EQ(canvas.At(c.width - 1, y), kGround) << "within the right edge";
    }
  }
}

TEST(Looks, APanelsBevelIsRaisedLoweredOrNone) {
  struct Case {
    const char* bevel;  // nullptr: the description leaves it out
    TColor top_left, bottom_right;
  };
  // The pair of corners tells the bevels apart. White at the top left alone could be the panel's
  // own white fill, as with bvNone, so the bottom right has to be checked as well.
  for (const Case& c : {Case{nullptr, kWhite, kGrey}, Case{"bvRaised", kWhite, kGrey},
                        Case{"bvLowered", kGrey, kWhite}, Case{"bvNone", kWhite, kWhite}}) {
    SCOPED_TRACE(c.bevel ? c.bevel : "(default)");
    auto panel = Control(ControlKind::Panel, 10, 6);
    panel->Style["Color"] = "clWhite";
    if (c.bevel) panel->Style["BevelOuter"] = c.bevel;
    RasterCanvas canvas(10, 6, 1, kGround);
    ui::DrawControl(canvas, *panel, {});
    EXPECT_EQ(canvas.At(0, 0), c.top_left);
    EXPECT_EQ(canvas.At(9, 5), c.bottom_right);
    EXPECT_EQ(canvas.At(4, 3), kWhite);
  }
}

TEST(Looks, TextIsInTheNearestFontWithTheNearestSize) {
  // Declared before its children, so it outlives them: they refer to it as their parent.
  TControl panel("Panel", nullptr, ControlKind::Panel);
  panel.Font = {"Courier New", 15, true};
  TControl inherits("Inherits", nullptr, ControlKind::Label);
  inherits.SetParent(&panel);
  TControl sizeless("Sizeless", nullptr, ControlKind::Label);
  // Size 0 means none of its own. Name and size are looked up separately: this label keeps MS Sans
  // Serif and its false flag and takes 15 from the panel, while the label with no font set takes
  // everything.
  sizeless.Font = {"MS Sans Serif", 0, false};
  sizeless.SetParent(&panel);
  const vcl::TFont courier{"Courier New", 15, true}, sans{"MS Sans Serif", 15, false};
  EXPECT_EQ(ui::EffectiveFont(inherits), courier);
  EXPECT_EQ(ui::EffectiveFont(sizeless), sans);
  EXPECT_EQ(ui::EffectiveFont(panel), courier);
}

// What a window draws all of itself, where no edit box of the platform's shows.
TEST(Looks, TheFormIsAllDrawnUntilAPageWithEditBoxesShows) {
  auto form = MakeForm();
  EXPECT_TRUE(ui::PaintFormShowsAll(*form));
  form->Next->OnClick(form->Next);
  EXPECT_TRUE(ui::PaintFormShowsAll(*form));  // the rules
  form->Next->OnClick(form->Next);            // the finder, with its two boxes
  EXPECT_FALSE(ui::PaintFormShowsAll(*form));
}

}  // namespace
}  // namespace velmor::testing
