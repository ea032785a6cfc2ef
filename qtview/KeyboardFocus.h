#pragma once

#include <QKeyEvent>
#include <QWidget>
#include <string>
#include <vector>

#include "vcl/Form.h"

namespace qtview {

class Announcer;

// The keyboard focus for playing without the mouse: Tab and Shift+Tab move
// it through the shown controls (the success panel, the tiles, Del, the
// page's buttons and boxes, the pager's arrows, the close box); Space and
// Enter press the focused button; Page Down and Page Up turn the pager; F2
// has the board said again. The focus mark is drawn only while the focus
// came from these keys, so a mouse player sees the window as it always was.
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
  // focused button that the press used up (a tile, an emptied Del) hands
  // the focus on, and the success panel takes it when it comes to cover it.
  void AfterClick(QWidget* clicked, const QWidget* focus_before);

  // The shown controls that Tab would reach now, in order.
  std::vector<QWidget*> TabStops() const;

  // Whether `control` shows the focus mark (ui::DrawControl draws it): it
  // has the focus, and the focus came from the keys.
  static bool HasFocusMark(const QWidget& control);

 private:
  void Move(bool forward);
  void Set(QWidget* control, Qt::FocusReason reason);
  QWidget* Find(const std::string& name) const;

  QWidget& window_;
  vcl::TForm& form_;
  Announcer& announcer_;
  bool from_keys_ = false;
};

}  // namespace qtview
