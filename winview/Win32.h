#pragma once

// Windows' API, for every file of the Windows front-end, so that its names
// and the program's do not meet. windows.h defines WM_NCHITTEST and the
// hit-test codes as macros, whose names the form's message constants share:
// those are declared first, and after this header only the macros (of the
// same values) are used. And it defines the names of its A and W function
// pairs as macros, two of which name the program's own functions
// (ui::Canvas::DrawText, vcl::FindResource): those macros are taken back,
// and the W functions are called by their own names.
#include "vcl/Messages.h"

// clang-format off
#include <windows.h>
#include <windowsx.h>
#include <commctrl.h>
// clang-format on

#undef DrawText
#undef FindResource
