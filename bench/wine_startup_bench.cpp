// velmor.exe's start under Wine, measured on whole processes on an X display
// (tools/startup-bench-windows.sh runs it under Xvfb), as startup_bench does
// for the Linux program: each program is started afresh, its window is
// watched for being mapped, and it is asked to close. Each measurement is a
// median of ratios of paired runs made in the same run, so the machine's
// speed cancels out.
//
//   wine_startup_bench GAME.exe MINIMAL.exe FLOOR.exe READ_FILE.exe [PAIRS [MOST]]
//
// One Wine prefix is made before anything is measured, its server is kept
// running (wineserver -p), and the minimal window is kept open beside the
// runs, so that Wine's desktop process and services are up throughout, as
// Windows' are: what each run pays is its own start, not Wine's.
//
// Goals: time to the window being mapped within 1.05x the minimal Win32
// window; time to the board painted whole within 1.05x the floor
// (FLOOR.exe: a borderless window of the board's size painting one picture
// of that size), its map and CPU told beside it. Wine's start varies from
// run to run by more than that margin, so the start's rounds go on past
// PAIRS (15) until the 95 % interval of the median paint ratio is within
// +-0.03 of it, or MOST rounds (150) are done; the 3-million-line Windows-1251 word file costs no
// more CPU against a Windows program reading it (READ_FILE.exe, `cat` under Wine) than on Linux
// against `cat` (3x), and no more peak memory than there. Beside that goal's yardstick stands the
// floor of any program that keeps the words after letting go of the file (READ_FILE.exe --keep):
// reading it once into fresh memory of its size. Windows gives a player's program that memory 4 KiB
// at a time, each page a fault of its own, where Linux takes 2 MiB at a time; what the floor costs
// against the yardstick says how near the goal any such program can come.
//
// CPU is counted two ways. "Process": the user and system time of the
// program's own Unix process (every thread, from wait4), which is where a
// Windows program's own code and Wine's libraries in it run. "With Wine's
// share": that, plus what the prefix's other processes spent during the run
// (the Wine server, which every call into the kernel's objects goes through,
// and explorer.exe, which keeps Wine's desktop), read from their schedstat
// before and after. Other programs on the machine are in neither.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "bench/StartupRuns.h"
#include "tests/wine/WinePrefix.h"

namespace {

namespace fs = std::filesystem;
using namespace velmor::bench;
using velmor::testing::WinePrefix;
using namespace std::chrono_literals;

// Linux's own figures for the file, against `cat` (README, Performance).
constexpr double kLinuxFileCpuGoal = 3.0;
constexpr int kLines = 3'000'000;
// Reading the file once under Wine costs too little against Wine's start,
// and its spread, to be told from a run reading nothing: a run reading
// it kReads times against one reading it once does.
constexpr int kReads = 16;

struct Program {
  std::string exe;
  Awaited window;  // nothing: no window, runs to its end
};

struct Setup {
  Program game, minimal, floor, read_file;
  int pairs = 15;  // rounds of the word file's runs, and the least of the start's
  int most = 150;  // the most rounds of the start's
  fs::path work, empty, with_file, dic;
  double bytes = 0;  // the word file's size
};

// What the prefix's processes spent between two readings: all of them, and
// the Wine server alone.
std::pair<double, double> WineShare(const std::map<pid_t, double>& before,
                                    const std::map<pid_t, double>& after) {
  double spent = 0, server = 0;
  for (const auto& [pid, ms] : after) {
    const auto was = before.find(pid);
    const double share = ms - (was == before.end() ? 0 : was->second);
    spent += share;
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    if (std::getline(comm, name) && name.rfind("wineserver", 0) == 0) server += share;
  }
  return {spent, server};
}

class Bench {
 public:
  Bench(Display* d, const WinePrefix& wine, fs::path folder)
      : d_(d), wine_(wine), folder_(std::move(folder)) {}

  // Runs `program` in `dir` until its window is mapped, then asks it to
  // close; or, with no window, to its end. Counts what the prefix's other
  // processes spend meanwhile.
  Measure Run(const Program& program, const fs::path& dir,
              const std::vector<std::string>& arguments = {}) const {
    std::vector<std::string> argv{WinePrefix::Loader(), program.exe};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const fs::path log = folder_ / "programs.log";
    const auto others = wine_.OthersCpu(0);
    auto m = RunProgram(
        d_, [&] { return wine_.Spawn(argv, dir, log); }, program.window);
    if (!m) {
      std::fprintf(stderr, "%s: did not start, or no window titled \"%s\" (see %s)\n",
                   program.exe.c_str(), program.window.value_or("").c_str(), log.c_str());
      std::exit(1);
    }
    // What the server and the desktop do for the program's end.
    std::this_thread::sleep_for(30ms);
    std::tie(m->wine_cpu_ms, m->server_cpu_ms) = WineShare(others, wine_.OthersCpu(0));
    return *m;
  }

