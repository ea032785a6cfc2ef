#include "ui/ControlLooks.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/Colors.h"

namespace ui {
namespace {

using vcl::ControlKind;
using vcl::Pixel;
using vcl::TColor;
using vcl::TControl;
using vcl::TPicture;
using vcl::TRect;

constexpr TColor kGrey = 0x808080;

TColor StyleColour(const TControl& record, const char* key, TColor fallback) {
  const std::string* v = record.StyleValue(key);
  return v ? vcl::ColorByName(*v).value_or(fallback) : fallback;
}

TRect Whole(const TControl& control) {
  return {0, 0, control.Bounds.width, control.Bounds.height};
}

RectF ToRectF(const TRect& r) {
  return {double(r.left), double(r.top), double(r.width), double(r.height)};
}

// A one-pixel frame around `r`: light above and left, dark below and right,
// or the other way round for a lowered one. Everything is drawn as filled
// rectangles: at a fractional scale their edges are rounded the way the
// window's shape and the controls' places are, so no seam opens between them.
void DrawEdge(Canvas& canvas, const TRect& r, bool raised) {
  const TColor top_left = raised ? vcl::clWhite : kGrey;
  const TColor bottom_right = raised ? kGrey : vcl::clWhite;
  canvas.FillRect(TRect{r.left, r.top, r.width, 1}, top_left);
  canvas.FillRect(TRect{r.left, r.top, 1, r.height}, top_left);
  canvas.FillRect(TRect{r.left, r.top + r.height - 1, r.width, 1}, bottom_right);
  canvas.FillRect(TRect{r.left + r.width - 1, r.top, 1, r.height}, bottom_right);
}

// A speed button's glyph: its bottom-left colour is transparent; disabled,
// its dark pixels are drawn in one flat colour (grey, or white for the
// emboss drawn one pixel lower right) and the light ones not at all.
TPicture GlyphDrawing(const TPicture& glyph, bool enabled, TColor flat = kGrey) {
  const Pixel transparent = glyph.At(0, glyph.Height() - 1);
  std::vector<Pixel> pixels = glyph.Pixels();
  for (Pixel& pixel : pixels) {
    Pixel out = pixel == transparent ? 0 : pixel;
    if (!enabled && out) {
      const unsigned r = (out >> 16) & 0xFF, g = (out >> 8) & 0xFF, b = out & 0xFF;
      const unsigned grey = (r * 11 + g * 16 + b * 5) / 32;
      out = grey < 160 ? 0xFF000000u | flat : 0;
    }
    pixel = out;
  }
  return TPicture(glyph.Width(), glyph.Height(), std::move(pixels));
}

// Draws `picture` into `target` at the canvas's scale. Where a scale has no
// drawing of its own the nearest sharper one is smoothed down to it; pixels
// in the key colour are then painted as whole window pixels, so that they
// cover exactly what the window's shape cuts.
void DrawPicture(Canvas& canvas, const TRect& target, const TPicture& picture,
                 std::optional<TColor> key) {
  if (picture.Empty()) return;
  const Drawing drawing = DrawingFor(picture, canvas.Scale());
  const bool exact = drawing.scale == canvas.Scale() && target.width == picture.Width() &&
                     target.height == picture.Height();
  if (exact || !key) return canvas.DrawImage(ToRectF(target), *drawing.picture, drawing.scale);
  // Smoothing would blend the key colour into its neighbours, and its edge
  // would fall between device pixels. So the key pixels of the sharper
  // drawing take the colour beside them, and the 1x key pixels are filled
  // over it as whole window pixels.
  const Pixel navy = 0xFF000000u | *key;
  const TPicture& sharp = *drawing.picture;
  std::vector<Pixel> pixels = sharp.Pixels();
  bool has_key = false;
  for (int y = 0; y < sharp.Height(); ++y) {
    Pixel* line = pixels.data() + static_cast<size_t>(y) * sharp.Width();
    Pixel beside = 0;
    for (int x = sharp.Width() - 1; x >= 0; --x) {
      if (line[x] == navy) {
        has_key = true;
        line[x] = beside;
      } else {
        beside = line[x];
      }
    }
  }
  canvas.DrawImage(ToRectF(target), TPicture(sharp.Width(), sharp.Height(), std::move(pixels)),
                   drawing.scale);
  if (!has_key) return;
  const double sx = double(target.width) / picture.Width();
  const double sy = double(target.height) / picture.Height();
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (picture.At(x, y) != navy) continue;
      canvas.FillRect(RectF{target.left + x * sx, target.top + y * sy, sx, sy}, *key);
    }
  }
}

// A dotted frame inside the edge (on its very edge for a control too small
// to spare the room), drawn as whole window pixels like every other frame.
void DrawFocusMark(Canvas& canvas, const TControl& control) {
  const int width = control.Bounds.width, height = control.Bounds.height;
  const int inset = std::min(width, height) < 16 ? 0 : 2;
  const int left = inset, top = inset;
  const int right = width - 2 - inset, bottom = height - 2 - inset;
  for (int x = left; x <= right; x += 2) {
    canvas.FillRect(TRect{x, top, 1, 1}, vcl::clBlack);
    canvas.FillRect(TRect{x, bottom, 1, 1}, vcl::clBlack);
  }
  for (int y = top; y <= bottom; y += 2) {
    canvas.FillRect(TRect{left, y, 1, 1}, vcl::clBlack);
    canvas.FillRect(TRect{right, y, 1, 1}, vcl::clBlack);
  }
}

