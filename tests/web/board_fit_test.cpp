// The board's size on the page and the way back from a point of it to the
// window pixel it lies in: what webview/BoardFit makes of a viewport.

#include <gtest/gtest.h>

#include "webview/BoardFit.h"

namespace {

constexpr int kWidth = 321, kHeight = 204;  // the form's size

// Where a row expects a scale other than 1, it is the smaller of the two ratios: 640x360 gives
// 640/321 = 1.99 and 360/204 = 1.76, so the height decides. An empty viewport must give 1, not 0.
TEST(BoardFit, ScaleForAViewport) {
  struct Case {
    const char* what;
    // The last field marks a finger's screen; rows with false expect 1 at either size.
    webview::PageView view;
    double scale;
  };
  const Case cases[] = {
      {"a desktop page keeps the desktop size", {1280, 1024, false}, 1},
      {"so does a desktop page narrower than the board", {200, 150, false}, 1},
      {"a phone held upright: its width", {360, 640, true}, 360.0 / kWidth},
      {"a phone on its side: its height", {640, 360, true}, 360.0 / kHeight},
      {"a finger's screen smaller than the board shrinks it", {300, 600, true}, 300.0 / kWidth},
      {"a viewport not laid out yet", {0, 0, true}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(webview::BoardScale(c.view, kWidth, kHeight), c.scale);
  }
}

// Pixels are expected rounded down, not toward zero: -0.5 gives -1, so a point just left of the
// board is not taken for column 0.
TEST(BoardFit, WindowPixelOfAPointOnTheBoard) {
  struct Case {
    const char* what;
    // A 0 by 0 board gives no ratio to divide by; the point then counts as unscaled.
    double x, y, board_width, board_height;
    int window_x, window_y;
  };
  // About 1.1215 CSS pixels per window pixel: 6 * phone - 0.01 is 6.719, or 5.99 window pixels,
  // still in pixel 5.
  const double phone = 360.0 / kWidth;
  const Case cases[] = {
      {"desktop size: the CSS pixel is the window pixel", 10.75, 3.2, kWidth, kHeight, 10, 3},
      {"the board's last pixel", kWidth - 0.01, kHeight - 0.01, kWidth, kHeight, kWidth - 1,
       kHeight - 1},
      {"a phone's board: the window pixel's first point", 5 * phone, 7 * phone, 360,
       kHeight * phone, 5, 7},
      {"a phone's board: just before the next window pixel", 6 * phone - 0.01, 8 * phone - 0.01,
       360, kHeight * phone, 5, 7},
      {"a point left of and above the board", -0.5, -3, kWidth, kHeight, -1, -3},
      {"a board not laid out yet", 12.5, 4, 0, 0, 12, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ui::MousePoint at =
        webview::WindowPointOf(c.x, c.y, c.board_width, c.board_height, kWidth, kHeight);
    EXPECT_EQ(at.x, c.window_x);
    EXPECT_EQ(at.y, c.window_y);
  }
}

}  // namespace
