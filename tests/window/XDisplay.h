#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmor::testing {

using XWindowId = unsigned long;

// The few X11 requests the window tests make, kept behind a header of our
// own because Xlib's macros clash with GoogleTest and Qt.
class XDisplay {
 public:
  // Connects to $DISPLAY, or to the display of this name.
  XDisplay();
  explicit XDisplay(const std::string& name);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool Open() const { return display_ != nullptr; }
  // A mapped top-level window with this UTF-8 title.
  std::optional<XWindowId> FindWindow(const std::string& title) const;
  // The class half of the window's WM_CLASS.
  std::string WindowClass(XWindowId window) const;
  // Sends WM_DELETE_WINDOW, as a window manager's close button does.
  void RequestClose(XWindowId window) const;
  // The window's top-left corner on the screen, in screen pixels.
  std::pair<int, int> Position(XWindowId window) const;
  // The window's width and height in screen pixels.
  std::pair<int, int> Size(XWindowId window) const;
  // Moves a top-level window, as only a window manager would otherwise.
  void MoveWindow(XWindowId window, int x, int y) const;
  // The screen's pixels in a rectangle, 0xRRGGBB row by row.
  std::vector<uint32_t> Grab(int x, int y, int width, int height) const;

  // The X resources (RESOURCE_MANAGER) that programs read when they
  // connect, such as "Xft.dpi:\t192\n", as a desktop's scale setting writes
  // them.
  std::string Resources() const;
  void SetResources(const std::string& resources) const;

  // Whether a compositing manager runs on the screen (owns _NET_WM_CM_S0).
  bool HasCompositor() const;

  // Real input through the XTEST extension, as from a mouse.
  bool CanFakeInput() const;
  void MoveMouse(int x, int y) const;
  void Button(int button, bool down) const;  // 1 left, 2 middle, 3 right
  void Click(int x, int y, int button = 1) const;
  // Presses and releases the keys that give these characters on the
  // server's keyboard layout (letters, digits and punctuation of US
  // English), or BackSpace for '\b'.
  void TypeKeys(const std::string& keys) const;

  // The pictures of the window's _NET_WM_ICON, each its width, height
  // and ARGB pixels row by row; none when it has no icon.
  struct Icon {
    int width, height;
    std::vector<uint32_t> pixels;
  };
  std::vector<Icon> Icons(XWindowId window) const;

 private:
  std::string Title(XWindowId window) const;
  void* display_;
};

}  // namespace velmor::testing
