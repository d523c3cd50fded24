#!/usr/bin/env bash
# Builds Kelvane and runs every test.
# usage: scripts/test.sh [--werror] [--sanitize]
#   --werror    treat compiler warnings as errors
#   --sanitize  build and test with AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build
options=(-DKELVANE_BUILD_TESTS=ON)
for arg in "$@"; do
    case "$arg" in
        --werror) options+=(-DKELVANE_WERROR=ON) ;;
        --sanitize) build_dir=build-sanitize
                    options+=(-DKELVANE_SANITIZE=ON -DKELVANE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug) ;;
        *) echo "unknown option $arg" >&2; exit 2 ;;
    esac
done
scripts/install-deps.sh

scripts/build.sh "$build_dir" "${options[@]}"
cd "$build_dir"
ctest --no-tests=error --output-on-failure -j2
