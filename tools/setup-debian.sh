#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need,
# and only those that are missing. Safe to run again; quick when all is there.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fontconfig
  xvfb xauth libx11-dev libxtst-dev
  # two monitors of different scale on a private X server, and the pointer
  # that server shows
  libxrandr-dev libxfixes-dev
  # a compositing manager, for the frame tests once more
  xcompmgr
  # the start-up benchmark waits for the window's first full paint
  libxdamage-dev
  # the game natively on Wayland, under a compositor of the tests' own
  qt6-wayland weston
  # Qt's own words (an edit box's menu, say) in Russian, as the window is
  qt6-translations-l10n
  # the fuzz harnesses
  clang libclang-rt-14-dev
  # the Debian package and its checks
  dpkg-dev file lintian desktop-file-utils appstream man-db
  # ... and its second build, from a copy of the source, to compare
  git python3
  # xwininfo and xprop, to find and measure the windows that the desktop
  # entry's actions open (GLib starts them, through python3-gi below)
  x11-utils
  # the screen reader test: the AT-SPI bus, its Python bindings, a session
  # bus, and Orca to listen to
  at-spi2-core python3-pyatspi python3-gi dbus-daemon orca
  # the Windows build: the POSIX-threads mingw-w64 cross compiler and its
  # binutils (objdump, windres), GoogleTest's sources to build for it,
  # 64-bit Wine to run its tests, and wrestool to check the program's
  # resources
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest
  wine wine64 icoutils
  # the Windows installer (makensis builds it here) and, for its check,
  # unzip to unpack the portable zip
  nsis unzip
  # the browser's build (emscripten, its tests under node), and the page's
  # tests: chromium, driven by playwright-core from npm
  emscripten nodejs chromium
)
# npm comes with some packagers' nodejs (NodeSource's); Debian's is a
# package of its own.
if ! command -v npm >/dev/null; then packages+=(npm); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
