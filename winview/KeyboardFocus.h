#pragma once

#include <functional>

#include "vcl/Form.h"
#include "winview/EditBoxes.h"
#include "winview/Win32.h"

// The keyboard focus for playing without the mouse. The controls the window
// draws are no windows of their own: while one of them has the focus the
// form's window has Windows' focus and this remembers which control it is;
// an edit box has Windows' focus itself. Tab and Shift+Tab go through the
// controls in the shared order (those shown, enabled, dealt and not
// covered); Space and Enter press the focused button; Page Down and Page Up
// turn the pager. The focus mark is drawn only while the focus came from
// these keys, so a mouse player sees the window as it always was: a mouse
// press takes the mark away. Screen readers are told each move
// (EVENT_OBJECT_FOCUS on the control's accessible child; a box's own window
// has Windows tell them), and F2, wherever the focus is, has them told the
// board as it stands.
namespace winview {

class KeyboardFocus {
 public:
  // `repaint` redraws a control whose focus mark comes or goes.
  KeyboardFocus(vcl::TForm& form, HWND window, EditBoxes& boxes,
                std::function<void(const vcl::TControl&)> repaint);

  // A key going down in the window or one of its boxes (`target`); true
  // when taken here. `flags` is the key message's lParam.
  bool KeyDown(HWND target, WPARAM key, LPARAM flags);
  // Any mouse press in the window or a box.
  void MousePressed();
  // Once a press has run: a focused control that can take the focus no
  // more (a pressed tile, an emptied Del) hands it on to the next one, or to
  // the success panel when it has come to cover the board.
  void Check();

  // The drawn control that has the focus, if any.
  vcl::TControl* Drawn() const { return drawn_; }
  // The control with the focus: a drawn one, or the record of the focused
  // box; nullptr when neither has it.
  vcl::TControl* Focused() const { return Current(); }
  // Whether `control` is to show the focus mark.
  bool Marked(const vcl::TControl& control) const { return from_keys_ && drawn_ == &control; }

 private:
  vcl::TControl* Current() const;
  void Set(vcl::TControl* control);

  vcl::TForm& form_;
  HWND window_;
  EditBoxes& boxes_;
  std::function<void(const vcl::TControl&)> repaint_;
  vcl::TControl* drawn_ = nullptr;
  bool from_keys_ = false;
};

}  // namespace winview
