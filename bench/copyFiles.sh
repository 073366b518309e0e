#!/usr/bin/env bash
# Copies of COUNT files of 4 KiB into a target folder, as whole processes side by side: `tobrix -s -e` of a
# project copying them, `cp -p` once with every file, `cp -p` once per file from a shell loop, and the C
# loop of the same safe steps (bench_copyLoop). An empty target folder for every run; the four alternate,
# as the machine's speed drifts, and each gives the median of RUNS.
# With PREFIX set, the copies get new names, the prefix added: then `cp -p` in one call, which cannot rename,
# still copies under the old names, and says so in its label.
# Usage: bench/copyFiles.sh [RUNS] [COUNT]   (TOBRIX_BUILD_DIR and TOBRIX override the programs;
# SHELL_LOOP=N takes the slow shell loop in the first N runs only, 0 leaves it out)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${TOBRIX_BUILD_DIR:-build}
TOBRIX=${TOBRIX:-$BUILD/src/app/tobrix}
LOOP=$BUILD/bench/bench_copyLoop
RUNS=${1:-9}
COUNT=${2:-10000}
SHELL_LOOP=${SHELL_LOOP:-$RUNS}
PREFIX=${PREFIX:-}

source bench/benchCommon.sh
bench_work copy
SRC=$WORK/src
DST=$WORK/dst

"$LOOP" --make "$SRC" "$COUNT" 4096
"$TOBRIX" -s --saveas="$WORK/p.tbx" --addfilesfromfolder="$SRC" --target="$DST" --copy --no-overwrite \
    ${PREFIX:+--add-action="ADD_PREFIX:$PREFIX;"} --log= "$WORK/p.tbx" >/dev/null

# Runs the command into an empty target folder, its output read through a pipe as a script or a terminal
# reads it; prints its milliseconds after checking every file arrived.
timed() {
    rm -rf "$DST"
    mkdir "$DST"
    sync
    local start end
    start=$(now_ms)
    "$@" 2>&1 | cat >/dev/null
    end=$(now_ms)
    local copied
    copied=$(find "$DST" -type f | wc -l)
    [ "$copied" = "$COUNT" ] || { echo "$1 copied $copied files" >&2; exit 1; }
    echo $((end - start))
}

cp_once() { cp -p "$SRC"/* "$DST"/; }
cp_loop() { for f in "$SRC"/*; do cp -p "$f" "$DST/$PREFIX${f##*/}"; done; }

loops=() runs=() cps=() cploops=()
for run in $(seq "$RUNS"); do
    loops+=("$(timed "$LOOP" --copy "$SRC" "$DST" "$PREFIX")")
    runs+=("$(timed "$TOBRIX" -s -e "$WORK/p.tbx")")
    cps+=("$(timed cp_once)")
    [ "$run" -gt "$SHELL_LOOP" ] || cploops+=("$(timed cp_loop)")
done

loop_median=$(median "${loops[@]}")
run_median=$(median "${runs[@]}")
cp_median=$(median "${cps[@]}")
echo "files: $COUNT of 4 KiB${PREFIX:+, the prefix $PREFIX added}, runs: $RUNS"
echo "safe C loop:            median ${loop_median} ms  (${loops[*]})"
echo "tobrix -s -e:           median ${run_median} ms  (${runs[*]})"
echo "cp -p, one call:        median ${cp_median} ms  (${cps[*]})"
if [ "$SHELL_LOOP" != 0 ]; then
    echo "cp -p, shell loop:      median $(median "${cploops[@]}") ms  (${cploops[*]}), runs: ${#cploops[@]}"
fi
awk -v r="$run_median" -v l="$loop_median" -v c="$cp_median" \
    'BEGIN {printf "ratio of the medians: tobrix / C loop %.2fx, tobrix / cp -p %.2fx\n", r / l, r / c}'
echo "each run / its C loop:  $(pair_ratios runs loops)"
echo "each run / its cp -p:   $(pair_ratios runs cps)"
record_times copies floor "safe C loop" "${loops[@]}"
record_times copies tobrix "tobrix -s -e" "${runs[@]}"
record_times copies peer "cp -p, one call${PREFIX:+ (keeps the old names)}" "${cps[@]}"
[ "$SHELL_LOOP" = 0 ] || record_times copies peer "cp -p, shell loop" "${cploops[@]}"
