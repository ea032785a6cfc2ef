#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/window/PrivateXServer.h"
#include "tests/window/XDisplay.h"
#include "tests/wine/WinePrefix.h"
#include "tests/wine/XScreen.h"

namespace velmor::testing {

// A program the test started: a Windows program under Wine, or a Linux one,
// on the session's X server. Its standard input and output are pipes of the
// test's; its standard error goes to a file of the session's. It is ended,
// by its process id, with the object.
class RunningProgram {
 public:
  RunningProgram(pid_t pid, int input, int output, std::string errors)
      : pid_(pid), input_(input), output_(output), errors_(std::move(errors)) {}
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  pid_t Pid() const { return pid_; }
  // The exit status, once the program has ended within `limit`.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit);
  // The next line it writes (without the line break), or nothing when it
  // writes none within `limit`.
  std::optional<std::string> ReadLine(std::chrono::milliseconds limit);
  // What it has written and the test has not read yet.
  std::string TakeOutput();
  // What it wrote to its standard error (the end of it, when long).
  std::string Errors() const;
  // Writes to its standard input.
  void Write(const std::string& text);
  // Its standard input reaches its end.
  void CloseInput();
  // Ends it at once (SIGKILL), if it still runs.
  void Kill();

 private:
  // Reads what is there to read, waiting up to `limit` for the first byte;
  // false at the end of the output or when nothing came.
  bool ReadMore(std::chrono::milliseconds limit);

  pid_t pid_;
  int input_, output_;
  std::string errors_;
  bool exited_ = false;
  int status_ = 0;
  std::string buffer_;
};

// An X server and a Wine prefix of their own, made once for a whole test
// program (making a prefix takes several seconds) and removed with it.
class WineSession {
 public:
  // Starts the X server and makes the prefix; Problem() says what failed.
  WineSession();
  ~WineSession();
  WineSession(const WineSession&) = delete;
  WineSession& operator=(const WineSession&) = delete;

  // Empty when the session is ready.
  const std::string& Problem() const { return problem_; }
  // Whether the problem is a fault (the X server or wineboot failed) rather
  // than a missing program.
  bool Broken() const { return broken_; }
  const PrivateXServer& Server() const { return *server_; }
  // The X display's name, ":N".
  const std::string& Display() const { return display_; }

  // A new empty folder under the session's temporary folder.
  std::string NewFolder(const std::string& name);

  // Starts `program` (a Windows .exe, by its Unix path) under Wine in the
  // folder `directory`; nullptr when it could not be started.
  std::unique_ptr<RunningProgram> Start(const std::string& program,
                                        const std::vector<std::string>& arguments,
                                        const std::string& directory) const;
  // Starts a Linux program in `directory`, on the session's X server, with
  // these variables ("NAME=value") added to its environment.
  std::unique_ptr<RunningProgram> StartNative(const std::string& program,
                                              const std::string& directory,
                                              const std::vector<std::string>& extra = {}) const;
  // The environment every program of the session gets: this process's,
  // with DISPLAY, WINEPREFIX and Wine's switches set.
  std::vector<std::string> Environment() const;

  // The Windows build's folder.
  static std::string WindowsBuild();
  // The Windows build's program of this name ("velmor.exe", or a helper
  // of tests/wine/programs), or empty when it is not built.
  static std::string WindowsProgram(const std::string& name);
  // Wine's 64-bit loader, or empty when Wine is missing.
  static std::string WineLoader();

 private:
  // A new file for a program's standard error.
  std::string ErrorFile(const std::string& program) const;
  // Ends the X server and the prefix's programs and removes the folder.
  void CleanUp();
  // Starts a process that cleans up if this one ends without doing so
  // (killed, or timed out by CTest), so that no X server or Wine server is
  // left behind.
  void StartJanitor();

  std::string problem_;
  std::string folder_;  // the temporary folder: the prefix and the tests' folders
  std::unique_ptr<WinePrefix> prefix_;
  std::string display_;
  std::unique_ptr<PrivateXServer> server_;
  bool broken_ = false;
  int folders_ = 0;
  pid_t janitor_ = -1;
  int janitor_pipe_ = -1;
  mutable int programs_ = 0;
};

// The fixture of every test under Wine: one session for the whole test
// program, made when the first suite begins and ended when the program
// ends. A test is skipped when Wine or velmor.exe is missing, and fails
// instead when the environment says that they must be there
// (VELMOR_REQUIRE_WINE=1, as tools/test.sh sets it).
class UnderWine : public ::testing::Test {
 public:
  static void SetUpTestSuite();

 protected:
  void SetUp() override;
  void TearDown() override;
  static WineSession& Session();
  // velmor.exe's Unix path.
  static std::string Game();

  // Starts velmor.exe in `directory` (a new folder of the session's when
  // empty) and waits for its window: game_, window_ and folder_.
  void StartGame(std::string directory = {});
  // Ends the game, if it still runs, and waits for its window to go.
  void EndGame();
  // The window's top-left corner on the screen.
  std::pair<int, int> Origin() const { return x_->Position(window_); }
  // Real input at a pixel of the window, counted from its corner; then
  // time for Wine to take it.
  void Click(int x, int y) const;
  void MoveMouse(int x, int y) const;

  std::unique_ptr<XDisplay> x_;      // input, pixels, positions
  std::unique_ptr<XScreen> screen_;  // windows by class, shapes, a backdrop
  std::unique_ptr<RunningProgram> game_;
  XWindowId window_ = 0;
  std::string folder_;
};

// The game's window title, on Linux and under Wine.
inline constexpr const char* kTitle = "Тарвилона";
// The class half of the Wine window's WM_CLASS: the program's file name.
inline constexpr const char* kWineClass = "velmor.exe";

}  // namespace velmor::testing
