// Speed and memory of the word list, the solved check and the finder, each
// printed beside a floor measured in the same run.
//
//   build/default/bench/velmor_bench
//
// Floors are the least work any correct method must do: for the scans,
// reading every entry's length once, and reading the bytes of every entry
// whose length matches (the only ones that can match). Goals: FindAnagrams
// within 2x, and IsSolved within 1.5x, the second floor. Loading the extra
// file is measured on fresh memory every time, as a new process has it
// (whole processes: tools/startup-bench.sh); it is to stay within 3x a
// buffered read that counts the lines, and the list within the file's size
// plus 4 bytes per entry.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "app/Main.h"
#include "game/Anagrams.h"
#include "game/ExtraFile.h"
#include "game/proc.h"
#include "vcl/Cp1251.h"

namespace {

namespace fs = std::filesystem;

// The built-in entries, read once.
const vcl::TStrings& BuiltIn() {
  static const vcl::TStrings list = [] {
    const fs::path previous = fs::current_path();
    fs::current_path(fs::temp_directory_path());  // no extra file here
    TForm1 form;
    form.CreateFromDescription(TForm1::Description());
    fs::current_path(previous);
    return form.M1->Lines;
  }();
  return list;
}

// An extra file of `lines` entries drawn from the built-in ones, made once.
const fs::path& ExtraFile(int lines) {
  static std::map<int, fs::path> files;
  auto& path = files[lines];
  if (path.empty()) {
    path = fs::temp_directory_path() /
           ("velmor-bench-" + std::to_string(getpid()) + "-" + std::to_string(lines) + ".dic");
    std::ofstream out(path, std::ios::binary);
    std::mt19937 rng(static_cast<unsigned>(lines));
    const vcl::TStrings& built_in = BuiltIn();
    for (int i = 0; i < lines; ++i)
      out << built_in.View(static_cast<int>(rng() % built_in.Count())) << '\n';
  }
  return path;
}

void RemoveExtraFiles() {
  for (int lines : {10'000, 1'000'000, 3'000'000}) {
    std::error_code ignored;
    fs::remove(fs::temp_directory_path() / ("velmor-bench-" + std::to_string(getpid()) + "-" +
                                            std::to_string(lines) + ".dic"),
               ignored);
  }
}

// The built-in entries followed by a 3-million-line extra file, or alone.
const vcl::TStrings& List(int extra_lines) {
  static std::map<int, vcl::TStrings> lists;
  auto [it, made] = lists.try_emplace(extra_lines);
  if (made) {
    it->second = BuiltIn();
    if (extra_lines > 0) velmor::LoadExtraFile(it->second, ExtraFile(extra_lines).c_str());
  }
  return it->second;
}

void BM_CreateMainForm(benchmark::State& state) {
  const fs::path previous = fs::current_path();
  fs::current_path(fs::temp_directory_path());
  for (auto _ : state) {
    TForm1 form;
    form.CreateFromDescription(TForm1::Description());
    benchmark::DoNotOptimize(form.M1->Lines.Count());
  }
  fs::current_path(previous);
}
BENCHMARK(BM_CreateMainForm)->Unit(benchmark::kMillisecond);

// Floor for loading: read the file through a buffer and count its lines.
void BM_ReadAndCountLines(benchmark::State& state) {
  const fs::path& path = ExtraFile(static_cast<int>(state.range(0)));
  std::vector<char> buffer(1 << 20);
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    size_t lines = 0, got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) {
      for (const char* p = buffer.data();
           (p = static_cast<const char*>(std::memchr(p, '\n', buffer.data() + got - p))); ++p) {
        ++lines;
      }
    }
    std::fclose(f);
    benchmark::DoNotOptimize(lines);
  }
}

void BM_LoadExtraFile(benchmark::State& state) {
  const fs::path& path = ExtraFile(static_cast<int>(state.range(0)));
  size_t capacity = 0;
  int entries = 0;
  for (auto _ : state) {
    vcl::TStrings list;
    velmor::LoadExtraFile(list, path.c_str());
    capacity = list.CapacityBytes();
    entries = list.Count();
    benchmark::DoNotOptimize(list);
  }
  const double budget = static_cast<double>(fs::file_size(path)) + 4.0 * entries + 4096;
  state.counters["memory/budget"] = static_cast<double>(capacity) / budget;
}