 private:
  Display* d_;
  const WinePrefix& wine_;
  fs::path folder_;
};

// The start: velmor.exe against the minimal window, as ratios of pairs.
struct StartSamples {
  std::vector<double> shown, cpu, total_cpu, peak, game_ms, minimal_ms, game_cpu, minimal_cpu,
      game_wine, minimal_wine;
};

// One figure of velmor.exe and of the floor in each round.
struct Paired {
  const char* what;
  double (*of)(const Measure&);
  std::vector<double> game, floor, ratios;
  void Add(const Measure& g, const Measure& f) {
    game.push_back(of(g));
    floor.push_back(of(f));
    ratios.push_back(of(g) / of(f));
  }
  // How far the 95 % interval of the median reaches from it.
  double Reach() const {
    const double median = Median(ratios);
    const auto [low, high] = MedianInterval(ratios);
    return std::max(median - low, high - median);
  }
};

// The start to the painted board: velmor.exe against the floor.
struct PaintSamples {
  Paired figures[6] = {
      {"time to the window being mapped", [](const Measure& m) { return m.shown_ms; }, {}, {}, {}},
      {"time to the window painted whole",
       [](const Measure& m) { return m.painted_ms; },
       {},
       {},
       {}},
      {"CPU of the process by the map",
       [](const Measure& m) { return m.cpu_shown_ms; },
       {},
       {},
       {}},
      {"CPU of the process by the full paint",
       [](const Measure& m) { return m.cpu_painted_ms; },
       {},
       {},
       {}},
      {"CPU of the process, whole run", [](const Measure& m) { return m.cpu_ms; }, {}, {}, {}},
      {"CPU of the Wine server, whole run",
       [](const Measure& m) { return m.server_cpu_ms; },
       {},
       {},
       {}}};
  Paired& painted() { return figures[1]; }
  // What drawing one line of text costs any Win32 window over the floor.
  std::vector<double> text_to_floor;
  int unpainted = 0;
};
// The paint ratio's median is trusted when its interval is this close.
constexpr double kTrustedReach = 0.03;

// The word file: what it adds to velmor.exe against reading it under Wine,
// against Linux's cat and against the floor of keeping its words.
struct FileSamples {
  std::vector<double> load_cpu, load_total, load_ms, read_ms, read_wine, load_peak_mb, cat_ms,
      against_linux_cat, load_faults, floor_ms, against_floor, floor_against_reading;
};

std::optional<Setup> ParseArguments(int argc, char* argv[]) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s GAME.exe MINIMAL.exe FLOOR.exe READ_FILE.exe [PAIRS [MOST]]\n",
                 argv[0]);
    return std::nullopt;
  }
  Setup setup;
  setup.game = {fs::absolute(argv[1]), "Тарвилона"};
  setup.minimal = {fs::absolute(argv[2]), "minimal"};
  setup.floor = {fs::absolute(argv[3]), "floor"};
  setup.read_file = {fs::absolute(argv[4]), std::nullopt};
  if (argc > 5) setup.pairs = std::max(1, std::atoi(argv[5]));
  setup.most = std::max(setup.pairs, argc > 6 ? std::atoi(argv[6]) : setup.most);
  for (const Program* p : {&setup.game, &setup.minimal, &setup.floor, &setup.read_file}) {
    if (!fs::is_regular_file(p->exe)) {
      std::fprintf(stderr, "%s is not built\n", p->exe.c_str());
      return std::nullopt;
    }
  }
  setup.work = fs::temp_directory_path() / ("velmor-wine-startup-" + std::to_string(getpid()));
  setup.empty = setup.work / "empty";
  setup.with_file = setup.work / "with-file";
  setup.dic = setup.with_file / "velmor.dic";
  return setup;
}

// Makes the prefix and the folders the runs start in.
bool Prepare(Setup& setup, const WinePrefix& wine) {
  fs::create_directories(setup.empty);
  fs::create_directories(setup.with_file);
  if (!wine.Ready()) {
    std::fprintf(stderr, "Wine is missing (tools/setup-debian.sh installs it)\n");
    return false;
  }
  std::printf("Making the Wine prefix...\n");
  std::fflush(stdout);
  if (wine.Make() != 0) {
    std::fprintf(stderr, "wineboot -i did not make the prefix (see %s)\n", wine.Log().c_str());
    return false;
  }
  WriteExtraFile(setup.dic, kLines, false);
  setup.bytes = static_cast<double>(fs::file_size(setup.dic));
  return true;
}

