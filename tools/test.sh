#!/usr/bin/env bash
# Installs what is missing, builds everything twice (plain, and with the
# address and undefined-behaviour sanitizers) and runs every test of both
# builds; window tests run on a virtual X server. Then the fuzz harnesses
# (clang) run a few seconds each, and the Debian package is built and
# checked.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup-debian.sh"
jobs="$(nproc)"
for preset in default asan fuzz; do
  echo "== $preset build"
  cmake --preset "$preset" -S "$root" >/dev/null
  cmake --build "$root/build/$preset" -j"$jobs"
done
# Leaks inside system libraries that Qt loads are not ours to fix.
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
for preset in default asan; do
  echo "== $preset tests"
  (cd "$root" && xvfb-run -a -s "-screen 0 1280x1024x24" \
      ctest --preset "$preset" -j"$jobs")
done
echo "== fuzz harnesses"
(cd "$root" && ctest --preset fuzz -j"$jobs")
# The Debian package, built from the default build and started unpacked.
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$root/tools/check-package.sh"
