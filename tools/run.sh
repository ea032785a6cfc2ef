#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup-debian.sh"
cmake --preset default -S "$root" >/dev/null
cmake --build "$root/build/default" --target Velmor -j"$(nproc)"
# The game reads velmor.dic from the directory it is started in.
exec "$root/build/default/velmor"
