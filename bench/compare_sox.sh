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

# cpu SECONDS of ten runs, and the peak resident memory (KiB) of one run.
ten_runs_cpu() {
    /usr/bin/time -f "%U %S" -o "$dir/time" bash -c \
        'for i in 1 2 3 4 5 6 7 8 9 10; do "$@" >/dev/null; done' _ "$@"
    awk '{print $1 + $2}' "$dir/time"
}
peak_kib() {
    /usr/bin/time -f "%M" -o "$dir/time" "$@" >/dev/null
    cat "$dir/time"
}
ours=("$cli" render "$dir/in.wav" "${extra[@]}" --png "$dir/ours.png")
theirs=(sox "$dir/in.wav" -n spectrogram -o "$dir/sox.png")

: >"$dir/cpu"
for _ in $(seq "$runs"); do
    echo "$(ten_runs_cpu "${ours[@]}") $(ten_runs_cpu "${theirs[@]}")" >>"$dir/cpu"
done
median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
ours_cpu=$(cut -d' ' -f1 "$dir/cpu" | median)
sox_cpu=$(cut -d' ' -f2 "$dir/cpu" | median)
ratio=$(awk '{print $1 / $2}' "$dir/cpu" | median)
ours_peak=$(for _ in 1 2 3; do peak_kib "${ours[@]}"; done | median)
sox_peak=$(for _ in 1 2 3; do peak_kib "${theirs[@]}"; done | median)

printf 'kelvane-cli render: %.1f ms CPU a run, peak %.1f MiB\n' \
    "$(awk -v s="$ours_cpu" 'BEGIN {print s * 100}')" "$(awk -v k="$ours_peak" 'BEGIN {print k / 1024}')"
printf 'sox spectrogram:    %.1f ms CPU a run, peak %.1f MiB\n' \
    "$(awk -v s="$sox_cpu" 'BEGIN {print s * 100}')" "$(awk -v k="$sox_peak" 'BEGIN {print k / 1024}')"
printf 'CPU ratio (median of %d rounds): %.2fx\n' "$runs" "$ratio"
