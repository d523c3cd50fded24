#!/usr/bin/env bash
# Times `kelvane-cli render` of a 200,000-frame stereo WAV to PNG against
# `sox ... spectrogram` of the same file, and prints the CPU ratio and both
# peak memories.
# usage: bench/compare_sox.sh [KELVANE_CLI] [RUNS] [-- RENDER ARGS...]
#   KELVANE_CLI  the program to time (default build/src/kelvane-cli)
#   RUNS         timed rounds; each round runs both commands ten times (default 7)
#   RENDER ARGS  more arguments for kelvane-cli render, e.g. --display power
# CPU is user + system time of ten runs of each command, rounds interleaved so
# a busy machine slows both alike; the figures are medians over the rounds.
set -euo pipefail
cli=${1:-build/src/kelvane-cli}
runs=${2:-7}
shift $(( $# > 2 ? 2 : $# ))
[ "${1:-}" = "--" ] && shift
extra=("$@")
[ -x "$cli" ] || { echo "no program at $cli" >&2; exit 2; }
command -v sox >/dev/null || { echo "sox is not installed" >&2; exit 2; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
sox -r 44100 -n -c 2 -b 16 "$dir/in.wav" synth 200000s sine 440 pinknoise vol 0.6

ours=("$cli" render "$dir/in.wav" "${extra[@]}" --png "$dir/ours.png")
theirs=(sox "$dir/in.wav" -n spectrogram -o "$dir/sox.png")
source "$(dirname "$0")/timing.sh"
compare_commands "kelvane-cli render" "sox spectrogram" "$runs"
