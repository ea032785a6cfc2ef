#pragma once

// What the two start-up benchmarks (startup_bench for the Linux program,
// wine_startup_bench for velmor.exe under Wine) measure of a whole process,
// and how: each program started afresh, its window watched for being mapped
// on the X display and then for being painted whole (the X server's damage
// reports, which cover every way a client draws, and the window's pixels
// read after each, which tell when they became what they stay), then asked
// to close, and
// its usage read when it ends;
// the runs made in pairs, which goes first alternating, and told as medians
// of the pairs' ratios, so that the machine's speed cancels out; and the
// rows of the report.

#include <X11/Xlib.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmor::bench {

struct Measure {
  double shown_ms = 0;        // from the start to the window being mapped (0: no window)
  double painted_ms = 0;      // from the start to the window first showing its painted pixels
                              // (0: never)
  double cpu_shown_ms = 0;    // CPU of the program's threads by the map
  double cpu_painted_ms = 0;  // and by the full paint
  double cpu_ms = 0;          // user and system time of the program's process
  double wine_cpu_ms = 0;     // under Wine: what the prefix's other processes spent meanwhile
  double server_cpu_ms = 0;   // of which the Wine server's
  long faults = 0;            // its minor and major page faults
  long peak_kb = 0;           // its peak resident memory
  bool killed = false;        // it did not close when asked
};

// What a run waits for: the program's window with this UTF-8 title (any
// window of the program when empty), or, with none, the program's end.
using Awaited = std::optional<std::string>;

// Starts a program through `spawn` (its process id; -1 when it could not
// start), waits for the awaited window to be mapped and painted whole and
// asks it to close, or waits for the program to end, and reads its usage.
// Nothing when it did not start or no window came within `limit`; the
// program is then killed. A window mapped but never painted whole within
// `limit` is measured with painted_ms 0.
std::optional<Measure> RunProgram(Display* d, const std::function<pid_t()>& spawn,
                                  const Awaited& window,
                                  std::chrono::milliseconds limit = std::chrono::seconds(60));

// Waits for `pid`'s window titled `title` (any of its windows when empty)
// to be mapped, or for the program to end; 0 when it did not come within
// `limit`. The root window's SubstructureNotify events are to be selected.
Window WaitForWindow(Display* d, pid_t pid, const std::string& title,
                     std::chrono::milliseconds limit);

// The CPU time of a running process's threads so far, in ms (from the
// scheduler's own count, in nanoseconds; threads that have ended are not
// in it); 0 once it has ended.
double ThreadsCpuMs(pid_t pid);

// The 95 % interval of the median of `v`, from its order statistics (no
// assumption on how the values spread); the whole range when there are
// too few values for one (fewer than six).
std::pair<double, double> MedianInterval(std::vector<double> v);

// Starts `program` in `dir` with these arguments and this process's
// environment; -1 when it could not start.
pid_t SpawnIn(const std::string& program, const std::filesystem::path& dir,
              const std::vector<std::string>& arguments = {});
// The CPU of `cat file > /dev/null` on Linux, in a fresh process, in ms.
double CatCpuMs(const std::filesystem::path& file);
// `lines` lines of eight to ten Russian capitals, the same in every run, in
// Windows-1251 or in UTF-8.
void WriteExtraFile(const std::filesystem::path& path, int lines, bool utf8);

double Median(std::vector<double> v);
// The middle half of the values: from the first quartile to the third
// (nearest rank).
std::pair<double, double> MiddleHalf(std::vector<double> v);
// a / b, with b no less than `floor`, so that a yardstick too small to
// measure does not blow the ratio up.
inline double Ratio(double a, double b, double floor = 0) {
  return a / (b < floor ? floor : b);
}

// Runs the runs of one pair in the order given in odd pairs and in the
// reverse order in even ones, so that none always follows another; their
// measures in the order given.
std::vector<Measure> InTurn(int pair, const std::vector<std::function<Measure()>>& runs);

// The report's rows, their names in a column this wide.
class Rows {
 public:
  explicit Rows(int width) : width_(width) {}
  // A figure against its goal, marked when over it.
  void Goal(const char* what, double value, double goal, const char* unit = "x") const;
  // A figure without a goal.
  void Info(const char* what, double value, const char* unit = "x") const;
  // How far the pairs spread: from `low` to `high`.
  void Spread(const char* what, std::pair<double, double> range) const;
  // A median ratio against its goal with its 95 % interval.
  void GoalWithin(const char* what, const std::vector<double>& ratios, double goal) const;

 private:
  int width_;
};

}  // namespace velmor::bench
