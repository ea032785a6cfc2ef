#!/usr/bin/env bash
# Checks velmor.exe as built, without running it:
#   tools/check-windows-program.sh path/to/velmor.exe
# It must be a 64-bit Windows GUI program that needs no DLL but those of
# Windows itself (the C++ and GCC libraries and winpthread linked in), and
# carry its icon, its pointer (a cursor group named CURSOR), its version
# information and its manifest (id 1), start no CryptoAPI provider, and load
# the common controls and COM only when they are first called.
# The Windows build's CTest runs it.
set -uo pipefail

[ $# -eq 1 ] || { echo "usage: $0 velmor.exe" >&2; exit 2; }
exe="$1"
objdump="${OBJDUMP:-x86_64-w64-mingw32-objdump}"
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

[ -f "$exe" ] || { echo "FAIL: no $exe" >&2; exit 1; }
headers="$("$objdump" -p "$exe")" || { echo "FAIL: $objdump cannot read $exe" >&2; exit 1; }

grep -q 'file format pei-x86-64' <<<"$headers" || fail "not a PE program for x86-64"
grep -Eq '^Magic[[:space:]]+020b' <<<"$headers" || fail "not PE32+"
grep -Eq '^Subsystem[[:space:]]+0*2[[:space:]]' <<<"$headers" ||
  fail "subsystem is not Windows GUI (2): $(grep -E '^Subsystem' <<<"$headers")"

# The DLLs every Windows (7 and later) has; anything else would have to be
# shipped beside the program.
allowed='^(kernel32|user32|gdi32|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+|advapi32|shell32|ole32|oleaut32|oleacc|msimg32|comctl32|comdlg32|imm32|uxtheme|dwmapi|version|shlwapi|winmm|uiautomationcore|ntdll)\.dll$'
dlls="$(sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p' <<<"$headers")"
[ -n "$dlls" ] || fail "imports no DLL at all: not the program expected"
while IFS= read -r dll; do
  [ -n "$dll" ] || continue
  lower="$(tr '[:upper:]' '[:lower:]' <<<"$dll")"
  [[ "$lower" =~ $allowed ]] || fail "imports $dll, which Windows does not have"
done <<<"$dlls"

# Nothing that starts the CryptoAPI's provider at every start (libssp's
# stack guard did): the guard is the program's own.
if grep -Eq '[[:space:]](CryptAcquireContext[AW]|CryptGenRandom)$' <<<"$headers"; then
  fail "imports the CryptoAPI (libssp's stack guard instead of the program's own?)"
fi

# Loaded when first needed, not at every start, where Wine takes long over
# them: the common controls by the first edit box, COM and the accessible
# objects by a screen reader.
while IFS= read -r dll; do
  lower="$(tr '[:upper:]' '[:lower:]' <<<"$dll")"
  case "$lower" in
    comctl32.dll | ole32.dll | oleaut32.dll | oleacc.dll)
      fail "loads $dll at start: it is to be linked for loading at its first call" ;;
  esac
done <<<"$dlls"

resources="$(wrestool -l "$exe" 2>&1)" || { echo "FAIL: wrestool cannot read $exe" >&2; exit 1; }
has() { grep -Eq -- "$1" <<<"$resources"; }
has '^--type=14 ' || fail "no icon group"
has "^--type=12 --name=['\"]?CURSOR['\"]? " || fail "no cursor group named CURSOR"
has '^--type=16 ' || fail "no version information"
has '^--type=24 --name=1 ' || fail "no manifest with id 1"

if [ "$status" -ne 0 ]; then
  echo "--- imports:" >&2
  echo "$dlls" >&2
  echo "--- resources (type, name):" >&2
  cut -d' ' -f1,2 <<<"$resources" | sort -u >&2
else
  echo "$exe: PE32+ x86-64, Windows GUI; imports $(tr '\n' ' ' <<<"$dlls");" \
    "icon, cursor, version and manifest present"
fi
exit "$status"
