#!/usr/bin/env bash
# Cross-builds the Windows programs with mingw-w64: orvex-cli.exe, orvex-sim.exe, the unit tests
# of the core and the services as .exe files, and the language modules beside them:
#   scripts/build-windows.sh [DIR] [extra cmake arguments...]     (DIR: build-windows)
# The .exe files are linked statically and need only the system's own DLLs. The window is not
# built here (see docs/windows.md). `ctest` in DIR runs the tests under Wine (tests/windows).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-windows}
shift || true
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_WERROR=$werror -DORVEX_BUILD_GUI=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" "$@" >/dev/null
# At most two jobs: the machine is shared.
jobs=$(nproc)
[ "$jobs" -gt 2 ] && jobs=2
cmake --build "$dir" -j "$jobs" ${ORVEX_TARGET:+--target "$ORVEX_TARGET"}
