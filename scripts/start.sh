#!/usr/bin/env bash
# Builds the Kelvane programs (no tests, no benchmarks) and starts the instrument.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_BUILD_GUI=ON \
    -DKELVANE_BUILD_TESTS=OFF -DKELVANE_BUILD_BENCH=OFF -DKELVANE_BUILD_FUZZ=OFF \
    -DKELVANE_WERROR=OFF -DKELVANE_SANITIZE=OFF -- kelvane kelvane-cli
exec build/src/kelvane "$@"
