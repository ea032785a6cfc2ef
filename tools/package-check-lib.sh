# Sourced by tools/check-package.sh and tools/check-windows-package.sh: what
# checking a package as players get it takes on any platform. Sets `root`
# (the source), `scratch` (a folder removed at exit, after what at_exit was
# given) and `epoch` (the date every built package carries), and gives the
# check its reporting and its build-again-and-compare.

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# A part of the check begins.
part() { echo "== $*"; }

scratch="$(mktemp -d)"
exit_steps=()
# Runs this command at exit, before the scratch folder goes.
at_exit() { exit_steps+=("$1"); }
end_check() {
  local step
  for step in "${exit_steps[@]}"; do eval "$step" || true; done
  rm -rf "$scratch"
}
trap end_check EXIT

# Every date in a package is SOURCE_DATE_EPOCH: the caller's, or else the
# last commit's.
epoch="${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}"

# Fails when a file tells where the source lies, and so the build in it.
no_source_path() {
  local file
  for file in "$@"; do
    if grep -qaF "$root" "$file"; then
      echo "$file holds the path of its source or build:"
      strings -a "$file" | grep -F "$root" | head -5
      exit 1
    fi
  done
}

# Builds again as another builder would: copies the source as it stands in
# the work tree, without git, its files dated now, to $again/velmor, then
# runs the command given (a function of the check's that builds from there
# into $again/build with the preset's settings) at another time, with
# another umask and time zone; its output goes to $again/log.
build_again() {
  again="$scratch/again"
  mkdir -p "$again/velmor"
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do if [ -e "$f" ]; then printf '%s\0' "$f"; fi; done |
    tar --null -T - -cf -) | tar -xmf - -C "$again/velmor"
  local started=$SECONDS
  if ! (
    umask 0002
    export TZ=XYZ-14 SOURCE_DATE_EPOCH="$epoch"
    "$@"
  ) >"$again/log" 2>&1; then
    tail -30 "$again/log"
    echo "the second build failed"; exit 1
  fi
  echo "built again in $((SECONDS - started)) s, in $again"
}

# Whether a file came out the same, byte for byte, when built again; says
# so with its size and digest, or says that it differs.
same_when_built_again() {
  local first="$1" second="$2"
  if cmp "$first" "$second"; then
    echo "the same: $(basename "$first"), $(stat -c %s "$first") bytes, sha256 $(sha256sum <"$first" | cut -d' ' -f1)"
  else
    echo "$(basename "$first") differs when built again; what differs:"
    return 1
  fi
}
