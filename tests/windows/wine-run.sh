#!/usr/bin/env bash
# Runs a Windows program of the cross-build under Wine, in the build's own prefix:
#   wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]
# No Wine window, no add-on downloads, no debug chatter; the console output passes through.
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
exec "${ORVEX_WINE:-/usr/lib/wine/wine64}" "$@"
