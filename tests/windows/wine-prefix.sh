#!/usr/bin/env bash
# Makes the Wine prefix of one test run (one wineboot per run) and keeps its wineserver up until
# `wine-prefix.sh PREFIX stop`, so that the tests do not each pay for a start:
#   wine-prefix.sh PREFIX start|stop
set -euo pipefail
prefix=$1
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
wineserver=${ORVEX_WINESERVER:-/usr/lib/wine/wineserver64}
case ${2:-start} in
start)
    # A fresh prefix each run: no registry value of an earlier run can make a test pass.
    [ -d "$prefix" ] && "$wineserver" -k 2>/dev/null || true
    rm -rf "$prefix"
    mkdir -p "$prefix"
    # The server and the services that wineboot starts outlive this script: none of them may hold
    # the test runner's output open (it would wait for them), so their output goes to a log.
    log=$prefix/wineboot.log
    "$wineserver" -p </dev/null >"$log" 2>&1
    "${ORVEX_WINE:-/usr/lib/wine/wine64}" wineboot --init </dev/null >>"$log" 2>&1 || {
        cat "$log" >&2
        exit 1
    }
    ;;
stop)
    "$wineserver" -k 2>/dev/null || true
    ;;
esac
