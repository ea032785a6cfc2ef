#!/usr/bin/env bash
# Runs one libFuzzer harness over its corpus and then on new inputs, which go
# to a scratch folder (never into the corpus kept in the repository), in an
# empty working directory.
# Usage: run-harness.sh HARNESS CORPUS SCRATCH [libFuzzer options...]
set -euo pipefail
harness="$1" corpus="$2" scratch="$3"
shift 3
rm -rf "$scratch"
mkdir -p "$scratch/new" "$scratch/cwd"
cd "$scratch/cwd"
exec "$harness" "$@" "$scratch/new" "$corpus"
