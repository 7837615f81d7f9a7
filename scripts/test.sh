#!/usr/bin/env bash
# Installs what is missing, checks the tree (formatting, layers), builds Orvex and runs the whole
# test suite: the normal build, the AddressSanitizer/UndefinedBehaviorSanitizer build, and a short
# run of every fuzz target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

echo "== Tree: format and layers"
"$root/scripts/check-tree.sh"

echo "== Build and test"
"$root/scripts/build.sh" "$root/build"
(cd "$root/build" && ctest -j 2 --output-on-failure)

echo "== Sanitizer build and test"
"$root/scripts/build.sh" "$root/build-asan" -DORVEX_SANITIZE=ON
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest -j 2 --output-on-failure)

echo "== Fuzz targets"
"$root/scripts/fuzz.sh" "$root/build-fuzz" 20