TRect Shifted(TRect r, int by) {
  r.left += by;
  r.top += by;
  return r;
}

void DrawSpeedButton(Canvas& canvas, const TControl& button, const ControlState& state) {
  const bool enabled = button.Enabled();
  const TRect whole = Whole(button);
  if (enabled && (state.hovered || state.down)) DrawEdge(canvas, whole, !state.down);
  const int shift = state.down ? 1 : 0;
  const TPicture& glyph = button.Picture();
  if (!glyph.Empty()) {
    const Drawing drawing = DrawingFor(glyph, canvas.Scale());
    const TRect at{(whole.width - glyph.Width()) / 2, (whole.height - glyph.Height()) / 2,
                   glyph.Width(), glyph.Height()};
    if (!enabled) {
      canvas.DrawImage(ToRectF(Shifted(at, 1)), GlyphDrawing(*drawing.picture, false, vcl::clWhite),
                       drawing.scale);
    }
    canvas.DrawImage(ToRectF(Shifted(at, shift)), GlyphDrawing(*drawing.picture, enabled),
                     drawing.scale);
  }
  const vcl::AnsiString& text = button.Caption();
  if (!text.empty()) {
    const vcl::TFont font = EffectiveFont(button);
    const TRect area = Shifted(whole, shift);
    if (enabled) {
      canvas.DrawText(area, text, font, vcl::clBlack);
    } else {
      canvas.DrawText(Shifted(area, 1), text, font, vcl::clWhite);
      canvas.DrawText(area, text, font, kGrey);
    }
  }
}

}  // namespace

Drawing DrawingFor(const TPicture& picture, double scale) {
  int chosen = 1;
  for (int s : picture.Scales()) {
    if (!picture.Variant(s)) continue;  // a drawing that failed to read
    chosen = s;
    if (s >= scale - 1e-6) break;
  }
  return {picture.Variant(chosen), chosen};
}

std::optional<TColor> KeyColour(const TControl& form) {
  const std::string* on = form.StyleValue("TransparentColor");
  const std::string* value = form.StyleValue("TransparentColorValue");
  if (!on || *on != "True" || !value) return {};
  return vcl::ColorByName(*value);
}

vcl::TFont EffectiveFont(const TControl& control) {
  // As a window system hands fonts down: a control without a font of its
  // own has its parent's, and one that names no size has its parent's size.
  vcl::TFont font = control.Font;
  for (const TControl* up = control.Parent(); up; up = up->Parent()) {
    if (!font.name.empty() && font.height > 0) break;
    if (font.name.empty()) {
      font = up->Font;
    } else if (up->Font.height > 0) {
      font.height = up->Font.height;
    }
  }
  return font;
}

void DrawControl(Canvas& canvas, const TControl& control, const ControlState& state) {
  const TRect whole = Whole(control);
  switch (control.Kind()) {
    case ControlKind::SpeedButton:
      DrawSpeedButton(canvas, control, state);
      break;
    case ControlKind::Image: {
      const TPicture& picture = control.Picture();
      if (picture.Empty()) return;  // nothing to see, not even the focus
      const TRect target = control.StyleIs("Stretch", "True")
                               ? whole
                               : TRect{0, 0, picture.Width(), picture.Height()};
      const auto* form = dynamic_cast<const TControl*>(control.Owner());
      DrawPicture(canvas, target, picture, form ? KeyColour(*form) : std::nullopt);
      break;
    }
    case ControlKind::Panel:
      canvas.FillRect(whole, StyleColour(control, "Color", vcl::clSilver));
      if (!control.StyleIs("BevelOuter", "bvNone"))
        DrawEdge(canvas, whole, !control.StyleIs("BevelOuter", "bvLowered"));
      break;
    case ControlKind::Bevel:
      DrawEdge(canvas, whole, false);
      break;
    case ControlKind::Shape:
      canvas.FillRect(whole, vcl::clBlack);
      canvas.FillRect(TRect{1, 1, whole.width - 2, whole.height - 2},
                      StyleColour(control, "Brush.Color", vcl::clWhite));
      break;
    case ControlKind::StaticText:
      DrawEdge(canvas, whole, false);
      [[fallthrough]];
    case ControlKind::Label:
      canvas.DrawText(whole, control.Caption(), EffectiveFont(control), vcl::clBlack);
      break;
    default:
      break;
  }
  if (state.focus_mark) DrawFocusMark(canvas, control);
}

void DrawFormBackground(Canvas& canvas, const vcl::TForm& form) {
  canvas.FillRect(Whole(form), StyleColour(form, "Color", vcl::clWhite));
}

}  // namespace ui
