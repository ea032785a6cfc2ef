#pragma once

#include <QKeyEvent>
#include <QWidget>
#include <string>
#include <vector>

#include "ui/KeyCommands.h"
#include "vcl/Form.h"

namespace qtview {

class Announcer;

// The keys and the keyboard focus for playing without the mouse: every key
// the window gets is turned into the game's (KeyboardPlay) and carried out
// as ui::CommandFor says (a press through ui::PressControl, a focus move, the
// board said by the announcer); where the focus goes once a press has
// changed the records is ui::FocusAfterChange's to say. The focus mark is
// drawn only while the focus came from the keys, so a mouse player sees the
// window as it always was.
//
// The buttons keep the policy of taking no focus, so Qt never gives them
// the focus on its own (a click, the window becoming active).
class KeyboardFocus {
 public:
  // The controls in the order Tab goes through them (those shown, enabled,
  // dealt and not covered take part).
  static const std::vector<std::string>& Order();

  KeyboardFocus(QWidget& window, vcl::TForm& form, Announcer& announcer);

  // A key the window got (`target` is where Qt sends it); true when taken.
  bool KeyPressed(QWidget* target, const QKeyEvent& event);
  // Any mouse press in the window: the focus mark goes.
  void MousePressed();
  // After `clicked` was pressed, with `focus_before` focused before: a
  // control the keys gave the focus that can take it no more (a pressed
  // tile, an emptied Del, a box or button of a page turned away) hands it on
  // as ui::FocusAfterChange says.
  void AfterClick(QWidget* clicked, const QWidget* focus_before);

  // The shown controls that Tab would reach now, in order.
  std::vector<QWidget*> TabStops() const;

  // Whether `control` shows the focus mark (ui::DrawControl draws it): it
  // has the focus, and the focus came from the keys.
  static bool HasFocusMark(const QWidget& control);

 private:
  // Where the focus is for a key Qt sends to `target`.
  static ui::FocusAt At(const QWidget* target);
  void Set(QWidget* control, Qt::FocusReason reason);
  QWidget* Find(const std::string& name) const;

  QWidget& window_;
  vcl::TForm& form_;
  Announcer& announcer_;
  bool from_keys_ = false;
};

}  // namespace qtview
