#pragma once

#include <memory>
#include <string>

#include "vcl/Application.h"
#include "winview/Pointer.h"
#include "winview/Win32.h"

namespace winview {

class FormWindow;

// Runs the forms as windows of Windows' own: the title, the pointer, and the
// message loop that runs until the main form's window has closed.
class WinPlatform : public vcl::Platform {
 public:
  explicit WinPlatform(HINSTANCE instance);
  ~WinPlatform() override;

  void SetTitle(const vcl::AnsiString& title) override;
  bool Start(vcl::TForm& main_form) override;
  void ScreenCursorChanged(const vcl::TPicture* cursor) override;

  // The main form's window from Start until Run's loop ends; nullptr
  // before, or once the window is destroyed.
  HWND MainWindow() const;
  // Handles a message a host's loop took from the queue as the platform's
  // own loop does: the game's keys first, wherever the focus is.
  void Dispatch(const MSG& message);

 protected:
  void Loop(vcl::TForm& main_form) override;

 private:
  // Made first: whether the program is aware of the monitors' resolution
  // decides what every window and the pointer are made at.
  bool dpi_aware_;
  HINSTANCE instance_;
  Pointer pointer_;
  std::wstring title_;
  std::unique_ptr<FormWindow> window_;
};

}  // namespace winview
