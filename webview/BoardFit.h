#pragma once

#include "ui/Mouse.h"

// How large the board is on the page, in CSS pixels to a window pixel.
namespace webview {

// The page as the board meets it: the size of its viewport in CSS pixels,
// and whether its pointer is a finger (the media feature `pointer: coarse`:
// a phone or a tablet).
struct PageView {
  double width = 0;
  double height = 0;
  bool touch = false;
};

// A desktop page shows the board at its desktop size, one CSS pixel to a
// window pixel, as the desktop windows at 100 %: the browser's own zoom is
// the player's scale there (it changes the pixel ratio, and the board is
// drawn anew for it). A finger needs the board as large as the screen
// allows, and a phone has no zoom to ask for: there the board fills the
// viewport as far as its shape lets it (a phone held upright, the width),
// so that none of it is out of reach. A viewport not known yet keeps 1.
double BoardScale(const PageView& view, int form_width, int form_height);

// The window pixel of a point on the board, (x, y) CSS pixels from its
// corner, the board laid out `board_width` by `board_height` CSS pixels
// (its scale on the page is that over the form's size): rounded down as
// ui::WindowPixel rounds a device pixel, so every point of a window pixel
// finds it. A board not laid out yet is at its desktop size.
ui::MousePoint WindowPointOf(double x, double y, double board_width, double board_height,
                             int form_width, int form_height);

}  // namespace webview
