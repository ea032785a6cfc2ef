#pragma once

#include <optional>

#include "vcl/Colors.h"
#include "winview/Win32.h"

// The window's shape: every pixel painted in the form's key colour is cut
// out of it, so that the desktop shows there and takes the clicks. Windows
// does that for a layered window with a colour key. The function that sets
// the key is found by name when the program runs: on a system without it
// the window stays an opaque rectangle, which still drags and closes.
namespace winview {

// The extended style the form's window is made with: layered where there is
// a key and the system can cut it, else nothing.
DWORD SeeThroughStyle(std::optional<vcl::TColor> key);

// Gives a window made with SeeThroughStyle its key colour; false where it
// is not cut.
bool CutKeyColour(HWND window, std::optional<vcl::TColor> key);

}  // namespace winview
