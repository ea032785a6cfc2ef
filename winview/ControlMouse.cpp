#include "winview/ControlMouse.h"

#include "ui/ControlPlaces.h"

namespace winview {
namespace {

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

// The keys and buttons as they stand, for a message that does not carry
// them (a press on the caption).
WPARAM KeysNow() {
  WPARAM keys = 0;
  if (GetKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
  if (GetKeyState(VK_LBUTTON) < 0) keys |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) < 0) keys |= MK_RBUTTON;
  if (GetKeyState(VK_MBUTTON) < 0) keys |= MK_MBUTTON;
  return keys;
}

}  // namespace

ControlMouse::ControlMouse(vcl::TForm& form, HWND window, double scale,
                           std::function<void(const vcl::TControl&)> repaint)
    : window_(window), scale_(scale), repaint_(std::move(repaint)), mouse_(form) {}

ui::MousePoint ControlMouse::FromClient(LPARAM lparam) const {
  return {ui::WindowPixel(GET_X_LPARAM(lparam), scale_),
          ui::WindowPixel(GET_Y_LPARAM(lparam), scale_)};
}

bool ControlMouse::Message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  result = 0;
  const ui::MousePoint at = FromClient(lparam);
  const vcl::TShiftState shift = ShiftState(wparam);
  switch (message) {
    case WM_MOUSEMOVE:
      if (!tracking_leave_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window_, 0};
        tracking_leave_ = TrackMouseEvent(&track) != FALSE;
      }
      return Do(mouse_.Move(at, shift));
    case WM_MOUSELEAVE:
      tracking_leave_ = false;
      return Do(mouse_.Left());
    case WM_LBUTTONDOWN:
      return Do(mouse_.Press(at, TMouseButton::Left, shift));
    case WM_RBUTTONDOWN:
      return Do(mouse_.Press(at, TMouseButton::Right, shift));
    case WM_MBUTTONDOWN:
      return Do(mouse_.Press(at, TMouseButton::Middle, shift));
    case WM_LBUTTONDBLCLK:
      return Do(mouse_.DoubleClick(at, TMouseButton::Left, shift));
    case WM_RBUTTONDBLCLK:
      return Do(mouse_.DoubleClick(at, TMouseButton::Right, shift));
    case WM_MBUTTONDBLCLK:
      return Do(mouse_.DoubleClick(at, TMouseButton::Middle, shift));
    case WM_LBUTTONUP:
      return Do(mouse_.Release(at, TMouseButton::Left, shift));
    case WM_RBUTTONUP:
      return Do(mouse_.Release(at, TMouseButton::Right, shift));
    case WM_MBUTTONUP:
      return Do(mouse_.Release(at, TMouseButton::Middle, shift));
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
      // A press on the caption, which the hit test makes of the strip:
      // the system's own move where the mouse says so, as its default
      // handling of the press does it. Its loop has the mouse until the
      // button is up.
      POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      ScreenToClient(window_, &p);
      const ui::MousePoint point{ui::WindowPixel(p.x, scale_), ui::WindowPixel(p.y, scale_)};
      const vcl::TShiftState keys = ShiftState(KeysNow()) | vcl::ssLeft;
      const ui::MouseOutcome outcome = message == WM_NCLBUTTONDOWN
                                           ? mouse_.Press(point, TMouseButton::Left, keys)
                                           : mouse_.DoubleClick(point, TMouseButton::Left, keys);
      if (!Do(outcome)) return false;
      if (outcome.start_move) {
        result = DefWindowProcW(window_, message, wparam, lparam);
        Do(mouse_.CaptureLost());
      }
      return true;
    }
    case WM_CAPTURECHANGED:
      // Another window took the mouse (a drag, a menu): what was held here
      // is let go without a click.
      if (reinterpret_cast<HWND>(lparam) != window_) Do(mouse_.CaptureLost());
      return false;
    default:
      return false;
  }
}

bool ControlMouse::Do(const ui::MouseOutcome& outcome) {
  if (outcome.capture) SetCapture(window_);
  if (outcome.release_capture) ReleaseCapture();
  for (const vcl::TControl* control : outcome.repaint) repaint_(*control);
  ui::Carry(outcome.calls);
  return outcome.taken;
}

void ControlMouse::Forget(const vcl::TControl& control) {
  Do(mouse_.Forget(control));
}

}  // namespace winview
