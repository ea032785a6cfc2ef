#!/usr/bin/env bash
# Builds the libFuzzer harnesses (the `fuzz` preset, clang) and runs each one
# long: a million executions by default, over its corpus and on. New inputs
# go to build/fuzz/long/<harness>/new; with --merge, those that add coverage
# are folded into the corpus kept in tests/fuzz/corpus.
# Usage: tools/fuzz.sh [--merge] [RUNS] [HARNESS...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
merge=0
if [ "${1:-}" = "--merge" ]; then merge=1; shift; fi
runs="${1:-1000000}"
[ $# -gt 0 ] && shift
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(extra_file finder form picture cp1251)

bash "$root/tools/setup-debian.sh"
cmake --preset fuzz -S "$root" >/dev/null
cmake --build "$root/build/fuzz" -j"$(nproc)"

for h in "${harnesses[@]}"; do
  exe="$root/build/fuzz/tests/fuzz/fuzz_$h"
  corpus="$root/tests/fuzz/corpus/$h"
  dict=()
  [ "$h" = form ] && dict=(-dict="$root/tests/fuzz/form.dict")
  echo "== $h: $runs runs"
  bash "$root/tests/fuzz/run-harness.sh" "$exe" "$corpus" "$root/build/fuzz/long/$h" \
    -runs="$runs" -timeout=20 -rss_limit_mb=3072 -print_final_stats=1 "${dict[@]}" \
    2>&1 | grep -E '^(#[0-9]+[[:space:]]+DONE|stat::|==[0-9]+==|SUMMARY|Done)' || true
  if [ "$merge" = 1 ]; then
    (cd "$root/build/fuzz/long/$h/cwd" &&
      "$exe" -merge=1 "${dict[@]}" "$corpus" "$root/build/fuzz/long/$h/new" >/dev/null 2>&1)
  fi
done
