// What a player waits for and pays at start, measured on whole processes on
// an X display (tools/startup-bench.sh runs it under Xvfb): each program is
// started afresh, its window is watched for being mapped, and it is asked
// to close. Each measurement is a median of ratios of paired runs made in
// the same run, so the machine's speed cancels out.
//
//   startup_bench GAME MINIMAL [PAIRS]
//
// Goals: with no extra file, time to the window being mapped and CPU time
// within 1.15x the minimal program; with a 3-million-line extra file,
// loading it adds at most 3x the CPU of `cat file > /dev/null` in
// Windows-1251 and 4x in UTF-8 (which it turns into Windows-1251), and at
// most the file's size + 4 bytes a line + 1 MB of peak memory.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Measure {
  double shown_ms = 0;  // from the start to the window being mapped (0: no window)
  double cpu_ms = 0;    // user and system time of the whole run
  long faults = 0;      // minor and major page faults
  long peak_kb = 0;     // peak resident memory
};

double Ms(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

Measure FromUsage(const rusage& usage) {
  Measure m;
  m.cpu_ms = Ms(usage.ru_utime) + Ms(usage.ru_stime);
  m.faults = usage.ru_minflt + usage.ru_majflt;
  m.peak_kb = usage.ru_maxrss;
  return m;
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

// Runs `program` in `dir` until its window is mapped, then asks it to close.
Measure RunWindowed(Display* d, const std::string& program, const fs::path& dir) {
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, True);  // drop what came before
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  const auto start = Clock::now();
  pid_t pid;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) {
    std::perror(program.c_str());
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&actions);
  Measure m;
  Window window = 0;
  while (!window) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == MapNotify && WindowPid(d, e.xmap.window) == pid) window = e.xmap.window;
  }
  m.shown_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = window;
  close.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  XSendEvent(d, window, False, NoEventMask, &close);
  XFlush(d);
  int status;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double shown = m.shown_ms;
  m = FromUsage(usage);
  m.shown_ms = shown;
  return m;
}

