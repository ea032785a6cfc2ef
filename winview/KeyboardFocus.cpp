/*
 * The focus lives in two places: Windows says which window has it, and drawn_ says which drawn
 * control stands behind the form's window. Tab and Check move both through Set. A mouse press
 * drops drawn_, which is non-null only while from_keys_ is true.
 */
#include "winview/KeyboardFocus.h"

#include <utility>

#include "ui/Announcements.h"
#include "ui/ControlTraits.h"
#include "ui/FocusOrder.h"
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

// `control` must not be null. drawn_ changes before SetFocus, which sends its focus messages
// before it returns, so their handlers already find the new state.
void KeyboardFocus::Set(vcl::TControl* control) {
  vcl::TControl* old = drawn_;
  from_keys_ = true;
  if (const HWND box = boxes_.BoxOf(*control)) {
    drawn_ = nullptr;
    SetFocus(box);
  } else {
    drawn_ = control;
    SetFocus(window_);
  }
  if (old) repaint_(*old);
  if (drawn_) {
    repaint_(*drawn_);
    FocusMoved(form_, window_, drawn_);
  }
}

bool KeyboardFocus::KeyDown(HWND target, WPARAM key, LPARAM flags) {
  if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
  switch (key) {
    case VK_TAB: {
      const bool forward = GetKeyState(VK_SHIFT) >= 0;
      if (vcl::TControl* next = ui::NextTabStop(form_, Current(), forward)) Set(next);
      return true;
    }
    case VK_F2:
      Announce(form_, window_, ui::SayBoard(form_));
      return true;
    case VK_NEXT:
    case VK_PRIOR: {
      vcl::TControl* arrow = form_.FindControl(key == VK_NEXT ? "Next" : "Back");
      if (arrow && arrow->OnClick) arrow->OnClick(arrow);
      return true;
    }
    case VK_SPACE:
    case VK_RETURN: {
      if (target != window_ || !drawn_ || !ui::Pressable(*drawn_)) return false;
      // Bit 30 is set when the key was already down: holding Space presses once, and the repeats
      // are still taken.
      const bool repeated = (flags & (LPARAM{1} << 30)) != 0;
      if (!repeated) ui::PressControl(*drawn_);
      return true;
    }
    default:
      return false;
  }
}

void KeyboardFocus::MousePressed() {
  if (!from_keys_) return;
  from_keys_ = false;
  // A button the keys left focused would still take Space: the mouse
  // player gets the board as it was, with no focus on it.
  if (vcl::TControl* old = std::exchange(drawn_, nullptr)) repaint_(*old);
}

void KeyboardFocus::Check() {
  if (!from_keys_ || !drawn_ || ui::CanTakeFocus(*drawn_)) return;
  if (vcl::TControl* next = ui::StopAfterUsedUp(form_, drawn_)) return Set(next);
  // drawn_ is cleared before the repaint runs, so Marked is already false for the control.
  repaint_(*std::exchange(drawn_, nullptr));
  // Nothing left to take it: the window itself has it.
  if (GetFocus() == window_) FocusMoved(form_, window_, nullptr);
}

}  // namespace winview
