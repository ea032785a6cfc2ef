/*
 * Runs the shared paint walk on a GDI canvas, handing each origin and clip the walk reports to
 * Place as a RECT.
 */
#include "winview/PaintedControls.h"

#include "ui/ControlPlaces.h"
#include "ui/PaintWalk.h"

namespace winview {
namespace {

RECT ToRect(const ui::DeviceRect& r) {
  return RECT{r.left, r.top, r.right, r.bottom};
}

}  // namespace

void PaintForm(GdiCanvas& canvas, const vcl::TForm& form, const RECT& dirty,
               const StateOf& state_of) {
  ui::PaintForm(
      canvas, form, ui::DeviceRect{dirty.left, dirty.top, dirty.right, dirty.bottom},
      [&canvas](int x, int y, const ui::DeviceRect& clip) { canvas.Place(x, y, ToRect(clip)); },
      state_of);
}

RECT DeviceRect(const vcl::TControl& control, double scale) {
  // Rounded by ui::ToDevice, whose rounding GdiCanvas follows too, so the edges agree.
  return ToRect(ui::ToDevice(ui::WindowRect(control), scale));
}

}  // namespace winview
