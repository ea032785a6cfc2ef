/*
 * Converts between the page's CSS pixels and the form's window pixels, falling back to a scale of
 * 1 where a size is not positive.
 */
#include "webview/BoardFit.h"

#include <algorithm>

#include "ui/ControlPlaces.h"

namespace webview {

double BoardScale(const PageView& view, int form_width, int form_height) {
  if (!view.touch || form_width <= 0 || form_height <= 0) return 1;
  if (view.width <= 0 || view.height <= 0) return 1;
  // A 390 by 800 viewport and a 780 by 600 form give min(0.5, 1.33), so 0.5.
  return std::min(view.width / form_width, view.height / form_height);
}

ui::MousePoint WindowPointOf(double x, double y, double board_width, double board_height,
                             int form_width, int form_height) {
  const double x_scale = board_width > 0 && form_width > 0 ? board_width / form_width : 1;
  const double y_scale = board_height > 0 && form_height > 0 ? board_height / form_height : 1;
  return {ui::WindowPixel(x, x_scale), ui::WindowPixel(y, y_scale)};
}

}  // namespace webview
