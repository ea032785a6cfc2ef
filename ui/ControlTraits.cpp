#include "ui/ControlTraits.h"

#include <algorithm>

namespace ui {

using vcl::ControlKind;
using vcl::TControl;

namespace {

// Shown and enabled as the window system sees a child window: together with
// every parent up to the form, whose own window is whatever shows it. With
// `any_page`, the parents need only be enabled: the control is as its page
// would show it.
bool ShownAndEnabled(const TControl& control, bool any_page = false) {
  if (!control.Parent()) return true;
  if (!control.Visible() || !control.Enabled()) return false;
  for (const TControl* c = control.Parent(); c->Parent(); c = c->Parent()) {
    if ((!any_page && !c->Visible()) || !c->Enabled()) return false;
  }
  return true;
}

bool Contains(const vcl::TRect& r, int x, int y) {
  return r.width > 0 && r.height > 0 && x >= r.left && x < r.left + r.width && y >= r.top &&
         y < r.top + r.height;
}

}  // namespace

bool Pressable(const TControl& control) {
  return control.OnClick &&
         (control.Kind() == ControlKind::SpeedButton || control.Kind() == ControlKind::Image);
}

bool Blank(const TControl& control) {
  return control.Kind() == ControlKind::SpeedButton && control.Caption().empty() &&
         control.Picture().Empty();
}

bool Decorative(const TControl& control) {
  switch (control.Kind()) {
    case ControlKind::Shape:
    case ControlKind::Bevel:
    case ControlKind::Memo:
      return true;
    case ControlKind::Image:
      return !control.OnClick;
    default:
      return false;
  }
}

std::vector<TControl*> PaintOrder(const TControl& parent) {
  std::vector<TControl*> order;
  order.reserve(parent.Children().size());
  for (bool windowed : {false, true}) {
    for (TControl* child : parent.Children()) {
      if (vcl::IsWindowed(child->Kind()) == windowed) order.push_back(child);
    }
  }
  return order;
}

bool Covered(const TControl& control) {
  // The centre as the window system rounds it: the middle pixel, or the one
  // before the middle of an even size.
  int x = (control.Bounds.width - 1) / 2;
  int y = (control.Bounds.height - 1) / 2;
  for (const TControl* c = &control; c->Parent(); c = c->Parent()) {
    x += c->Bounds.left;
    y += c->Bounds.top;
    const std::vector<TControl*> siblings = PaintOrder(*c->Parent());
    auto above = std::find(siblings.begin(), siblings.end(), c);
    if (above == siblings.end()) continue;
    for (++above; above != siblings.end(); ++above) {
      if ((*above)->Visible() && Contains((*above)->Bounds, x, y)) return true;
    }
  }
  return false;
}

bool CanTakeFocus(const TControl& control) {
  return ShownAndEnabled(control) && !Blank(control) && !Covered(control);
}

bool CanPress(const TControl& control, PressReach reach) {
  if (!Pressable(control)) return false;
  if (reach == PressReach::Shown) return CanTakeFocus(control);
  // A hidden page lies under the page shown in its place: what covers it
  // then is no matter.
  return ShownAndEnabled(control, true) && !Blank(control);
}

bool PressControl(TControl& control, PressReach reach) {
  if (!CanPress(control, reach)) return false;
  control.OnClick(&control);
  return true;
}

}  // namespace ui
