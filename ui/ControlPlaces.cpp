/*
 * Converts between parent, window and device coordinates, and finds the control under a point by
 * descending through the children's Bounds.
 */
#include "ui/ControlPlaces.h"

#include <cmath>

#include "ui/ControlTraits.h"

namespace ui {
namespace {

bool Inside(const vcl::TRect& r, int x, int y) {
  return x >= r.left && y >= r.top && x < r.left + r.width && y < r.top + r.height;
}

// (x, y) in the parent's own coordinates.
vcl::TControl* ChildAt(const vcl::TControl& parent, int x, int y) {
  const auto order = PaintOrder(parent);
  // PaintOrder runs back to front, so walking it in reverse meets the topmost child first.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    vcl::TControl* child = *it;
    if (!child->Visible() || !Inside(child->Bounds, x, y)) continue;
    if (vcl::TControl* inner = ChildAt(*child, x - child->Bounds.left, y - child->Bounds.top)) {
      return inner;
    }
    // No inner control holds the point, so the child takes it, even when disabled.
    return child;
  }
  return nullptr;
}

}  // namespace

vcl::TRect WindowRect(const vcl::TControl& control) {
  vcl::TRect r = control.Bounds;
  if (!control.Parent()) return {0, 0, r.width, r.height};
  for (const vcl::TControl* p = control.Parent(); p && p->Parent(); p = p->Parent()) {
    r.left += p->Bounds.left;
    r.top += p->Bounds.top;
  }
  return r;
}

vcl::TControl* ControlAt(const vcl::TForm& form, int x, int y) {
  return ChildAt(form, x, y);
}

int WindowPixel(double device, double scale) {
  // A cast alone would round towards zero: at scale 2, device -1 must give -1, not 0.
  return static_cast<int>(std::floor(device / scale));
}

}  // namespace ui
