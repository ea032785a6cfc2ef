#!/usr/bin/env bash
# Builds the Debian package from the default build and checks it as a player
# would get it: the desktop entry and the AppStream data validate, lintian
# finds no error, the package holds exactly the files it should, and its
# program, unpacked on its own, starts, shows its window and ends on a close
# request, on X11 and natively on Wayland, answers --help and --version
# without a display, and starts as large as its desktop entry's actions say
# when a launcher starts them. Then the package is built again from a copy of
# the source elsewhere, later, by a builder with another umask and time zone,
# and must come out the same, byte for byte. Needs an X display
# (tools/test.sh runs it under Xvfb) and the source in git.
set -euo pipefail
source "$(dirname "$0")/package-check-lib.sh"
build="$root/build/default"
id=io.github.tarvilona.Velmor

part package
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

part "the same package, built again elsewhere"
# Every date in the package is the epoch, which cpack also looks up itself.
python3 - "$deb" "$epoch" <<'PY'
import io, sys, tarfile
deb, epoch = sys.argv[1], int(sys.argv[2])
data = open(deb, "rb").read()
wrong = []
pos = 8
while pos < len(data):
    header = data[pos:pos + 60]
    name = header[:16].decode().strip().rstrip("/")
    mtime, size = int(header[16:28]), int(header[48:58])
    body = data[pos + 60:pos + 60 + size]
    if mtime != epoch:
        wrong.append(f"{name}: {mtime}")
    if name.endswith(".tar.gz"):
        # gzip can hold only the time of compressing, so none at all.
        stamp = int.from_bytes(body[4:8], "little")
        if stamp != 0:
            wrong.append(f"{name}, its compression: {stamp}")
    if ".tar" in name:
        with tarfile.open(fileobj=io.BytesIO(body)) as archive:
            wrong += [f"{name}: {m.name}: {m.mtime}" for m in archive if m.mtime != epoch]
    pos += 60 + size + size % 2
if wrong:
    more = [f"and {len(wrong) - 10} more"] if len(wrong) > 10 else []
    print(f"dated otherwise than {epoch}:", *wrong[:10], *more, sep="\n  ")
    sys.exit(1)
PY
# Nor does the program tell where its source and build lie: not even in its
# debugging information, which the build ID, computed before stripping,
# covers.
no_source_path "$build/velmor" "$scratch/root/usr/games/velmor"

# The program and what the package needs besides, built from a copy of the
# source elsewhere, the build beside the source rather than in it.
build_deb() {
  # cpack installs through `make preinstall`, which would build the tests too.
  cmake -S "$again/velmor" --preset default -B "$again/build" -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
  cmake --build "$again/build" -j"$(nproc)" --target Velmor velmor_packaging_files
  cd "$again/build" && cpack -G DEB
}
build_again build_deb
deb2="$(ls "$again"/build/velmor_*_*.deb)"
if ! same_when_built_again "$deb" "$deb2"; then
  diff <(ar tv "$deb") <(ar tv "$deb2") || true
  diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$deb2") | head -n 20 || true
  dpkg-deb -R "$deb2" "$scratch/root2"
  dpkg-deb -e "$deb" "$scratch/root/DEBIAN"
  diff -r "$scratch/root/DEBIAN" "$scratch/root2/DEBIAN" || true
  diff <(cd "$scratch/root" && find . -type f ! -path './DEBIAN/*' -exec sha256sum {} + | sort -k2) \
       <(cd "$scratch/root2" && find . -type f ! -path './DEBIAN/*' -exec sha256sum {} + | sort -k2) || true
  if ! cmp -s "$scratch/root/usr/games/velmor" "$scratch/root2/usr/games/velmor"; then
    for unpacked in root root2; do
      readelf -n "$scratch/$unpacked/usr/games/velmor" | grep 'Build ID' || true
    done
  fi
  exit 1
fi
part "package checked"
