#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/wine/ParityKeys.h"
#include "tests/wine/WineSession.h"
#include "vcl/Controls.h"

// The two windows a parity test plays alike: velmor.exe under Wine, read
// through Active Accessibility (msaa_probe), and the Linux program on an X
// server of its own, read through AT-SPI (atspi_probe.py); each with its
// real input (XTEST) and its pixels.
namespace velmor::testing {

inline constexpr int kFormWidth = 321, kFormHeight = 204;  // the form's size in pixels
// A point of each screen away from the window.
inline constexpr std::pair<int, int> kAway{1279, 1023};

// A record's place in the window, in form pixels.
struct Place {
  int left = 0, top = 0, width = 0, height = 0;
  vcl::ControlKind kind{};
  bool operator<(const Place& o) const {
    return std::tie(left, top, width, height) < std::tie(o.left, o.top, o.width, o.height);
  }
};

// Every record's place, by its name.
const std::map<std::string, Place>& Places();
// The records compared: each has a place of its own in the window (the
// pages' panels share one, and are told apart by the page's title).
const std::vector<std::string>& Compared();
// Whether the record is one of the sixteen tiles.
bool IsTile(const std::string& name);

// A control as a reader tells it.
struct Control {
  bool shown = false, enabled = false, focused = false;
  std::string name, text;  // UTF-8
};

// One window after a step.
struct Seen {
  bool running = true;
  std::map<std::string, Control> controls;
  std::vector<std::string> said;
  std::vector<uint32_t> pixels;
  std::vector<std::string> dealt;  // the shown tiles' letters, tile 1 first
  std::string focus;               // the record that has the focus, of them all
};

// One of the two windows, with its input and its reader.
class Side {
 public:
  virtual ~Side() = default;
  virtual const char* Name() const = 0;
  virtual XDisplay& X() = 0;
  virtual Keyboard& Keys() = 0;
  virtual XWindowId Window() const = 0;
  virtual bool Running() = 0;
  // The controls, as the reader tells them now, and which record of all
  // has the focus (empty for none).
  virtual std::optional<std::map<std::string, Control>> Read(std::string* focus,
                                                             std::string* error) = 0;
  // What was announced since the last call.
  virtual std::vector<std::string> Said() = 0;
  // The reader's press of a record.
  virtual void ReaderPress(const std::string& control) = 0;

  // A point of the window, in form pixels, on the screen.
  std::pair<int, int> At(int x, int y);
  // The middle of a record, on the screen.
  std::pair<int, int> Centre(const std::string& control);

  // The window as it stands: nothing more but that it has ended, when it
  // has; `error` says what could not be read.
  Seen See(std::string* error);
};

// velmor.exe, started by the test in `folder`, with its window on the
// session's X server; `problem` says what failed, and then it is nullptr.
std::unique_ptr<Side> WindowsSide(const WineSession& session, XDisplay& x, XWindowId window,
                                  RunningProgram& game, const std::string& folder,
                                  std::string* problem);
// The Linux program, started in `folder` with a desktop of its own.
std::unique_ptr<Side> LinuxSide(const WineSession& session, const std::string& folder,
                                std::string* problem);

}  // namespace velmor::testing
