#pragma once

#include <functional>

#include "ui/ControlLooks.h"
#include "vcl/Form.h"
#include "winview/Win32.h"

// The mouse on the controls the window draws itself, as the controls of a
// form take it: the topmost shown control under the mouse takes a press (a
// panel over others takes it and does nothing; a disabled control takes
// nothing).
//
// - A speed button shows a frame while the mouse is over it and its pressed
//   look while held down with the mouse inside it; a left release inside it
//   clicks it. The second press of a double click is a press like any other.
// - An image gets OnMouseDown and OnMouseUp for the left, right and middle
//   buttons, at the mouse's place in its own pixels, and OnClick for a left
//   press released inside it, before the OnMouseUp. The second press of a
//   double click gives no click. Only the left button holds the mouse: a
//   right or middle release away from the image is not the image's.
namespace winview {

class ControlMouse {
 public:
  // `repaint` redraws a control whose looks the mouse changed.
  ControlMouse(vcl::TForm& form, HWND window, double scale,
               std::function<void(const vcl::TControl&)> repaint);

  // A mouse message of the window's client area; true when it was taken.
  bool Message(UINT message, WPARAM wparam, LPARAM lparam);

  // What the mouse does to a control's looks.
  ui::ControlState StateOf(const vcl::TControl& control) const;

  // The window went to a monitor of another resolution: `scale` device
  // pixels to a window pixel.
  void SetScale(double scale) { scale_ = scale; }

  // A control that went away (hidden, disabled) loses the mouse's looks.
  void Forget(const vcl::TControl& control);

 private:
  struct Press {
    vcl::TControl* control = nullptr;
    bool click_armed = false;
  };

  void Move(int x, int y);
  void Down(vcl::TMouseButton button, bool second_of_double, WPARAM keys, int x, int y);
  void Up(vcl::TMouseButton button, WPARAM keys, int x, int y);
  vcl::TControl* Target(int x, int y) const;
  bool InsideOf(const vcl::TControl& control, int x, int y) const;
  void SetHovered(vcl::TControl* control);
  Press& PressOf(vcl::TMouseButton button);

  vcl::TForm& form_;
  HWND window_;
  double scale_;
  std::function<void(const vcl::TControl&)> repaint_;
  vcl::TControl* hovered_ = nullptr;
  bool tracking_leave_ = false;
  // The button held on a speed button, and whether the mouse is inside it.
  vcl::TControl* held_button_ = nullptr;
  bool held_inside_ = false;
  Press left_, right_, middle_;  // presses on images, by button
};

}  // namespace winview
