#pragma once

#include "vcl/Controls.h"
#include "vcl/Form.h"

// Where the records stand in the window. The records give each control's
// place in its parent; the window draws them all, so it works out where
// each one lies in the window as a whole.
namespace winview {

// The control's rectangle in window pixels, from the window's top-left
// corner (the form's own Bounds.left and top are its place on the screen,
// and do not count).
vcl::TRect WindowRect(const vcl::TControl& control);

// The topmost shown control under a point of the window (window pixels):
// the one a press there goes to. A panel over others takes the press
// itself. nullptr over the form's own ground.
vcl::TControl* ControlAt(const vcl::TForm& form, int x, int y);

}  // namespace winview
