/*
 * Works out what Active Accessibility is told about a control: its role, its state flags and its
 * default action. No state is kept apart from the action's name, so the answers follow the control
 * as it changes. Role and action both start from ui::Pressable, so whatever has a press is
 * reported as a push button.
 */
#include "winview/AccessibleRoles.h"

#include <algorithm>

#include "ui/ControlTraits.h"
#include "ui/FocusOrder.h"
#include "vcl/Cp1251.h"
#include "winview/Win32.h"
#include "winview/WinText.h"

// After windows.h.
#include <oleacc.h>

namespace winview {

using vcl::ControlKind;
using vcl::TControl;

namespace {

// Enabled together with every parent up to the form, as a child window is.
bool EnabledWithParents(const TControl& control) {
  // Stops at the control that has no parent without reading its Enabled, so a disabled form does
  // not by itself mark its controls unavailable.
  for (const TControl* c = &control; c && c->Parent(); c = c->Parent()) {
    if (!c->Enabled()) return false;
  }
  return true;
}

// Whether Tab could reach it now.
bool TabStop(const TControl& control) {
  const auto& order = ui::FocusOrder();
  return std::find(order.begin(), order.end(), control.Name()) != order.end() &&
         ui::CanTakeFocus(control);
}

// A box with no "ReadOnly" entry in its style counts as editable, as does one with any value other
// than exactly "True".
bool ReadOnlyBox(const TControl& control) {
  const auto it = control.Style.find("ReadOnly");
  return it != control.Style.end() && it->second == "True";
}

}  // namespace

long AccessibleRole(const TControl& control) {
  // Tested before the kind, or a clickable image would be reported as a graphic.
  if (ui::Pressable(control)) return ROLE_SYSTEM_PUSHBUTTON;
  switch (control.Kind()) {
    case ControlKind::Form:
      return ROLE_SYSTEM_CLIENT;
    case ControlKind::SpeedButton:
      return ROLE_SYSTEM_PUSHBUTTON;
    case ControlKind::Label:
    case ControlKind::StaticText:
      return ROLE_SYSTEM_STATICTEXT;
    case ControlKind::Panel:
      return ROLE_SYSTEM_PANE;
    case ControlKind::Edit:
    case ControlKind::Memo:
      return ROLE_SYSTEM_TEXT;
    case ControlKind::Image:
    case ControlKind::Shape:
    case ControlKind::Bevel:
      return ROLE_SYSTEM_GRAPHIC;
  }
  return ROLE_SYSTEM_GRAPHIC;
}

long AccessibleState(const TControl& control) {
  long state = 0;
  if (control.Kind() == ControlKind::Form) return state;
  // Nothing to hear or to press: a reader passes over it.
  if (ui::Decorative(control) || ui::Blank(control)) {
    return STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE;
  }
  if (!control.Showing()) state |= STATE_SYSTEM_INVISIBLE;
  const bool enabled = EnabledWithParents(control);
  if (!enabled) state |= STATE_SYSTEM_UNAVAILABLE;
  if (TabStop(control)) state |= STATE_SYSTEM_FOCUSABLE;
  switch (control.Kind()) {
    case ControlKind::SpeedButton:
    case ControlKind::Image:
      if (!ui::Pressable(control)) break;
      // Being covered matters only for what can be pressed, so a picture without a press leaves
      // the switch before this test.
      if (ui::Covered(control)) state |= STATE_SYSTEM_UNAVAILABLE;
      break;
    case ControlKind::Edit:
      if (ReadOnlyBox(control)) state |= STATE_SYSTEM_READONLY;
      break;
    case ControlKind::Label:
    case ControlKind::StaticText:
      state |= STATE_SYSTEM_READONLY;
      break;
    default:
      break;
  }
  return state;
}

// Enabled and covered are left to AccessibleState: a disabled button keeps its action.
bool HasPress(const TControl& control) {
  return ui::Pressable(control) && !ui::Blank(control);
}

const std::wstring& PressName() {
  static const std::wstring name = ToWide(vcl::cp1251::FromUtf8("Нажать"));
  return name;
}

}  // namespace winview
