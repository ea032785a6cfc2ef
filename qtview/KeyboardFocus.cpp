#include "qtview/KeyboardFocus.h"

#include <QLineEdit>
#include <algorithm>

#include "qtview/Announcer.h"
#include "qtview/ControlTraits.h"
#include "ui/FocusOrder.h"
#include "vcl/Controls.h"

namespace qtview {
namespace {

// Set on the window while its focus came from the keys: the controls ask
// it when they paint.
constexpr const char* kFromKeysProperty = "velmorKeyboardFocus";

}  // namespace

const std::vector<std::string>& KeyboardFocus::Order() {
  return ui::FocusOrder();
}

KeyboardFocus::KeyboardFocus(QWidget& window, vcl::TForm& form, Announcer& announcer)
    : window_(window), form_(form), announcer_(announcer) {
  window.setProperty(kFromKeysProperty, false);
}

QWidget* KeyboardFocus::Find(const std::string& name) const {
  return window_.findChild<QWidget*>(QString::fromStdString(name));
}

std::vector<QWidget*> KeyboardFocus::TabStops() const {
  std::vector<QWidget*> stops;
  for (const vcl::TControl* stop : ui::TabStops(form_)) {
    if (QWidget* w = Find(stop->Name())) stops.push_back(w);
  }
  return stops;
}

void KeyboardFocus::Set(QWidget* control, Qt::FocusReason reason) {
  QWidget* old = window_.focusWidget();
  from_keys_ = true;
  window_.setProperty(kFromKeysProperty, true);
  control->setFocus(reason);
  if (old) old->update();
  control->update();
}

void KeyboardFocus::Move(bool forward) {
  const vcl::TControl* next = ui::NextTabStop(form_, RecordOf(window_.focusWidget()), forward);
  QWidget* widget = next ? Find(next->Name()) : nullptr;
  if (widget) Set(widget, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// While the keys move the focus, it stays where a player can go on from.
void KeyboardFocus::AfterClick(QWidget* clicked, const QWidget* focus_before) {
  if (!from_keys_) return;
  QWidget* focus = window_.focusWidget();
  const bool used_up = focus_before == clicked && !(focus == clicked && CanTakeFocus(clicked));
  const bool lost =
      focus_before && (!focus || (!qobject_cast<QLineEdit*>(focus) && !CanTakeFocus(focus)));
  if (!used_up && !lost) return;
  const vcl::TControl* next = ui::StopAfterUsedUp(form_, RecordOf(clicked));
  QWidget* widget = next ? Find(next->Name()) : nullptr;
  if (widget) Set(widget, Qt::TabFocusReason);
}

bool KeyboardFocus::KeyPressed(QWidget* target, const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers =
      event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (modifiers != Qt::NoModifier) return false;
  switch (event.key()) {
    case Qt::Key_Tab:
      Move(!(event.modifiers() & Qt::ShiftModifier));
      return true;
    case Qt::Key_Backtab:
      Move(false);
      return true;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
      vcl::TControl* arrow = form_.FindControl(event.key() == Qt::Key_PageDown ? "Next" : "Back");
      if (arrow && arrow->OnClick) arrow->OnClick(arrow);
      return true;
    }
    case Qt::Key_F2:
      // A screen reader's player who lost track hears the board again,
      // wherever the focus is.
      if (!event.isAutoRepeat()) announcer_.SayBoard();
      return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      QWidget* focus = window_.focusWidget();
      if (!focus || focus != target || !Pressable(focus)) return false;
      if (!event.isAutoRepeat()) PressControl(focus);
      return true;
    }
    default:
      return false;
  }
}

void KeyboardFocus::MousePressed() {
  if (!from_keys_) return;
  from_keys_ = false;
  window_.setProperty(kFromKeysProperty, false);
  QWidget* focus = window_.focusWidget();
  // A button the keys left focused would still take Space: the mouse
  // player gets the board as it was, with no focus on it.
  if (focus && !qobject_cast<QLineEdit*>(focus)) {
    focus->clearFocus();
    focus->update();
  }
}

bool KeyboardFocus::HasFocusMark(const QWidget& control) {
  return control.window()->focusWidget() == &control &&
         control.window()->property(kFromKeysProperty).toBool();
}

}  // namespace qtview
