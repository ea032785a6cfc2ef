#include "qtview/KeyboardFocus.h"

#include <QLineEdit>

#include "qtview/Announcer.h"
#include "qtview/ControlTraits.h"
#include "qtview/KeyboardPlay.h"
#include "ui/ControlTraits.h"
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

ui::FocusAt KeyboardFocus::At(const QWidget* target) {
  vcl::TControl* record = RecordOf(target);
  if (!record) return {};
  if (qobject_cast<const QLineEdit*>(target)) return {ui::FocusAt::Place::EditBox, record};
  return {ui::FocusAt::Place::Control, record};
}

// While the keys move the focus, it stays where a player can go on from.
void KeyboardFocus::AfterClick(QWidget*, const QWidget* focus_before) {
  if (!from_keys_) return;
  vcl::TControl* before = RecordOf(focus_before);
  vcl::TControl* next = ui::FocusAfterChange(form_, before);
  if (next == before) return;
  if (QWidget* widget = next ? Find(next->Name()) : nullptr) return Set(widget, Qt::TabFocusReason);
  // Nothing left to take it: the window itself has it.
  if (QWidget* focus = window_.focusWidget()) {
    focus->clearFocus();
    focus->update();
  }
}

bool KeyboardFocus::KeyPressed(QWidget* target, const QKeyEvent& event) {
  const ui::KeyEvent key = KeyboardPlay::FromQt(event);
  const ui::KeyHost host{[this](vcl::TControl& control, bool backwards) {
                           if (QWidget* widget = Find(control.Name())) {
                             Set(widget, backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                           }
                         },
                         // A screen reader's player who lost track hears the board again,
                         // wherever the focus is.
                         [this] { announcer_.SayBoard(); },
                         {}};
  return ui::CarryOut(ui::CommandFor(form_, key, At(target)), key, host);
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
