// Where a rectangle's edges fall in device pixels at a scale: the one
// rounding under the GDI canvas, the window's size at a DPI, the edit boxes'
// places and the raster canvas, and the rounding Qt gives the Linux window.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/RasterCanvas.h"
#include "ui/Canvas.h"

namespace {

std::string Show(const ui::DeviceRect& r) {
  return "[" + std::to_string(r.left) + ", " + std::to_string(r.right) + ") x [" +
         std::to_string(r.top) + ", " + std::to_string(r.bottom) + ")";
}

// Edges that land on half a device pixel go away from zero, each edge on its
// own: a rectangle's device width is not its width scaled and rounded.
TEST(DevicePixels, EachEdgeIsRoundedAHalfAwayFromZero) {
  struct Case {
    double scale;
    ui::RectF window;
    ui::DeviceRect device;
  };
  const Case cases[] = {
      // 1: only a rectangle between window pixels has halves.
      {1, {0.5, 1.5, 2, 1}, {1, 2, 3, 3}},
      {1, {2.5, 0, 0.5, 1}, {3, 0, 3, 1}},  // 2.5 and 3: not to the even 2
      {1, {-0.5, -1.5, 1, 1}, {-1, -2, 1, -1}},
      // 1.25: 2 is 2.5 and 6 is 7.5; a width of 2 from 2 covers 2 device
      // pixels, not 2.5 rounded.
      {1.25, {2, 0, 2, 2}, {3, 0, 5, 3}},
      {1.25, {6, 10, 4, 2}, {8, 13, 13, 15}},
      // 1.5: the odd window pixels; one pixel from 1 is one device pixel.
      {1.5, {1, 3, 1, 2}, {2, 5, 3, 8}},
      {1.5, {-1, 0, 2, 1}, {-2, 0, 2, 2}},
      // 1.75: 2 is 3.5 and 6 is 10.5.
      {1.75, {2, 6, 4, 4}, {4, 11, 11, 18}},
      // 2 and 3: halves only from rectangles between window pixels.
      {2, {0.25, 1.75, 0.5, 1}, {1, 4, 2, 6}},
      {3, {0.5, 2.5, 1, 1}, {2, 8, 5, 11}},
  };
  for (const Case& c : cases) {
    const ui::DeviceRect got = ui::ToDevice(c.window, c.scale);
    EXPECT_EQ(got, c.device) << "at " << c.scale << ": " << Show(got) << ", not " << Show(c.device);
  }
}

// Rectangles that meet in window pixels meet in device pixels: the frames
// and fills of the looks leave no seam and no overlap at any scale.
TEST(DevicePixels, NeighboursMeetWithoutASeam) {
  for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
    int edge = 0;
    for (int left = 0, width = 1; left < 40; left += width, width = width % 3 + 1) {
      const ui::DeviceRect r = ui::ToDevice(vcl::TRect{left, left, width, width}, scale);
      EXPECT_EQ(r.left, edge) << "at " << scale << " from " << left;
      EXPECT_EQ(r.top, edge) << "at " << scale << " from " << left;
      edge = r.right;
    }
  }
}

// The form's window of 321 by 204 window pixels at each DPI, as Qt sizes the
// Linux window and velmor.exe sizes its own.
TEST(DevicePixels, TheWindowsSizeAtEachScale) {
  struct Case {
    double scale;
    int width, height;
  };
  const Case cases[] = {{1, 321, 204},    {1.25, 401, 255}, {1.5, 482, 306},
                        {1.75, 562, 357}, {2, 642, 408},    {3, 963, 612}};
  for (const Case& c : cases) {
    const ui::DeviceRect r = ui::ToDevice(vcl::TRect{0, 0, 321, 204}, c.scale);
    EXPECT_EQ(r.right, c.width) << c.scale;
    EXPECT_EQ(r.bottom, c.height) << c.scale;
    const velmor::testing::RasterCanvas canvas(321, 204, c.scale);
    EXPECT_EQ(canvas.DeviceWidth(), c.width) << c.scale;
    EXPECT_EQ(canvas.DeviceHeight(), c.height) << c.scale;
  }
}

// The raster canvas that the looks' tests draw on fills what the rule says.
TEST(DevicePixels, TheRasterCanvasFillsTheRoundedRectangle) {
  for (const double scale : {1.25, 1.5, 1.75}) {
    velmor::testing::RasterCanvas canvas(8, 8, scale, 0x00FF00);
    const ui::RectF window{1, 1, 2, 3};
    canvas.FillRect(window, 0xFF0000);
    const ui::DeviceRect r = ui::ToDevice(window, scale);
    for (int y = 0; y < canvas.DeviceHeight(); ++y) {
      for (int x = 0; x < canvas.DeviceWidth(); ++x) {
        const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        EXPECT_EQ(canvas.At(x, y), inside ? 0xFF0000u : 0x00FF00u)
            << "at " << scale << ", pixel " << x << "," << y;
      }
    }
  }
}

}  // namespace
