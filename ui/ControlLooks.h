#pragma once

#include <optional>

#include "ui/Canvas.h"
#include "vcl/Controls.h"
#include "vcl/Form.h"

// How each kind of control looks, drawn from its record through a Canvas, so
// that every front-end draws the window alike.
namespace ui {

// What a control's looks depend on besides its record: the mouse and the
// keyboard focus, which only the front-end knows.
struct ControlState {
  bool hovered = false;     // the mouse is over it
  bool down = false;        // held down by the mouse or a key
  bool focus_mark = false;  // has the keyboard focus, and it came from the keys
};

// Draws `control` in its own coordinates (0, 0 to its width and height): a
// speed button (frame when hovered or down, glyph, caption, greyed when
// disabled), panel, bevel, shape, label, static text or image, then the
// focus mark if asked for (not on an image without a picture, which shows
// nothing). Edit boxes and the memo are left to the front-end (the memo is
// never shown). An image's key-coloured pixels, where its owner form cuts
// that colour away, are drawn as whole window pixels at every scale, so that
// they meet the cut exactly.
void DrawControl(Canvas& canvas, const vcl::TControl& control, const ControlState& state);

// The form's own ground, under all of its controls.
void DrawFormBackground(Canvas& canvas, const vcl::TForm& form);

// The colour that the form's window cuts away, if its description sets one.
std::optional<vcl::TColor> KeyColour(const vcl::TControl& form);

// The font a control's text is drawn in, as a window system hands fonts
// down: its own, or the nearest parent's; a font that names no size takes
// the nearest parent's size. The name is empty only when no control up to
// the form names one: the front-end's own default font, then.
vcl::TFont EffectiveFont(const vcl::TControl& control);

// The drawing of `picture` that suits a screen of `scale` (the least sharp
// one that is sharp enough, else the sharpest), with the scale it was made
// for.
struct Drawing {
  const vcl::TPicture* picture;
  int scale;
};
Drawing DrawingFor(const vcl::TPicture& picture, double scale);

}  // namespace ui
