#pragma once

#include <vector>

#include "ui/Canvas.h"

namespace velmor::testing {

// A canvas onto plain pixels, for seeing the looks without a window system:
// `scale` device pixels to a window pixel, edges rounded as every front-end
// rounds them (ui::ToDevice), pictures sampled at their nearest pixel (what they show, not
// how smoothly). Text is not drawn but kept, as asked for.
class RasterCanvas : public ui::Canvas {
 public:
  struct Text {
    vcl::TRect area;
    vcl::AnsiString text;
    vcl::TFont font;
    vcl::TColor colour;
  };

  // A canvas of `width` by `height` window pixels, all of `ground`.
  RasterCanvas(int width, int height, double scale = 1, vcl::TColor ground = 0x00FF00);

  double Scale() const override { return scale_; }
  void FillRect(const vcl::TRect& r, vcl::TColor colour) override;
  void FillRect(const ui::RectF& r, vcl::TColor colour) override;
  void DrawImage(const ui::RectF& target, const vcl::TPicture& drawing, int drawing_scale) override;
  void DrawText(const vcl::TRect& area, const vcl::AnsiString& text, const vcl::TFont& font,
                vcl::TColor colour) override;

  // The colour of a device pixel.
  vcl::TColor At(int x, int y) const;
  int DeviceWidth() const { return width_; }
  int DeviceHeight() const { return height_; }
  const std::vector<Text>& Texts() const { return texts_; }

 private:
  struct Span {
    int from, to;  // device pixels [from, to)
  };
  Span Device(double from, double length, int limit) const;

  double scale_;
  int width_, height_;
  std::vector<vcl::TColor> pixels_;
  std::vector<Text> texts_;
};

}  // namespace velmor::testing
