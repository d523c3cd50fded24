#!/usr/bin/env bash
# Records through `kelvane-cli record --timing` on the private sound server the
# tests use and prints how late frames reach the display (from the capture's
# completion of a frame to the end of its redraw), the frames passed over and
# the CPU used: at the default settings (22050 Hz mono, 4096-sample frames)
# and at 44.1 kHz stereo with frames of 1024 and 4096 samples; then the
# analyser as a live view (8192 points, exponential averaging) at 44.1 kHz
# stereo with 65536-sample frames, redrawn between frames from the newest input.
# usage: bench/record_timing.sh [KELVANE_CLI] [FRAMES]
#   KELVANE_CLI  the program to run (default build/src/kelvane-cli)
#   FRAMES       frames per run (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$(realpath "${1:-build/src/kelvane-cli}")
frames=${2:-60}
[ -x "$cli" ] || { echo "no program at $cli" >&2; exit 2; }
out=$(mktemp --suffix=.wav)
trap 'rm -f "$out"' EXIT

runs=(
    "defaults|"
    "44.1 kHz stereo, 1024|--set recordSampleRate=44100 --set recordChannels=2 --set recordLength=1024"
    "44.1 kHz stereo, 4096|--set recordSampleRate=44100 --set recordChannels=2 --set recordLength=4096"
    "live analyser, 65536|--set recordSampleRate=44100 --set recordChannels=2 --set recordLength=65536 --display analyser --set channelView=3 --set analyserAveraging=1"
)
for run in "${runs[@]}"; do
    name=${run%%|*}
    read -ra settings <<<"${run#*|}"
    printf '%-22s ' "$name:"
    scripts/with-sound-server.sh "$cli" record "$out" --frames "$frames" --timing \
        "${settings[@]}" 2>&1 >/dev/null | sed 's/^kelvane-cli record: //'
done
