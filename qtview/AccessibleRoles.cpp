/*
 * Turns the neutral reader view of a control into Qt's accessible role and state, by one table
 * lookup each. ViewOf joins what the record says with what the live widget knows, gathered by
 * ContextOf, and the resulting view is what the role and state are then read from.
 */
#include "qtview/AccessibleRoles.h"

#include <QAbstractButton>

namespace qtview {
namespace {

using Setter = void (*)(QAccessible::State&);

struct RoleRow {
  ui::ReaderRole role;
  QAccessible::Role qt;
};

constexpr RoleRow kRoles[] = {
    {ui::ReaderRole::Frame, QAccessible::Window},
    {ui::ReaderRole::PushButton, QAccessible::Button},
    {ui::ReaderRole::StaticText, QAccessible::StaticText},
    {ui::ReaderRole::Panel, QAccessible::Pane},
    {ui::ReaderRole::EditBox, QAccessible::EditableText},
    {ui::ReaderRole::Graphic, QAccessible::Graphic},
    {ui::ReaderRole::Alert, QAccessible::Notification},
};

struct StateRow {
  bool ui::ReaderStates::*state;
  Setter set;
};

// Qt's states are bit fields, which no member pointer reaches.
const StateRow kStates[] = {
    {&ui::ReaderStates::pressed, [](QAccessible::State& s) { s.pressed = true; }},
    {&ui::ReaderStates::unavailable, [](QAccessible::State& s) { s.disabled = true; }},
    {&ui::ReaderStates::invisible, [](QAccessible::State& s) { s.invisible = true; }},
    {&ui::ReaderStates::focusable, [](QAccessible::State& s) { s.focusable = true; }},
    {&ui::ReaderStates::focused, [](QAccessible::State& s) { s.focused = true; }},
    {&ui::ReaderStates::read_only, [](QAccessible::State& s) { s.readOnly = true; }},
};

}  // namespace

QAccessible::Role AccessibleRole(ui::ReaderRole role) {
  for (const RoleRow& row : kRoles) {
    if (row.role == role) return row.qt;
  }
  // A role without a row in kRoles falls through to the generic Client, so a new ReaderRole needs
  // its row there.
  return QAccessible::Client;
}

QAccessible::State AccessibleState(const ui::ReaderView& view) {
  QAccessible::State s;
  for (const StateRow& row : kStates) {
    // Flags are only ever switched on here, which relies on a new State starting with all of them
    // clear.
    if (view.states.*row.state) row.set(s);
  }
  if (view.role == ui::ReaderRole::EditBox) {
    s.selectableText = true;
    // An edit box viewed as read_only and focused ends with readOnly, focused and selectableText
    // set and editable clear.
    s.editable = !view.states.read_only;
  }
  return s;
}

ui::ReaderContext ContextOf(const QWidget& widget) {
  ui::ReaderContext context;
  context.focused = widget.hasFocus();
  const auto* button = qobject_cast<const QAbstractButton*>(&widget);
  // A widget that is not a button counts as not held down; the null test must come first.
  context.held_down = button && button->isDown();
  // This asks about the window, not the widget: a hidden control in a shown window still gives
  // true.
  context.window_shown = widget.window()->isVisible();
  return context;
}

ui::ReaderView ViewOf(const vcl::TControl& record, const QWidget& widget) {
  return ui::ReaderViewOf(record, ContextOf(widget));
}

}  // namespace qtview
