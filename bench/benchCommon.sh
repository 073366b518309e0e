# Helpers of the whole-process benchmarks (sourced): a work folder of their own, a clock, medians and ratios.

# A fresh work folder in WORK, removed at exit; the journals of the runs stay in it, not with the user's own.
# $1: a word for its name. TOBRIX_BENCH_DIR names the folder to make it in (default /tmp), so a file system
# can be measured by choice.
bench_work() {
    WORK=$(mktemp -d "${TOBRIX_BENCH_DIR:-/tmp}/tobrix-$1.XXXXXX")
    trap 'rm -rf "$WORK"' EXIT
    export XDG_STATE_HOME="$WORK/state"
}

now_ms() { date +%s%3N; }

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# $1 / $2 to two places.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

# Each measurement of the array named $1 against the one of the array named $2 taken beside it: the machine's
# speed drifts from minute to minute, and neighbours see the same moment. Prints "median Rx  (r1 r2 ...)".
pair_ratios() {
    local -n of=$1 over=$2
    local i ratios=()
    for i in "${!of[@]}"; do
        ratios+=("$(awk -v a="${of[$i]}" -v b="${over[$i]}" 'BEGIN {printf "%.3f", a / b}')")
    done
    echo "median $(median "${ratios[@]}")x  (${ratios[*]})"
}

# Appends a tool's times in milliseconds to the file BENCH_TIMES names, if any, as tab-separated "JOB KIND TOOL
# TIMES", so bench/peers.sh can gather the scripts' measurements into one page. $1: the job; $2: the kind,
# tobrix, peer (a tool a user would pick instead) or floor (a bare C loop of only the system calls the job
# needs); $3: the tool; the rest: the times.
record_times() {
    [ -n "${BENCH_TIMES:-}" ] || return 0
    local job=$1 kind=$2 tool=$3
    shift 3
    printf '%s\t%s\t%s\t%s\n' "$job" "$kind" "$tool" "$*" >>"$BENCH_TIMES"
}

# Says on standard error that a peer is left out and why. $1: the peer, $2: the reason.
skip_peer() { echo "$1: $2, skipped" >&2; }
