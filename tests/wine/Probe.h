#pragma once

#include <map>
#include <optional>
#include <string>

#include "tests/wine/WineSession.h"

namespace velmor::testing {

// A control of the game's window as Active Accessibility reports it to
// msaa_probe (tests/wine/programs), in screen pixels.
struct ProbedControl {
  std::string id, role;
  std::string control;  // the record's name, as the form description gives it
  unsigned long state = 0;
  int x = 0, y = 0, width = 0, height = 0;
  std::string name, value;  // UTF-8

  bool Unavailable() const { return state & 0x1; }   // STATE_SYSTEM_UNAVAILABLE
  bool Invisible() const { return state & 0x8000; }  // STATE_SYSTEM_INVISIBLE
  int CentreX() const { return x + width / 2; }
  int CentreY() const { return y + height / 2; }
};

// Runs msaa_probe under the session's Wine, in the game's folder.
class Probe {
 public:
  Probe(const WineSession& session, std::string directory)
      : session_(session), directory_(std::move(directory)) {}

  // msaa_probe's path, or empty when it is not built.
  static std::string Program() { return WineSession::WindowsProgram("msaa_probe.exe"); }

  // The child after the records, which carries what is announced.
  static constexpr const char* kAnnouncer = "(announcer)";

  // The window's controls by the name of their record ("SpeedButton1",
  // "s1"), and the announcer; nothing when the probe failed (then Error()
  // says how). The window numbers its accessible children in the order the
  // form creates its records.
  std::optional<std::map<std::string, ProbedControl>> List();
  // Presses a control, by the name of its record, as a screen reader would.
  bool Press(const std::string& control);
  const std::string& Error() const { return error_; }

 private:
  std::optional<std::string> Run(const std::string& command, const std::string& argument = "");

  const WineSession& session_;
  std::string directory_;
  std::string error_;
};

}  // namespace velmor::testing
