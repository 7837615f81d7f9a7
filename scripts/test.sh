#!/usr/bin/env bash
# Installs what is missing, checks the tree (formatting, layers), builds Orvex and runs the whole
# test suite: the normal build, the Windows cross-build under Wine (against the normal build's
# simulator), the AddressSanitizer/UndefinedBehaviorSanitizer build, and a short run of every fuzz
# target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Twice as many tests as cores at once: most system tests spend their time waiting for replies
# and quiet periods, not computing.
jobs=$(( $(nproc) * 2 ))
"$root/scripts/setup.sh"

echo "== Tree: format and layers"
"$root/scripts/check-tree.sh"

echo "== Build and test"
"$root/scripts/build.sh" "$root/build"
(cd "$root/build" && ctest -j "$jobs" --output-on-failure)

echo "== Windows cross-build and test under Wine"
"$root/scripts/build-windows.sh" "$root/build-windows" -DORVEX_HOST_BIN_DIR="$root/build/bin"
(cd "$root/build-windows" && ctest -j "$jobs" --output-on-failure)

echo "== Sanitizer build and test"
"$root/scripts/build.sh" "$root/build-asan" -DORVEX_SANITIZE=ON
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest -j "$jobs" --output-on-failure)

echo "== Fuzz targets"
"$root/scripts/fuzz.sh" "$root/build-fuzz" 12
