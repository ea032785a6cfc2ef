#pragma once

#include "vcl/AnsiString.h"
#include "vcl/Colors.h"
#include "vcl/Controls.h"
#include "vcl/Picture.h"

namespace ui {

// A rectangle in window pixels whose edges may fall between them (a
// stretched picture's pixels at a scale its drawing was not made for).
struct RectF {
  double x = 0, y = 0, width = 0, height = 0;
};

// A rectangle in device pixels, by its edges: [left, right) by [top, bottom).
struct DeviceRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const DeviceRect&) const = default;
};

// Where an edge at `window` window pixels falls on a screen of `scale`
// device pixels to a window pixel: the nearest device pixel, a half rounded
// away from zero. That is how Qt rounds the edges of a filled rectangle and
// of the window's shape when it scales them, so every front-end rounds by it
// and the Linux window, velmor.exe and the cut meet at every scale.
int DevicePixel(double window, double scale);
// `r` at `scale`: each edge rounded by DevicePixel, so that rectangles that
// meet in window pixels meet in device pixels too, with no seam and no
// overlap. A window of the form's size is ToDevice({0, 0, width, height}).
DeviceRect ToDevice(const RectF& r, double scale);
DeviceRect ToDevice(const vcl::TRect& r, double scale);

// What the controls' looks are drawn with. Each front-end implements it once,
// over its own drawing API (QPainter, GDI); the looks themselves know no
// platform. Coordinates are window pixels, from the top-left corner of the
// control being drawn; the canvas maps them to device pixels at the window's
// scale, rounding the edges of a filled rectangle as the window's shape is
// rounded, so that frames, fills and the cut meet at every scale.
class Canvas {
 public:
  virtual ~Canvas() = default;

  // Device pixels to a window pixel (1 on a 96-dpi screen).
  virtual double Scale() const = 0;

  virtual void FillRect(const vcl::TRect& r, vcl::TColor colour) = 0;
  virtual void FillRect(const RectF& r, vcl::TColor colour) = 0;

  // Draws `drawing` (pixels 0xAARRGGBB, alpha 0 or 255), made for a screen of
  // `drawing_scale`, into `target`: pixel for pixel where that scale is the
  // canvas's and the target is the drawing's size at it, else smoothed.
  virtual void DrawImage(const RectF& target, const vcl::TPicture& drawing, int drawing_scale) = 0;

  // One line of text in `font`, centred in `area` both ways. A font without
  // a name is the front-end's default (see EffectiveFont).
  virtual void DrawText(const vcl::TRect& area, const vcl::AnsiString& text, const vcl::TFont& font,
                        vcl::TColor colour) = 0;
};

}  // namespace ui
