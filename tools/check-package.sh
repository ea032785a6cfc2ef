#!/usr/bin/env bash
# Builds the Debian package from the default build and checks it as a player
# would get it: the desktop entry and the AppStream data validate, lintian
# finds no error, the package holds exactly the files it should, and its
# program, unpacked on its own, starts, shows its window and ends on a close
# request, on X11 and natively on Wayland, answers --help and --version
# without a display, and starts as large as its desktop entry's actions say
# when a launcher starts them. Needs an X display (tools/test.sh runs it
# under Xvfb).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/default"
id=io.github.tarvilona.Velmor

echo "== package"
rm -f "$build"/velmor_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/velmor_*_*.deb)"
version="$(dpkg-deb -f "$deb" Version)"
arch="$(dpkg-deb -f "$deb" Architecture)"
[ "$(basename "$deb")" = "velmor_${version}_${arch}.deb" ] || { echo "odd name: $deb"; exit 1; }
echo "$(basename "$deb")"
# Each recommended package by its whole name, one a line.
recommends="$(dpkg-deb -f "$deb" Recommends | tr ',' '\n' | sed 's/^ *//; s/ *$//')"
for p in qt6-wayland qt6-translations-l10n; do
  grep -qxF -- "$p" <<<"$recommends" || { echo "$p not recommended"; exit 1; }
done

desktop-file-validate "$root/packaging/$id.desktop"
appstreamcli validate --no-net "$build/packaging/$id.metainfo.xml"
# Warnings that stay are named, with their reasons, in the README.
status=0
report="$(lintian --fail-on error "$deb" 2>&1)" || status=$?
grep -v 'running with root privileges' <<<"$report" || true
[ "$status" -eq 0 ] || { echo "lintian found errors"; exit 1; }

# Exactly these files, all owned by root: nothing from the build tree or the
# tests.
expected="./usr/games/velmor
./usr/share/applications/$id.desktop
./usr/share/doc/velmor/LICENSE
./usr/share/doc/velmor/NOTICE
./usr/share/doc/velmor/README.md
./usr/share/doc/velmor/changelog.Debian.gz
./usr/share/doc/velmor/copyright
./usr/share/man/man6/velmor.6.gz
./usr/share/metainfo/$id.metainfo.xml"
for size in 16 22 24 32 48 64 128 256; do
  expected+=$'\n'"./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
listing="$(dpkg-deb -c "$deb")"
files="$(awk '$1 !~ /^d/ {print $6}' <<<"$listing" | sort)"
if [ "$files" != "$(sort <<<"$expected")" ]; then
  echo "the package's files differ from the expected ones:"
  diff <(sort <<<"$expected") <(echo "$files") || true
  exit 1
fi
if awk '{print $2}' <<<"$listing" | grep -qv '^root/root$'; then
  echo "files not owned by root"; exit 1
fi

# The unpacked program, started from a scratch directory.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
VELMOR_PROGRAM="$scratch/root/usr/games/velmor" \
  "$build/tests/velmor_window_tests" --gtest_brief=1 --gtest_filter='ProgramOnX.*'
# And natively on Wayland, under a compositor of the test's own.
VELMOR_PROGRAM="$scratch/root/usr/games/velmor" QT_QPA_PLATFORM=offscreen \
  "$build/tests/velmor_wayland_tests" --gtest_brief=1
VELMOR_PROGRAM="$scratch/root/usr/games/velmor" \
  "$build/tests/velmor_command_line_tests" --gtest_brief=1
# The desktop entry's actions, read and started by GLib as a desktop does.
/usr/bin/python3 "$root/tools/check-desktop-actions.py" \
  "$scratch/root/usr/share/applications/$id.desktop" "$scratch/root/usr/games"
echo "== package checked"
