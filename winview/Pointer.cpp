#include "winview/Pointer.h"

#include "winview/Dpi.h"

namespace winview {

Pointer::Pointer(HINSTANCE instance)
    : instance_(instance), arrow_(LoadCursorW(nullptr, IDC_ARROW)) {
  ForDpi(DpiOf(nullptr));
}

Pointer::~Pointer() {
  for (const auto& [size, cursor] : made_) DestroyCursor(cursor);
}

void Pointer::Select(const vcl::TPicture* picture) {
  // The resource holds the same drawing as the table's picture; where it
  // could not be loaded the arrow stays.
  program_selected_ = picture != nullptr;
}

void Pointer::ForDpi(unsigned dpi) {
  const int size = MetricForDpi(SM_CXCURSOR, dpi);
  if (const auto it = made_.find(size); it != made_.end()) {
    program_ = it->second;
    return;
  }
  // The image of the resource nearest the size, at that size: Windows
  // stretches the nearest where the resource holds none of it.
  auto* made = static_cast<HCURSOR>(
      LoadImageW(instance_, L"Cursor", IMAGE_CURSOR, size, size, LR_DEFAULTCOLOR));
  if (made) {
    made_.emplace(size, made);
    program_ = made;
  } else if (!program_) {
    program_ = LoadCursorW(instance_, L"Cursor");
  }
}

bool Pointer::SetCursorFor(HWND window, WPARAM wparam, LPARAM lparam) const {
  const auto over = reinterpret_cast<HWND>(wparam);
  const WORD hit = LOWORD(lparam);
  // A child window (an edit box) lies wholly in the form's client area,
  // its own border included.
  if (over != window || hit == HTCLIENT) {
    SetCursor(Selected());
    return true;
  }
  if (hit == HTCAPTION) {
    SetCursor(arrow_);
    return true;
  }
  return false;
}

}  // namespace winview
