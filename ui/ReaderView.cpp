#include "ui/ReaderView.h"

#include <algorithm>

#include "ui/Announcements.h"
#include "ui/ControlNames.h"
#include "ui/ControlTraits.h"
#include "ui/EditRules.h"
#include "ui/FocusOrder.h"
#include "vcl/Cp1251.h"

namespace ui {

using vcl::ControlKind;
using vcl::TControl;

namespace {

ReaderRole RoleOf(const TControl& control) {
  // A picture that only decorates is no button, whatever its kind.
  if (Decorative(control)) return ReaderRole::Graphic;
  switch (control.Kind()) {
    case ControlKind::Form:
      return ReaderRole::Frame;
    // A speed button is a button to whoever sees it, with a handler or
    // without; only the press needs one.
    case ControlKind::SpeedButton:
    case ControlKind::Image:
      return ReaderRole::PushButton;
    case ControlKind::Label:
    case ControlKind::StaticText:
      return ReaderRole::StaticText;
    case ControlKind::Panel:
      return ReaderRole::Panel;
    case ControlKind::Edit:
      return ReaderRole::EditBox;
    case ControlKind::Memo:
    case ControlKind::Shape:
    case ControlKind::Bevel:
      return ReaderRole::Graphic;
  }
  return ReaderRole::Graphic;
}

// Enabled together with every parent up to the form, as a child window is.
bool EnabledWithParents(const TControl& control) {
  for (const TControl* c = &control; c->Parent(); c = c->Parent()) {
    if (!c->Enabled()) return false;
  }
  return true;
}

// What the keys can give the focus to now: a stop of the Tab order that can
// take it. A reader that offers the focus elsewhere offers what no key
// reaches.
bool TabStop(const TControl& control) {
  const auto& order = FocusOrder();
  return std::find(order.begin(), order.end(), control.Name()) != order.end() &&
         CanTakeFocus(control);
}

bool Announced(const TControl& control) {
  const auto& announced = AnnouncedControls();
  return std::find(announced.begin(), announced.end(), control.Name()) != announced.end();
}

ReaderStates StatesOf(const TControl& control, ReaderRole role, const ReaderContext& context) {
  ReaderStates s;
  s.focused = context.focused;
  if (role == ReaderRole::Frame) {
    // The window itself takes the keys when no control has them.
    s.focusable = context.window_shown;
    s.invisible = !context.window_shown;
    return s;
  }
  // Nothing to hear or to press: a reader passes over it.
  const bool nothing = Decorative(control) || Blank(control);
  s.invisible = nothing || !control.Showing() || !context.window_shown;
  s.unavailable = nothing || !EnabledWithParents(control) ||
                  (role == ReaderRole::PushButton && Covered(control));
  s.focusable = context.window_shown && TabStop(control);
  s.pressed = role == ReaderRole::PushButton && context.held_down;
  s.read_only = role == ReaderRole::EditBox && EditBoxStyleOf(control).read_only;
  return s;
}

}  // namespace

ReaderView ReaderViewOf(const TControl& control, const ReaderContext& context) {
  ReaderView view;
  view.role = RoleOf(control);
  view.name = ControlName(control);
  view.description = ControlDescription(control);
  if (view.role == ReaderRole::EditBox) view.value = vcl::AnsiString(ShownText(control));
  view.states = StatesOf(control, view.role, context);
  // A greyed tile keeps its press, which does nothing until Del gives the
  // letter back; a blank one never had one.
  if (Pressable(control) && !Blank(control)) view.default_action = PressActionName();
  view.press_announced = !view.default_action.empty() && Announced(control);
  return view;
}

ReaderView AnnouncerView(const vcl::AnsiString& message) {
  ReaderView view;
  view.role = ReaderRole::Alert;
  view.name = message;
  view.states.invisible = message.empty();
  return view;
}

const vcl::AnsiString& PressActionName() {
  static const vcl::AnsiString name = vcl::cp1251::FromUtf8("Нажать");
  return name;
}

}  // namespace ui
