#!/usr/bin/env bash
# Installs the Debian packages Kelvane needs to build and run; with --tests,
# also those its tests, benchmarks and fuzz targets need.
# Idempotent; runs apt-get as root (through sudo when started as a user).
# usage: scripts/install-deps.sh [--tests]
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config
    qt6-base-dev libgl-dev libx11-dev fonts-dejavu-core fonts-wqy-microhei xdg-utils
    portaudio19-dev libsndfile1-dev libfreetype-dev libfontconfig-dev libpng-dev
)
if [ "${1:-}" = "--tests" ]; then
    packages+=(
        libgtest-dev libgmock-dev libbenchmark-dev
        sox libsox-fmt-base xvfb imagemagick python3 python3-numpy python3-scipy time xdotool
        x11-utils desktop-file-utils
        libfftw3-dev
        pulseaudio pulseaudio-utils libasound2-plugins
        clang libclang-rt-14-dev
    )
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
        || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp)
echo "Installing: ${missing[*]}"
if ! { "${as_root[@]}" apt-get update -qq && \
       "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    tail -n 30 "$log"
    exit 1
fi
rm -f "$log"
