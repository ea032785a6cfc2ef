#pragma once

#include "winview/Win32.h"

// The screen's resolution, as the program asks it of Windows. The program is
// aware of each monitor's resolution, so that Windows draws its window as
// the program drew it, pixel for pixel, never stretched and blurred: the
// window draws itself at dpi / 96 device pixels to a window pixel. The
// functions that say so are found by name when the program runs. A system
// without them (before Windows 10) takes the awareness from the manifest,
// and tells a window the resolution of another monitor only as it goes
// there (WM_DPICHANGED); until then, the system's is taken.
namespace winview {

inline constexpr unsigned kBaseDpi = 96;

// Before any window is made: each monitor's resolution, in the second
// version of that awareness where the system knows it, else the first.
void BecomeDpiAware();

// The resolution of the monitor `window` is on; the system's for nullptr or
// where it cannot say per window.
unsigned DpiOf(HWND window);

// The system's metric `index` (SM_CXCURSOR, ...) for a monitor of `dpi`.
int MetricForDpi(int index, unsigned dpi);

}  // namespace winview
