#include "bench/StartupRuns.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string_view>
#include <thread>

extern char** environ;

namespace velmor::bench {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double Ms(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

void ReadUsage(const rusage& usage, Measure& m) {
  m.cpu_ms = Ms(usage.ru_utime) + Ms(usage.ru_stime);
  m.faults = usage.ru_minflt + usage.ru_majflt;
  m.peak_kb = usage.ru_maxrss;
}

// A window's property of this type, at most `longs` 32-bit units of it: its
// items' size in bits (8, 16, or 32 as longs) and its bytes; format 0 when
// the window has none.
struct Property {
  int format = 0;
  unsigned long count = 0;
  std::string bytes;
};

Property ReadProperty(Display* d, Window w, const char* name, Atom type, long longs) {
  Atom actual;
  unsigned long after;
  unsigned char* data = nullptr;
  Property p;
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, longs, False, type, &actual,
                         &p.format, &p.count, &after, &data) == Success &&
      data) {
    const size_t item = p.format == 8 ? 1 : p.format == 16 ? sizeof(short) : sizeof(long);
    p.bytes.assign(reinterpret_cast<char*>(data), p.count * item);
    XFree(data);
  }
  return p;
}

std::string WindowText(Display* d, Window w, const char* property) {
  Property p = ReadProperty(d, w, property, AnyPropertyType, 1024);
  return p.format == 8 ? std::move(p.bytes) : std::string();
}

long WindowPid(Display* d, Window w) {
  const Property p = ReadProperty(d, w, "_NET_WM_PID", XA_CARDINAL, 1);
  long pid = -1;
  if (p.format == 32 && p.count == 1) std::memcpy(&pid, p.bytes.data(), sizeof pid);
  return pid;
}

void AskToClose(Display* d, Window window) {
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = window;
  close.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, window, False, NoEventMask, &close);
  XFlush(d);
}

// A window that ended while it was being asked about, or one that cannot
// be drawn in (InputOnly, which has no damage): no matter to the
// benchmark, which asks the next.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

// A window's drawing as the X server reports it. Every window made on the
// root gets a damage object when it is made, before its program can map
// it, so that no drawing after the map goes unseen; the server frees the
// object with the window.
class Damages {
 public:
  explicit Damages(Display* d) : d_(d) {
    XSetErrorHandler(IgnoreErrors);
    int error_base;
    if (!XDamageQueryExtension(d, &event_base_, &error_base)) {
      std::fprintf(stderr, "the X server has no DAMAGE extension\n");
      std::exit(1);
    }
    int major = 1, minor = 1;
    XDamageQueryVersion(d, &major, &minor);
    XFixesQueryVersion(d, &major, &minor);
  }
  int NotifyType() const { return event_base_ + XDamageNotify; }
  void Created(Window w) {
    // A rectangle for each drawing, so that what was drawn adds up here.
    if (!watched_.count(w)) watched_[w] = XDamageCreate(d_, w, XDamageReportRawRectangles);
    XFlush(d_);
  }
  // The windows made since the last run are gone or not the program's.
  void Forget() { watched_.clear(); }

 private:
  Display* d_;
  int event_base_ = 0;
  std::map<Window, Damage> watched_;
};

Damages& DamagesOf(Display* d) {
  static Damages damages(d);
  return damages;
}

// Which pixels of a window are drawn and which are still to be: those of
// its shape (a window cut by a mask is painted whole without its holes).
class Coverage {
 public:
  Coverage(Display* d, Window w) : d_(d), w_(w) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(d, w, &a)) width_ = a.width, height_ = a.height;
    drawn_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), false);
  }
  void Drawn(const XRectangle& r) { Mark(drawn_, r); }
  // Whether every pixel of the window's shape as it is now is drawn.
  bool Whole() const {
    if (width_ <= 0 || height_ <= 0) return false;
    std::vector<bool> wanted(drawn_.size(), false);
    const XserverRegion shape = XFixesCreateRegionFromWindow(d_, w_, WindowRegionBounding);
    int count = 0;
    XRectangle bounds;
    if (XRectangle* rects = XFixesFetchRegionAndBounds(d_, shape, &count, &bounds)) {
      for (int i = 0; i < count; ++i) Mark(wanted, rects[i]);
      XFree(rects);
    }
    XFixesDestroyRegion(d_, shape);
    if (count == 0) return false;
    for (size_t i = 0; i < drawn_.size(); ++i) {
      if (wanted[i] && !drawn_[i]) return false;
    }
    return true;
  }

 private:
  void Mark(std::vector<bool>& pixels, const XRectangle& r) const {
    const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
    const int x1 = std::min(width_, r.x + r.width), y1 = std::min(height_, r.y + r.height);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) pixels[static_cast<size_t>(y * width_ + x)] = true;
    }
  }

  Display* d_;
  Window w_;
  int width_ = 0, height_ = 0;
  std::vector<bool> drawn_;
};

