#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while: scripts/fuzz.sh DIR SECONDS
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-fuzz}
seconds=${2:-20}
CC=clang CXX=clang++ ORVEX_TARGET=orvex_fuzzers "$root/scripts/build.sh" "$dir" -DORVEX_FUZZ=ON -DORVEX_BUILD_GUI=OFF
shopt -s nullglob
for fuzzer in "$dir"/bin/fuzz_*; do
    echo "-- $(basename "$fuzzer")"
    corpus="$dir/corpus/$(basename "$fuzzer")"
    mkdir -p "$corpus"
    "$fuzzer" -max_total_time="$seconds" -max_len=2048 "$corpus" 2>&1 | tail -n 3
done
