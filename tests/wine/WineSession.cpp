/*
 * Runs Windows programs under Wine for the tests, on an X server and in a Wine prefix made once
 * per test program. The first suite with the needed programs present builds the shared session;
 * later suites reuse it, and it goes when the test program exits. A forked janitor watches a pipe
 * and cleans up if the test process dies first. Started programs are held by objects that own
 * their process id and pipe ends, and the fixture uses these to start the game, find its window
 * and send it input.
 */
#include "tests/wine/WineSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/wine/Probe.h"

extern char** environ;

namespace velmor::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Starts argv[0] (a full path) in `directory` with this environment; its
// standard input and output are new pipes, whose other ends are returned,
// and its standard error goes to the file `errors`. -1 when it could not
// start.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& directory, const std::string& errors, int* input, int* output) {
  // O_CLOEXEC keeps these ends out of other programs the test starts; the copies dup2 makes on 0,
  // 1 and 2 lack the flag and so survive execve.
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) return -1;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return -1;
  }
  // Both arrays are filled before fork because allocating memory in the child is not
  // async-signal-safe. They borrow the strings' own storage, so `argv` and `env` must stay
  // unchanged until execve.
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // Only async-signal-safe calls from here on.
    const int error = open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // A failure in the child cannot be returned as -1: the caller already has a process id and
    // sees exit status 127 instead.
    if (dup2(in[0], 0) < 0 || dup2(out[1], 1) < 0 || error < 0 || dup2(error, 2) < 0 ||
        chdir(directory.c_str()) != 0) {
      _exit(127);
    }
    // Its own process group, so that what it starts is not stopped with
    // the test's terminal.
    setpgid(0, 0);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  // The child's ends must be closed here: while this process held out[1], reading the output would
  // never reach its end.
  close(in[0]);
  close(out[1]);
  if (pid < 0) {
    close(in[1]);
    close(out[0]);
    return -1;
  }
  *input = in[1];
  *output = out[0];
  return pid;
}

// Whether the environment says that Wine and the Windows build must be
// there: a missing one is then a failure, not a reason to skip.
bool Required() {
  // Just the exact text "1" counts; unset, empty, "0" or "true" leave a missing program a reason
  // to skip.
  const char* required = std::getenv("VELMOR_REQUIRE_WINE");
  return required && std::strcmp(required, "1") == 0;
}

// Empty until SetUpTestSuite fills it. Being a static, it is destroyed at normal program exit,
// which runs the session's destructor.
std::unique_ptr<WineSession>& TheSession() {
  static std::unique_ptr<WineSession> session;
  return session;
}

}  // namespace

RunningProgram::~RunningProgram() {
  Kill();
  if (input_ >= 0) close(input_);
  if (output_ >= 0) close(output_);
}

// Polls every 20 ms, so a limit of 0 checks once and returns. The status is kept after the first
// success, since a process can be reaped just once and a second waitpid would fail.
std::optional<int> RunningProgram::WaitForExit(std::chrono::milliseconds limit) {
  const auto until = Clock::now() + limit;
  while (!exited_) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      exited_ = true;
      // A program ended by a signal gives 128 plus its number, as in a shell: SIGKILL (9) gives
      // 137.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (done < 0 && errno != EINTR) return std::nullopt;
    if (Clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(20ms);
  }
  return status_;
}

// At the end of the output or on a read error the pipe is closed and output_ becomes -1, so later
// calls return false without waiting. Text already in buffer_ stays readable.
bool RunningProgram::ReadMore(std::chrono::milliseconds limit) {
  if (output_ < 0) return false;
  pollfd ready{output_, POLLIN, 0};
  if (poll(&ready, 1, static_cast<int>(limit.count())) <= 0) return false;
  char block[4096];
  const ssize_t n = read(output_, block, sizeof block);
  if (n <= 0) {
    close(output_);
    output_ = -1;
    return false;
  }
  buffer_.append(block, static_cast<size_t>(n));
  return true;
}

