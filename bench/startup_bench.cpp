// What a player waits for and pays at start, measured on whole processes on
// an X display (tools/startup-bench.sh runs it under Xvfb): each program is
// started afresh, its window is watched for being mapped and then painted
// whole, and it is asked to close. Each measurement is a median of ratios
// of paired runs made in the same run, so the machine's speed cancels out,
// with the 95 % interval of that median.
//
//   startup_bench GAME MINIMAL FLOOR READ_FILE [PAIRS]
//
// Goals: with no extra file, time to the window being mapped and CPU time
// within 1.15x the minimal program (a window with one label); time to the
// board painted whole within 1.05x the floor (FLOOR: a borderless window of
// the board's size painting one picture of that size), its map and CPU
// told beside it; with a 3-million-line extra file,
// loading it adds at most 3x the CPU of `cat file > /dev/null` in
// Windows-1251 and 4x in UTF-8 (which it turns into Windows-1251), and at
// most the file's size + 4 bytes a line + 1 MB of peak memory; and the CPU
// it adds is told against the floor of keeping its text (READ_FILE: the
// file read into fresh memory of its size, by a fresh process), whose goal
// is 2x.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/StartupRuns.h"

namespace {

namespace fs = std::filesystem;
using namespace velmor::bench;

// Runs `program` in `dir` until its window is mapped, then asks it to close.
Measure RunWindowed(Display* d, const std::string& program, const fs::path& dir) {
  const auto m = RunProgram(
      d, [&] { return SpawnIn(program, dir); }, Awaited(""));
  if (!m) {
    std::fprintf(stderr, "%s: no window\n", program.c_str());
    std::exit(1);
  }
  return *m;
}

// One figure of the game and of the floor in each round.
struct Paired {
  const char* what;
  double Measure::*field;
  std::vector<double> game, floor, ratios;
  void Add(const Measure& g, const Measure& f) {
    game.push_back(g.*field);
    floor.push_back(f.*field);
    ratios.push_back(g.*field / f.*field);
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s GAME MINIMAL FLOOR READ_FILE [PAIRS]\n", argv[0]);
    return 2;
  }
  const std::string game = fs::absolute(argv[1]), minimal = fs::absolute(argv[2]),
                    floor = fs::absolute(argv[3]), read_file = fs::absolute(argv[4]);
  const int pairs = argc > 5 ? std::atoi(argv[5]) : 15;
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
    std::vector<double> load_cpu, load_peak_mb, cat_ms, load_ms, keep_ms, against_keeping,
        keep_warm_ms, against_warm, painted_with_ms, painted_without_ms;
  };
  ExtraFile files[] = {
      {"Windows-1251", 3, work / "with-file", 0, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}},
      {"UTF-8", 4, work / "with-utf8", 0, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}}};
  // The floor as the game pays it: a fresh process reading the file once
  // against one reading nothing, the file's bytes as cold in the caches as
  // the game finds them. Also told: the same reading done kReads times
  // over in one process, which costs less a time (the file's last bytes
  // still cached, the memory just given back taken again).
  constexpr int kReads = 16;
  const auto keep = [&](const fs::path& dic, int times) {
    const auto m = RunProgram(
        d,
        [&] {
          return SpawnIn(read_file, dic.parent_path(), {dic, std::to_string(times)});
        },
        std::nullopt);
    if (!m) {
      std::fprintf(stderr, "%s did not start\n", read_file.c_str());
      std::exit(1);
    }
    return m->cpu_ms;
  };
  for (ExtraFile& file : files) {
    fs::create_directories(file.dir);
    WriteExtraFile(file.dir / "velmor.dic", kLines, std::string_view(file.encoding) == "UTF-8");
    file.bytes = static_cast<double>(fs::file_size(file.dir / "velmor.dic"));
  }

  // Warm the page cache and the font cache before measuring.
  RunWindowed(d, game, empty);
  RunWindowed(d, minimal, empty);
  RunWindowed(d, floor, empty);
  for (const ExtraFile& file : files) {
    RunWindowed(d, game, file.dir);
    CatCpuMs(file.dir / "velmor.dic");
  }

  std::vector<double> shown, cpu, faults, peak, game_ms, minimal_ms;
  Paired to_floor[] = {{"time to the window being mapped", &Measure::shown_ms, {}, {}, {}},
                       {"time to the window painted whole", &Measure::painted_ms, {}, {}, {}},
                       {"CPU by the map", &Measure::cpu_shown_ms, {}, {}, {}},
                       {"CPU by the full paint", &Measure::cpu_painted_ms, {}, {}, {}},
                       {"CPU of the whole run", &Measure::cpu_ms, {}, {}, {}}};
  // What drawing one line of text costs any Qt window over the floor: the
  // fonts' setup, which the board cannot do without.
  std::vector<double> text_to_floor;
  int unpainted = 0;
  for (int i = 0; i < pairs; ++i) {
    const auto runs = InTurn(i, {[&] { return RunWindowed(d, game, empty); },
                                 [&] { return RunWindowed(d, minimal, empty); },
                                 [&] { return RunWindowed(d, floor, empty); }});
    const Measure &g = runs[0], &m = runs[1], &f = runs[2];
    if (std::getenv("VELMOR_BENCH_VERBOSE")) {
      std::printf(
          "pair %d: game map %.1f paint %.1f cpu %.1f/%.1f/%.1f ms; floor map %.1f paint "
          "%.1f cpu %.1f/%.1f/%.1f ms\n",
          i, g.shown_ms, g.painted_ms, g.cpu_shown_ms, g.cpu_painted_ms, g.cpu_ms, f.shown_ms,
          f.painted_ms, f.cpu_shown_ms, f.cpu_painted_ms, f.cpu_ms);
    }
    if (g.painted_ms > 0 && f.painted_ms > 0) {
      for (Paired& figure : to_floor) figure.Add(g, f);
      if (m.painted_ms > 0) text_to_floor.push_back(m.painted_ms / f.painted_ms);
    } else {
      ++unpainted;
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
      const double cat = CatCpuMs(file.dir / "velmor.dic");
      const double keep_many = keep(file.dir / "velmor.dic", kReads);
      const double keep_once = keep(file.dir / "velmor.dic", 1);
      const double keep_none = keep(file.dir / "velmor.dic", 0);
      const double keeping = keep_once - keep_none;
      const double keeping_warm = (keep_many - keep_once) / (kReads - 1);
      if (std::getenv("VELMOR_BENCH_VERBOSE")) {  // every run, to see the spread
        std::printf("%s: with %.1f ms cpu %ld KB; without %.1f ms cpu %ld KB; cat %.1f ms\n",
                    file.encoding, with.cpu_ms, with.peak_kb, without.cpu_ms, without.peak_kb, cat);
      }
      file.load_cpu.push_back(Ratio(with.cpu_ms - without.cpu_ms, cat, 0.5));
      file.load_peak_mb.push_back(static_cast<double>(with.peak_kb - without.peak_kb) / 1024.0);
      file.cat_ms.push_back(cat);
      file.load_ms.push_back(with.cpu_ms - without.cpu_ms);
      file.painted_with_ms.push_back(with.painted_ms);
      file.painted_without_ms.push_back(without.painted_ms);
      file.keep_ms.push_back(keeping);
      file.against_keeping.push_back(Ratio(with.cpu_ms - without.cpu_ms, keeping, 0.5));
      file.keep_warm_ms.push_back(keeping_warm);
      file.against_warm.push_back(Ratio(with.cpu_ms - without.cpu_ms, keeping_warm, 0.5));
    }
  }

  std::printf("Start-up, %d paired runs, medians (game / minimal Qt window with a label)\n", pairs);
  std::printf("  time to the window being mapped: game %.1f ms, minimal %.1f ms\n", Median(game_ms),
              Median(minimal_ms));
  const Rows rows(52);
  rows.Goal("time to the window being mapped", Median(shown), 1.15);
  rows.Goal("CPU time", Median(cpu), 1.15);
  rows.Info("page faults", Median(faults));
  rows.Info("peak resident memory", Median(peak));
  std::printf(
      "To the board painted whole, %zu paired runs, medians (game / floor: a borderless window "
      "painting one picture of its size)\n",
      to_floor[0].ratios.size());
  if (unpainted) std::printf("  (%d runs' windows were never painted whole)\n", unpainted);
  for (const Paired& figure : to_floor) {
    std::printf("  %s: game %.1f ms, floor %.1f ms\n", figure.what, Median(figure.game),
                Median(figure.floor));
  }
  for (const Paired& figure : to_floor) {
    rows.GoalWithin(figure.what, figure.ratios, 1.05);
  }
  rows.Info("the minimal window (one label) painted whole / floor", Median(text_to_floor));
  std::printf(
      "  (CPU by the map and by the paint: the threads running then; the whole run's counts "
      "every thread)\n");
  for (const ExtraFile& file : files) {
    std::printf("With a %d-line extra file of %.1f MB in %s\n", kLines, file.bytes / (1 << 20),
                file.encoding);
    std::printf("  time to the board painted whole: %.1f ms with it, %.1f ms without\n",
                Median(file.painted_with_ms), Median(file.painted_without_ms));
    std::printf("  CPU of loading it: %.1f ms; of cat on it: %.1f ms\n", Median(file.load_ms),
                Median(file.cat_ms));
    rows.Goal("CPU the file adds / CPU of cat file > /dev/null", Median(file.load_cpu),
              file.cpu_goal);
    std::printf(
        "  the floor, reading it once into fresh memory of its size, in a fresh process: %.1f ms "
        "(%.1f ms a time in a loop of %d)\n",
        Median(file.keep_ms), Median(file.keep_warm_ms), kReads);
    rows.GoalWithin("CPU the file adds / that floor", file.against_keeping, 2);
    rows.Info("CPU the file adds / the loop's reading", Median(file.against_warm));
    const double budget_mb = (file.bytes + 4.0 * kLines) / (1 << 20) + 1;
    rows.Goal("peak memory the file adds, MB (budget: file + 4 B a line + 1 MB)",
              Median(file.load_peak_mb), budget_mb, "");
  }
  fs::remove_all(work);
  XCloseDisplay(d);
  return 0;
}
