#pragma once

#include "vcl/Picture.h"
#include "winview/Win32.h"

// The program's own pointer, wherever the window answers WM_NCHITTEST with
// HTCLIENT: over every control, the edit boxes too, whose I-beam would
// otherwise win. Over the drag strip, the system's arrow.
namespace winview {

class Pointer {
 public:
  // Loads the cursor resource "Cursor" of the program.
  explicit Pointer(HINSTANCE instance);

  // The screen's cursor changed: the program's own where the table has a
  // picture for it, else the arrow.
  void Select(const vcl::TPicture* picture);

  // WM_SETCURSOR in the top-level window `window`; true when answered.
  bool SetCursorFor(HWND window, WPARAM wparam, LPARAM lparam) const;

 private:
  HCURSOR program_;
  HCURSOR arrow_;
  HCURSOR selected_;
};

}  // namespace winview
