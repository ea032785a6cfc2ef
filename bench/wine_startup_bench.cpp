// velmor.exe's start under Wine, measured on whole processes on an X display
// (tools/startup-bench-windows.sh runs it under Xvfb), as startup_bench does
// for the Linux program: each program is started afresh, its window is
// watched for being mapped, and it is asked to close. Each measurement is a
// median of ratios of paired runs made in the same run, so the machine's
// speed cancels out.
//
//   wine_startup_bench GAME.exe MINIMAL.exe READ_FILE.exe [PAIRS]
//
// One Wine prefix is made before anything is measured, its server is kept
// running (wineserver -p), and the minimal window is kept open beside the
// runs, so that Wine's desktop process and services are up throughout, as
// Windows' are: what each run pays is its own start, not Wine's.
//
// Goals: time to the window being mapped within 1.05x the minimal Win32
// window; the 3-million-line Windows-1251 word file costs no more CPU against
// a Windows program reading it (READ_FILE.exe, `cat` under Wine) than on
// Linux against `cat` (3x), and no more peak memory than there. Beside that
// goal's yardstick stands the floor of any program that keeps the words
// after letting go of the file (READ_FILE.exe --keep): reading it once into
// fresh memory of its size. Windows gives a player's program that memory
// 4 KiB at a time, each page a fault of its own, where Linux takes 2 MiB
// at a time; what the floor costs against the yardstick says how near the
// goal any such program can come.
//
// CPU is counted two ways. "Process": the user and system time of the
// program's own Unix process (every thread, from wait4), which is where a
// Windows program's own code and Wine's libraries in it run. "With Wine's
// share": that, plus what the prefix's other processes spent during the run
// (the Wine server, which every call into the kernel's objects goes through,
// and explorer.exe, which keeps Wine's desktop), read from their schedstat
// before and after. Other programs on the machine are in neither.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "WinePrefix.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Linux's own figures for the file, against `cat` (README, Performance).
constexpr double kLinuxFileCpuGoal = 3.0;

struct Measure {
  double shown_ms = 0;     // from the start to the window being mapped (0: no window)
  double cpu_ms = 0;       // user and system time of the program's process
  double wine_cpu_ms = 0;  // what the prefix's other processes spent meanwhile
  long peak_kb = 0;        // peak resident memory of the program's process
  long faults = 0;         // its minor and major page faults
  bool killed = false;     // it did not close when asked
};

double Ms(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty()      ? 0
         : v.size() % 2 ? v[v.size() / 2]
                        : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The middle half of the values: from the first quartile to the third
// (nearest rank).
std::pair<double, double> MiddleHalf(std::vector<double> v) {
  if (v.empty()) return {0, 0};
  std::sort(v.begin(), v.end());
  return {v[v.size() / 4], v[(3 * v.size()) / 4]};
}

std::string WindowText(Display* d, Window w, const char* property) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string text;
  if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 1024, False, AnyPropertyType,
                         &type, &format, &count, &after, &data) == Success &&
      data) {
    if (format == 8) text.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return text;
}

long WindowPid(Display* d, Window w) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                         &type, &format, &count, &after, &data) == Success &&
      data) {
    if (count == 1) pid = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return pid;
}

// Waits for `pid`'s window titled `title` to be mapped, or for the program
// to end; 0 when it did not come within `limit`.
Window WaitForWindow(Display* d, pid_t pid, const std::string& title,
                     std::chrono::milliseconds limit) {
  const auto until = Clock::now() + limit;
  while (Clock::now() < until) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      // Wine names the window's title in UTF-8 as well as in Latin-1.
      if (e.type == MapNotify && WindowPid(d, e.xmap.window) == pid &&
          WindowText(d, e.xmap.window, "_NET_WM_NAME") == title) {
        return e.xmap.window;
      }
    }
    siginfo_t ended{};
    if (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        ended.si_pid == pid) {
      return 0;
    }
    pollfd ready{ConnectionNumber(d), POLLIN, 0};
    poll(&ready, 1, 20);
  }
  return 0;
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

