#!/usr/bin/env bash
# Builds Kelvane and runs every test. Each build folder has its own options,
# all given explicitly, so no setting lingers from one kind of build to another.
# usage: scripts/test.sh [--werror] [--sanitize] [--release] [--dir DIR]
#   --werror    treat compiler warnings as errors
#   --sanitize  build and test with AddressSanitizer and UndefinedBehaviorSanitizer
#               (folder build-sanitize unless --dir says otherwise)
#   --release   an optimised build without debug information
#   --dir DIR   the build folder (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
werror=OFF sanitize=OFF bench=ON build_type=RelWithDebInfo build_dir=
while [ $# -gt 0 ]; do
    case "$1" in
        --werror) werror=ON ;;
        --sanitize) sanitize=ON bench=OFF build_type=Debug ;;
        --release) build_type=Release ;;
        --dir) shift; build_dir=$1 ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
[ -n "$build_dir" ] || { [ $sanitize = ON ] && build_dir=build-sanitize || build_dir=build; }
scripts/install-deps.sh --tests

scripts/build.sh "$build_dir" -DCMAKE_BUILD_TYPE=$build_type -DKELVANE_BUILD_GUI=ON \
    -DKELVANE_BUILD_TESTS=ON -DKELVANE_BUILD_BENCH=$bench -DKELVANE_BUILD_FUZZ=OFF \
    -DKELVANE_WERROR=$werror -DKELVANE_SANITIZE=$sanitize
# The sound tests play into and record from a private sound server.
scripts/with-sound-server.sh ctest --test-dir "$build_dir" --no-tests=error --output-on-failure -j2
