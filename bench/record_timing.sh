#!/usr/bin/env bash
# Records on the private sound server the tests use and prints how late
# frames reach the display (from the capture's completion of a frame to the
# end of its redraw), the frames passed over, how often a live view was
# redrawn between frames, and the CPU used:
#  - kelvane-cli record --timing at the default settings (22050 Hz mono,
#    4096-sample frames), at 44.1 kHz stereo with frames of 1024 and 4096
#    samples, and with the analyser as a live view (8192 points, exponential
#    averaging) at 44.1 kHz stereo with 65536-sample frames;
#  - the window (kelvane --timing, offscreen) at the default settings,
#    recording for a few seconds at the request of a posted command.
# usage: bench/record_timing.sh [BUILD_DIR] [FRAMES]
#   BUILD_DIR  where kelvane-cli and kelvane were built (default build)
#   FRAMES     frames per CLI run (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
frames=${2:-60}
[ -x "$build/src/kelvane-cli" ] || { echo "no kelvane-cli in $build/src" >&2; exit 2; }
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
    scripts/with-sound-server.sh "$build/src/kelvane-cli" record "$out" --frames "$frames" \
        --timing "${settings[@]}" 2>&1 >/dev/null | sed -n 's/^kelvane-cli record: //p'
done

[ -x "$build/src/kelvane" ] || exit 0
printf '%-22s ' "window, defaults:"
scripts/with-sound-server.sh bash -c '
    QT_QPA_PLATFORM=offscreen "$1" --timing 2>&1 >/dev/null | sed -n "s/^kelvane: //p" &
    sleep 2
    pid=$(pgrep -n -x kelvane)
    scripts/post-command.py "$pid" 32771  # Recording
    sleep "$2"
    scripts/post-command.py "$pid" 57665  # Exit
    wait
' _ "$build/src/kelvane" "$((frames / 5 + 1))"