// Waits for `pid` to end, killing it after `limit`; its usage.
rusage Reap(pid_t pid, std::chrono::milliseconds limit, bool* killed) {
  const auto until = Clock::now() + limit;
  rusage usage{};
  int status;
  while (wait4(pid, &status, WNOHANG, &usage) == 0) {
    if (Clock::now() >= until) {
      kill(pid, SIGKILL);
      if (killed) *killed = true;
      wait4(pid, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(2ms);
  }
  return usage;
}

double WineShare(const std::map<pid_t, double>& before, const std::map<pid_t, double>& after) {
  double spent = 0;
  for (const auto& [pid, ms] : after) {
    const auto was = before.find(pid);
    spent += ms - (was == before.end() ? 0 : was->second);
  }
  return spent;
}

struct Program {
  std::string exe, title;  // title empty: no window, runs to its end
};

class Bench {
 public:
  Bench(Display* d, WinePrefix& wine, fs::path folder)
      : d_(d), wine_(wine), folder_(std::move(folder)) {}

  // Runs `program` in `dir` until its window is mapped, then asks it to
  // close; or, with no window, to its end.
  Measure Run(const Program& program, const fs::path& dir,
              const std::vector<std::string>& arguments = {}) {
    XSelectInput(d_, DefaultRootWindow(d_), SubstructureNotifyMask);
    XSync(d_, True);  // drop what came before
    std::vector<std::string> argv{wine_.Loader(), program.exe};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const auto others = wine_.OthersCpu(0);
    const auto start = Clock::now();
    const pid_t pid = wine_.Spawn(argv, dir, folder_ / "programs.log");
    if (pid < 0) {
      std::perror(program.exe.c_str());
      std::exit(1);
    }
    Measure m;
    rusage usage{};
    if (!program.title.empty()) {
      const Window window = WaitForWindow(d_, pid, program.title, 60s);
      if (!window) {
        std::fprintf(stderr, "%s: no window titled \"%s\" (see %s)\n", program.exe.c_str(),
                     program.title.c_str(), (folder_ / "programs.log").c_str());
        kill(pid, SIGKILL);
        std::exit(1);
      }
      m.shown_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      AskToClose(d_, window);
    }
    usage = Reap(pid, 20s, &m.killed);
    // What the server and the desktop do for the program's end.
    std::this_thread::sleep_for(30ms);
    m.wine_cpu_ms = WineShare(others, wine_.OthersCpu(0));
    m.cpu_ms = Ms(usage.ru_utime) + Ms(usage.ru_stime);
    m.peak_kb = usage.ru_maxrss;
    m.faults = usage.ru_minflt + usage.ru_majflt;
    return m;
  }

 private:
  Display* d_;
  WinePrefix& wine_;
  fs::path folder_;
};

// `cat file > /dev/null` on Linux, for reference.
double LinuxCatCpu(const fs::path& file) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const std::string path = file.string();
  char* argv[] = {const_cast<char*>("cat"), const_cast<char*>(path.c_str()), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, "cat", &actions, nullptr, argv, environ) != 0) std::exit(1);
  posix_spawn_file_actions_destroy(&actions);
  int status;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return Ms(usage.ru_utime) + Ms(usage.ru_stime);
}

// 3 million lines of eight to ten Russian capitals in Windows-1251, the
// same words as startup_bench's.
void WriteExtraFile(const fs::path& path, int lines) {
  std::ofstream out(path, std::ios::binary);
  std::mt19937 rng(42);
  std::string line;
  for (int i = 0; i < lines; ++i) {
    line.clear();
    for (auto n = static_cast<unsigned>(8 + rng() % 3); n > 0; --n) {
      line += static_cast<char>(0xC0 + rng() % 32);  // А..Я
    }
    out << line << '\n';
  }
}

void Row(const char* what, double value, double goal, const char* unit = "x") {
  std::printf("  %-58s %7.2f%s  (goal <= %.2f%s)%s\n", what, value, unit, goal, unit,
              value <= goal ? "" : "  OVER");
}

