// The real program on a real (virtual) X display: it starts, shows its one
// window titled "Тарвилона", and ends when the window is asked to close.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/Missing.h"
#include "tests/support/TestSupport.h"
#include "tests/window/XDisplay.h"
#include "vcl/Picture.h"

extern char** environ;

namespace velmor::testing {
namespace {

using namespace std::chrono_literals;

// The program under test: the build's, or another copy of it (the one a
// package installs) named by VELMOR_PROGRAM.
const char* ProgramPath() {
  const char* path = std::getenv("VELMOR_PROGRAM");
  return path && *path ? path : VELMOR_PROGRAM;
}

class Program {
 public:
  // Starts the program with this environment and `extra` ("NAME=value"),
  // less the variables named in `unset`; its standard error goes to
  // `error_file` when one is named.
  explicit Program(const std::vector<std::string>& extra = {},
                   const std::vector<std::string>& unset = {}, const char* error_file = nullptr) {
    std::vector<std::string> env(extra);
    for (char** e = environ; *e; ++e) {
      const std::string var(*e);
      bool dropped = false;
      for (const std::string& name : unset) dropped = dropped || var.starts_with(name + "=");
      if (!dropped) env.push_back(var);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (error_file) {
      posix_spawn_file_actions_addopen(&actions, 2, error_file, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    char* argv[] = {const_cast<char*>(ProgramPath()), nullptr};
    if (posix_spawn(&pid_, ProgramPath(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Program() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool Started() const { return pid_ > 0; }
  // The exit status, once the program has ended within `limit`.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
  }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
};

std::optional<XWindowId> WaitForWindow(const XDisplay& x, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (auto w = x.FindWindow("Тарвилона")) return w;
    std::this_thread::sleep_for(50ms);
  }
  return std::nullopt;
}

class ProgramOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_.Open()) VELMOR_MISSING() << "no X display; tools/test.sh runs these under Xvfb";
  }
  // Starts the program in the current directory, waits for its window, asks
  // it to close, and expects a clean end.
  void StartShowAndClose() {
    Program program;
    ASSERT_TRUE(program.Started());
    const auto window = WaitForWindow(x_, 20s);
    ASSERT_TRUE(window.has_value()) << "no window titled Тарвилона";
    ASSERT_FALSE(program.WaitForExit(0ms).has_value());
    x_.RequestClose(*window);
    const auto status = program.WaitForExit(10s);
    ASSERT_TRUE(status.has_value()) << "still running after the close request";
    EXPECT_EQ(*status, 0);
  }

  XDisplay x_;
};

TEST_F(ProgramOnX, StartsWithoutAnExtraFile) {
  TempWorkingDirectory dir;
  StartShowAndClose();
}

TEST_F(ProgramOnX, StartsWithAnExtraFile) {
  TempWorkingDirectory dir;
  dir.Write("velmor.dic", "\r\nkot\n\n\x1A");
  StartShowAndClose();
}

// Without a display the game says so in one line and ends with status 1,
// instead of aborting with advice to reinstall it.
TEST(ProgramWithoutDisplay, SaysSoInOneLine) {
  TempWorkingDirectory dir;
  const struct {
    const char* what;
    std::vector<std::string> extra;
  } cases[] = {{"DISPLAY unset", {}}, {"no server at DISPLAY", {"DISPLAY=:4242"}}};
  for (const auto& c : cases) {
    Program program(c.extra, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, "errors");
    ASSERT_TRUE(program.Started());
    const auto status = program.WaitForExit(20s);
    ASSERT_TRUE(status.has_value()) << c.what;
    EXPECT_EQ(*status, 1) << c.what;
    std::ifstream errors("errors");
    std::string line, all;
    int lines = 0;
    while (std::getline(errors, line)) {
      all += line + "\n";
      ++lines;
    }
    EXPECT_EQ(lines, 1) << c.what << ":\n" << all;
    EXPECT_NE(all.find("no graphical display found"), std::string::npos) << all;
  }
}

// The window's class is what the desktop entry's StartupWMClass names, so
// that a taskbar puts the window under the entry's icon.
TEST_F(ProgramOnX, TheWindowBelongsToItsDesktopEntry) {
  TempWorkingDirectory dir;
  Program program;
  ASSERT_TRUE(program.Started());
  const auto window = WaitForWindow(x_, 20s);
  ASSERT_TRUE(window.has_value());
  EXPECT_EQ(x_.WindowClass(*window), "Velmor");
  x_.RequestClose(*window);
  EXPECT_EQ(program.WaitForExit(10s), 0);
}

// The taskbar shows the game's own icon, at each of its drawings' sizes. The
// window gets it just after its first paint, which does not wait for it.
TEST_F(ProgramOnX, TheWindowShowsTheGamesIcon) {
  TempWorkingDirectory dir;
  Program program;
  ASSERT_TRUE(program.Started());
  const auto window = WaitForWindow(x_, 20s);
  ASSERT_TRUE(window.has_value());
  std::vector<XDisplay::Icon> icons;
  for (const auto until = std::chrono::steady_clock::now() + 10s;
       icons.empty() && std::chrono::steady_clock::now() < until;
       std::this_thread::sleep_for(20ms)) {
    icons = x_.Icons(*window);
  }
  const auto icon = vcl::TPicture::FromResource("icon.xpm");
  ASSERT_TRUE(icon.has_value());
  ASSERT_EQ(icons.size(), icon->Scales().size());
  for (const int scale : icon->Scales()) {
    const vcl::TPicture& drawing = *icon->Variant(scale);
    const auto shown = std::find_if(icons.begin(), icons.end(), [&](const XDisplay::Icon& i) {
      return i.width == drawing.Width() && i.height == drawing.Height();
    });
    ASSERT_NE(shown, icons.end()) << "no icon of " << drawing.Width() << " pixels";
    int differ = 0;
    for (int y = 0; y < drawing.Height(); ++y) {
      for (int x = 0; x < drawing.Width(); ++x) {
        differ += shown->pixels[static_cast<size_t>(y * drawing.Width() + x)] != drawing.At(x, y);
      }
    }
    EXPECT_EQ(differ, 0) << "at " << drawing.Width() << " pixels";
  }
  x_.RequestClose(*window);
  EXPECT_EQ(program.WaitForExit(10s), 0);
}

TEST_F(ProgramOnX, StartsWhenTheExtraFileIsAFifo) {
  TempWorkingDirectory dir;
  ASSERT_EQ(mkfifo("velmor.dic", 0600), 0);
  StartShowAndClose();
}

}  // namespace
}  // namespace velmor::testing

namespace velmor::testing {
namespace {

// At every scale: the close box ends the program, the rest of its square
// does nothing. Positions are window pixels, at their first screen pixel.
class ProgramCloseBox : public ::testing::TestWithParam<double> {};

TEST_P(ProgramCloseBox, AClickOnTheCloseBoxEndsTheProgram) {
  XDisplay x;
  if (!x.Open() || !x.CanFakeInput()) VELMOR_MISSING() << "no X display with XTEST";
  const double scale = GetParam();
  TempWorkingDirectory dir;
  Program program({"QT_SCALE_FACTOR=" + std::to_string(scale)});
  ASSERT_TRUE(program.Started());
  const auto window = WaitForWindow(x, 20s);
  ASSERT_TRUE(window.has_value());
  std::this_thread::sleep_for(300ms);
  const auto [left, top] = x.Position(*window);
  const auto click = [&](int dx, int dy) {
    x.Click(left + static_cast<int>(std::lround(dx * scale)),
            top + static_cast<int>(std::lround(dy * scale)));
  };
  // Inside the close-box square but outside the close box: nothing happens.
  click(16, 12);
  click(10, 18);
  std::this_thread::sleep_for(300ms);
  ASSERT_FALSE(program.WaitForExit(0ms).has_value());
  EXPECT_EQ(x.Position(*window), std::make_pair(left, top));
  click(10, 12);
  const auto status = program.WaitForExit(10s);
  ASSERT_TRUE(status.has_value()) << "still running after a click on the close box";
  EXPECT_EQ(*status, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, ProgramCloseBox, ::testing::Values(1.0, 1.5, 2.0),
                         [](const ::testing::TestParamInfo<double>& scale) {
                           return "percent" + std::to_string(std::lround(scale.param * 100));
                         });

}  // namespace
}  // namespace velmor::testing
