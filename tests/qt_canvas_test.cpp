// The Qt canvas rounds a rectangle's edges to device pixels as the rulebook
// does (ui::ToDevice): Qt's rounding, which the window's cut gets too, is
// the one every other front-end copies.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "qtview/QtCanvas.h"
#include "tests/support/QtApplication.h"
#include "ui/Canvas.h"

namespace velmor::testing {
namespace {

constexpr QRgb kGround = 0xFF00FF00u, kFill = 0xFFFF0000u;

// The device pixels a fill covered, by its edges; empty when it covered none.
ui::DeviceRect Covered(const QImage& image) {
  ui::DeviceRect r{image.width(), image.height(), 0, 0};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != kFill) continue;
      r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1),
           std::max(r.bottom, y + 1)};
    }
  }
  return r.left < r.right ? r : ui::DeviceRect{};
}

TEST(QtCanvas, FillsTheDevicePixelsOfTheRulebooksRounding) {
  EnsureQtApplication();
  struct Case {
    double scale;
    ui::RectF window;
  };
  // Edges on half a device pixel at each scale, and between window pixels.
  const Case cases[] = {
      {1, {0.5, 1.5, 2, 1}},   {1, {2.5, 0.5, 1, 2}},     {1.25, {2, 0, 2, 2}},
      {1.25, {6, 10, 4, 2}},   {1.5, {1, 3, 1, 2}},       {1.5, {3, 1, 3, 1}},
      {1.75, {2, 6, 4, 4}},    {2, {0.25, 1.75, 0.5, 1}}, {3, {0.5, 2.5, 1, 1}},
      {3, {1.5, 0.5, 2, 2.5}},
  };
  for (const Case& c : cases) {
    for (const bool whole : {false, true}) {
      // A rectangle of whole window pixels goes through the canvas's other
      // entry; the halves then come from the scale alone.
      if (whole &&
          (c.window.x != int(c.window.x) || c.window.y != int(c.window.y) ||
           c.window.width != int(c.window.width) || c.window.height != int(c.window.height))) {
        continue;
      }
      const int side = ui::DevicePixel(16, c.scale);
      QImage image(side, side, QImage::Format_ARGB32);
      image.fill(kGround);
      image.setDevicePixelRatio(c.scale);
      {
        QPainter painter(&image);
        qtview::QtCanvas canvas(painter);
        if (whole) {
          canvas.FillRect(vcl::TRect{int(c.window.x), int(c.window.y), int(c.window.width),
                                     int(c.window.height)},
                          0xFF0000);
        } else {
          canvas.FillRect(c.window, 0xFF0000);
        }
      }
      EXPECT_EQ(Covered(image), ui::ToDevice(c.window, c.scale))
          << "at " << c.scale << " from " << c.window.x << "," << c.window.y
          << (whole ? " (whole pixels)" : "");
    }
  }
}

}  // namespace
}  // namespace velmor::testing
