#!/usr/bin/env bash
# Times `kelvane-cli spectrogram` of a long stereo file against
# `sox FILE -n spectrogram` at the same picture size, and prints the CPU
# ratio and both peak memories.
# usage: bench/compare_spectrogram.sh [KELVANE_CLI] [MINUTES] [RUNS] [FORMAT]
#   KELVANE_CLI  the program to time (default build/src/kelvane-cli)
#   MINUTES      length of the 48 kHz stereo test file (default 60)
#   RUNS         timed rounds, commands interleaved (default 3)
#   FORMAT       flac or wav (default flac)
# CPU is user + system time; the figures are medians over the rounds.
set -euo pipefail
cli=${1:-build/src/kelvane-cli}
minutes=${2:-60}
runs=${3:-3}
format=${4:-flac}
[ -x "$cli" ] || { echo "no program at $cli" >&2; exit 2; }
command -v sox >/dev/null || { echo "sox is not installed" >&2; exit 2; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
echo "making a $minutes-minute stereo $format file ..."
sox -n -r 48000 -c 2 -b 16 "$dir/in.$format" synth "$((minutes * 60))" sine 100-8000 sine 440 \
    vol 0.5

# "CPU_SECONDS PEAK_KIB" of one run.
measure() {
    /usr/bin/time -f "%U %S %M" -o "$dir/time" "$@" >/dev/null
    awk '{print $1 + $2, $3}' "$dir/time"
}
ours=("$cli" spectrogram "$dir/in.$format" --png "$dir/ours.png" --width 1000 --height 513
      --set channelView=3)
theirs=(sox "$dir/in.$format" -n spectrogram -x 1000 -y 513 -o "$dir/sox.png")
: >"$dir/runs"
for _ in $(seq "$runs"); do
    echo "$(measure "${ours[@]}") $(measure "${theirs[@]}")" >>"$dir/runs"
done
median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
ours_cpu=$(cut -d' ' -f1 "$dir/runs" | median)
ours_peak=$(cut -d' ' -f2 "$dir/runs" | median)
sox_cpu=$(cut -d' ' -f3 "$dir/runs" | median)
sox_peak=$(cut -d' ' -f4 "$dir/runs" | median)
printf 'kelvane-cli spectrogram: %.2f s CPU, peak %.1f MiB\n' "$ours_cpu" \
    "$(awk -v k="$ours_peak" 'BEGIN {print k / 1024}')"
printf 'sox spectrogram:         %.2f s CPU, peak %.1f MiB\n' "$sox_cpu" \
    "$(awk -v k="$sox_peak" 'BEGIN {print k / 1024}')"
awk '{print $1 / $3}' "$dir/runs" | median | xargs printf 'CPU ratio (median of %d rounds): %.2fx\n' "$runs"