// Wine's desktop and services stay up while a program of the prefix runs:
// this one, for the whole benchmark, so that no run starts them. A copy of
// the minimal window, so that the yardstick's own runs do not start a
// program that is already running, which the game's never do. Its process
// id, or -1 when its window did not show.
pid_t StartHolder(Display* d, const Setup& setup, const WinePrefix& wine) {
  const fs::path holder_exe = setup.work / "holder.exe";
  fs::copy_file(setup.minimal.exe, holder_exe);
  const fs::path log = setup.work / "holder.log";
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  const pid_t holder = wine.Spawn({WinePrefix::Loader(), holder_exe}, setup.empty, log);
  if (holder < 0 || !WaitForWindow(d, holder, *setup.minimal.window, 120s)) {
    std::fprintf(stderr, "the minimal window did not show (see %s)\n", log.c_str());
    return -1;
  }
  return holder;
}

std::vector<std::string> ReadArguments(const Setup& setup, bool keep, int reads) {
  std::vector<std::string> arguments{setup.dic.string(), std::to_string(reads)};
  if (keep) arguments.insert(arguments.begin(), "--keep");
  return arguments;
}

// Warms the page cache, the font cache and Wine's registry.
void Warm(const Bench& bench, const Setup& setup) {
  for (int i = 0; i < 2; ++i) {
    bench.Run(setup.game, setup.empty);
    bench.Run(setup.minimal, setup.empty);
    bench.Run(setup.floor, setup.empty);
    bench.Run(setup.game, setup.with_file);
    bench.Run(setup.read_file, setup.with_file, ReadArguments(setup, false, 1));
    bench.Run(setup.read_file, setup.with_file, ReadArguments(setup, true, 1));
  }
}

// One pair of starts; how many runs were killed.
int MeasureStart(const Bench& bench, const Setup& setup, int pair, StartSamples& s, PaintSamples& p,
                 bool verbose) {
  const auto runs = InTurn(pair, {[&] { return bench.Run(setup.game, setup.empty); },
                                  [&] { return bench.Run(setup.minimal, setup.empty); },
                                  [&] { return bench.Run(setup.floor, setup.empty); }});
  const Measure &g = runs[0], &m = runs[1], &f = runs[2];
  if (g.painted_ms > 0 && f.painted_ms > 0) {
    for (Paired& figure : p.figures) figure.Add(g, f);
    if (m.painted_ms > 0) p.text_to_floor.push_back(m.painted_ms / f.painted_ms);
  } else {
    ++p.unpainted;
  }
  s.shown.push_back(g.shown_ms / m.shown_ms);
  s.cpu.push_back(g.cpu_ms / m.cpu_ms);
  s.total_cpu.push_back((g.cpu_ms + g.wine_cpu_ms) / (m.cpu_ms + m.wine_cpu_ms));
  s.peak.push_back(static_cast<double>(g.peak_kb) / static_cast<double>(m.peak_kb));
  s.game_ms.push_back(g.shown_ms);
  s.minimal_ms.push_back(m.shown_ms);
  s.game_cpu.push_back(g.cpu_ms);
  s.minimal_cpu.push_back(m.cpu_ms);
  s.game_wine.push_back(g.wine_cpu_ms);
  s.minimal_wine.push_back(m.wine_cpu_ms);
  if (verbose) {  // every run, to see the spread
    std::printf(
        "pair %d: shown game %.0f minimal %.0f ms; cpu game %.0f+%.0f minimal %.0f+%.0f ms\n", pair,
        g.shown_ms, m.shown_ms, g.cpu_ms, g.wine_cpu_ms, m.cpu_ms, m.wine_cpu_ms);
    std::printf(
        "  painted: game %.0f ms (cpu %.0f, server %.0f), floor map %.0f painted %.0f ms (cpu "
        "%.0f, server %.0f)\n",
        g.painted_ms, g.cpu_painted_ms, g.server_cpu_ms, f.shown_ms, f.painted_ms, f.cpu_painted_ms,
        f.server_cpu_ms);
    std::fflush(stdout);
  }
  return g.killed + m.killed + f.killed;
}

