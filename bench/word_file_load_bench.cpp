// The desktop's side of bench/web/word_file_bench.js: the 3-million-line
// word file of the start-up benchmark, written; and the Linux program's
// loading of it as velmor.dic, timed in a fresh process (fresh memory, as a
// program starting has it).
//
//   velmor_word_file_load_bench write FILE LINES [utf8]
//   velmor_word_file_load_bench load DIR
//
// `load` prints the milliseconds velmor::LoadExtraFile takes to add
// DIR/velmor.dic after the built-in entries, as FormCreate adds it, and the
// lines it added.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/Main.h"
#include "bench/StartupRuns.h"
#include "game/ExtraFile.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "write" && argc >= 4) {
    velmor::bench::WriteExtraFile(argv[2], std::atoi(argv[3]),
                                  argc > 4 && std::string_view(argv[4]) == "utf8");
    return 0;
  }
  if (command != "load" || argc != 3) {
    std::fprintf(stderr, "usage: %s write FILE LINES [utf8] | load DIR\n", argv[0]);
    return 2;
  }
  // The built-in entries, from a form made where there is no word file.
  fs::current_path(fs::temp_directory_path());
  TForm1 form;
  form.CreateFromDescription(TForm1::Description());
  vcl::TStrings list = form.M1->Lines;
  const int built_in = list.Count();
  fs::current_path(argv[2]);
  const auto start = std::chrono::steady_clock::now();
  velmor::LoadExtraFile(list);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  std::printf("%.3f %d\n", took.count(), list.Count() - built_in);
  return 0;
}
