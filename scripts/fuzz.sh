#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each over its checked-in seed corpus; the inputs it finds go to a
# temporary folder, the corpus stays as it is.
# usage: scripts/fuzz.sh [RUNS]         a fixed number of inputs per target (default
#                                      300 for the slowest, the display state; the
#                                      others get as many more as they are quicker)
#        scripts/fuzz.sh --seconds S   each target for S seconds instead
set -euo pipefail
cd "$(dirname "$0")/.."
limit_of() { echo "-runs=$(($2 * $1))"; }
if [ "${1:-}" = --seconds ]; then
    limit_of() { echo "-max_total_time=$2"; }
    base=${2:?"--seconds needs a number of seconds"}
else
    base=${1:-300}
fi
# target, corpus folder, multiplier of RUNS, extra options
targets=(
    "state state 1 -len_control=0"
    "wave wave 10"
    "script script 100"
    "share_client share 5 -len_control=0 -max_len=9000"
    "dialog dialog 2 -len_control=0"
    "cli cli 300"
)
scripts/install-deps.sh --tests
CXX=clang++ scripts/build.sh build-fuzz -DCMAKE_BUILD_TYPE=Debug -DKELVANE_BUILD_GUI=OFF \
    -DKELVANE_BUILD_TESTS=OFF -DKELVANE_BUILD_BENCH=OFF -DKELVANE_BUILD_FUZZ=ON \
    -DKELVANE_WERROR=ON -DKELVANE_SANITIZE=ON -- \
    $(for entry in "${targets[@]}"; do echo "${entry%% *}_fuzzer"; done)
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
for entry in "${targets[@]}"; do
    read -r target corpus multiplier extra <<<"$entry"
    mkdir -p "$found/$target"
    limit=$(limit_of "$multiplier" "$base")
    echo "fuzzing $target: $limit"
    # shellcheck disable=SC2086  # the extra options are separate words
    if ! build-fuzz/fuzz/${target}_fuzzer "$limit" -seed=1 -max_len=4096 $extra \
            "$found/$target" "fuzz/corpus/$corpus" >"$found/$target.log" 2>&1; then
        cat "$found/$target.log"
        exit 1
    fi
    tail -n 1 "$found/$target.log"
done
