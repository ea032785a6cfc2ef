/*
 * Paints into a vector of colours, row by row in device pixels, so that tests can read back what
 * was drawn. Fills and pictures both get their device edges from Device, which rounds and then
 * clips to the canvas, so the writing loops need no bounds checks of their own. Text leaves the
 * pixels alone and is only recorded.
 */
#include "tests/support/RasterCanvas.h"

#include <algorithm>

namespace velmor::testing {

RasterCanvas::RasterCanvas(int width, int height, double scale, vcl::TColor ground)
    : scale_(scale),
      width_(ui::ToDevice(vcl::TRect{0, 0, width, height}, scale).right),
      height_(ui::ToDevice(vcl::TRect{0, 0, width, height}, scale).bottom),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), ground) {}

// Works on one axis, passed as x with a height of 0. At scale 2, from -2 with length 5 gives edges
// -4 and 6, clipped to [0, 6); a span wholly outside comes out empty.
RasterCanvas::Span RasterCanvas::Device(double from, double length, int limit) const {
  const ui::DeviceRect r = ui::ToDevice(ui::RectF{from, 0, length, 0}, scale_);
  return {std::clamp(r.left, 0, limit), std::clamp(r.right, 0, limit)};
}

void RasterCanvas::FillRect(const vcl::TRect& r, vcl::TColor colour) {
  FillRect(ui::RectF{double(r.left), double(r.top), double(r.width), double(r.height)}, colour);
}

void RasterCanvas::FillRect(const ui::RectF& r, vcl::TColor colour) {
  const Span xs = Device(r.x, r.width, width_), ys = Device(r.y, r.height, height_);
  for (int y = ys.from; y < ys.to; ++y) {
    for (int x = xs.from; x < xs.to; ++x) pixels_[static_cast<size_t>(y) * width_ + x] = colour;
  }
}

void RasterCanvas::DrawImage(const ui::RectF& target, const vcl::TPicture& drawing, int) {
  if (drawing.Empty()) return;
  // The target's own device pixels, whether or not they lie on the canvas.
  const double x0 = target.x * scale_, y0 = target.y * scale_;
  const double w = target.width * scale_, h = target.height * scale_;
  const Span xs = Device(target.x, target.width, width_);
  const Span ys = Device(target.y, target.height, height_);
  for (int y = ys.from; y < ys.to; ++y) {
    // Samples at the pixel's centre: 2 rows over 4 device pixels give 0, 0, 1, 1. Rounded edges
    // can reach just past the exact target, hence the clamp.
    const int sy = std::clamp(static_cast<int>((y + 0.5 - y0) / h * drawing.Height()), 0,
                              drawing.Height() - 1);
    for (int x = xs.from; x < xs.to; ++x) {
      const int sx = std::clamp(static_cast<int>((x + 0.5 - x0) / w * drawing.Width()), 0,
                                drawing.Width() - 1);
      const vcl::Pixel p = drawing.At(sx, sy);
      if (p >> 24) pixels_[static_cast<size_t>(y) * width_ + x] = p & 0xFFFFFF;
    }
  }
}

void RasterCanvas::DrawText(const vcl::TRect& area, const vcl::AnsiString& text,
                            const vcl::TFont& font, vcl::TColor colour) {
  texts_.push_back({area, text, font, colour});
}

vcl::TColor RasterCanvas::At(int x, int y) const {
  return pixels_.at(static_cast<size_t>(y) * width_ + x);
}

}  // namespace velmor::testing
