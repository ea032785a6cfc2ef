#pragma once

#include <string>

#include "vcl/Application.h"
#include "winview/Pointer.h"
#include "winview/Win32.h"

namespace winview {

// Runs the forms as windows of Windows' own: the title, the pointer, and the
// message loop that runs until the main form's window has closed.
class WinPlatform : public vcl::Platform {
 public:
  explicit WinPlatform(HINSTANCE instance);

  void SetTitle(const vcl::AnsiString& title) override;
  void Run(vcl::TForm& main_form) override;
  void ScreenCursorChanged(const vcl::TPicture* cursor) override;

 private:
  // Made first: whether the program is aware of the monitors' resolution
  // decides what every window and the pointer are made at.
  bool dpi_aware_;
  HINSTANCE instance_;
  Pointer pointer_;
  std::wstring title_;
};

}  // namespace winview
