#!/usr/bin/env bash
# Installs the Debian packages Orvex needs to build, run and test, when any is missing.
# Safe to run again: it installs nothing when everything is there.
set -euo pipefail

packages=(
    cmake g++ make ninja-build ccache python3
    qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-svg-dev qt6-qpa-plugins libgl-dev
    qt6-translations-l10n
    libcurl4-openssl-dev libcli11-dev nlohmann-json3-dev libgtest-dev libgmock-dev
    clang clang-format xvfb xauth xdotool imagemagick fonts-noto-cjk python3-pyftpdlib iproute2
    poppler-utils
    mingw-w64 wine64
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi
