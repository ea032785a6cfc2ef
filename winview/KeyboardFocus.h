#pragma once

#include <functional>

#include "ui/KeyCommands.h"
#include "vcl/Form.h"
#include "winview/EditBoxes.h"
#include "winview/Win32.h"

// The keyboard focus for playing without the mouse. The controls the window
// draws are no windows of their own: while one of them has the focus the
// form's window has Windows' focus and this remembers which control it is;
// an edit box has Windows' focus itself. Where the focus goes is
// ui::CommandFor's and ui::FocusAfterChange's to say; this carries it out.
// The focus mark is drawn only while the focus came from the keys, so a
// mouse player sees the window as it always was: a mouse press takes the
// mark away. Screen readers are told each move (EVENT_OBJECT_FOCUS on the
// control's accessible child; a box's own window has Windows tell them).
namespace winview {

class KeyboardFocus {
 public:
  // `repaint` redraws a control whose focus mark comes or goes.
  KeyboardFocus(vcl::TForm& form, HWND window, EditBoxes& boxes,
                std::function<void(const vcl::TControl&)> repaint);

  // Where the focus is for a key sent to `target` (the window or a box).
  ui::FocusAt At(HWND target) const;
  // Gives `control` the focus, from the keys: a box's window, or the window
  // with the control marked.
  void MoveTo(vcl::TControl& control);
  // Any mouse press in the window or a box.
  void MousePressed();
  // Once a press has run: a control the keys gave the focus that can take it
  // no more (a pressed tile, an emptied Del, a box or button of a page
  // turned away) hands it on as ui::FocusAfterChange says.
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

  vcl::TForm& form_;
  HWND window_;
  EditBoxes& boxes_;
  std::function<void(const vcl::TControl&)> repaint_;
  vcl::TControl* drawn_ = nullptr;
  // The control the keys last gave the focus, drawn or a box: a box whose
  // page hides has already given Windows' focus back to the window when
  // Check comes.
  vcl::TControl* keyed_ = nullptr;
  bool from_keys_ = false;
};

}  // namespace winview
