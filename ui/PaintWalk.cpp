/*
 * Paints the control tree downwards, each control before its children, which so lie over it.
 * Offsets add up in window pixels, while the clip, in device pixels, only shrinks. A second walk
 * looks for shown edit boxes, which painting skips.
 */
#include "ui/PaintWalk.h"

#include <algorithm>

#include "ui/ControlTraits.h"

namespace ui {
namespace {

void PaintChildren(Canvas& canvas, const vcl::TControl& parent, int left, int top,
                   const DeviceRect& clip, const PlaceOn& place, const StateOf& state_of) {
  for (const vcl::TControl* child : PaintOrder(parent)) {
    if (!child->Visible() || child->Kind() == vcl::ControlKind::Edit ||
        child->Kind() == vcl::ControlKind::Memo) {
      continue;
    }
    const int x = left + child->Bounds.left;
    const int y = top + child->Bounds.top;
    const DeviceRect own =
        ToDevice(vcl::TRect{x, y, child->Bounds.width, child->Bounds.height}, canvas.Scale());
    const DeviceRect inside{std::max(clip.left, own.left), std::max(clip.top, own.top),
                            std::min(clip.right, own.right), std::min(clip.bottom, own.bottom)};
    // A clip of 0 to 100 and a control at 120 to 150 give 120 to 100: nothing of it shows, nor can
    // its children.
    if (inside.right <= inside.left || inside.bottom <= inside.top) continue;
    // Needed for each control, since painting the previous one's children moved the origin and the
    // clip.
    place(x, y, inside);
    DrawControl(canvas, *child, state_of(*child));
    PaintChildren(canvas, *child, x, y, inside, place, state_of);
  }
}

bool OnlyDrawnControlsShow(const vcl::TControl& parent) {
  for (const vcl::TControl* child : parent.Children()) {
    // A hidden parent hides its edit boxes too.
    if (!child->Visible()) continue;
    if (child->Kind() == vcl::ControlKind::Edit || !OnlyDrawnControlsShow(*child)) return false;
  }
  return true;
}

}  // namespace

bool PaintFormShowsAll(const vcl::TForm& form) {
  return OnlyDrawnControlsShow(form);
}

void PaintForm(Canvas& canvas, const vcl::TForm& form, const DeviceRect& dirty,
               const PlaceOn& place, const StateOf& state_of) {
  place(0, 0, dirty);
  DrawFormBackground(canvas, form);
  PaintChildren(canvas, form, 0, 0, dirty, place, state_of);
}

}  // namespace ui
