/*
 * Turns a control's reader view into the role and state numbers of Microsoft Active Accessibility
 * by two constant tables: the role's row gives its number and the flags it implies, and each state
 * set in the view adds its own flag.
 */
#include "winview/AccessibleRoles.h"

#include "winview/Win32.h"

// After windows.h.
#include <oleacc.h>

namespace winview {
namespace {

struct RoleRow {
  ui::ReaderRole role;
  long msaa;
  long implied;  // states every object of the role has
};

constexpr RoleRow kRoles[] = {
    {ui::ReaderRole::Frame, ROLE_SYSTEM_CLIENT, 0},
    {ui::ReaderRole::PushButton, ROLE_SYSTEM_PUSHBUTTON, 0},
    {ui::ReaderRole::StaticText, ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY},
    {ui::ReaderRole::Panel, ROLE_SYSTEM_PANE, 0},
    {ui::ReaderRole::EditBox, ROLE_SYSTEM_TEXT, 0},
    {ui::ReaderRole::Graphic, ROLE_SYSTEM_GRAPHIC, 0},
    {ui::ReaderRole::Alert, ROLE_SYSTEM_ALERT, STATE_SYSTEM_READONLY},
};

struct StateRow {
  // Names a member, not a value: AccessibleState reads it from the view it is given.
  bool ui::ReaderStates::*state;
  long msaa;
};

constexpr StateRow kStates[] = {
    {&ui::ReaderStates::pressed, STATE_SYSTEM_PRESSED},
    {&ui::ReaderStates::unavailable, STATE_SYSTEM_UNAVAILABLE},
    {&ui::ReaderStates::invisible, STATE_SYSTEM_INVISIBLE},
    {&ui::ReaderStates::focusable, STATE_SYSTEM_FOCUSABLE},
    {&ui::ReaderStates::focused, STATE_SYSTEM_FOCUSED},
    {&ui::ReaderStates::read_only, STATE_SYSTEM_READONLY},
};

const RoleRow* RowOf(ui::ReaderRole role) {
  for (const RoleRow& row : kRoles) {
    if (row.role == role) return &row;
  }
  return nullptr;
}

}  // namespace

long AccessibleRole(ui::ReaderRole role) {
  const RoleRow* row = RowOf(role);
  // A role without a row passes for a graphic.
  return row ? row->msaa : ROLE_SYSTEM_GRAPHIC;
}

long AccessibleState(const ui::ReaderView& view) {
  const RoleRow* row = RowOf(view.role);
  // An invisible alert starts at READONLY (0x40), and the loop adds INVISIBLE (0x8000), which
  // makes 0x8040.
  long state = row ? row->implied : 0;
  for (const StateRow& s : kStates) {
    if (view.states.*s.state) state |= s.msaa;
  }
  return state;
}

}  // namespace winview
