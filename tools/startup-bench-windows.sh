#!/usr/bin/env bash
# Start-up of velmor.exe under Wine against a minimal Win32 window with one
# label, on a virtual X server, in a Wine prefix made once before measuring:
# time to the window being mapped, CPU, peak memory, and what a 3-million-line
# Windows-1251 word file adds against a Windows program reading it. Prints
# ratios to goals. Builds the Windows build's programs (build/windows) and
# the Linux build's benchmark (build/default).
# To the board painted whole, against a borderless window painting one
# picture of its size, the start's rounds go on past PAIRS until the median
# paint ratio's 95 % interval is within +-0.03, at most MOST rounds.
# Usage: tools/startup-bench-windows.sh [PAIRS [MOST]]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup-debian.sh"
jobs="$(nproc)"
cmake --preset windows -S "$root" >/dev/null
# The program as players get it, without its debugging information
# (packaging/windows), which Wine would otherwise read in at every start.
cmake --build "$root/build/windows" -j"$jobs" \
  --target velmor_windows_files velmor_minimal_window_win velmor_paint_floor_win velmor_read_file_win >/dev/null
cmake --preset default -S "$root" >/dev/null
cmake --build "$root/build/default" -j"$jobs" --target velmor_wine_startup_bench >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$root/build/default/bench/velmor_wine_startup_bench" \
  "$root/build/windows/packaging/windows/velmor.exe" \
  "$root/build/windows/bench/velmor_minimal_window_win.exe" \
  "$root/build/windows/bench/velmor_paint_floor_win.exe" \
  "$root/build/windows/bench/velmor_read_file_win.exe" "${1:-15}" "${2:-150}"
