#pragma once

#include <functional>

#include "ui/ControlLooks.h"
#include "ui/Mouse.h"
#include "vcl/Form.h"
#include "winview/Win32.h"

// The mouse messages of the window, turned into ui::Mouse's events, and
// what it answers done with Windows' own calls: the capture, the tracking
// of the mouse leaving, the system's move of the window (through the
// default handling of a press on the caption, as the hit test calls the
// drag strip), the repaints.
namespace winview {

class ControlMouse {
 public:
  // `repaint` redraws a control whose looks the mouse changed.
  ControlMouse(vcl::TForm& form, HWND window, double scale,
               std::function<void(const vcl::TControl&)> repaint);

  // A mouse message of the window, its client area's or its caption's;
  // true when it was taken, with `result` the message's answer.
  bool Message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);

  // What the mouse does to a control's looks.
  ui::ControlState StateOf(const vcl::TControl& control) const { return mouse_.StateOf(control); }

  // The window went to a monitor of another resolution: `scale` device
  // pixels to a window pixel.
  void SetScale(double scale) { scale_ = scale; }

  // A control that went away (hidden, disabled) loses the mouse's looks.
  void Forget(const vcl::TControl& control);

 private:
  bool Do(const ui::MouseOutcome& outcome);
  ui::MousePoint FromClient(LPARAM lparam) const;

  HWND window_;
  double scale_;
  std::function<void(const vcl::TControl&)> repaint_;
  ui::Mouse mouse_;
  bool tracking_leave_ = false;
};

}  // namespace winview