// One round of the word file's runs; how many runs were killed.
int MeasureFile(const Bench& bench, const Setup& setup, int pair, FileSamples& s, bool verbose) {
  const auto runs = InTurn(
      pair,
      {[&] { return bench.Run(setup.game, setup.with_file); },
       [&] { return bench.Run(setup.game, setup.empty); },
       [&] {
         return bench.Run(setup.read_file, setup.with_file, ReadArguments(setup, false, kReads));
       },
       [&] { return bench.Run(setup.read_file, setup.with_file, ReadArguments(setup, false, 1)); },
       [&] {
         return bench.Run(setup.read_file, setup.with_file, ReadArguments(setup, true, kReads));
       },
       [&] { return bench.Run(setup.read_file, setup.with_file, ReadArguments(setup, true, 1)); }});
  const Measure &with = runs[0], &without = runs[1], &read_many = runs[2], &read_once = runs[3],
                &keep_many = runs[4], &keep_once = runs[5];
  const double cat = CatCpuMs(setup.dic);
  const double load = with.cpu_ms - without.cpu_ms;
  const double reading = (read_many.cpu_ms - read_once.cpu_ms) / (kReads - 1);
  const double keeping = (keep_many.cpu_ms - keep_once.cpu_ms) / (kReads - 1);
  const double reading_total =
      (read_many.cpu_ms + read_many.wine_cpu_ms - read_once.cpu_ms - read_once.wine_cpu_ms) /
      (kReads - 1);
  if (verbose) {
    std::printf(
        "pair %d: file: with %.0f without %.0f read x1 %.0f x%d %.0f keep x1 %.0f x%d %.0f linux "
        "cat %.1f ms; peak with %ld without %ld KB\n",
        pair, with.cpu_ms, without.cpu_ms, read_once.cpu_ms, kReads, read_many.cpu_ms,
        keep_once.cpu_ms, kReads, keep_many.cpu_ms, cat, with.peak_kb, without.peak_kb);
    std::fflush(stdout);
  }
  s.load_ms.push_back(load);
  s.read_ms.push_back(reading);
  s.read_wine.push_back(read_once.cpu_ms);
  s.load_cpu.push_back(Ratio(load, reading, 0.5));
  s.load_total.push_back(Ratio(
      with.cpu_ms + with.wine_cpu_ms - without.cpu_ms - without.wine_cpu_ms, reading_total, 0.5));
  s.cat_ms.push_back(cat);
  s.against_linux_cat.push_back(Ratio(load, cat, 0.5));
  s.floor_ms.push_back(keeping);
  s.against_floor.push_back(Ratio(load, keeping, 0.5));
  s.floor_against_reading.push_back(Ratio(keeping, reading, 0.5));
  s.load_peak_mb.push_back(static_cast<double>(with.peak_kb - without.peak_kb) / 1024.0);
  s.load_faults.push_back(static_cast<double>(with.faults - without.faults));
  return with.killed + without.killed;
}

const Rows kRows(58);

void ReportStart(const StartSamples& s, int pairs) {
  std::printf(
      "Start-up under %s, %d paired runs, medians (velmor.exe / minimal Win32 window "
      "with a label)\n",
      WinePrefix::Loader().c_str(), pairs);
  std::printf("  time to the window being mapped: velmor.exe %.0f ms, minimal %.0f ms\n",
              Median(s.game_ms), Median(s.minimal_ms));
  std::printf("  CPU, process + Wine's share: velmor.exe %.0f + %.0f ms, minimal %.0f + %.0f ms\n",
              Median(s.game_cpu), Median(s.game_wine), Median(s.minimal_cpu),
              Median(s.minimal_wine));
  kRows.Goal("time to the window being mapped", Median(s.shown), 1.05);
  // Wine's start varies from run to run by more than the goal's margin: how
  // far the pairs spread says how much the median can be trusted.
  kRows.Spread("the same, middle half of the pairs", MiddleHalf(s.shown));
  kRows.Info("CPU time of the process", Median(s.cpu));
  kRows.Info("CPU time with Wine's share (server, desktop)", Median(s.total_cpu));
  kRows.Info("peak resident memory of the process", Median(s.peak));
}

