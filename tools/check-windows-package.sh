#!/usr/bin/env bash
# Builds the Windows installer and the portable zip from the windows preset's
# build (build/windows) and checks them as a player would get them: under
# Wine, in a prefix of this check's own, the installer installs silently for
# the user alone and then for every user (each: the program, its shortcut in
# the Start menu, its entry in Settings -> Apps), the installed game answers
# --version, and the uninstaller takes all of it away again; the zip, unpacked elsewhere, runs
# as it is. Then the program, the installer and the zip are built again from
# a copy of the source in another directory, at another time, with another
# umask and time zone, and must come out the same, byte for byte. Needs no
# display; needs makensis, Python 3 and 64-bit Wine.
set -euo pipefail
source "$(dirname "$0")/package-check-lib.sh"
build="$root/build/windows"
jobs="$(nproc)"

part "windows packages"
[ -f "$build/CMakeCache.txt" ] || cmake --preset windows -S "$root" >/dev/null
cmake --build "$build" -j"$jobs" --target Velmor velmor_installer velmor_zip >/dev/null
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
installer="$build/velmor-$version-setup.exe"
zip="$build/velmor-$version-windows-x64.zip"
program="$build/winview/velmor.exe"
ls -l "$installer" "$zip" | awk '{print $5, $NF}'

# Neither the program nor what is packed tells where the source and the build
# lie, and the program's header holds no link time.
no_source_path "$program" "$build/packaging/windows/velmor.exe" "$installer"
for file in "$program" "$build/packaging/windows/velmor.exe"; do
  stamp="$(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^Time\/Date[[:space:]]*//p')"
  case "$stamp" in
    *" 1970") ;;
    *) echo "$file holds a time in its header: $stamp"; exit 1 ;;
  esac
done

wineserver_of() { WINEPREFIX="$1" wineserver -k 2>/dev/null || true; }
at_exit 'wineserver_of "$scratch/wine"'
at_exit 'wineserver_of "$scratch/wine-zip"'

# Wine's messages are noise; no .NET or HTML engine to install; a crash ends
# the program instead of waiting in the debugger; and no menu entry of the
# game is made on this machine's own desktop.
export WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d;winemenubuilder.exe=d"
loader=/usr/lib/wine/wine64
[ -x "$loader" ] || loader="$(command -v wine64 || command -v wine)"
export WINELOADER="$loader"
# Nothing here needs a window; none should open on the caller's display.
unset DISPLAY WAYLAND_DISPLAY
new_prefix() {
  export WINEPREFIX="$1"
  "$loader" wineboot -i >/dev/null 2>&1
  wineserver -w
}
# A folder of Windows' own, as a Unix path.
folder() {
  local windows
  windows="$("$loader" cmd /c echo "%$1%" | tr -d '\r')"
  "$loader" winepath -u "$windows" 2>/dev/null | tr -d '\r'
}
entry='Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmor'
# The values of the game's entry under the root key $1, name=value a line
# ('reg export' writes UTF-16).
values() {
  rm -f "$scratch/key.reg"
  "$loader" reg export "$1\\$entry" \
    "$("$loader" winepath -w "$scratch/key.reg" 2>/dev/null | tr -d '\r')" >/dev/null 2>&1 || return 1
  iconv -f UTF-16 -t UTF-8 "$scratch/key.reg" | tr -d '\r' | sed -n 's/^"\([^"]*\)"=/\1=/p'
}

