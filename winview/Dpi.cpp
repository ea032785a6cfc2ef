#include "winview/Dpi.h"

namespace winview {
namespace {

// DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE(_V2), which headers for Windows 7
// do not define.
const HANDLE kPerMonitorAwareV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
const HANDLE kPerMonitorAware = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3));

// A function of user32 by name, or nullptr where this system has none.
template <typename Function>
Function FromUser32(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32) return nullptr;
  // Cast through a generic function pointer: GetProcAddress knows no types.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

unsigned SystemDpi() {
  HDC screen = GetDC(nullptr);
  if (!screen) return kBaseDpi;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<unsigned>(dpi) : kBaseDpi;
}

}  // namespace

void BecomeDpiAware() {
  using SetContext = BOOL(WINAPI*)(HANDLE);
  const auto set_context = FromUser32<SetContext>("SetProcessDpiAwarenessContext");
  if (!set_context) return;
  // The second version also scales the system's own parts of the window
  // (the edit boxes' borders); a system that knows only the first refuses it.
  if (!set_context(kPerMonitorAwareV2)) set_context(kPerMonitorAware);
}

unsigned DpiOf(HWND window) {
  using GetForWindow = UINT(WINAPI*)(HWND);
  static const auto get_for_window = FromUser32<GetForWindow>("GetDpiForWindow");
  if (window && get_for_window) {
    if (const UINT dpi = get_for_window(window)) return dpi;
  }
  return SystemDpi();
}

int MetricForDpi(int index, unsigned dpi) {
  using GetForDpi = int(WINAPI*)(int, UINT);
  static const auto get_for_dpi = FromUser32<GetForDpi>("GetSystemMetricsForDpi");
  return get_for_dpi ? get_for_dpi(index, dpi) : GetSystemMetrics(index);
}

}  // namespace winview
