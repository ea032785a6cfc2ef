#include "webview/BoardFit.h"

#include <algorithm>

namespace webview {

double BoardScale(const PageView& view, int form_width, int form_height) {
  if (!view.touch || form_width <= 0 || form_height <= 0) return 1;
  if (view.width <= 0 || view.height <= 0) return 1;
  return std::min(view.width / form_width, view.height / form_height);
}

}  // namespace webview
