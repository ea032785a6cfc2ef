#pragma once

// A Wine prefix of the start-up benchmark's own, in a folder it is given:
// made once (wineboot), its server kept running for the whole benchmark, the
// programs under it started with its environment alone, and the CPU its
// other processes (the server, the desktop) spend read from /proc.

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

class WinePrefix {
 public:
  explicit WinePrefix(const std::filesystem::path& folder);

  // Whether Wine's loader and server were found.
  bool Ready() const { return !loader_.empty() && !server_.empty(); }
  const std::string& Loader() const { return loader_; }

  // Starts argv in `dir` with the prefix's environment; output to `log`.
  pid_t Spawn(const std::vector<std::string>& argv, const std::filesystem::path& dir,
              const std::filesystem::path& log) const;
  // Runs a tool to its end; its exit status.
  int Run(const std::vector<std::string>& argv, const std::filesystem::path& dir,
          const std::filesystem::path& log) const;

  // Makes the prefix and keeps its server running; wine.log in `folder`.
  bool MakePrefix(const std::filesystem::path& folder);
  // Ends the prefix's server, and with it every program under it.
  void End(const std::filesystem::path& folder) const;

  // CPU time, in ms, every process of the prefix but `except` has spent so
  // far, by process id (each thread's schedstat: nanoseconds).
  std::map<pid_t, double> OthersCpu(pid_t except) const;

 private:
  std::filesystem::path prefix_;
  std::string loader_, server_, prefix_marker_;
  std::vector<std::string> env_;
};
