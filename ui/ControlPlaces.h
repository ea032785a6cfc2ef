#pragma once

#include "vcl/Controls.h"
#include "vcl/Form.h"

// Where the records stand in the form's window. The records give each
// control's place in its parent; the mouse and a window that draws them all
// need where each one lies in the window as a whole.
namespace ui {

// The control's rectangle in window pixels, from the window's top-left
// corner (the form's own Bounds.left and top are its place on the screen,
// and do not count).
vcl::TRect WindowRect(const vcl::TControl& control);

// The topmost shown control under a point of the window (window pixels):
// the one a press there goes to. A panel over others takes the press
// itself. nullptr over the form's own ground.
vcl::TControl* ControlAt(const vcl::TForm& form, int x, int y);

// The window pixel that a device pixel lies in, `scale` device pixels to a
// window pixel: rounded down, so that every device pixel of a window pixel
// finds it.
int WindowPixel(double device, double scale);

}  // namespace ui
