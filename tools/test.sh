#!/usr/bin/env bash
# Installs what is missing, builds the Windows program (mingw-w64), runs its
# tests under Wine and checks its installer and zip, then builds everything
# twice (plain, and with the address and undefined-behaviour sanitizers) and
# runs every test of both builds; window tests run on a virtual X server.
# Then the fuzz harnesses (clang) run a few seconds each, the Debian
# package is built and checked, and the browser's build (emscripten) is
# built and tested, under node and in chromium.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# The builds and the tests see only what is pinned here, so that what they
# make and find depends on the code, not on the shell they are started from:
# not on a desktop session's display, Wayland socket, accessibility bus or
# scale (QT_SCALE_FACTOR, which players are offered, fails the window tests
# that draw at 1x), nor on the locale or compiler flags set there. Installing
# comes first, with the caller's environment (a proxy, sudo's).
if [ -z "${VELMOR_PINNED_ENVIRONMENT:-}" ]; then
  bash "$root/tools/setup-debian.sh"
  pinned=(PATH="$PATH" LANG=C.UTF-8 VELMOR_PINNED_ENVIRONMENT=1)
  for name in HOME USER LOGNAME TERM TMPDIR CI; do
    if [ -n "${!name:-}" ]; then pinned+=("$name=${!name}"); fi
  done
  exec env -i "${pinned[@]}" bash "$root/tools/test.sh" "$@"
fi
jobs="$(nproc)"
# Each part says when it starts, from the script's start, so that what each
# costs shows in the log (on a 2-core machine the whole must stay well
# inside CI's 90 minutes).
part() { echo "== $1 (at $((SECONDS / 60)) min $((SECONDS % 60)) s)"; }
# Here a test that cannot have its display, Xvfb or Wine fails instead of
# skipping unseen.
export VELMOR_REQUIRE_DISPLAY=1 VELMOR_REQUIRE_WINE=1
# First: the Linux build's tests under Wine run velmor.exe from build/windows.
# Its own tests are console programs, and need no display.
part "windows build"
cmake --preset windows -S "$root" >/dev/null
cmake --build "$root/build/windows" -j"$jobs"
part "windows tests (under Wine)"
(cd "$root" && ctest --preset windows -j"$jobs")
# The installer and the zip, installed and unpacked under Wine, and built
# again elsewhere to compare.
bash "$root/tools/check-windows-package.sh"
for preset in default asan fuzz; do
  part "$preset build"
  cmake --preset "$preset" -S "$root" >/dev/null
  cmake --build "$root/build/$preset" -j"$jobs"
done
# Leaks inside system libraries that Qt loads are not ours to fix.
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
for preset in default asan; do
  part "$preset tests"
  (cd "$root" && xvfb-run -a -s "-screen 0 1280x1024x24" \
      ctest --preset "$preset" -j"$jobs")
done
part "fuzz harnesses"
(cd "$root" && ctest --preset fuzz -j"$jobs")
# The Debian package, built from the default build and started unpacked.
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$root/tools/check-package.sh"
# The browser's build: its tests under node, then the page in chromium
# against the default build's drawing of the window.
part "web build"
cmake --preset web -S "$root" >/dev/null
cmake --build "$root/build/web" -j"$jobs"
part "web tests (node, chromium)"
(cd "$root" && ctest --preset web -j"$jobs")
# The site, built again elsewhere to compare.
bash "$root/tools/check-web-site.sh"
part "done"
