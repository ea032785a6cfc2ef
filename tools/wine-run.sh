#!/usr/bin/env bash
# Runs a Windows program under 64-bit Wine and ends with its exit status:
#   tools/wine-run.sh program.exe [argument...]
# The Windows build's CTest runs every test program through it. The Wine
# prefix is the build's own (WINEPREFIX, or .wine beside the build's
# CMakeCache.txt, else under $XDG_CACHE_HOME), made once, on first use,
# without Mono or Gecko; tests run in parallel wait for it rather than make it
# twice. Console programs need no display; windows need DISPLAY.
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: $0 program.exe [argument...]" >&2; exit 2; }

# Wine's own messages are noise in a test's output; a crash still shows in
# the exit status.
export WINEDEBUG=-all
# No .NET or HTML engine to install, and a crash ends the program instead of
# waiting in the debugger.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
export WINEARCH=win64

if [ -z "${WINEPREFIX:-}" ]; then
  # The build directory: the nearest one up from here that holds a CMakeCache.txt.
  dir="$(pwd -P)"
  while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir="$(dirname "$dir")"; done
  if [ -f "$dir/CMakeCache.txt" ]; then
    WINEPREFIX="$dir/.wine"
  else
    WINEPREFIX="${XDG_CACHE_HOME:-$HOME/.cache}/velmor/wine"
  fi
fi
export WINEPREFIX

# Debian's wine script prefers a 32-bit loader and warns when there is none;
# the 64-bit one is what the programs need.
loader=/usr/lib/wine/wine64
[ -x "$loader" ] || loader="$(command -v wine64 || command -v wine)"
export WINELOADER="$loader"

if [ ! -f "$WINEPREFIX/.velmor-ready" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.velmor-ready" ]; then
      rm -rf "$WINEPREFIX"
      # wineboot makes the prefix without a display when there is none.
      "$loader" wineboot -i >/dev/null 2>&1
      # The wineserver it started would keep the prefix busy for its
      # persistence delay; the programs start their own.
      wineserver -w 2>/dev/null || true
      touch "$WINEPREFIX/.velmor-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi

# Wine maps / to drive Z:, so Unix paths in the arguments and environment
# need no conversion.
exec "$loader" "$@"
