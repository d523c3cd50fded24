#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each a fixed number of times over its checked-in seed corpus; the
# inputs it finds go to a temporary folder, the corpus stays as it is.
# usage: scripts/fuzz.sh [RUNS]   (default 300 state runs; the WAV reader,
#                                  far quicker per input, gets 50 times as many,
#                                  the script interpreter 100 times as many)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-300}
scripts/install-deps.sh --tests
CXX=clang++ scripts/build.sh build-fuzz -DCMAKE_BUILD_TYPE=Debug -DKELVANE_BUILD_GUI=OFF \
    -DKELVANE_BUILD_TESTS=OFF -DKELVANE_BUILD_BENCH=OFF -DKELVANE_BUILD_FUZZ=ON \
    -DKELVANE_WERROR=ON -DKELVANE_SANITIZE=ON -- state_fuzzer wave_fuzzer script_fuzzer
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
for target in state wave script; do
    mkdir -p "$found/$target"
    target_runs=$runs
    [ $target = wave ] && target_runs=$((runs * 50))
    [ $target = script ] && target_runs=$((runs * 100))
    echo "fuzzing $target: $target_runs runs"
    if ! build-fuzz/fuzz/${target}_fuzzer -runs="$target_runs" -seed=1 -max_len=4096 \
            "$found/$target" "fuzz/corpus/$target" >"$found/$target.log" 2>&1; then
        cat "$found/$target.log"
        exit 1
    fi
    tail -n 1 "$found/$target.log"
done
