#!/usr/bin/env bash
# Times `kelvane-cli measure` of a 200,000-frame stereo WAV (a tone in pink
# noise) against `sox FILE -n stats` of the same file, and prints the CPU
# ratio and both peak memories.
# usage: bench/compare_measure.sh [KELVANE_CLI] [RUNS]
#   KELVANE_CLI  the program to time (default build/src/kelvane-cli)
#   RUNS         timed rounds; each round runs both commands ten times (default 7)
set -euo pipefail
cli=${1:-build/src/kelvane-cli}
runs=${2:-7}
[ -x "$cli" ] || { echo "no program at $cli" >&2; exit 2; }
command -v sox >/dev/null || { echo "sox is not installed" >&2; exit 2; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
sox -r 44100 -n -c 2 -b 16 "$dir/in.wav" synth 200000s sine 997 pinknoise vol 0.6

ours=("$cli" measure "$dir/in.wav")
theirs=(sox "$dir/in.wav" -n stats)
source "$(dirname "$0")/timing.sh"
compare_commands "kelvane-cli measure" "sox stats" "$runs"
