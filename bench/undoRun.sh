#!/usr/bin/env bash
# The undo of a whole run against the run itself, as a user starts both: `tobrix -s -q -e p.tbx` moving
# COUNT files in place (the prefix "new_" added), then `tobrix --undo` putting them back, its lines on
# standard output read through a pipe. Fresh files for every pair; medians of RUNS, and each undo against
# the run just before it.
# Usage: bench/undoRun.sh [RUNS] [COUNT]   (TOBRIX_BUILD_DIR and TOBRIX override the programs)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${TOBRIX_BUILD_DIR:-build}
TOBRIX=${TOBRIX:-$BUILD/src/app/tobrix}
SETUP=$BUILD/bench/bench_runCommandSetup
RUNS=${1:-5}
COUNT=${2:-100000}

source bench/benchCommon.sh
bench_work undo

runs=()
undos=()
for _ in $(seq "$RUNS"); do
    rm -rf "$WORK/run"
    "$SETUP" --make "$WORK/run" "$COUNT" "$WORK/p.tbx" ""
    sync
    start=$(now_ms)
    "$TOBRIX" -s -q -e "$WORK/p.tbx" 2>/dev/null
    end=$(now_ms)
    runs+=("$((end - start))")
    renamed=$(find "$WORK/run" -name 'new_*' | wc -l)
    [ "$renamed" = "$COUNT" ] || { echo "the run renamed $renamed files" >&2; exit 1; }
    sync
    start=$(now_ms)
    "$TOBRIX" --undo | cat >/dev/null
    end=$(now_ms)
    undos+=("$((end - start))")
    left=$(find "$WORK/run" -name 'new_*' | wc -l)
    [ "$left" = 0 ] || { echo "the undo left $left files" >&2; exit 1; }
done

run_median=$(median "${runs[@]}")
undo_median=$(median "${undos[@]}")
echo "files: $COUNT"
echo "tobrix -s -q -e:  median ${run_median} ms  (${runs[*]})"
echo "tobrix --undo:    median ${undo_median} ms  (${undos[*]})"
echo "  ratio (median/median): $(ratio "$undo_median" "$run_median")x"
echo "  ratio of each undo to its run: $(pair_ratios undos runs)"
