#!/usr/bin/env bash
# The page measured beside its floors, in one run (bench/web/): the site's
# size gzipped; navigation to the first painted board against a minimal
# WebAssembly page; and a 3-million-line word file loaded in the page
# against the Linux program loading the same file, in Debian's chromium.
# Usage: tools/web-bench.sh [PAIRS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup-debian.sh"
cmake --preset web -S "$root" >/dev/null
cmake --build "$root/build/web" -j"$(nproc)" >/dev/null
cmake --preset default -S "$root" >/dev/null
cmake --build "$root/build/default" -j"$(nproc)" --target velmor_word_file_load_bench >/dev/null
# playwright-core as the lock file pins it, as the page's tests install it.
ctest --test-dir "$root/build/web" -R '^velmor_browser_packages$' >/dev/null
export NODE_PATH="$root/build/web/tests/browser/node_modules"
node "$root/bench/web/web_bench.js" "$root/build/web/site" "${1:-15}"
node "$root/bench/web/word_file_bench.js" "${1:-7}"