void ReportPaint(const PaintSamples& p, const Setup& setup) {
  const size_t rounds = p.figures[0].ratios.size();
  std::printf(
      "To the board painted whole under Wine, %zu paired runs (at least %d, at most %d: until "
      "the 95 %% interval of the median paint ratio is within +-%.2f), medians (velmor.exe / "
      "floor: a borderless window painting one picture of its size)\n",
      rounds, setup.pairs, setup.most, kTrustedReach);
  if (p.unpainted) std::printf("  (%d runs' windows were never painted whole)\n", p.unpainted);
  for (const Paired& figure : p.figures) {
    std::printf("  %s: velmor.exe %.1f ms, floor %.1f ms\n", figure.what, Median(figure.game),
                Median(figure.floor));
  }
  for (const Paired& figure : p.figures) kRows.GoalWithin(figure.what, figure.ratios, 1.05);
  kRows.Info("the minimal window (one label) painted whole / floor", Median(p.text_to_floor));
  std::printf(
      "  (CPU by the map and by the paint: the threads running then; the whole run's counts "
      "every thread)\n");
  const double reach = p.figures[1].Reach();
  std::printf("  the paint ratio's interval reaches +-%.3f from its median: %s\n", reach,
              reach < kTrustedReach ? "trusted" : "NOT narrow enough within the most rounds");
}

void ReportFile(const FileSamples& s, double bytes) {
  std::printf("With a %d-line word file of %.1f MB in Windows-1251\n", kLines, bytes / (1 << 20));
  std::printf(
      "  CPU it adds to velmor.exe: %.1f ms; one reading of it under Wine: %.1f ms (a whole "
      "read_file.exe reading it once: %.0f ms); Linux cat: %.1f ms\n",
      Median(s.load_ms), Median(s.read_ms), Median(s.read_wine), Median(s.cat_ms));
  kRows.Goal("CPU the file adds / CPU of one reading of it under Wine", Median(s.load_cpu),
             kLinuxFileCpuGoal);
  kRows.Info("the same, with Wine's share", Median(s.load_total));
  kRows.Info("CPU the file adds / CPU of Linux cat file > /dev/null", Median(s.against_linux_cat));
  std::printf(
      "  the floor, reading it once into fresh memory of its size and giving that back: %.1f ms\n",
      Median(s.floor_ms));
  kRows.Info("CPU the file adds / that floor", Median(s.against_floor));
  kRows.Info("that floor / one reading of it under Wine", Median(s.floor_against_reading));
  const double budget_mb = (bytes + 4.0 * kLines) / (1 << 20) + 1;
  kRows.Goal("peak memory the file adds, MB (budget: file + 4 B a line + 1 MB)",
             Median(s.load_peak_mb), budget_mb, "");
  // Windows gives a player's program no large pages: each 4 KiB of the
  // file's copy and of its index is a fault of its own, where Linux takes
  // 2 MiB at a time.
  std::printf("  page faults the file adds: %.0f (its copy and index in 4 KiB pages: %.0f)\n",
              Median(s.load_faults), (bytes + 4.0 * kLines) / 4096);
}

// Measures and reports, with the prefix made and the holder running.
void MeasureAndReport(Display* d, const Setup& setup, const WinePrefix& wine) {
  const Bench bench(d, wine, setup.work);
  Warm(bench, setup);
  const bool verbose = std::getenv("VELMOR_BENCH_VERBOSE") != nullptr;
  StartSamples start;
  PaintSamples paint;
  FileSamples file;
  int killed = 0, rounds = 0;
  for (; rounds < setup.pairs; ++rounds) {
    killed += MeasureStart(bench, setup, rounds, start, paint, verbose);
    killed += MeasureFile(bench, setup, rounds, file, verbose);
  }
  while (rounds < setup.most &&
         (paint.painted().ratios.size() < 6 || paint.painted().Reach() >= kTrustedReach)) {
    killed += MeasureStart(bench, setup, rounds++, start, paint, verbose);
  }
  ReportStart(start, rounds);
  ReportPaint(paint, setup);
  ReportFile(file, setup.bytes);
  if (killed) std::printf("  (%d runs did not close when asked and were killed)\n", killed);
}

}  // namespace

int main(int argc, char* argv[]) {
  std::optional<Setup> setup = ParseArguments(argc, argv);
  if (!setup) return argc < 5 ? 2 : 1;
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  // Wine's messages cost time; VELMOR_BENCH_WINEDEBUG asks for some
  // (+timestamp,+loaddll...) to see where a start goes.
  const char* debug = std::getenv("VELMOR_BENCH_WINEDEBUG");
  const WinePrefix wine(setup->work, {}, debug ? debug : "-all");
  int status = 1;
  if (Prepare(*setup, wine)) {
    const pid_t holder = StartHolder(d, *setup, wine);
    if (holder > 0) {
      MeasureAndReport(d, *setup, wine);
      kill(holder, SIGKILL);
      waitpid(holder, nullptr, 0);
      status = 0;
    }
  }
  wine.End();
  // What went wrong is told in the folder's logs.
  if (status == 0) fs::remove_all(setup->work);
  XCloseDisplay(d);
  return status;
}