// Waits up to `limit` for events to read. A reply waited for meanwhile (the
// pixels read, a property) may have brought events into Xlib's queue, and
// they would not wake a poll of the connection: the wait would add up to
// its whole limit to the moment seen.
void WaitForEvents(Display* d, std::chrono::milliseconds limit) {
  if (XQLength(d) > 0) return;
  pollfd ready{ConnectionNumber(d), POLLIN, 0};
  poll(&ready, 1, static_cast<int>(limit.count()));
}

// What the window shows now, as a hash of its pixels; nothing when they
// cannot be read (it is gone, or no longer on the screen).
std::optional<size_t> Pixels(Display* d, Window w) {
  XWindowAttributes a{};
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return std::nullopt;
  XImage* image = XGetImage(d, w, 0, 0, static_cast<unsigned>(a.width),
                            static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  const size_t hash = std::hash<std::string_view>()(std::string_view(
      image->data, static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(image->height)));
  XDestroyImage(image);
  return hash;
}

// Waits for the window to be painted: every pixel of it drawn since it was
// mapped (the damage reports that came after its MapNotify), and then no
// drawing for `kQuiet`. The paint is the first moment the window showed
// what it shows then, read off its pixels after each batch of damage: the
// X server itself reports a window of another depth than its parent (a
// translucent one, whose pixels Composite keeps apart) as drawn whole the
// moment it is mapped, before its program has drawn anything. When it is
// painted, the time since `start` and the CPU of `pid`'s threads then;
// nothing when the program ended first or `limit` passed.
struct Painted {
  double ms, cpu_ms;
};
std::optional<Painted> WaitForPaint(Display* d, pid_t pid, Window window, Clock::time_point start,
                                    std::chrono::milliseconds limit) {
  constexpr auto kQuiet = 150ms;
  const auto until = Clock::now() + limit;
  Coverage coverage(d, window);
  const int notify = DamagesOf(d).NotifyType();
  struct Seen {
    Painted when;
    size_t pixels;
  };
  std::vector<Seen> seen;
  auto last_drawn = Clock::now();
  bool whole = false;
  while (Clock::now() < until) {
    bool drawn = false;
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == CreateNotify) DamagesOf(d).Created(e.xcreatewindow.window);
      if (e.type != notify) continue;
      const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(e);
      if (damage.drawable != window) continue;
      coverage.Drawn(damage.area);
      drawn = true;
    }
    if (drawn) {
      const Painted now{std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                        ThreadsCpuMs(pid)};
      if (const auto pixels = Pixels(d, window)) seen.push_back({now, *pixels});
      last_drawn = Clock::now();
      whole = whole || coverage.Whole();
    }
    if (whole && !seen.empty() && Clock::now() - last_drawn >= kQuiet) {
      const size_t final_pixels = seen.back().pixels;
      for (const Seen& s : seen) {
        if (s.pixels == final_pixels) return s.when;
      }
    }
    siginfo_t ended{};
    if (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        ended.si_pid == pid) {
      return std::nullopt;
    }
    WaitForEvents(d, 10ms);
  }
  return std::nullopt;
}

// Waits for `pid` to end, killing it after `limit`; its usage.
rusage Reap(pid_t pid, std::chrono::milliseconds limit, bool* killed) {
  const auto until = Clock::now() + limit;
  rusage usage{};
  int status;
  while (wait4(pid, &status, WNOHANG, &usage) == 0) {
    if (Clock::now() >= until) {
      kill(pid, SIGKILL);
      *killed = true;
      wait4(pid, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(2ms);
  }
  return usage;
}

}  // namespace

Window WaitForWindow(Display* d, pid_t pid, const std::string& title,
                     std::chrono::milliseconds limit) {
  const auto until = Clock::now() + limit;
  while (Clock::now() < until) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == CreateNotify) DamagesOf(d).Created(e.xcreatewindow.window);
      // Wine names the window's title in UTF-8 as well as in Latin-1.
      if (e.type == MapNotify && WindowPid(d, e.xmap.window) == pid &&
          (title.empty() || WindowText(d, e.xmap.window, "_NET_WM_NAME") == title)) {
        return e.xmap.window;
      }
    }
    siginfo_t ended{};
    if (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        ended.si_pid == pid) {
      return 0;
    }
    WaitForEvents(d, 20ms);
  }
  return 0;
}

double ThreadsCpuMs(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return 0;
  double ns = 0;
  while (const dirent* task = readdir(dir)) {
    if (task->d_name[0] == '.') continue;
    std::ifstream stat(tasks + "/" + task->d_name + "/schedstat");
    double run = 0;
    if (stat >> run) ns += run;
  }
  closedir(dir);
  return ns / 1e6;
}

