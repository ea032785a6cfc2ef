#!/usr/bin/env bash
# Checks the browser's site as a host would get it (build/web/site, from
# the web preset): it tells nowhere where the source or the build lay, and
# built again from a copy of the source in another directory, at another
# time, with another umask and time zone, every file of it comes out the
# same, byte for byte. Says what the site weighs, whole and gzipped.
set -euo pipefail
source "$(dirname "$0")/package-check-lib.sh"
build="$root/build/web"
jobs="$(nproc)"

part "web site"
[ -f "$build/CMakeCache.txt" ] || cmake --preset web -S "$root" >/dev/null
cmake --build "$build" -j"$jobs" --target velmor_site >/dev/null
site="$build/site"
no_source_path "$site"/*
echo "$(cat "$site"/* | wc -c) bytes, $(for f in "$site"/*; do gzip -9n <"$f"; done | wc -c) gzipped file by file"

again_site() {
  cmake --preset web -S "$again/velmor" -B "$again/build"
  cmake --build "$again/build" -j"$jobs" --target velmor_site
}
build_again again_site
[ "$(cd "$site" && ls)" = "$(cd "$again/build/site" && ls)" ] ||
  { echo "the site built again holds other files"; exit 1; }
for file in "$site"/*; do
  same_when_built_again "$file" "$again/build/site/$(basename "$file")"
done
