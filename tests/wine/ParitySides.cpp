/*
 * Lets a parity test drive velmor.exe under Wine and the Linux program through one interface, and
 * turns what their different readers report into the same Seen record. See() asks a side whether
 * it runs, then for its controls, then for what was said, and last grabs the pixels. The Windows
 * side gets its controls by record name, while the Linux side gets bare objects and matches them
 * to records by place, using the layout Places() takes from a form built in the test itself. On
 * the Windows side Read() must come before Said(), because it stores the id by which announcements
 * are recognised.
 */
#include "tests/wine/ParitySides.h"

#include <sstream>
#include <thread>

#include "tests/support/TestSupport.h"
#include "tests/wine/Probe.h"
#include "tests/wine/WordsOfTheDeal.h"

namespace velmor::testing {
namespace {

using namespace std::chrono_literals;

// The tab-separated fields of a probe's line.
std::vector<std::string> Fields(const std::string& line) {
  // Empty fields are kept, so callers can rely on the count: two tabs in a row still make a field,
  // and a line without tabs gives one.
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
    fields.push_back(line.substr(start, tab - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

// velmor.exe, read through Active Accessibility by msaa_probe.
class WindowsWindow : public Side {
 public:
  // Keeps references to x and game, and its probe keeps one to the session, so these must outlive
  // the object.
  WindowsWindow(const WineSession& session, XDisplay& x, XWindowId window, RunningProgram& game,
                const std::string& folder)
      : x_(x), window_(window), game_(game), probe_(session, folder), keys_(session.Display()) {
    watch_ = session.Start(Probe::Program(), {"watch"}, folder);
    // A watcher that does not say "ready" within 30 s is dropped, and the null pointer is what
    // Ready() reports.
    if (watch_ && watch_->ReadLine(30s).value_or("") != "ready") watch_.reset();
    // The keys go where the X focus is, whatever the mouse does, as under a
    // window manager.
    keys_.Focus(window_);
  }
  bool Ready() const { return watch_ != nullptr; }
  const char* Name() const override { return "velmor.exe"; }
  XDisplay& X() override { return x_; }
  Keyboard& Keys() override { return keys_; }
  XWindowId Window() const override { return window_; }
  bool Running() override { return !game_.WaitForExit(0ms).has_value(); }

  std::optional<std::map<std::string, Control>> Read(std::string* focus,
                                                     std::string* error) override {
    const auto listed = probe_.List();
    if (!listed) {
      *error = probe_.Error();
      return std::nullopt;
    }
    // Goes through the whole list, not just the compared records, so that focus on another record
    // is named too.
    for (const auto& [name, c] : *listed) {
      if (c.state & 0x4) *focus = name;
    }
    std::map<std::string, Control> controls;
    for (const std::string& name : Compared()) {
      // at() throws when the list lacks a compared record, so a missing record cannot pass for a
      // hidden one.
      const ProbedControl& c = listed->at(name);
      Control& out = controls[name];
      out.shown = !c.Invisible();
      out.enabled = !c.Unavailable();
      out.focused = c.state & 0x4;  // STATE_SYSTEM_FOCUSED
      out.name = c.name;
      out.text = name.starts_with("Edit") ? c.value : c.name;
    }
    announcer_ = listed->at(Probe::kAnnouncer).id;
    return controls;
  }

  std::vector<std::string> Said() override {
    std::vector<std::string> said;
    if (!watch_) return said;
    // Takes lines until none comes within 300 ms, so announcements that trail a step are still
    // gathered. Lines about other ids are read and dropped.
    while (const auto line = watch_->ReadLine(300ms)) {
      const auto fields = Fields(*line);
      if (fields.size() == 3 && fields[0] == "name" && fields[1] == announcer_) {
        said.push_back(fields[2]);
      }
    }
    return said;
  }

  void ReaderPress(const std::string& control) override { probe_.Press(control); }

 private:
  XDisplay& x_;
  XWindowId window_;
  RunningProgram& game_;
  Probe probe_;
  Keyboard keys_;
  std::unique_ptr<RunningProgram> watch_;
  std::string announcer_ = "-";
};

// The Linux program, on the private desktop of atspi_probe.py.
class LinuxWindow : public Side {
 public:
  // Starts the probe, which starts the program; Problem() says what failed.
  LinuxWindow(const WineSession& session, const std::string& folder) {
    probe_ = session.StartNative(VELMOR_SOURCE_DIR "/tests/wine/atspi_probe.py", folder,
                                 {std::string("VELMOR_PROGRAM=") + VELMOR_PROGRAM});
    if (!probe_) {
      problem_ = "atspi_probe.py did not start";
      return;
    }
    const auto first = probe_->ReadLine(60s);
    if (!first || !first->starts_with("display ")) {
      problem_ = "atspi_probe.py found no game on the bus: " + first.value_or("") + "\n" +
                 probe_->Errors();
      return;
    }
    // Cuts off the eight characters of "display ": "display :5" leaves ":5".
    display_ = first->substr(8);
    x_ = std::make_unique<XDisplay>(display_);
    screen_ = std::make_unique<XScreen>(display_);
    keys_ = std::make_unique<Keyboard>(display_);
    if (!x_->Open() || !screen_->Open()) {
      problem_ = "no connection to " + display_;
      return;
    }
    // Tries for about 10 s, 200 rounds of 50 ms, since the display can be up before the window is.
    for (int waited = 0; waited < 200 && !window_; ++waited) {
      if (const auto w = screen_->FindWindow(kTitle, "Velmor")) window_ = *w;
      std::this_thread::sleep_for(50ms);
    }
    if (!window_) problem_ = "the Linux program showed no window";
    // No window manager gives it the keyboard: the test does, as one would.
    if (window_) keys_->Focus(window_);
  }
  ~LinuxWindow() override {
    // The connections first: the X server ends with the probe.
    keys_.reset();
    screen_.reset();
    x_.reset();
    if (!probe_) return;
    // The end of its input comes first, and the probe has 20 s to leave by itself before it is
    // killed.
    probe_->CloseInput();
    if (!probe_->WaitForExit(20s)) probe_->Kill();
  }
  const std::string& Problem() const { return problem_; }
  const char* Name() const override { return "Linux"; }
  XDisplay& X() override { return *x_; }
  Keyboard& Keys() override { return *keys_; }
  XWindowId Window() const override { return window_; }
  // The program is started by the probe, so there is no process of it here to ask: its window
  // stands for it.
  bool Running() override { return screen_->FindWindow(kTitle, "Velmor").has_value(); }

  std::optional<std::map<std::string, Control>> Read(std::string* focus,
                                                     std::string* error) override {
    const auto lines = Ask("list");
    if (!lines) {
      *error = "atspi_probe.py list gave no answer; " + probe_->Errors();
      return std::nullopt;
    }
    // Each object by its place in the window; hidden ones have none.
    std::map<Place, std::string> by_place, any_by_place;
    // The order of Place leaves out the kind, so a place read from the probe's text, which has no
    // kind, still finds its record.
    for (const std::string& name : Compared()) by_place[Places().at(name)] = name;
    for (const auto& [name, place] : Places()) {
      // Records that share a place cannot be told apart by it, so their names are joined, as in
      // "A/B".
      std::string& names = any_by_place[place];
      names += (names.empty() ? "" : "/") + name;
    }
    const auto [left, top] = x_->Position(window_);
    std::map<std::string, Control> controls;
    // Enters each compared record as not shown and not enabled; one that the probe does not report
    // stays so.
    for (const std::string& name : Compared()) controls[name];
    for (const std::string& line : *lines) {
      const auto f = Fields(line);
      // A line holds the role, the state letters, the place as four numbers, the name and the
      // text.
      if (f.size() != 5) continue;
      Place p;
      std::istringstream(f[2]) >> p.left >> p.top >> p.width >> p.height;
      // From screen to form pixels: with the window at 100, 50, an object at 110, 70 is at 10, 20
      // in the form.
      p.left -= left;
      p.top -= top;
      if (f[1].find('f') != std::string::npos && f[0] != "filler") {
        // Focus on an object at no record's place is told by its role and name, so it still shows
        // up as a difference.
        const auto any = any_by_place.find(p);
        *focus = any == any_by_place.end() ? f[0] + " «" + f[3] + "»" : any->second;
      }
      const auto it = by_place.find(p);
      // Fillers and images are passed over even where their place matches, so they cannot
      // overwrite the record's entry.
      if (it == by_place.end() || f[0] == "filler" || f[0] == "image") continue;
      Control& c = controls[it->second];
      c.shown = f[1].find('s') != std::string::npos;
      c.enabled = f[1].find('e') != std::string::npos;
      c.focused = f[1].find('f') != std::string::npos;
      c.name = f[3];
      c.text = it->second.starts_with("Edit") ? f[4] : f[3];
    }
    return controls;
  }

  std::vector<std::string> Said() override {
    return Ask("said").value_or(std::vector<std::string>{});
  }

  void ReaderPress(const std::string& control) override {
    // The probe is given a point on the screen, because it knows nothing of record names.
    const auto [x, y] = Centre(control);
    Ask("press " + std::to_string(x) + " " + std::to_string(y));
  }

 private:
  // Sends one command and gathers its answer up to the line "end", which keeps the next answer
  // from starting with leftovers. The 30 s limit is for one line, not for the whole answer; when
  // it runs out, the lines so far are given up.
  std::optional<std::vector<std::string>> Ask(const std::string& command) {
    probe_->Write(command + "\n");
    std::vector<std::string> lines;
    while (true) {
      const auto line = probe_->ReadLine(30s);
      if (!line) return std::nullopt;
      if (*line == "end") return lines;
      lines.push_back(*line);
    }
  }

  std::unique_ptr<RunningProgram> probe_;
  std::string problem_, display_;
  std::unique_ptr<XDisplay> x_;
  std::unique_ptr<XScreen> screen_;
  std::unique_ptr<Keyboard> keys_;
  XWindowId window_ = 0;
};
}  // namespace

const std::map<std::string, Place>& Places() {
  // Built on the first call and kept, so the references handed out stay good after the form itself
  // is gone.
  static const std::map<std::string, Place> places = [] {
    std::map<std::string, Place> all;
    const auto form = MakeForm();
    for (const auto& control : form->Components()) {
      Place p{control->Bounds.left, control->Bounds.top, control->Bounds.width,
              control->Bounds.height, control->Kind()};
      // Bounds are relative to the parent, so the parents' offsets are added up to the form, which
      // is left out: a button at 10 in a panel at 50 is at 60.
      for (const vcl::TControl* up = control->Parent(); up && up->Kind() != vcl::ControlKind::Form;
           up = up->Parent()) {
        p.left += up->Bounds.left;
        p.top += up->Bounds.top;
      }
      all[control->Name()] = p;
    }
    return all;
  }();
  return places;
}

// The records compared: each has a place of its own in the window (the
// pages' panels share one, and are told apart by the page's title).
const std::vector<std::string>& Compared() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (int tile = 1; tile <= 16; ++tile) n.push_back(Tile(tile));
    for (const char* name :
         {"SpeedButton17", "SpeedButton18", "SpeedButton19", "SpeedButton20", "s1", "Label3",
          "Panel6", "Edit1", "Edit2", "Back", "Next", "Image2"}) {
      n.push_back(name);
    }
    return n;
  }();
  return names;
}

// The number starts after the eleven letters of "SpeedButton": "SpeedButton7" is a tile,
// "SpeedButton17" is not. std::stoi throws if no number follows.
bool IsTile(const std::string& name) {
  return name.starts_with("SpeedButton") && std::stoi(name.substr(11)) <= 16;
}

// Asks for the window's position at each call, so a window that has moved is still hit.
std::pair<int, int> Side::At(int x, int y) {
  const auto [left, top] = X().Position(Window());
  return {left + x, top + y};
}

// Halves are rounded down: a record 25 wide at 10 has its middle at 22. An unknown name throws.
std::pair<int, int> Side::Centre(const std::string& control) {
  const Place& p = Places().at(control);
  return At(p.left + p.width / 2, p.top + p.height / 2);
}

Seen Side::See(std::string* error) {
  Seen seen;
  seen.running = Running();
  if (!seen.running) return seen;
  auto controls = Read(&seen.focus, error);
  if (!controls) {
    // A window that is closing answers no reader.
    std::this_thread::sleep_for(1s);
    // If the window still runs after the wait, `error` stays set and the caller gets a Seen
    // without controls; if it has ended, the failed read is no error.
    seen.running = Running();
    if (!seen.running) error->clear();
    return seen;
  }
  seen.controls = *std::move(controls);
  seen.said = Said();
  const auto [left, top] = X().Position(Window());
  seen.pixels = X().Grab(left, top, kFormWidth, kFormHeight);
  for (int n = 1; n <= 16; ++n) {
    const Control& tile = seen.controls[Tile(n)];
    // Hidden tiles leave no gap: with tile 1 hidden, dealt[0] is the letter of tile 2 if that is
    // shown.
    if (tile.shown) seen.dealt.push_back(tile.name);
  }
  return seen;
}

std::unique_ptr<Side> WindowsSide(const WineSession& session, XDisplay& x, XWindowId window,
                                  RunningProgram& game, const std::string& folder,
                                  std::string* problem) {
  auto side = std::make_unique<WindowsWindow>(session, x, window, game, folder);
  if (side->Ready()) return side;
  *problem = "msaa_probe watch did not start";
  return nullptr;
}

std::unique_ptr<Side> LinuxSide(const WineSession& session, const std::string& folder,
                                std::string* problem) {
  // On failure the half-started side is destroyed on return, which also ends its probe.
  auto side = std::make_unique<LinuxWindow>(session, folder);
  if (side->Problem().empty()) return side;
  *problem = side->Problem();
  return nullptr;
}

}  // namespace velmor::testing
