#!/usr/bin/env bash
# Configures and builds Kelvane with CMake and Ninja (incremental, with ccache).
# usage: scripts/build.sh BUILD_DIR [CMAKE_OPTION]... [-- NINJA_TARGET]...
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$1
shift
options=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
[ $# -gt 0 ] && shift
cmake -S . -B "$build_dir" -G Ninja "${options[@]}" >/dev/null
ninja -C "$build_dir" "$@"
