/*
 * Maps window pixels to device pixels, with each edge passing through DevicePixel.
 */
#include "ui/Canvas.h"

#include <cmath>

namespace ui {

int DevicePixel(double window, double scale) {
  return static_cast<int>(std::lround(window * scale));
}

DeviceRect ToDevice(const RectF& r, double scale) {
  // Rounding the sum, not the width, keeps neighbours touching: at 1.5, x=1, width=1 gives 2 to 3.
  return {DevicePixel(r.x, scale), DevicePixel(r.y, scale), DevicePixel(r.x + r.width, scale),
          DevicePixel(r.y + r.height, scale)};
}

DeviceRect ToDevice(const vcl::TRect& r, double scale) {
  return ToDevice(RectF{double(r.left), double(r.top), double(r.width), double(r.height)}, scale);
}

}  // namespace ui
