#pragma once

#include <string>

#include "ui/Canvas.h"

// The page's <canvas>: its 2D context, in device pixels at the page's pixel
// ratio (webview/page_canvas.js holds the page's side).
namespace webview {

class PageCanvas : public ui::Canvas {
 public:
  explicit PageCanvas(double scale) : scale_(scale) {}

  // Where the control being drawn stands, in window pixels from the form's
  // corner, until the next Place.
  void Place(int left, int top);

  double Scale() const override { return scale_; }
  void FillRect(const vcl::TRect& r, vcl::TColor colour) override;
  void FillRect(const ui::RectF& r, vcl::TColor colour) override;
  void DrawImage(const ui::RectF& target, const vcl::TPicture& drawing, int drawing_scale) override;
  void DrawText(const vcl::TRect& area, const vcl::AnsiString& text, const vcl::TFont& font,
                vcl::TColor colour) override;

 private:
  struct DeviceRect {
    int x, y, width, height;
  };
  // Edges rounded to the nearest device pixel, as the other front-ends
  // round them, so that fills, frames and the cut meet at every scale.
  DeviceRect ToDevice(double x, double y, double width, double height) const;

  double scale_;
  int left_ = 0, top_ = 0;
};

// The CSS font a record's font is drawn in at `scale`: the face it names,
// then the kind of face it is (a typewriter face for Courier New, a plain
// one otherwise), as the desktop's font matching falls back.
std::string CssFont(const vcl::TFont& font, double scale);

}  // namespace webview
