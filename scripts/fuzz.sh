#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while: scripts/fuzz.sh DIR SECONDS
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-fuzz}
seconds=${2:-20}
CC=clang CXX=clang++ ORVEX_TARGET=orvex_fuzzers "$root/scripts/build.sh" "$dir" -DORVEX_FUZZ=ON -DORVEX_BUILD_GUI=OFF
shopt -s nullglob
# One fuzzer per core at a time; each one's last lines are shown when it ends, and a fuzzer that
# finds a crash (or fails otherwise) fails the run, with the whole of its output.
run_one() {
    local fuzzer=$1 name corpus log
    name=$(basename "$fuzzer")
    corpus="$FUZZ_DIR/corpus/$name"
    log="$FUZZ_DIR/$name.log"
    mkdir -p "$corpus"
    if "$fuzzer" -max_total_time="$FUZZ_SECONDS" -max_len=2048 "$corpus" >"$log" 2>&1; then
        echo "-- $name"
        tail -n 3 "$log"
    else
        echo "-- $name FAILED"
        cat "$log"
        return 1
    fi
}
export -f run_one
export FUZZ_DIR="$dir" FUZZ_SECONDS="$seconds"
fuzzers=("$dir"/bin/fuzz_*)
[ ${#fuzzers[@]} -gt 0 ] || exit 0
printf '%s\0' "${fuzzers[@]}" | xargs -0 -n 1 -P "$(nproc)" bash -c 'run_one "$1"' _
