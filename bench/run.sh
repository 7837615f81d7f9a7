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

echo "== Firmware: the loader against its round-trip bound, the FTP upload against curl"
cmake --build "$build" --target firmware_bench >/dev/null
python3 "$root/bench/firmware_bench.py" --bin "$build/bin" --results "$root/bench/results.md"

echo "== Search: wall time and CPU time against the protocol's floor"
python3 "$root/bench/search_bench.py" --bin "$build/bin" --results "$root/bench/results.md"

if cmake --build "$build" --target startup_bench >/dev/null 2>&1; then
    echo "== Start-up to the first painted window, memory for 250 listed units"
    table=$("$build/bin/startup_bench" 5 2>/dev/null)
    echo "$table"
    python3 - "$root/bench/results.md" "$table" <<'PY'
import re, sys, datetime, platform, os
path, table = sys.argv[1], sys.argv[2]
text = open(path, encoding="utf-8").read() if os.path.exists(path) else "# Benchmark results\n"
section = ("<!-- startup-benchmark:begin -->\n## Start-up and memory\n\n"
           "`build/bin/startup_bench` (offscreen): time from constructing the application to the first paint of\n"
           "the unit list, against a plain Qt main window with a list widget; and the resident memory that\n"
           "listing 250 units adds, against the bytes of the 250 unit records.\n\n"
           + table.strip() + "\n\nRecorded %s on %s (%d CPUs).\n<!-- startup-benchmark:end -->"
           % (datetime.date.today().isoformat(), platform.machine(), os.cpu_count()))
pattern = re.compile(r"<!-- startup-benchmark:begin -->.*?<!-- startup-benchmark:end -->", re.S)
text = pattern.sub(lambda m: section, text) if pattern.search(text) else text.rstrip("\n") + "\n\n" + section + "\n"
open(path, "w", encoding="utf-8").write(text)
PY
fi
