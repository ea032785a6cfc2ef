/*
 * Turns the window's mouse messages into hover and pressed looks and into the mouse events of its
 * controls. Message scales the point and hands it to Move, Down or Up; Down records what was
 * pressed, and Up clears that record and fires the events. A speed button is recorded in
 * held_button_, an image in the press record of its mouse button. StateOf derives a control's
 * looks from the same hover and hold fields.
 */
#include "winview/ControlMouse.h"

#include <cmath>

#include "winview/ControlPlaces.h"

namespace winview {
namespace {

using vcl::ControlKind;
using vcl::TMouseButton;

vcl::TShiftState ShiftState(WPARAM keys) {
  vcl::TShiftState shift = 0;
  if (keys & MK_SHIFT) shift |= vcl::ssShift;
  if (keys & MK_CONTROL) shift |= vcl::ssCtrl;
  // The message's key flags have no bit for Alt, so it is read from the keyboard state, where a
  // negative value means the key is down.
  if (GetKeyState(VK_MENU) < 0) shift |= vcl::ssAlt;
  if (keys & MK_LBUTTON) shift |= vcl::ssLeft;
  if (keys & MK_RBUTTON) shift |= vcl::ssRight;
  if (keys & MK_MBUTTON) shift |= vcl::ssMiddle;
  return shift;
}

// Shown and enabled with every parent: a control the mouse can press.
bool Takes(const vcl::TControl& control) {
  for (const vcl::TControl* c = &control; c; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return true;
}

}  // namespace

ControlMouse::ControlMouse(vcl::TForm& form, HWND window, double scale,
                           std::function<void(const vcl::TControl&)> repaint)
    : form_(form), window_(window), scale_(scale), repaint_(std::move(repaint)) {}

ControlMouse::Press& ControlMouse::PressOf(TMouseButton button) {
  switch (button) {
    case TMouseButton::Right:
      return right_;
    case TMouseButton::Middle:
      return middle_;
    default:
      return left_;
  }
}

bool ControlMouse::Message(UINT message, WPARAM wparam, LPARAM lparam) {
  // Device pixels to window pixels, rounded down as the control under the
  // mouse is chosen.
  const int x = static_cast<int>(std::floor(GET_X_LPARAM(lparam) / scale_));
  const int y = static_cast<int>(std::floor(GET_Y_LPARAM(lparam) / scale_));
  switch (message) {
    case WM_MOUSEMOVE:
      Move(x, y);
      return true;
    case WM_MOUSELEAVE:
      // Windows ends leave tracking once it has sent this message, so the flag is cleared for the
      // next Move to ask again.
      tracking_leave_ = false;
      SetHovered(nullptr);
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      Down(TMouseButton::Left, message == WM_LBUTTONDBLCLK, wparam, x, y);
      return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      Down(TMouseButton::Right, message == WM_RBUTTONDBLCLK, wparam, x, y);
      return true;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      Down(TMouseButton::Middle, message == WM_MBUTTONDBLCLK, wparam, x, y);
      return true;
    case WM_LBUTTONUP:
      Up(TMouseButton::Left, wparam, x, y);
      return true;
    case WM_RBUTTONUP:
      Up(TMouseButton::Right, wparam, x, y);
      return true;
    case WM_MBUTTONUP:
      Up(TMouseButton::Middle, wparam, x, y);
      return true;
    case WM_CAPTURECHANGED:
      // Another window took the mouse (a drag, a menu): what was held here
      // is let go without a click.
      if (reinterpret_cast<HWND>(lparam) != window_) {
        if (held_button_) repaint_(*held_button_);
        held_button_ = nullptr;
        left_ = {};
      }
      return false;
    default:
      return false;
  }
}

vcl::TControl* ControlMouse::Target(int x, int y) const {
  vcl::TControl* control = ControlAt(form_, x, y);
  return control && Takes(*control) ? control : nullptr;
}

bool ControlMouse::InsideOf(const vcl::TControl& control, int x, int y) const {
  const vcl::TRect r = WindowRect(control);
  // Right and bottom edges are outside: left 10 with width 20 takes x from 10 to 29, so adjoining
  // controls share no pixel.
  return x >= r.left && y >= r.top && x < r.left + r.width && y < r.top + r.height;
}

void ControlMouse::SetHovered(vcl::TControl* control) {
  if (control == hovered_) return;
  vcl::TControl* old = hovered_;
  // Set before the repaints, so that StateOf already gives the new answer for both controls.
  hovered_ = control;
  if (old) repaint_(*old);
  if (hovered_) repaint_(*hovered_);
}

void ControlMouse::Move(int x, int y) {
  if (!tracking_leave_) {
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window_, 0};
    tracking_leave_ = TrackMouseEvent(&track) != FALSE;
  }
  // While a speed button is held no other control can light up, whatever the mouse passes over.
  if (held_button_) {
    const bool inside = InsideOf(*held_button_, x, y);
    if (inside != held_inside_) {
      held_inside_ = inside;
      repaint_(*held_button_);
    }
    SetHovered(inside ? held_button_ : nullptr);
    return;
  }
  vcl::TControl* under = Target(x, y);
  SetHovered(under && under->Kind() == ControlKind::SpeedButton ? under : nullptr);
}

void ControlMouse::Down(TMouseButton button, bool second_of_double, WPARAM keys, int x, int y) {
  vcl::TControl* control = Target(x, y);
  if (!control) return;
  if (control->Kind() == ControlKind::SpeedButton) {
    if (button != TMouseButton::Left) return;
    held_button_ = control;
    held_inside_ = true;
    // Capture brings the release here even when it happens outside the window; without it the
    // button would stay held.
    SetCapture(window_);
    repaint_(*control);
    return;
  }
  if (control->Kind() != ControlKind::Image) return;
  Press& press = PressOf(button);
  press.control = control;
  // A double click on an image arrives as down, up, double-click, up: two OnMouseDown and two
  // OnMouseUp, but one OnClick, from the first press.
  press.click_armed = button == TMouseButton::Left && !second_of_double;
  if (button == TMouseButton::Left) SetCapture(window_);
  const vcl::TRect r = WindowRect(*control);
  if (control->OnMouseDown) {
    control->OnMouseDown(control, button, ShiftState(keys), x - r.left, y - r.top);
  }
}

void ControlMouse::Up(TMouseButton button, WPARAM keys, int x, int y) {
  if (button == TMouseButton::Left && held_button_) {
    vcl::TControl* control = held_button_;
    const bool inside = InsideOf(*control, x, y);
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back to this window, and before
    // the repaint, so that the button is drawn released.
    held_button_ = nullptr;
    ReleaseCapture();
    repaint_(*control);
    // Takes is asked again because the button may have been hidden or disabled while it was held.
    if (inside && Takes(*control) && control->OnClick) control->OnClick(control);
    return;
  }
  Press& press = PressOf(button);
  vcl::TControl* control = press.control;
  const bool armed = press.click_armed;
  // The record is emptied before any handler runs; the local copies carry the press from here on.
  press = {};
  if (button == TMouseButton::Left) ReleaseCapture();
  if (!control) return;
  const bool inside = InsideOf(*control, x, y);
  // A left release outside the image goes on to OnMouseUp without a click, and its coordinates may
  // then be negative or beyond the image's size.
  if (button != TMouseButton::Left && !inside) return;
  if (button == TMouseButton::Left && armed && inside && control->OnClick) {
    control->OnClick(control);
  }
  // Measured after OnClick, so the coordinates fit the image's place even if the handler moved it.
  const vcl::TRect r = WindowRect(*control);
  if (control->OnMouseUp) {
    control->OnMouseUp(control, button, ShiftState(keys), x - r.left, y - r.top);
  }
}

ui::ControlState ControlMouse::StateOf(const vcl::TControl& control) const {
  ui::ControlState state;
  state.down = held_button_ == &control && held_inside_;
  // A button held with the mouse inside counts as hovered even before a Move has set hovered_.
  state.hovered = hovered_ == &control || state.down;
  return state;
}

// Unlike SetHovered, this repaints nothing.
void ControlMouse::Forget(const vcl::TControl& control) {
  if (hovered_ == &control) hovered_ = nullptr;
}

}  // namespace winview
