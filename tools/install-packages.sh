#!/usr/bin/env bash
# Installs the Debian 12 packages that building, playing and testing the game need.
# Run as root. Installs only what is missing, so a second run needs no network.
set -euo pipefail

packages=(
    build-essential cmake pkg-config clang libclang-rt-14-dev
    libsdl1.2-dev libsdl-mixer1.2-dev libsdl1.2-compat
    libgtest-dev libbenchmark-dev libx11-dev
    xvfb xdotool x11-apps x11-utils imagemagick sox evilwm
    file dpkg-dev desktop-file-utils python3
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if ((${#missing[@]})); then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
fi
