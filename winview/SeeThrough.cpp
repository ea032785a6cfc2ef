#include "winview/SeeThrough.h"

namespace winview {
namespace {

using SetLayeredWindowAttributesFunction = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

SetLayeredWindowAttributesFunction FindSetLayeredWindowAttributes() {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32) return nullptr;
  // Cast through a generic function pointer: GetProcAddress knows no types.
  return reinterpret_cast<SetLayeredWindowAttributesFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "SetLayeredWindowAttributes")));
}

}  // namespace

DWORD SeeThroughStyle(std::optional<vcl::TColor> key) {
  // A layered window whose attributes were never set is never drawn: only
  // a system that can set them gets the style.
  return key && FindSetLayeredWindowAttributes() ? WS_EX_LAYERED : 0;
}

bool CutKeyColour(HWND window, std::optional<vcl::TColor> key) {
  if (!key || !(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED)) return false;
  const auto set_attributes = FindSetLayeredWindowAttributes();
  if (!set_attributes) return false;
  const COLORREF colour = RGB((*key >> 16) & 0xFF, (*key >> 8) & 0xFF, *key & 0xFF);
  // The key alone: the rest of the window stays fully opaque.
  return set_attributes(window, colour, 0, LWA_COLORKEY) != FALSE;
}

}  // namespace winview