BENCHMARK(BM_ReadAndCountLines)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Arg(3'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadExtraFile)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Arg(3'000'000)
    ->Unit(benchmark::kMillisecond);

// Floors for the scans: every entry's length, read once; and the bytes of
// every entry whose length is `state.range(1)`.
void BM_ReadLengths(benchmark::State& state) {
  const vcl::TStrings& list = List(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    size_t sum = 0;
    const int count = list.Count();
    for (int i = 0; i < count; ++i) sum += list.Length(i);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ReadLengths)->Arg(0)->Arg(3'000'000)->Unit(benchmark::kMillisecond);

void BM_ReadMatchingEntries(benchmark::State& state) {
  const vcl::TStrings& list = List(static_cast<int>(state.range(0)));
  const auto length = static_cast<size_t>(state.range(1));
  for (auto _ : state) {
    unsigned sum = 0;
    list.ForEach(0, [&](int, std::string_view entry) {
      if (entry.size() != length) return;
      for (char c : entry) sum += static_cast<unsigned char>(c);
    });
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ReadMatchingEntries)
    ->ArgsProduct({{0, 3'000'000}, benchmark::CreateDenseRange(2, 16, 1)})
    ->Unit(benchmark::kMillisecond);

size_t dealt_length = 0;  // of the deal BM_IsSolved plays

// The press that uses the last letter: the only one that walks the list.
void BM_IsSolved(benchmark::State& state) {
  const fs::path previous = fs::current_path();
  fs::current_path(fs::temp_directory_path());
  TForm1 form;
  form.CreateFromDescription(TForm1::Description());
  fs::current_path(previous);
  form.M1->Lines = List(static_cast<int>(state.range(0)));
  velmor::Random random([] { return 99u; });
  velmor::NewGame(form, random);
  for (int n = 1; n <= velmor::kTileCount; ++n) {
    vcl::TControl& tile = velmor::Tile(form, n);
    if (tile.Enabled()) tile.OnClick(&tile);
  }
  for (auto _ : state) benchmark::DoNotOptimize(velmor::IsSolved(form));
  state.SetLabel("length " + std::to_string(velmor::LettersDealt(form)));
  dealt_length = velmor::LettersDealt(form);
}
BENCHMARK(BM_IsSolved)->Arg(0)->Arg(3'000'000)->Unit(benchmark::kMillisecond);

const char* const kInputs[] = {"КТО", "ТОВАР", "АПЕЛЬСИНЫ", "ИНДИВИДУАЛЬНОСТЬ"};

void BM_FindAnagrams(benchmark::State& state) {
  const vcl::TStrings& list = List(static_cast<int>(state.range(0)));
  const vcl::AnsiString letters = vcl::cp1251::FromUtf8(kInputs[state.range(1)]);
  for (auto _ : state) benchmark::DoNotOptimize(velmor::Anagrams(list, letters));
  state.SetLabel("length " + std::to_string(letters.size()));
}

void BM_FindAnagramsByCounting(benchmark::State& state) {
  const vcl::TStrings& list = List(static_cast<int>(state.range(0)));
  const vcl::AnsiString letters = vcl::cp1251::FromUtf8(kInputs[state.range(1)]);
  for (auto _ : state) benchmark::DoNotOptimize(velmor::AnagramsByCounting(list, letters));
  state.SetLabel("length " + std::to_string(letters.size()));
}

BENCHMARK(BM_FindAnagrams)
    ->ArgsProduct({{0, 3'000'000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAnagramsByCounting)
    ->ArgsProduct({{0, 3'000'000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

// Prints the table as usual, then each measurement divided by its floor.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      times_[run.benchmark_name()] = run.GetAdjustedRealTime();
      if (auto it = run.counters.find("memory/budget"); it != run.counters.end()) {
        memory_[run.benchmark_name()] = it->second.value;
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nratio to floor (goal in brackets)\n");
    for (const char* lines : {"10000", "1000000", "3000000"}) {
      Ratio(std::string("BM_LoadExtraFile/") + lines, std::string("BM_ReadAndCountLines/") + lines,
            3);
      const auto m = memory_.find(std::string("BM_LoadExtraFile/") + lines);
      if (m != memory_.end()) {
        std::printf("  %-44s %6.3f  (<= 1)  list memory / (file size + 4 B per entry + 4 KiB)\n",
                    m->first.c_str(), m->second);
      }
    }
    const int lengths[] = {3, 5, 9, 16};  // of kInputs
    for (const std::string list : {"0", "3000000"}) {
      const std::string matching = "BM_ReadMatchingEntries/" + list + "/";
      Ratio("BM_IsSolved/" + list, matching + std::to_string(dealt_length), 1.5);
      for (int input = 0; input < 4; ++input) {
        const std::string floor = matching + std::to_string(lengths[input]);
        Ratio("BM_FindAnagrams/" + list + "/" + std::to_string(input), floor, 2);
        Ratio("BM_FindAnagramsByCounting/" + list + "/" + std::to_string(input), floor, 0);
        Ratio(matching + std::to_string(lengths[input]), "BM_ReadLengths/" + list, 0,
              "(one floor over the other)");
      }
    }
  }

 private:
  void Ratio(const std::string& name, const std::string& floor, double goal,
             const char* no_goal = "(reference method, no goal)") {
    const auto a = times_.find(name), b = times_.find(floor);
    if (a == times_.end() || b == times_.end() || b->second <= 0) return;
    const double ratio = a->second / b->second;
    if (goal > 0) {
      std::printf("  %-44s %6.2f  (<= %.1f x %s)%s\n", name.c_str(), ratio, goal, floor.c_str(),
                  ratio <= goal ? "" : "  OVER");
    } else {
      std::printf("  %-44s %6.2f  %s\n", name.c_str(), ratio, no_goal);
    }
  }

  std::map<std::string, double> times_;
  std::map<std::string, double> memory_;
};

}  // namespace

int main(int argc, char** argv) {
  // Every big block is mapped afresh and given back when freed, so that each
  // load pays the page faults a new process pays; otherwise the allocator
  // keeps memory already touched for the next iteration.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  RemoveExtraFiles();
  return 0;
}
