/*
 * Starts an Xvfb of its own as a child process, connects to it, and gives window tests a screen
 * whose monitors and pointer image they can set and read back. The constructor passes the server
 * one end of a pipe, waits there for the display number, then opens the connection that the later
 * calls share. A failed step leaves the name unset instead of throwing, and the destructor undoes
 * whatever was reached. Monitor layouts and pointer pictures are both read back from the server,
 * so the tests compare what it really holds.
 */
#include "tests/window/PrivateXServer.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrandr.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace velmor::testing {
namespace {

::Display* D(void* p) {
  return static_cast<::Display*>(p);
}

// What Xvfb writes to the descriptor given with -displayfd once it listens:
// its display's number and a newline. Empty if it ends first or takes too
// long.
std::string ReadDisplayNumber(int fd) {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::seconds(20);
  std::string number;
  while (Clock::now() < until) {
    pollfd ready{fd, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    // The time left is cut to whole milliseconds; the added one keeps a last fraction from
    // becoming a poll that does not wait.
    if (poll(&ready, 1, static_cast<int>(left.count()) + 1) <= 0) break;
    char c;
    if (read(fd, &c, 1) != 1) break;
    if (c == '\n') return number;
    number += c;
  }
  // Digits without their newline are dropped: a "1" could be the start of "12".
  return {};
}

// Xlib's error handler takes no user data, so the count has to live outside it.
int x_errors = 0;
int CountXError(::Display*, XErrorEvent*) {
  ++x_errors;
  return 0;
}

}  // namespace

PrivateXServer::PrivateXServer(int width, int height) {
  int fds[2];
  if (pipe(fds) != 0) return;
  // Only the read end is closed in the child; the write end must survive the exec, since its
  // number goes on the command line.
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  const std::string fd = std::to_string(fds[1]);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // -noreset: the monitors stay when the last client leaves.
  const char* argv[] = {"Xvfb",     "-displayfd",   fd.c_str(),  "-screen",
                        "0",        screen.c_str(), "-nolisten", "tcp",
                        "-noreset", "-auth",        "/dev/null", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
    // The destructor signals only a positive pid; kill with -1 would reach every process the user
    // may signal.
    pid_ = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's copy closed, a server that dies early ends the read at once instead of using
  // up the 20 seconds.
  close(fds[1]);
  const std::string number = pid_ > 0 ? ReadDisplayNumber(fds[0]) : "";
  close(fds[0]);
  if (number.empty()) return;
  display_ = XOpenDisplay((":" + number).c_str());
  int event, error, major = 0, minor = 0;
  // XFixes answers nothing to a client that has not said which version it
  // speaks.
  if (!display_ || !XFixesQueryExtension(D(display_), &event, &error) ||
      !XFixesQueryVersion(D(display_), &major, &minor)) {
    return;
  }
  // Set last, so a name means that the connection and the XFixes handshake both worked.
  name_ = ":" + number;
}

PrivateXServer::~PrivateXServer() {
  // The connection goes first: Xlib ends the whole process when it finds its server gone.
  if (display_) XCloseDisplay(D(display_));
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    // Waits until the server has ended, and leaves no zombie.
    waitpid(pid_, nullptr, 0);
  }
}

bool PrivateXServer::LayOut(const std::vector<Monitor>& monitors) const {
  ::Display* d = D(display_);
  int event, error, major = 0, minor = 0;
  // Monitor requests came with RandR 1.5, which counts as 105 here; 1.4 gives 104 and is refused.
  if (!d || monitors.empty() || !XRRQueryExtension(d, &event, &error) ||
      !XRRQueryVersion(d, &major, &minor) || major * 100 + minor < 105) {
    return false;
  }
  const Window root = DefaultRootWindow(d);
  XRRScreenResources* resources = XRRGetScreenResources(d, root);
  if (!resources) return false;
  const RROutput output = resources->noutput > 0 ? resources->outputs[0] : None;
  XRRFreeScreenResources(resources);
  if (output == None) return false;

  // A request the server refuses is counted, not fatal to the test.
  x_errors = 0;
  const auto previous = XSetErrorHandler(CountXError);
  for (size_t i = 0; i < monitors.size(); ++i) {
    const Monitor& m = monitors[i];
    XRRMonitorInfo* info = XRRAllocateMonitor(d, i == 0 ? 1 : 0);
    info->name = XInternAtom(d, m.name.c_str(), False);
    info->primary = m.primary;
    info->x = m.x;
    info->y = m.y;
    info->width = m.width;
    info->height = m.height;
    // Millimetres for 96 dots an inch, which toolkits take for scale 1.
    info->mwidth = m.width * 254 / 960;
    info->mheight = m.height * 254 / 960;
    // The first monitor claims the screen's output, so the server's automatic monitor for it does
    // not stay and upset the count below.
    if (i == 0) info->outputs[0] = output;
    XRRSetMonitor(d, root, info);
    XFree(info);
  }
  // Requests are only queued until now; their errors must arrive while the counting handler is
  // still installed.
  XSync(d, False);
  XSetErrorHandler(previous);
  if (x_errors) return false;

  int count = 0;
  XRRMonitorInfo* now = XRRGetMonitors(d, root, False, &count);
  bool same = now && static_cast<size_t>(count) == monitors.size();
  for (const Monitor& m : monitors) {
    bool found = false;
    for (int i = 0; same && i < count; ++i) {
      // Matched by name, so the server's order does not matter.
      found = found || (now[i].name == XInternAtom(d, m.name.c_str(), True) && now[i].x == m.x &&
                        now[i].y == m.y && now[i].width == m.width && now[i].height == m.height &&
                        (now[i].primary != 0) == m.primary);
    }
    same = same && found;
  }
  if (now) XRRFreeMonitors(now);
  return same;
}

int WrongPixels(const PointerImage& seen, const vcl::TPicture& drawing) {
  // -1 tells a wrong size from a count of differing pixels.
  if (seen.width != drawing.Width() || seen.height != drawing.Height()) return -1;
  int wrong = 0;
  for (int y = 0; y < drawing.Height(); ++y) {
    for (int x = 0; x < drawing.Width(); ++x) {
      const vcl::Pixel pixel = drawing.At(x, y);
      // Fully transparent pixels compare as 0 whatever colour the drawing stores in them:
      // 0x00FFFFFF is expected as 0.
      const uint32_t expected = (pixel >> 24) ? pixel : 0;
      wrong += seen.pixels[static_cast<size_t>(y) * seen.width + x] != expected;
    }
  }
  return wrong;
}

PointerImage PrivateXServer::Pointer() const {
  PointerImage image;
  XFixesCursorImage* cursor = display_ ? XFixesGetCursorImage(D(display_)) : nullptr;
  if (!cursor) return image;
  image.width = cursor->width;
  image.height = cursor->height;
  image.hot_x = cursor->xhot;
  image.hot_y = cursor->yhot;
  // Xlib hands each 32-bit pixel over in an unsigned long.
  const size_t count = static_cast<size_t>(cursor->width) * cursor->height;
  image.pixels.reserve(count);
  for (size_t i = 0; i < count; ++i)
    image.pixels.push_back(static_cast<uint32_t>(cursor->pixels[i]));
  XFree(cursor);
  return image;
}

}  // namespace velmor::testing
