#pragma once

#include <memory>
#include <string>

#include "vcl/Form.h"
#include "winview/Accessible.h"
#include "winview/ControlMouse.h"
#include "winview/EditBoxes.h"
#include "winview/Fonts.h"
#include "winview/GdiCanvas.h"
#include "winview/KeyboardFocus.h"
#include "winview/KeyboardPlay.h"
#include "winview/Pointer.h"
#include "winview/RecordWatch.h"
#include "winview/Win32.h"

namespace winview {

// The top-level window of a form: a borderless popup of the form's size,
// centred on the work area, captioned with the form's caption, which the
// taskbar shows. It draws every control but the edit boxes itself, in one
// piece; the pixels it paints in the form's key colour are cut out of it
// (SeeThrough), and the form's WM_NCHITTEST handler decides where a press
// drags it. Closing the form destroys the window, which ends the message
// loop. The window must not outlive its form.
class FormWindow {
 public:
  // `title` is the application's title.
  FormWindow(vcl::TForm& form, Pointer& pointer, const std::wstring& title, HINSTANCE instance);
  ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  // nullptr once destroyed, or if it could not be made.
  HWND Handle() const { return window_; }
  void Show();
  // Sees a message before it is translated and dispatched: the keys the
  // game takes, wherever the focus is in the window; true when taken.
  bool PreTranslate(const MSG& message);

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HitTest(LPARAM lparam);
  void Paint();
  void Changed(vcl::TControl& control, vcl::ControlProperty what);
  void Repaint(const vcl::TControl& control);
  void KeepPlace();
  void AskFocusCheck();
  // The window is drawn for a monitor of `dpi`: its scale, the pointer, the
  // edit boxes' places and fonts.
  void SetDpi(unsigned dpi);
  // The form's size in device pixels at the window's scale.
  SIZE DeviceSize() const;

  vcl::TForm& form_;
  Pointer& pointer_;
  // Device pixels to a window pixel: the monitor's resolution against 96
  // dpi. The program is aware of each monitor's resolution, so Windows
  // stretches nothing: the window is drawn at its scale, as Qt draws the
  // Linux window, the form's records still counting window pixels.
  double scale_ = 1.0;
  // The screen position of the WM_NCHITTEST being answered, as Windows gave
  // it: the default handling measures it against the window's rectangle.
  LPARAM hit_position_ = 0;
  HWND window_ = nullptr;
  Fonts fonts_;
  BackBuffer buffer_;
  std::unique_ptr<EditBoxes> boxes_;
  std::unique_ptr<ControlMouse> mouse_;
  std::unique_ptr<KeyboardFocus> focus_;
  std::unique_ptr<KeyboardPlay> play_;
  std::unique_ptr<RecordWatch> watch_;
  std::unique_ptr<PressAnnouncer> announcer_;
  HWND focus_when_inactive_ = nullptr;  // the box that had the focus
  bool focus_check_asked_ = false;
};

}  // namespace winview
