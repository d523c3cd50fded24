# Shared by the compare_*.sh scripts (sourced): times two commands side by
# side and prints their CPU and peak memory and the CPU ratio.
# compare_commands NAME_A NAME_B RUNS: the commands are the arrays `ours` and
# `theirs`; each round runs each ten times, rounds interleaved so a busy
# machine slows both alike; CPU is user + system, figures are medians over
# the rounds. Needs $dir, a scratch directory.

ten_runs_cpu() {
    /usr/bin/time -f "%U %S" -o "$dir/time" bash -c \
        'for i in 1 2 3 4 5 6 7 8 9 10; do "$@" >/dev/null 2>&1; done' _ "$@"
    awk '{print $1 + $2}' "$dir/time"
}
peak_kib() {
    /usr/bin/time -f "%M" -o "$dir/time" "$@" >/dev/null 2>&1
    cat "$dir/time"
}
median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

compare_commands() {
    local name_a=$1 name_b=$2 runs=$3 width=$((${#1} > ${#2} ? ${#1} : ${#2}))
    : >"$dir/cpu"
    for _ in $(seq "$runs"); do
        echo "$(ten_runs_cpu "${ours[@]}") $(ten_runs_cpu "${theirs[@]}")" >>"$dir/cpu"
    done
    local ours_cpu sox_cpu ratio ours_peak sox_peak
    ours_cpu=$(cut -d' ' -f1 "$dir/cpu" | median)
    sox_cpu=$(cut -d' ' -f2 "$dir/cpu" | median)
    ratio=$(awk '{print $1 / $2}' "$dir/cpu" | median)
    ours_peak=$(for _ in 1 2 3; do peak_kib "${ours[@]}"; done | median)
    sox_peak=$(for _ in 1 2 3; do peak_kib "${theirs[@]}"; done | median)
    printf '%-*s %.1f ms CPU a run, peak %.1f MiB\n' "$((width + 1))" "$name_a:" \
        "$(awk -v s="$ours_cpu" 'BEGIN {print s * 100}')" "$(awk -v k="$ours_peak" 'BEGIN {print k / 1024}')"
    printf '%-*s %.1f ms CPU a run, peak %.1f MiB\n' "$((width + 1))" "$name_b:" \
        "$(awk -v s="$sox_cpu" 'BEGIN {print s * 100}')" "$(awk -v k="$sox_peak" 'BEGIN {print k / 1024}')"
    printf 'CPU ratio (median of %d rounds): %.2fx\n' "$runs" "$ratio"
}
