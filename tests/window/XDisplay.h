#pragma once

#include <optional>
#include <string>

namespace velmor::testing {

using XWindowId = unsigned long;

// The few X11 requests the window tests make, kept behind a header of our
// own because Xlib's macros clash with GoogleTest and Qt.
class XDisplay {
 public:
  XDisplay();
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool Open() const { return display_ != nullptr; }
  // A mapped top-level window with this UTF-8 title.
  std::optional<XWindowId> FindWindow(const std::string& title) const;
  // Sends WM_DELETE_WINDOW, as a window manager's close button does.
  void RequestClose(XWindowId window) const;

 private:
  std::string Title(XWindowId window) const;
  void* display_;
};

}  // namespace velmor::testing
