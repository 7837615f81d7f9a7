#!/usr/bin/env bash
# Runs the benchmarks and records their figures in bench/results.md:
#   bench/run.sh [BUILD_DIR]     (default: build; built first when needed)
# Everything runs on loopback addresses only.
set -euo pipefail
export PYTHONDONTWRITEBYTECODE=1
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
if [ ! -x "$build/bin/orvex-cli" ] || [ ! -x "$build/bin/orvex-sim" ]; then
    "$root/scripts/build.sh" "$build"
fi
cmake --build "$build" --target orvex-cli orvex-sim >/dev/null

echo "== Search: wall time and CPU time against the protocol's floor"
python3 "$root/bench/search_bench.py" --bin "$build/bin" --results "$root/bench/results.md"
