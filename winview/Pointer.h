#pragma once

#include <map>

#include "vcl/Picture.h"
#include "winview/Win32.h"

// The program's own pointer, wherever the window answers WM_NCHITTEST with
// HTCLIENT: over every control, the edit boxes too, whose I-beam would
// otherwise win. Over the drag strip, the system's arrow.
//
// The cursor resource holds the drawing at several sizes (1x, 1.5x, 2x and
// 3x); the pointer is the one that suits the monitor the window is on, made
// again when the window goes to a monitor of another resolution, as Windows
// would otherwise stretch the one it loaded first.
namespace winview {

class Pointer {
 public:
  // Loads the cursor resource "Cursor" of the program, for the system's
  // resolution.
  explicit Pointer(HINSTANCE instance);
  ~Pointer();
  Pointer(const Pointer&) = delete;
  Pointer& operator=(const Pointer&) = delete;

  // The screen's cursor changed: the program's own where the table has a
  // picture for it, else the arrow.
  void Select(const vcl::TPicture* picture);

  // The window is on a monitor of `dpi`: the program's pointer of its size.
  void ForDpi(unsigned dpi);

  // WM_SETCURSOR in the top-level window `window`; true when answered.
  bool SetCursorFor(HWND window, WPARAM wparam, LPARAM lparam) const;

 private:
  HCURSOR Selected() const { return program_selected_ && program_ ? program_ : arrow_; }

  HINSTANCE instance_;
  HCURSOR program_ = nullptr;
  HCURSOR arrow_;
  bool program_selected_ = false;
  // The program's pointers made so far, by size, kept until the end: one
  // may still be the one shown.
  std::map<int, HCURSOR> made_;
};

}  // namespace winview