// The limit covers the whole line, not each read: every pass waits just for the time left. On a
// timeout the partial line stays in buffer_ for the next call. From "ab\r\ncd" it returns "ab" and
// leaves "cd".
std::optional<std::string> RunningProgram::ReadLine(std::chrono::milliseconds limit) {
  const auto until = Clock::now() + limit;
  while (buffer_.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0 || !ReadMore(left)) {
      if (buffer_.find('\n') == std::string::npos) return std::nullopt;
    }
  }
  const size_t end = buffer_.find('\n');
  std::string line = buffer_.substr(0, end);
  buffer_.erase(0, end + 1);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// A limit of 0 drains what the pipe holds now without waiting for more; an unfinished last line is
// included.
std::string RunningProgram::TakeOutput() {
  while (ReadMore(0ms)) {
  }
  return std::exchange(buffer_, {});
}

std::string RunningProgram::Errors() const {
  std::ifstream file(errors_);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Past 4000 bytes the end is kept, where the last messages are, with "..." in front.
  return text.size() > 4000 ? "..." + text.substr(text.size() - 4000) : text;
}

// A pipe may take part of the text, so the loop goes on from `done`. A closed input or a write
// error ends it with the rest unsent.
void RunningProgram::Write(const std::string& text) {
  for (size_t done = 0; input_ >= 0 && done < text.size();) {
    const ssize_t n = write(input_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void RunningProgram::CloseInput() {
  if (input_ >= 0) close(input_);
  input_ = -1;
}

void RunningProgram::Kill() {
  // Once the process has been reaped its id may belong to another one, so no signal may be sent
  // then. This also makes a second call harmless, as when EndGame kills the game and the
  // destructor follows.
  if (exited_ || pid_ <= 0) return;
  kill(pid_, SIGKILL);
  int status = 0;
  if (waitpid(pid_, &status, 0) == pid_) {
    exited_ = true;
    status_ = 128 + SIGKILL;
  }
}

std::string WineSession::WineLoader() {
  return WinePrefix::Loader();
}

std::string WineSession::WindowsBuild() {
  // The one this test program was built to look in, unless the environment
  // names another.
  const char* given = std::getenv("VELMOR_WINDOWS_BUILD");
  // A variable set to nothing counts as unset.
  return given && *given ? given : VELMOR_WINDOWS_BUILD;
}

std::string WineSession::WindowsProgram(const std::string& name) {
  const std::string build = WindowsBuild();
  // The first folder holding the file wins: the build's root, then winview, then the test helpers.
  for (const char* folder : {"", "/winview", "/tests/wine/programs"}) {
    const std::string path = build + folder + "/" + name;
    if (std::filesystem::is_regular_file(path)) return path;
  }
  return {};
}

std::vector<std::string> WineSession::Environment() const {
  // Empty when the constructor stopped before it made the prefix.
  return prefix_ ? prefix_->Environment() : std::vector<std::string>{};
}

// Each failing step sets problem_ and stops. Missing programs leave broken_ false, so a test may
// be skipped; a step that fails with its programs present sets it, and the test fails. The X
// server comes first because the prefix needs its display name.
WineSession::WineSession() {
  const std::string loader = WineLoader();
  if (loader.empty()) {
    problem_ = "Wine is missing (tools/setup-debian.sh installs it)";
    return;
  }
  if (WinePrefix::OnPath("Xvfb").empty()) {
    problem_ = "Xvfb is missing (tools/setup-debian.sh installs it)";
    return;
  }
  server_ = std::make_unique<PrivateXServer>(1280, 1024);
  if (server_->Name().empty()) {
    problem_ = "Xvfb did not start";
    broken_ = true;
    return;
  }
  display_ = server_->Name();
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/velmor-wine-XXXXXX";
  // mkdtemp replaces the X's in `pattern` itself, which then holds the real folder name.
  if (!mkdtemp(pattern.data())) {
    problem_ = "no temporary folder";
    broken_ = true;
    return;
  }
  folder_ = pattern;
  prefix_ = std::make_unique<WinePrefix>(folder_, display_);
  // Started before Make, which can take minutes, so that a test killed meanwhile is still cleaned
  // up after. It must follow folder_ and prefix_, because the fork copies them as they are now.
  StartJanitor();
  const int status = prefix_->Make();
  if (status != 0) {
    problem_ = "wineboot -i did not make the prefix (status " + std::to_string(status) + ")";
    broken_ = true;
  }
}

WineSession::~WineSession() {
  // Cleaning comes before the byte to the janitor: if this process dies halfway, the janitor still
  // finishes the work.
  CleanUp();
  if (janitor_pipe_ >= 0) {
    // Done: the janitor ends without a thing to do.
    [[maybe_unused]] const ssize_t written = write(janitor_pipe_, "", 1);
    close(janitor_pipe_);
    waitpid(janitor_, nullptr, 0);
  }
}

void WineSession::CleanUp() {
  if (!folder_.empty()) {
    // The prefix's programs end before the folder goes, so that they do not write into it during
    // the removal. Errors of the removal are dropped, as this also runs from the destructor.
    if (prefix_) prefix_->End();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  server_.reset();
}

// The janitor blocks reading a pipe whose write end the test program keeps. One byte means a
// normal end; if the process dies, the kernel closes that end and read returns 0.
void WineSession::StartJanitor() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  const pid_t xvfb = server_ ? server_->Pid() : -1;
  const pid_t pid = fork();
  if (pid == 0) {
    // Out of the test's process group, so that Ctrl+C or a group kill
    // leaves it to clean up, and off the test's output, which CTest reads
    // to its end.
    setpgid(0, 0);
    const int null = open("/dev/null", O_RDWR);
    for (int fd : {0, 1, 2}) dup2(null, fd);
    // Without this the janitor would hold the write end open itself and never see the pipe's end.
    close(fds[1]);
    char done;
    ssize_t n;
    while ((n = read(fds[0], &done, 1)) < 0 && errno == EINTR) {
    }
    if (n != 1) {
      // The test program ended without ending the session.
      if (xvfb > 0) kill(xvfb, SIGTERM);
      server_.release();  // that server is not this process's child
      CleanUp();
    }
    // _exit skips the exit handlers and static destructors copied from the test program.
    _exit(0);
  }
  close(fds[0]);
  if (pid < 0) {
    close(fds[1]);
    return;
  }
  janitor_ = pid;
  janitor_pipe_ = fds[1];
}

std::string WineSession::ErrorFile(const std::string& program) const {
  // The counter keeps the logs of repeated starts apart: "1-velmor.exe.log", then
  // "2-velmor.exe.log".
  return folder_ + "/" + std::to_string(++programs_) + "-" +
         std::filesystem::path(program).filename().string() + ".log";
}

std::string WineSession::NewFolder(const std::string& name) {
  const std::string path = folder_ + "/" + std::to_string(++folders_) + "-" + name;
  std::filesystem::create_directories(path);
  return path;
}

std::unique_ptr<RunningProgram> WineSession::Start(const std::string& program,
                                                   const std::vector<std::string>& arguments,
                                                   const std::string& directory) const {
  std::vector<std::string> argv{WineLoader(), program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  int input = -1, output = -1;
  const std::string errors = ErrorFile(program);
  const pid_t pid = Spawn(argv, Environment(), directory, errors, &input, &output);
  if (pid < 0) return nullptr;
  // The object takes over both pipe ends and the process, and closes and ends them when destroyed.
  return std::make_unique<RunningProgram>(pid, input, output, errors);
}

std::unique_ptr<RunningProgram> WineSession::StartNative(
    const std::string& program, const std::string& directory,
    const std::vector<std::string>& extra) const {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string var(*e);
    // The caller's display and Qt settings are dropped, so the program cannot open on another
    // display or a Wayland one. `extra` goes in last and may set QT_ variables again.
    if (!var.starts_with("DISPLAY=") && !var.starts_with("WAYLAND_DISPLAY=") &&
        !var.starts_with("QT_")) {
      env.push_back(var);
    }
  }
  env.push_back("DISPLAY=" + Display());
  env.insert(env.end(), extra.begin(), extra.end());
  int input = -1, output = -1;
  const std::string errors = ErrorFile(program);
  const pid_t pid = Spawn({program}, env, directory, errors, &input, &output);
  if (pid < 0) return nullptr;
  return std::make_unique<RunningProgram>(pid, input, output, errors);
}

// Runs for each suite but makes the session just once. Session() dereferences the pointer, so
// SetUp calls it only after finding its own list of programs complete.
void UnderWine::SetUpTestSuite() {
  // Nothing to make when the tests are skipped anyway.
  if (!TheSession() && !WineSession::WineLoader().empty() && !Game().empty() &&
      !Probe::Program().empty() && !WineSession::WindowsProgram("hold_open.exe").empty()) {
    TheSession() = std::make_unique<WineSession>();
  }
}

WineSession& UnderWine::Session() {
  return *TheSession();
}

std::string UnderWine::Game() {
  return WineSession::WindowsProgram("velmor.exe");
}

void UnderWine::SetUp() {
  // What is missing fails the test where the environment requires it.
  std::string missing;
  if (WineSession::WineLoader().empty()) {
    missing = "Wine is missing (tools/setup-debian.sh installs it)";
  } else {
    // The game and the programs the tests start beside it, from the
    // Windows build.
    for (const char* program : {"velmor.exe", "msaa_probe.exe", "hold_open.exe", "dpi_changed.exe",
                                "start_returns.exe"}) {
      if (missing.empty() && WineSession::WindowsProgram(program).empty()) {
        missing = std::string(program) + " is not built in " + WineSession::WindowsBuild() +
                  ": cmake --preset windows && cmake --build build/windows, or name the "
                  "Windows build in VELMOR_WINDOWS_BUILD";
      }
    }
  }
  if (missing.empty() && !Session().Problem().empty()) {
    missing = Session().Problem();
    // What is there but does not work is a fault wherever the tests run.
    if (Session().Broken()) FAIL() << missing;
  }
  // The same message fails the test or skips it, depending on Required(); either macro returns, so
  // no X connection is opened.
  if (!missing.empty()) {
    if (Required()) FAIL() << missing << "; VELMOR_REQUIRE_WINE=1 requires it";
    GTEST_SKIP() << missing;
  }
  x_ = std::make_unique<XDisplay>(Session().Display());
  screen_ = std::make_unique<XScreen>(Session().Display());
  ASSERT_TRUE(x_->Open() && screen_->Open()) << "no connection to " << Session().Display();
  ASSERT_TRUE(x_->CanFakeInput()) << "no XTEST on " << Session().Display();
}

void UnderWine::TearDown() {
  // EndGame looks for the window through screen_, so the connections close after it.
  EndGame();
  screen_.reset();
  x_.reset();
}

void UnderWine::EndGame() {
  if (game_) game_->Kill();
  game_.reset();
  // Until Wine has taken the window away, the next start would find it.
  if (screen_) {
    // Waits up to 100 times 50 ms, about 5 seconds, then gives up without failing. screen_ is null
    // when SetUp skipped the test.
    for (int waited = 0; waited < 100 && screen_->FindWindow(kTitle, kWineClass); ++waited) {
      std::this_thread::sleep_for(50ms);
    }
  }
}

// A failed ASSERT leaves just this method, so callers check HasFatalFailure() before using
// window_.
void UnderWine::StartGame(std::string directory) {
  folder_ = directory.empty() ? Session().NewFolder("game") : std::move(directory);
  game_ = Session().Start(Game(), {}, folder_);
  ASSERT_NE(game_, nullptr) << "velmor.exe did not start";
  game_->CloseInput();
  // The first window of a new prefix takes Wine several seconds.
  const auto until = Clock::now() + 60s;
  std::optional<XWindowId> window;
  while (!(window = screen_->FindWindow(kTitle, kWineClass)) && Clock::now() < until) {
    // A game that has already ended fails here at once instead of using up the 60 seconds.
    ASSERT_FALSE(game_->WaitForExit(0ms).has_value())
        << "velmor.exe ended without a window; its standard error:\n"
        << game_->Errors();
    std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(window.has_value()) << "no window titled " << kTitle << " of class " << kWineClass;
  window_ = *window;
  // Time to paint, and to cut the window's shape from what it painted.
  std::this_thread::sleep_for(500ms);
}

void UnderWine::Click(int x, int y) const {
  // The corner is read anew each time because the window may have moved: with it at 400,20, a
  // click at 37,16 lands on screen pixel 437,36.
  const auto [left, top] = Origin();
  x_->Click(left + x, top + y);
  std::this_thread::sleep_for(150ms);
}

void UnderWine::MoveMouse(int x, int y) const {
  const auto [left, top] = Origin();
  x_->MoveMouse(left + x, top + y);
  std::this_thread::sleep_for(100ms);
}

}  // namespace velmor::testing
