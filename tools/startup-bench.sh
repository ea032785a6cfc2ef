#!/usr/bin/env bash
# Start-up of the whole game against a minimal Qt window, on a virtual X
# server: time to the window being mapped, CPU, page faults and peak memory,
# with no extra file and with a 3-million-line one in Windows-1251 and in
# UTF-8. Prints ratios to goals.
# Usage: tools/startup-bench.sh [PAIRS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup-debian.sh"
cmake --preset default -S "$root" >/dev/null
cmake --build "$root/build/default" -j"$(nproc)" --target Velmor velmor_minimal_window velmor_paint_floor velmor_read_file velmor_startup_bench >/dev/null
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$root/build/default/bench/velmor_startup_bench" "$root/build/default/velmor" \
  "$root/build/default/bench/velmor_minimal_window" \
  "$root/build/default/bench/velmor_paint_floor" \
  "$root/build/default/bench/velmor_read_file" "${1:-15}"
