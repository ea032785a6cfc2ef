// Two builds of a windowed program side by side, to see what one change to
// the start-up is worth: each started afresh in turn, in pairs, until its
// window is painted whole (as startup_bench measures the game), in an empty
// directory. Prints the medians of A / B with their 95 % intervals.
//
//   ab_startup_bench A B [PAIRS]

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/StartupRuns.h"

namespace {

namespace fs = std::filesystem;
using namespace velmor::bench;

Measure Run(Display* d, const std::string& program, const fs::path& dir) {
  const auto m = RunProgram(
      d, [&] { return SpawnIn(program, dir); }, Awaited(""));
  if (!m || m->painted_ms <= 0) {
    std::fprintf(stderr, "%s: no window painted whole\n", program.c_str());
    std::exit(1);
  }
  return *m;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s A B [PAIRS]\n", argv[0]);
    return 2;
  }
  const std::string a = fs::absolute(argv[1]), b = fs::absolute(argv[2]);
  const int pairs = argc > 3 ? std::atoi(argv[3]) : 40;
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  const fs::path empty = fs::temp_directory_path() / ("velmor-ab-" + std::to_string(getpid()));
  fs::create_directories(empty);
  Run(d, a, empty);  // the page cache and the font cache warmed
  Run(d, b, empty);
  struct Figure {
    const char* what;
    double Measure::*field;
    std::vector<double> a, b, ratios;
  } figures[] = {{"time to the window being mapped", &Measure::shown_ms, {}, {}, {}},
                 {"time to the window painted whole", &Measure::painted_ms, {}, {}, {}},
                 {"CPU by the full paint", &Measure::cpu_painted_ms, {}, {}, {}},
                 {"CPU of the whole run", &Measure::cpu_ms, {}, {}, {}}};
  for (int i = 0; i < pairs; ++i) {
    const auto runs =
        InTurn(i, {[&] { return Run(d, a, empty); }, [&] { return Run(d, b, empty); }});
    for (Figure& f : figures) {
      f.a.push_back(runs[0].*f.field);
      f.b.push_back(runs[1].*f.field);
      f.ratios.push_back(runs[0].*f.field / runs[1].*f.field);
    }
  }
  fs::remove_all(empty);
  std::printf("%d pairs, medians of A / B\n", pairs);
  for (const Figure& f : figures) {
    const auto [low, high] = MedianInterval(f.ratios);
    std::printf("  %-34s A %6.2f ms  B %6.2f ms  %5.3fx (95 %% interval %.3fx-%.3fx)\n", f.what,
                Median(f.a), Median(f.b), Median(f.ratios), low, high);
  }
  return 0;
}
