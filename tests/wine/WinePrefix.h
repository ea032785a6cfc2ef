#pragma once

// A Wine prefix of a program's own (the tests under Wine, the Wine start-up
// benchmark), in a folder it is given: Wine found, the environment every
// program of the prefix gets, the prefix made once for a whole run (making
// one takes seconds) with a server kept running, programs started under
// it, and the CPU its other processes (the server, the desktop) spend, read
// from /proc. Needs no X server and no test framework.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace velmor::testing {

class WinePrefix {
 public:
  // The prefix is `folder`/prefix, and Wine's own output goes to
  // `folder`/wine.log. Its programs get this process's environment with
  // Wine's switches set: DISPLAY as given (this process's when empty), and
  // WINEDEBUG as given.
  explicit WinePrefix(const std::filesystem::path& folder, const std::string& display = {},
                      const std::string& debug = "-all");

  // The first program of this name on PATH, or empty.
  static std::string OnPath(const std::string& name);
  // Wine's 64-bit loader, or empty when Wine is missing.
  static std::string Loader();
  // Whether Wine's loader and server were found.
  bool Ready() const { return !Loader().empty() && !server_.empty(); }
  const std::filesystem::path& Path() const { return prefix_; }
  const std::filesystem::path& Log() const { return log_; }
  const std::vector<std::string>& Environment() const { return env_; }

  // Keeps a server running for the prefix, so that each program starts
  // without waiting for a new one and its system processes, then makes the
  // prefix (wineboot -i); wineboot's exit status, -1 when it did not end
  // within `limit`, or 1 when it left no prefix.
  int Make(std::chrono::seconds limit = std::chrono::seconds(180)) const;
  // Ends the prefix's server, and with it every program under it.
  void End() const;

  // Starts argv (argv[0] a full path) in `dir` with the prefix's
  // environment, in a process group of its own, so that what it starts is
  // not stopped with the caller's terminal; no input, its output appended
  // to `log`. -1 when it could not start.
  pid_t Spawn(const std::vector<std::string>& argv, const std::filesystem::path& dir,
              const std::filesystem::path& log) const;
  // Runs a tool of Wine's to its end, killed after `limit`; its exit
  // status, or -1. Its output goes to Log().
  int Run(const std::vector<std::string>& argv, std::chrono::seconds limit) const;

  // CPU time, in ms, every process of the prefix but `except` has spent so
  // far, by process id (each thread's schedstat: nanoseconds).
  std::map<pid_t, double> OthersCpu(pid_t except) const;

 private:
  std::filesystem::path folder_, prefix_, log_;
  std::string server_;
  std::vector<std::string> env_;
};

}  // namespace velmor::testing
