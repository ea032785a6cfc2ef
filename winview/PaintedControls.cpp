#include "winview/PaintedControls.h"

#include "ui/ControlPlaces.h"
#include "ui/ControlTraits.h"

namespace winview {
namespace {

RECT ToRect(const ui::DeviceRect& r) {
  return RECT{r.left, r.top, r.right, r.bottom};
}

void PaintChildren(GdiCanvas& canvas, const vcl::TControl& parent, int left, int top,
                   const RECT& clip, const StateOf& state_of) {
  const double scale = canvas.Scale();
  for (const vcl::TControl* child : ui::PaintOrder(parent)) {
    // The edit boxes are windows of their own; the memo is never shown.
    if (!child->Visible() || child->Kind() == vcl::ControlKind::Edit ||
        child->Kind() == vcl::ControlKind::Memo) {
      continue;
    }
    const int x = left + child->Bounds.left;
    const int y = top + child->Bounds.top;
    const RECT own =
        ToRect(ui::ToDevice(vcl::TRect{x, y, child->Bounds.width, child->Bounds.height}, scale));
    RECT inside{};
    if (!IntersectRect(&inside, &own, &clip)) continue;
    canvas.Place(x, y, inside);
    ui::DrawControl(canvas, *child, state_of(*child));
    PaintChildren(canvas, *child, x, y, inside, state_of);
  }
}

}  // namespace

void PaintForm(GdiCanvas& canvas, const vcl::TForm& form, const RECT& dirty,
               const StateOf& state_of) {
  canvas.Place(0, 0, dirty);
  ui::DrawFormBackground(canvas, form);
  PaintChildren(canvas, form, 0, 0, dirty, state_of);
}

RECT DeviceRect(const vcl::TControl& control, double scale) {
  return ToRect(ui::ToDevice(ui::WindowRect(control), scale));
}

}  // namespace winview