// `cat file > /dev/null` in a fresh process.
Measure RunCat(const fs::path& file) {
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
  return FromUsage(usage);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty()      ? 0
         : v.size() % 2 ? v[v.size() / 2]
                        : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// 3 million lines of eight to ten Russian capitals: 27 MB of Windows-1251,
// or the same words in 54 MB of UTF-8.
void WriteExtraFile(const fs::path& path, int lines, bool utf8) {
  std::ofstream out(path, std::ios::binary);
  std::mt19937 rng(42);
  std::string line;
  for (int i = 0; i < lines; ++i) {
    line.clear();
    for (auto n = static_cast<unsigned>(8 + rng() % 3); n > 0; --n) {
      const auto letter = static_cast<unsigned>(rng() % 32);  // А..Я
      if (utf8) {
        line += static_cast<char>(letter < 16 ? 0xD0 : 0xD1);
        line += static_cast<char>(letter < 16 ? 0x90 + letter : 0x80 + letter - 16);
      } else {
        line += static_cast<char>(0xC0 + letter);
      }
    }
    out << line << '\n';
  }
}

void Row(const char* what, double value, double goal, const char* unit = "x") {
  std::printf("  %-52s %7.2f%s  (goal <= %.2f%s)%s\n", what, value, unit, goal, unit,
              value <= goal ? "" : "  OVER");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s GAME MINIMAL [PAIRS]\n", argv[0]);
    return 2;
  }
  const std::string game = fs::absolute(argv[1]), minimal = fs::absolute(argv[2]);
  const int pairs = argc > 3 ? std::atoi(argv[3]) : 15;
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  const fs::path work = fs::temp_directory_path() / ("velmor-startup-" + std::to_string(getpid()));
  const fs::path empty = work / "empty";
  fs::create_directories(empty);
  constexpr int kLines = 3'000'000;
  // The same words in either encoding.
  struct ExtraFile {
    const char* encoding;
    double cpu_goal;
    fs::path dir;
    double bytes = 0;
    std::vector<double> load_cpu, load_peak_mb, cat_ms, load_ms;
  };
  ExtraFile files[] = {{"Windows-1251", 3, work / "with-file", 0, {}, {}, {}, {}},
                       {"UTF-8", 4, work / "with-utf8", 0, {}, {}, {}, {}}};
  for (ExtraFile& file : files) {
    fs::create_directories(file.dir);
    WriteExtraFile(file.dir / "velmor.dic", kLines, std::string_view(file.encoding) == "UTF-8");
    file.bytes = static_cast<double>(fs::file_size(file.dir / "velmor.dic"));
  }

  // Warm the page cache and the font cache before measuring.
  RunWindowed(d, game, empty);
  RunWindowed(d, minimal, empty);
  for (const ExtraFile& file : files) {
    RunWindowed(d, game, file.dir);
    RunCat(file.dir / "velmor.dic");
  }

  std::vector<double> shown, cpu, faults, peak, game_ms, minimal_ms;
  for (int i = 0; i < pairs; ++i) {
    // Alternate which goes first, so that neither always follows the other.
    Measure g, m;
    if (i % 2) {
      g = RunWindowed(d, game, empty);
      m = RunWindowed(d, minimal, empty);
    } else {
      m = RunWindowed(d, minimal, empty);
      g = RunWindowed(d, game, empty);
    }
    shown.push_back(g.shown_ms / m.shown_ms);
    cpu.push_back(g.cpu_ms / m.cpu_ms);
    faults.push_back(static_cast<double>(g.faults) / static_cast<double>(m.faults));
    peak.push_back(static_cast<double>(g.peak_kb) / static_cast<double>(m.peak_kb));
    game_ms.push_back(g.shown_ms);
    minimal_ms.push_back(m.shown_ms);

    for (ExtraFile& file : files) {
      const Measure with = RunWindowed(d, game, file.dir);
      const Measure without = RunWindowed(d, game, empty);
      const Measure cat = RunCat(file.dir / "velmor.dic");
      if (std::getenv("VELMOR_BENCH_VERBOSE")) {  // every run, to see the spread
        std::printf("%s: with %.1f ms cpu %ld KB; without %.1f ms cpu %ld KB; cat %.1f ms\n",
                    file.encoding, with.cpu_ms, with.peak_kb, without.cpu_ms, without.peak_kb,
                    cat.cpu_ms);
      }
      file.load_cpu.push_back((with.cpu_ms - without.cpu_ms) / std::max(cat.cpu_ms, 0.5));
      file.load_peak_mb.push_back(static_cast<double>(with.peak_kb - without.peak_kb) / 1024.0);
      file.cat_ms.push_back(cat.cpu_ms);
      file.load_ms.push_back(with.cpu_ms - without.cpu_ms);
    }
  }

  std::printf("Start-up, %d paired runs, medians (game / minimal Qt window with a label)\n", pairs);
  std::printf("  time to the window being mapped: game %.1f ms, minimal %.1f ms\n", Median(game_ms),
              Median(minimal_ms));
  Row("time to the window being mapped", Median(shown), 1.15);
  Row("CPU time", Median(cpu), 1.15);
  std::printf("  %-52s %7.2fx\n", "page faults", Median(faults));
  std::printf("  %-52s %7.2fx\n", "peak resident memory", Median(peak));
  for (const ExtraFile& file : files) {
    std::printf("With a %d-line extra file of %.1f MB in %s\n", kLines, file.bytes / (1 << 20),
                file.encoding);
    std::printf("  CPU of loading it: %.1f ms; of cat on it: %.1f ms\n", Median(file.load_ms),
                Median(file.cat_ms));
    Row("CPU the file adds / CPU of cat file > /dev/null", Median(file.load_cpu), file.cpu_goal);
    const double budget_mb = (file.bytes + 4.0 * kLines) / (1 << 20) + 1;
    Row("peak memory the file adds, MB (budget: file + 4 B a line + 1 MB)",
        Median(file.load_peak_mb), budget_mb, "");
  }
  fs::remove_all(work);
  XCloseDisplay(d);
  return 0;
}