# An install is described by its kind (for the messages), the game's folder
# and the Start menu's folder as Unix paths, and the root key of its entry.
# Installs silently with the options that follow, and checks what it left.
install_and_check() {
  local kind="$1" dir="$2" menu="$3" root_key="$4"
  shift 4
  part "installed under Wine, $kind"
  local started=$SECONDS
  "$loader" "$installer" /S "$@"
  # The installer returns when it is done; wineserver -w waits for anything
  # it left running.
  wineserver -w
  echo "installed in $((SECONDS - started)) s"
  local expected="LICENSE.txt
NOTICE.txt
README-ru.txt
Uninstall.exe
velmor.exe"
  if [ "$(LC_ALL=C ls "$dir" 2>/dev/null)" != "$expected" ]; then
    echo "the installed files differ from the expected ones, in $dir:"
    diff <(echo "$expected") <(LC_ALL=C ls "$dir" 2>/dev/null) || true
    exit 1
  fi
  cmp "$build/packaging/windows/velmor.exe" "$dir/velmor.exe"
  local link="$menu/Тарвилона.lnk" windows_dir
  [ -f "$link" ] || { echo "no shortcut: $link"; ls "$menu"; exit 1; }
  windows_dir="$("$loader" winepath -w "$dir" 2>/dev/null | tr -d '\r')"
  # The shortcut names the installed program (in UTF-16, in its strings).
  python3 - "$link" "$windows_dir\\velmor.exe" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
assert data[:4] == b"\x4c\x00\x00\x00", "not a shell link"
target = sys.argv[2]
assert target.encode("utf-16-le") in data or target.encode() in data, \
    f"the shortcut does not name {target}"
PY
  local installed value
  installed="$(values "$root_key")" || { echo "no entry under $root_key"; exit 1; }
  echo "$installed"
  windows_dir="${windows_dir//\\/\\\\}"
  for value in "DisplayName=\"Тарвилона\"" "DisplayVersion=\"$version\"" \
      "DisplayIcon=\"$windows_dir\\\\velmor.exe,0\"" "InstallLocation=\"$windows_dir\"" \
      "UninstallString=\"\\\"$windows_dir\\\\Uninstall.exe\\\"\"" \
      "QuietUninstallString=\"\\\"$windows_dir\\\\Uninstall.exe\\\" /S\"" \
      "NoModify=dword:00000001" "NoRepair=dword:00000001"; do
    grep -qxF -- "$value" <<<"$installed" || { echo "not in the entry: $value"; exit 1; }
  done
  grep -q '^Publisher="..*"$' <<<"$installed" || { echo "no Publisher"; exit 1; }
  # EstimatedSize, in KiB: the files, give or take the uninstaller.
  local size_kib files_kib
  size_kib=$(( $(sed -n 's/^EstimatedSize=dword://p' <<<"$installed" | sed 's/^/0x/') ))
  files_kib=$(( $(du -bc "$dir"/* | tail -1 | cut -f1) / 1024 ))
  if [ "$size_kib" -lt $((files_kib / 2)) ] || [ "$size_kib" -gt $((files_kib * 2)) ]; then
    echo "EstimatedSize $size_kib KiB, the files $files_kib KiB"; exit 1
  fi
  local answer
  answer="$("$loader" "$dir/velmor.exe" --version | tr -d '\r')"
  [ "$answer" = "velmor $version" ] || { echo "the installed game says: $answer"; exit 1; }
  echo "$answer, installed"
}

# The same install's uninstaller, silently; then nothing of it may be left.
uninstall_and_check() {
  local kind="$1" dir="$2" menu="$3" root_key="$4"
  part "uninstalled under Wine, $kind"
  # The uninstaller copies itself to the temporary folder, starts the copy
  # and returns at once; the copy does the work, so wait for every process.
  "$loader" "$dir/Uninstall.exe" /S
  wineserver -w
  local left=()
  [ -e "$dir" ] && left+=("$dir: $(ls -A "$dir" | tr '\n' ' ')")
  [ -e "$menu/Тарвилона.lnk" ] && left+=("$menu/Тарвилона.lnk")
  values "$root_key" >/dev/null && left+=("$root_key\\$entry")
  if [ ${#left[@]} -ne 0 ]; then
    printf 'left behind: %s\n' "${left[@]}"; exit 1
  fi
  echo "nothing left"
}

new_prefix "$scratch/wine"
# For the player alone, as a double click installs it. Wine's processes hold
# an administrator's rights, with which the installer installs for every
# user unless told otherwise, as it does when run so on Windows.
player=("for the player" "$(folder LOCALAPPDATA)/Programs/Velmor"
  "$(folder APPDATA)/Microsoft/Windows/Start Menu/Programs" HKCU)
everyone=("for every user" "$(folder ProgramW6432)/Velmor"
  "$(folder ProgramData)/Microsoft/Windows/Start Menu/Programs" HKLM)
install_and_check "${player[@]}" /CurrentUser
install_and_check "${everyone[@]}"
# Each install has its own folder, shortcut and entry, and each uninstaller
# takes away its own alone.
uninstall_and_check "${everyone[@]}"
[ -x "${player[1]}/velmor.exe" ] && [ -f "${player[2]}/Тарвилона.lnk" ] &&
  values HKCU >/dev/null || { echo "uninstalling for every user took the player's install"; exit 1; }
uninstall_and_check "${player[@]}"

part "the zip, unpacked elsewhere"
python3 - "$zip" "$version" <<'PY'
import sys, zipfile
names = [i.filename for i in zipfile.ZipFile(sys.argv[1]).infolist()]
expected = ["velmor.exe", "README-ru.txt", "LICENSE.txt", "NOTICE.txt"]
if names != expected:
    sys.exit(f"the zip holds {names}, not {expected}")
PY
mkdir "$scratch/unpacked"
(cd "$scratch/unpacked" && unzip -q "$zip")
cmp "$build/packaging/windows/velmor.exe" "$scratch/unpacked/velmor.exe"
head -c 3 "$scratch/unpacked/README-ru.txt" | cmp -s - <(printf '\xef\xbb\xbf') ||
  { echo "README-ru.txt has no byte-order mark"; exit 1; }
new_prefix "$scratch/wine-zip"
answer="$(cd "$scratch/unpacked" && "$loader" ./velmor.exe --version | tr -d '\r')"
[ "$answer" = "velmor $version" ] || { echo "the unpacked game says: $answer"; exit 1; }
echo "$answer, unpacked"
wineserver -w

part "the same packages, built again elsewhere"
# The program, the installer and the zip, built from a copy of the source
# elsewhere, the build beside the source. The zip is dated by the epoch.
build_windows_packages() {
  cmake -S "$again/velmor" --preset windows -B "$again/build"
  cmake --build "$again/build" -j"$jobs" --target Velmor velmor_installer velmor_zip
}
build_again build_windows_packages
# The first build's zip was dated by the commit too: the same epoch unless the
# caller's differs from it.
status=0
for file in winview/velmor.exe "velmor-$version-setup.exe" "velmor-$version-windows-x64.zip"; do
  if ! same_when_built_again "$build/$file" "$again/build/$file"; then
    status=1
    case "$file" in
      *.exe)
        diff <(x86_64-w64-mingw32-objdump -p "$build/$file") \
             <(x86_64-w64-mingw32-objdump -p "$again/build/$file") | head -20 || true
        cmp -l "$build/$file" "$again/build/$file" | head -10 || true ;;
      *.zip)
        diff <(zipinfo -v "$build/$file" | grep -v '^Archive:') \
             <(zipinfo -v "$again/build/$file" | grep -v '^Archive:') | head -40 || true ;;
    esac
  fi
done
[ "$status" -eq 0 ] || exit 1
part "windows packages checked"