std::optional<Measure> RunProgram(Display* d, const std::function<pid_t()>& spawn,
                                  const Awaited& window, std::chrono::milliseconds limit) {
  DamagesOf(d).Forget();
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, True);  // drop what came before
  const auto start = Clock::now();
  const auto since = [&] {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };
  const pid_t pid = spawn();
  if (pid < 0) return std::nullopt;
  Measure m;
  if (window) {
    const Window shown = WaitForWindow(d, pid, *window, limit);
    if (!shown) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return std::nullopt;
    }
    m.shown_ms = since();
    m.cpu_shown_ms = ThreadsCpuMs(pid);
    if (const auto painted =
            WaitForPaint(d, pid, shown, start, std::min<std::chrono::milliseconds>(limit, 10s))) {
      m.painted_ms = painted->ms;
      m.cpu_painted_ms = painted->cpu_ms;
    }
    AskToClose(d, shown);
  }
  ReadUsage(Reap(pid, 20s, &m.killed), m);
  return m;
}

pid_t SpawnIn(const std::string& program, const std::filesystem::path& dir,
              const std::vector<std::string>& arguments) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  const bool started =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  return started ? pid : -1;
}

double CatCpuMs(const std::filesystem::path& file) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const std::string path = file.string();
  char* argv[] = {const_cast<char*>("cat"), const_cast<char*>(path.c_str()), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, "cat", &actions, nullptr, argv, environ) != 0) {
    std::perror("cat");
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&actions);
  int status;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return Ms(usage.ru_utime) + Ms(usage.ru_stime);
}

void WriteExtraFile(const std::filesystem::path& path, int lines, bool utf8) {
  std::ofstream out(path, std::ios::binary);
  std::mt19937 rng(42);
  std::string line;
  for (int i = 0; i < lines; ++i) {
    line.clear();
    for (auto n = static_cast<unsigned>(8 + rng() % 3); n > 0; --n) {
      const auto letter = static_cast<unsigned>(rng() % 32);  // А..Я
      if (utf8) {
        line += static_cast<char>(letter < 16 ? 0xD0 : 0xD1);
        line += static_cast<char>(letter < 16 ? 0x90 + letter : 0x80 + letter - 16);
      } else {
        line += static_cast<char>(0xC0 + letter);
      }
    }
    out << line << '\n';
  }
}

std::vector<Measure> InTurn(int pair, const std::vector<std::function<Measure()>>& runs) {
  std::vector<Measure> measures(runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    const size_t run = pair % 2 ? i : runs.size() - 1 - i;
    measures[run] = runs[run]();
  }
  return measures;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty()      ? 0
         : v.size() % 2 ? v[v.size() / 2]
                        : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

std::pair<double, double> MedianInterval(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  if (n == 0) return {0, 0};
  // The k-th smallest and the k-th largest value hold the median between
  // them with the chance that Binomial(n, 1/2) is at least k and at most
  // n - k: the largest k that leaves at most 2.5 % on either side.
  double below = std::pow(0.5, static_cast<double>(n));  // P(X = 0)
  double tail = below;                                   // P(X <= k - 1), k = 1
  size_t k = 0;
  for (size_t i = 1; tail <= 0.025 && i < n; ++i) {
    k = i;
    below *= static_cast<double>(n - i + 1) / static_cast<double>(i);
    tail += below;
  }
  if (k == 0) return {v.front(), v.back()};
  return {v[k - 1], v[n - k]};
}

std::pair<double, double> MiddleHalf(std::vector<double> v) {
  if (v.empty()) return {0, 0};
  std::sort(v.begin(), v.end());
  return {v[v.size() / 4], v[(3 * v.size()) / 4]};
}

void Rows::Goal(const char* what, double value, double goal, const char* unit) const {
  std::printf("  %-*s %7.2f%s  (goal <= %.2f%s)%s\n", width_, what, value, unit, goal, unit,
              value <= goal ? "" : "  OVER");
}

void Rows::GoalWithin(const char* what, const std::vector<double>& ratios, double goal) const {
  const double median = Median(ratios);
  const auto [low, high] = MedianInterval(ratios);
  std::printf("  %-*s %7.2fx  (95 %% interval %.2fx-%.2fx; goal <= %.2fx)%s\n", width_, what,
              median, low, high, goal, median <= goal ? "" : "  OVER");
}

void Rows::Info(const char* what, double value, const char* unit) const {
  std::printf("  %-*s %7.2f%s\n", width_, what, value, unit);
}

void Rows::Spread(const char* what, std::pair<double, double> range) const {
  std::printf("  %-*s %.2fx-%.2fx\n", width_, what, range.first, range.second);
}

}  // namespace velmor::bench
