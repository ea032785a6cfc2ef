#include "winview/KeyboardFocus.h"

#include <utility>

#include "winview/Accessible.h"

namespace winview {

KeyboardFocus::KeyboardFocus(vcl::TForm& form, HWND window, EditBoxes& boxes,
                             std::function<void(const vcl::TControl&)> repaint)
    : form_(form), window_(window), boxes_(boxes), repaint_(std::move(repaint)) {}

// Windows is asked first, so a remembered drawn_ counts only while the form's window itself has
// the focus.
vcl::TControl* KeyboardFocus::Current() const {
  const HWND focus = GetFocus();
  if (vcl::TControl* box = boxes_.RecordOf(focus)) return box;
  return focus == window_ ? drawn_ : nullptr;
}

ui::FocusAt KeyboardFocus::At(HWND target) const {
  if (vcl::TControl* box = boxes_.RecordOf(target)) return {ui::FocusAt::Place::EditBox, box};
  if (target == window_ && drawn_) return {ui::FocusAt::Place::Control, drawn_};
  return {};
}

void KeyboardFocus::MoveTo(vcl::TControl& control) {
  vcl::TControl* old = drawn_;
  from_keys_ = true;
  keyed_ = &control;
  if (const HWND box = boxes_.BoxOf(control)) {
    drawn_ = nullptr;
    SetFocus(box);
  } else {
    drawn_ = &control;
    SetFocus(window_);
  }
  if (old) repaint_(*old);
  if (drawn_) {
    repaint_(*drawn_);
    FocusMoved(form_, window_, drawn_);
  }
}

void KeyboardFocus::MousePressed() {
  if (!from_keys_) return;
  from_keys_ = false;
  keyed_ = nullptr;
  // A button the keys left focused would still take Space: the mouse
  // player gets the board as it was, with no focus on it.
  if (vcl::TControl* old = std::exchange(drawn_, nullptr)) repaint_(*old);
}

void KeyboardFocus::Check() {
  if (!from_keys_ || !keyed_) return;
  vcl::TControl* next = ui::FocusAfterChange(form_, keyed_);
  if (next == keyed_) return;
  if (next) return MoveTo(*next);
  keyed_ = nullptr;
  if (vcl::TControl* old = std::exchange(drawn_, nullptr)) repaint_(*old);
  // Nothing left to take it: the window itself has it.
  if (GetFocus() == window_) FocusMoved(form_, window_, nullptr);
}

}  // namespace winview
