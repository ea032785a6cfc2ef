#include "winview/Pointer.h"

namespace winview {

Pointer::Pointer(HINSTANCE instance)
    : program_(LoadCursorW(instance, L"Cursor")),
      arrow_(LoadCursorW(nullptr, IDC_ARROW)),
      selected_(arrow_) {}

void Pointer::Select(const vcl::TPicture* picture) {
  // The resource holds the same drawing as the table's picture; where it
  // could not be loaded the arrow stays.
  selected_ = picture && program_ ? program_ : arrow_;
}

bool Pointer::SetCursorFor(HWND window, WPARAM wparam, LPARAM lparam) const {
  const auto over = reinterpret_cast<HWND>(wparam);
  const WORD hit = LOWORD(lparam);
  // A child window (an edit box) lies wholly in the form's client area,
  // its own border included.
  if (over != window || hit == HTCLIENT) {
    SetCursor(selected_);
    return true;
  }
  if (hit == HTCAPTION) {
    SetCursor(arrow_);
    return true;
  }
  return false;
}

}  // namespace winview
