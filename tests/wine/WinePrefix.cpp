/*
 * Makes a Wine prefix inside a folder and runs programs in it, under an environment put together
 * once in the constructor. Spawn() starts a program with that environment, and Run() adds a time
 * limit and an exit status. Make() uses Run() to start the server and fill the prefix, and End()
 * uses it to stop the server. OthersCpu() finds the prefix's processes through the WINEPREFIX
 * entry that the same environment gives them.
 */
#include "tests/wine/WinePrefix.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace velmor::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Reads to the end of the stream without asking for a size, since files in /proc report none. A
// file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Executable(const std::string& path) {
  return !path.empty() && access(path.c_str(), X_OK) == 0;
}

}  // namespace

// The first match in PATH order wins, and empty entries are skipped. Gives an empty string when
// nothing is found.
std::string WinePrefix::OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (!dir.empty() && Executable(dir + "/" + name)) return dir + "/" + name;
  }
  return {};
}

std::string WinePrefix::Loader() {
  // Debian's wine script prefers a 32-bit loader and warns when there is
  // none; the 64-bit one is what the programs need.
  if (Executable("/usr/lib/wine/wine64")) return "/usr/lib/wine/wine64";
  std::string loader = OnPath("wine64");
  return loader.empty() ? OnPath("wine") : loader;
}

WinePrefix::WinePrefix(const fs::path& folder, const std::string& display, const std::string& debug)
    : folder_(folder),
      prefix_(folder / "prefix"),
      log_(folder / "wine.log"),
      server_(OnPath("wineserver")) {
  // The "=" belongs to each prefix, so a longer name that merely begins alike is kept. Dropping
  // the inherited entries first means that none set below appears twice.
  const char* replaced[] = {"WINEPREFIX=",       "WINEDEBUG=",       "WINEARCH=",   "WINELOADER=",
                            "WINEDLLOVERRIDES=", "WAYLAND_DISPLAY=", "WINESERVER=", "DISPLAY="};
  for (char** e = environ; *e; ++e) {
    const std::string_view var(*e);
    bool drop = false;
    for (const char* r : replaced) drop = drop || var.starts_with(r);
    // This process's display stays unless another is given.
    if (drop && !(display.empty() && var.starts_with("DISPLAY="))) continue;
    env_.emplace_back(var);
  }
  if (!display.empty()) env_.push_back("DISPLAY=" + display);
  env_.push_back("WINEPREFIX=" + prefix_.string());
  env_.push_back("WINEARCH=win64");
  env_.push_back("WINELOADER=" + Loader());
  // Wine's own messages are noise and cost time; a crash still shows in the
  // exit status.
  env_.push_back("WINEDEBUG=" + debug);
  // No .NET or HTML engine to install, a crash ends the program instead of
  // waiting in the debugger, and no menu entries are written to the home
  // folder.
  env_.push_back("WINEDLLOVERRIDES=mscoree,mshtml=;winedbg.exe=d;winemenubuilder.exe=d");
}

// The caller must wait for the returned pid; -1 means nothing was started. argv[0] must be a path,
// as posix_spawn does not search PATH.
pid_t WinePrefix::Spawn(const std::vector<std::string>& argv, const fs::path& dir,
                        const fs::path& log) const {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in this order in the child, so a relative log path would be taken from `dir`.
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Appending lets programs run one after another share a log.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Group 0 makes the child the leader of a new process group, so a Ctrl-C at the terminal does
  // not reach it.
  posix_spawnattr_setpgroup(&attributes, 0);
  // These pointers lead into argv and env_, which stay unchanged until posix_spawn returns.
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : env_) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0], &actions, &attributes, args.data(), envp.data()) != 0) pid = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Gives the exit status, or -1 when the program did not start, ran past the limit or was ended by
// a signal.
int WinePrefix::Run(const std::vector<std::string>& argv, std::chrono::seconds limit) const {
  const pid_t pid = Spawn(argv, folder_, log_);
  if (pid < 0) return -1;
  const auto until = Clock::now() + limit;
  int status = 0;
  pid_t done;
  while ((done = waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (done == 0) {
    kill(pid, SIGKILL);
    // Collects the killed child, which would otherwise stay as a zombie.
    waitpid(pid, &status, 0);
    return -1;
  }
  return done == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int WinePrefix::Make(std::chrono::seconds limit) const {
  fs::create_directories(prefix_);
  // With -p the server stays after its last client has left, so it must be running before wineboot
  // would start one of its own. It then lasts until End().
  if (!server_.empty()) Run({server_, "-p"}, std::chrono::seconds(20));
  const int status = Run({Loader(), "wineboot", "-i"}, limit);
  if (status != 0) return status;
  // A zero status alone is not enough: without the Windows folder the result is 1.
  return fs::is_directory(prefix_ / "drive_c" / "windows") ? 0 : 1;
}

void WinePrefix::End() const {
  if (!server_.empty()) Run({server_, "-k"}, std::chrono::seconds(30));
}

std::map<pid_t, double> WinePrefix::OthersCpu(pid_t except) const {
  std::map<pid_t, double> cpu;
  DIR* proc = opendir("/proc");
  if (!proc) return cpu;
  const std::string marker = "WINEPREFIX=" + prefix_.string();
  while (const dirent* entry = readdir(proc)) {
    // Names that are not numbers, such as "self", become 0 and are skipped.
    const pid_t pid = static_cast<pid_t>(std::atol(entry->d_name));
    if (pid <= 0 || pid == except) continue;
    const std::string base = std::string("/proc/") + entry->d_name;
    const std::string env = ReadAll(base + "/environ");
    // Whole entries only: another prefix's name may begin with this one.
    if (env.find(marker + '\0') == std::string::npos) continue;
    // The first number in schedstat is the thread's time on a CPU in nanoseconds; the sum is given
    // in milliseconds, so threads with 3000000 and 2000000 make 5. Threads that have ended are no
    // longer listed, so a process's figure can fall between calls.
    double ns = 0;
    if (DIR* tasks = opendir((base + "/task").c_str())) {
      while (const dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.') continue;
        std::ifstream stat(base + "/task/" + task->d_name + "/schedstat");
        double run = 0;
        if (stat >> run) ns += run;
      }
      closedir(tasks);
    }
    cpu[pid] = ns / 1e6;
  }
  closedir(proc);
  return cpu;
}

}  // namespace velmor::testing
