#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh DIR [extra cmake arguments...]
# Release (-O2) unless the arguments say otherwise (-DCMAKE_BUILD_TYPE=RelWithDebInfo for a debugger).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
shift || true
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_WERROR=$werror "$@" >/dev/null
# ORVEX_TARGET builds one target instead of everything.
cmake --build "$dir" -j "$(nproc)" ${ORVEX_TARGET:+--target "$ORVEX_TARGET"}
