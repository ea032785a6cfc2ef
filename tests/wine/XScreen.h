#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/window/XDisplay.h"

namespace velmor::testing {

// Which pixels of a window are left by its shape (the X SHAPE extension's
// bounding region), row by row; all of them when it has no shape.
struct ShapeMask {
  int width = 0, height = 0;
  std::vector<bool> kept;
  bool Kept(int x, int y) const { return kept[static_cast<size_t>(y) * width + x]; }
};

// What the tests under Wine ask of the X server beside what XDisplay does:
// a window by its title and class (the game under Wine and on Linux may
// show side by side), a window's shape, and a plain window of the test's
// own, behind the others, that counts the presses it gets.
class XScreen {
 public:
  explicit XScreen(const std::string& display);
  ~XScreen();
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;

  bool Open() const { return display_ != nullptr; }
  // A mapped top-level window with this UTF-8 title whose WM_CLASS has
  // this class half.
  std::optional<XWindowId> FindWindow(const std::string& title, const std::string& klass) const;
  ShapeMask Shape(XWindowId window) const;

  // Maps a window of one colour (0xRRGGBB) over the whole screen, under
  // every window mapped after it, and counts the presses of the left
  // button on it.
  void ShowBackdrop(unsigned long colour);
  int BackdropPresses();

 private:
  void* display_;
  XWindowId backdrop_ = 0;
  int presses_ = 0;
};

}  // namespace velmor::testing
