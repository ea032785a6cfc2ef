/*
 * Keeps a Wine environment apart from the user's own and measures what runs in it. The constructor
 * finds the tools and builds the environment that Spawn gives to each program, and Run is Spawn
 * with a wait. Check Ready first, then call MakePrefix before starting programs, and End when
 * done. OthersCpu recognises the prefix's processes by the WINEPREFIX entry they inherited.
 */
#include "WinePrefix.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Reads to the end of the stream without asking for a size, which /proc files report as zero. A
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

// Returns the first match in PATH order, or an empty string; empty PATH entries are skipped.
std::string OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (!dir.empty() && Executable(dir + "/" + name)) return dir + "/" + name;
  }
  return {};
}

}  // namespace

WinePrefix::WinePrefix(const fs::path& folder) : prefix_(folder / "prefix") {
  loader_ = Executable("/usr/lib/wine/wine64") ? "/usr/lib/wine/wine64" : OnPath("wine64");
  if (loader_.empty()) loader_ = OnPath("wine");
  server_ = OnPath("wineserver");
  // The inherited values are dropped so that none stands beside those added below. The "=" keeps a
  // longer name that merely begins the same way from matching.
  const char* replaced[] = {"WINEPREFIX=",       "WINEDEBUG=",       "WINEARCH=",  "WINELOADER=",
                            "WINEDLLOVERRIDES=", "WAYLAND_DISPLAY=", "WINESERVER="};
  for (char** e = environ; *e; ++e) {
    bool drop = false;
    for (const char* r : replaced) drop = drop || std::strncmp(*e, r, std::strlen(r)) == 0;
    if (!drop) env_.push_back(*e);
  }
  env_.push_back("WINEPREFIX=" + prefix_.string());
  env_.push_back("WINEARCH=win64");
  env_.push_back("WINELOADER=" + loader_);
  // Wine's messages cost time; VELMOR_BENCH_WINEDEBUG asks for some
  // (+timestamp,+loaddll...) to see where a start goes.
  const char* debug = std::getenv("VELMOR_BENCH_WINEDEBUG");
  env_.push_back(std::string("WINEDEBUG=") + (debug ? debug : "-all"));
  // Keeps prefix creation from stopping to offer Mono or Gecko, and programs from adding entries
  // to the user's desktop menus.
  env_.push_back("WINEDLLOVERRIDES=mscoree,mshtml=;winedbg.exe=d;winemenubuilder.exe=d");
  prefix_marker_ = "WINEPREFIX=" + prefix_.string();
}

pid_t WinePrefix::Spawn(const std::vector<std::string>& argv, const fs::path& dir,
                        const fs::path& log) const {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the order added, so a relative log path is opened inside dir.
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : env_) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn does not search PATH, so argv[0] must be a path, as OnPath returns. It reports
  // failure by its return value; the caller then gets -1, and otherwise a child it has to wait
  // for.
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int WinePrefix::Run(const std::vector<std::string>& argv, const fs::path& dir,
                    const fs::path& log) const {
  const pid_t pid = Spawn(argv, dir, log);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  // A program ended by a signal gives -1, the same as one that never started.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool WinePrefix::MakePrefix(const fs::path& folder) {
  fs::create_directories(prefix_);
  const fs::path log = folder / "wine.log";
  // The server is started first and with -p, so that it stays up between programs and later starts
  // do not pay for launching it.
  Run({server_, "-p"}, folder, log);
  return Run({loader_, "wineboot", "-i"}, folder, log) == 0 &&
         fs::is_directory(prefix_ / "drive_c" / "windows");
}

void WinePrefix::End(const fs::path& folder) const {
  Run({server_, "-k"}, folder, folder / "wine.log");
}

std::map<pid_t, double> WinePrefix::OthersCpu(pid_t except) const {
  std::map<pid_t, double> cpu;
  DIR* proc = opendir("/proc");
  if (!proc) return cpu;
  while (const dirent* entry = readdir(proc)) {
    // Names that are not numbers, such as "self", become 0 and are skipped.
    const pid_t pid = static_cast<pid_t>(std::atol(entry->d_name));
    if (pid <= 0 || pid == except) continue;
    const std::string base = std::string("/proc/") + entry->d_name;
    const std::string env = ReadAll(base + "/environ");
    // Whole entries only: another prefix's name may begin with this one.
    if ((env.find(prefix_marker_ + '\0') == std::string::npos)) continue;
    double ns = 0;
    if (DIR* tasks = opendir((base + "/task").c_str())) {
      while (const dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.') continue;
        std::ifstream stat(base + "/task/" + task->d_name + "/schedstat");
        double run = 0;
        // The first schedstat field is the time spent running. A thread that ends before its file
        // is read adds nothing.
        if (stat >> run) ns += run;
      }
      closedir(tasks);
    }
    // Totals so far, not a rate: 2,500,000 ns is stored as 2.5, and the cost of an interval is the
    // difference between two calls.
    cpu[pid] = ns / 1e6;
  }
  closedir(proc);
  return cpu;
}