void Info(const char* what, double value, const char* unit = "x") {
  std::printf("  %-58s %7.2f%s\n", what, value, unit);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s GAME.exe MINIMAL.exe READ_FILE.exe [PAIRS]\n", argv[0]);
    return 2;
  }
  const Program game{fs::absolute(argv[1]), "Тарвилона"};
  const Program minimal{fs::absolute(argv[2]), "minimal"};
  const Program read_file{fs::absolute(argv[3]), ""};
  const int pairs = argc > 4 ? std::atoi(argv[4]) : 15;
  for (const Program* p : {&game, &minimal, &read_file}) {
    if (!fs::is_regular_file(p->exe)) {
      std::fprintf(stderr, "%s is not built\n", p->exe.c_str());
      return 1;
    }
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  const fs::path work =
      fs::temp_directory_path() / ("velmor-wine-startup-" + std::to_string(getpid()));
  const fs::path empty = work / "empty", with_file = work / "with-file";
  fs::create_directories(empty);
  fs::create_directories(with_file);
  WinePrefix wine(work);
  if (!wine.Ready()) {
    std::fprintf(stderr, "Wine is missing (tools/setup-debian.sh installs it)\n");
    return 1;
  }
  std::printf("Making the Wine prefix...\n");
  std::fflush(stdout);
  if (!wine.MakePrefix(work)) {
    std::fprintf(stderr, "wineboot -i did not make the prefix (see %s)\n",
                 (work / "wine.log").c_str());
    wine.End(work);
    return 1;
  }
  constexpr int kLines = 3'000'000;
  const fs::path dic = with_file / "velmor.dic";
  WriteExtraFile(dic, kLines);
  const double bytes = static_cast<double>(fs::file_size(dic));

  Bench bench(d, wine, work);
  // Wine's desktop and services stay up while a program of the prefix
  // runs: this one, for the whole benchmark, so that no run starts them.
  // A copy of the minimal window, so that the yardstick's own runs do not
  // start a program that is already running, which the game's never do.
  const fs::path holder_exe = work / "holder.exe";
  fs::copy_file(minimal.exe, holder_exe);
  const pid_t holder = wine.Spawn({wine.Loader(), holder_exe}, empty, work / "holder.log");
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  if (!WaitForWindow(d, holder, minimal.title, 120s)) {
    std::fprintf(stderr, "the minimal window did not show (see %s)\n",
                 (work / "holder.log").c_str());
    wine.End(work);
    return 1;
  }
  // Warm the page cache, the font cache and Wine's registry.
  for (int i = 0; i < 2; ++i) {
    bench.Run(game, empty);
    bench.Run(minimal, empty);
    bench.Run(game, with_file);
    bench.Run(read_file, with_file, {dic.string(), "1"});
    bench.Run(read_file, with_file, {"--keep", dic.string(), "1"});
  }
  // Reading the file once under Wine costs too little against Wine's start,
  // and its spread, to be told from a run reading nothing: a run reading
  // it kReads times against one reading it once does.
  constexpr int kReads = 16;
  const std::string reads = std::to_string(kReads);

  const bool verbose = std::getenv("VELMOR_BENCH_VERBOSE") != nullptr;
  std::vector<double> shown, cpu, total_cpu, peak, game_ms, minimal_ms, game_cpu, minimal_cpu,
      game_wine, minimal_wine;
  std::vector<double> load_cpu, load_total, load_ms, read_ms, read_wine, load_peak_mb, cat_ms,
      against_linux_cat, load_faults, floor_ms, against_floor, floor_against_reading;
  int killed = 0;
  for (int i = 0; i < pairs; ++i) {
    // Alternate which goes first, so that neither always follows the other.
    Measure g, m;
    if (i % 2) {
      g = bench.Run(game, empty);
      m = bench.Run(minimal, empty);
    } else {
      m = bench.Run(minimal, empty);
      g = bench.Run(game, empty);
    }
    shown.push_back(g.shown_ms / m.shown_ms);
    cpu.push_back(g.cpu_ms / m.cpu_ms);
    total_cpu.push_back((g.cpu_ms + g.wine_cpu_ms) / (m.cpu_ms + m.wine_cpu_ms));
    peak.push_back(static_cast<double>(g.peak_kb) / static_cast<double>(m.peak_kb));
    game_ms.push_back(g.shown_ms);
    minimal_ms.push_back(m.shown_ms);
    game_cpu.push_back(g.cpu_ms);
    minimal_cpu.push_back(m.cpu_ms);
    game_wine.push_back(g.wine_cpu_ms);
    minimal_wine.push_back(m.wine_cpu_ms);
    killed += g.killed + m.killed;

    Measure with, without, read_once, read_many, keep_once, keep_many;
    if (i % 2) {
      with = bench.Run(game, with_file);
      without = bench.Run(game, empty);
      read_many = bench.Run(read_file, with_file, {dic.string(), reads});
      read_once = bench.Run(read_file, with_file, {dic.string(), "1"});
      keep_many = bench.Run(read_file, with_file, {"--keep", dic.string(), reads});
      keep_once = bench.Run(read_file, with_file, {"--keep", dic.string(), "1"});
    } else {
      keep_once = bench.Run(read_file, with_file, {"--keep", dic.string(), "1"});
      keep_many = bench.Run(read_file, with_file, {"--keep", dic.string(), reads});
      read_once = bench.Run(read_file, with_file, {dic.string(), "1"});
      read_many = bench.Run(read_file, with_file, {dic.string(), reads});
      without = bench.Run(game, empty);
      with = bench.Run(game, with_file);
    }
    killed += with.killed + without.killed;
    const double cat = LinuxCatCpu(dic);
    const double load = with.cpu_ms - without.cpu_ms;
    const double reading = (read_many.cpu_ms - read_once.cpu_ms) / (kReads - 1);
    const double keeping = (keep_many.cpu_ms - keep_once.cpu_ms) / (kReads - 1);
    if (verbose) {  // every run, to see the spread
      std::printf(
          "pair %d: shown game %.0f minimal %.0f ms; cpu game %.0f+%.0f minimal %.0f+%.0f ms; "
          "file: with %.0f without %.0f read x1 %.0f x%d %.0f keep x1 %.0f x%d %.0f linux cat "
          "%.1f ms; peak with %ld without %ld KB\n",
          i, g.shown_ms, m.shown_ms, g.cpu_ms, g.wine_cpu_ms, m.cpu_ms, m.wine_cpu_ms, with.cpu_ms,
          without.cpu_ms, read_once.cpu_ms, kReads, read_many.cpu_ms, keep_once.cpu_ms, kReads,
          keep_many.cpu_ms, cat, with.peak_kb, without.peak_kb);
      std::fflush(stdout);
    }
    load_ms.push_back(load);
    read_ms.push_back(reading);
    read_wine.push_back(read_once.cpu_ms);
    load_cpu.push_back(load / std::max(reading, 0.5));
    load_total.push_back((with.cpu_ms + with.wine_cpu_ms - without.cpu_ms - without.wine_cpu_ms) /
                         std::max((read_many.cpu_ms + read_many.wine_cpu_ms - read_once.cpu_ms -
                                   read_once.wine_cpu_ms) /
                                      (kReads - 1),
                                  0.5));
    cat_ms.push_back(cat);
    against_linux_cat.push_back(load / std::max(cat, 0.5));
    floor_ms.push_back(keeping);
    against_floor.push_back(load / std::max(keeping, 0.5));
    floor_against_reading.push_back(keeping / std::max(reading, 0.5));
    load_peak_mb.push_back(static_cast<double>(with.peak_kb - without.peak_kb) / 1024.0);
    load_faults.push_back(static_cast<double>(with.faults - without.faults));
  }

  std::printf(
      "Start-up under %s, %d paired runs, medians (velmor.exe / minimal Win32 window "
      "with a label)\n",
      wine.Loader().c_str(), pairs);
  std::printf("  time to the window being mapped: velmor.exe %.0f ms, minimal %.0f ms\n",
              Median(game_ms), Median(minimal_ms));
  std::printf("  CPU, process + Wine's share: velmor.exe %.0f + %.0f ms, minimal %.0f + %.0f ms\n",
              Median(game_cpu), Median(game_wine), Median(minimal_cpu), Median(minimal_wine));
  Row("time to the window being mapped", Median(shown), 1.05);
  // Wine's start varies from run to run by more than the goal's margin: how
  // far the pairs spread says how much the median can be trusted.
  const auto [low, high] = MiddleHalf(shown);
  std::printf("  %-58s %.2fx-%.2fx\n", "the same, middle half of the pairs", low, high);
  Info("CPU time of the process", Median(cpu));
  Info("CPU time with Wine's share (server, desktop)", Median(total_cpu));
  Info("peak resident memory of the process", Median(peak));
  std::printf("With a %d-line word file of %.1f MB in Windows-1251\n", kLines, bytes / (1 << 20));
  std::printf(
      "  CPU it adds to velmor.exe: %.1f ms; one reading of it under Wine: %.1f ms (a whole "
      "read_file.exe reading it once: %.0f ms); Linux cat: %.1f ms\n",
      Median(load_ms), Median(read_ms), Median(read_wine), Median(cat_ms));
  Row("CPU the file adds / CPU of one reading of it under Wine", Median(load_cpu),
      kLinuxFileCpuGoal);
  Info("the same, with Wine's share", Median(load_total));
  Info("CPU the file adds / CPU of Linux cat file > /dev/null", Median(against_linux_cat));
  std::printf(
      "  the floor, reading it once into fresh memory of its size and giving that back: %.1f ms\n",
      Median(floor_ms));
  Info("CPU the file adds / that floor", Median(against_floor));
  Info("that floor / one reading of it under Wine", Median(floor_against_reading));
  const double budget_mb = (bytes + 4.0 * kLines) / (1 << 20) + 1;
  Row("peak memory the file adds, MB (budget: file + 4 B a line + 1 MB)", Median(load_peak_mb),
      budget_mb, "");
  // Windows gives a player's program no large pages: each 4 KiB of the
  // file's copy and of its index is a fault of its own, where Linux takes
  // 2 MiB at a time.
  std::printf("  page faults the file adds: %.0f (its copy and index in 4 KiB pages: %.0f)\n",
              Median(load_faults), (bytes + 4.0 * kLines) / 4096);
  if (killed) std::printf("  (%d runs did not close when asked and were killed)\n", killed);

  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  wine.End(work);
  fs::remove_all(work);
  XCloseDisplay(d);
  return 0;
}
