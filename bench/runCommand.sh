#!/usr/bin/env bash
# A whole run as a user starts it (tobrix -e p.tbx: the project read, the plan, the journal, the text log)
# against a bare C loop of renameat2 calls relative to the folder's descriptor and against mmv, the peer a
# Linux user would take for it (skipped when not installed: apt-get install mmv): 50,000 files, the prefix
# "new_" added in place. Three ways to take the run's output: standard output to /dev/null, read through a
# pipe by another process (| cat >/dev/null), and --quiet. Fresh files for every run; medians of RUNS.
# Usage: bench/runCommand.sh [RUNS] [COUNT]   (TOBRIX_BUILD_DIR and TOBRIX override the programs)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${TOBRIX_BUILD_DIR:-build}
TOBRIX=${TOBRIX:-$BUILD/src/app/tobrix}
SETUP=$BUILD/bench/bench_runCommandSetup
RUNS=${1:-5}
COUNT=${2:-50000}

source bench/benchCommon.sh
bench_work run

loop_once() {
    rm -rf "$WORK/loop"
    "$SETUP" --make "$WORK/loop" "$COUNT" ""
    sync
    local start end count
    start=$(now_ms)
    count=$("$SETUP" --loop "$WORK/loop")
    end=$(now_ms)
    [ "$count" = "$COUNT" ] || { echo "the loop renamed $count files" >&2; exit 1; }
    echo $((end - start))
}

# mmv checks every new name against the others before it renames anything, as tobrix plans its run.
mmv_once() {
    rm -rf "$WORK/mmv"
    "$SETUP" --make "$WORK/mmv" "$COUNT" ""
    sync
    local start end renamed
    start=$(now_ms)
    (cd "$WORK/mmv" && mmv '*' 'new_#1' | cat >/dev/null)
    end=$(now_ms)
    renamed=$(find "$WORK/mmv" -name 'new_*' | wc -l)
    [ "$renamed" = "$COUNT" ] || { echo "mmv renamed $renamed files" >&2; exit 1; }
    echo $((end - start))
}

# $1: devnull, pipe or quiet.
run_once() {
    rm -rf "$WORK/run" "$WORK/run.log"
    "$SETUP" --make "$WORK/run" "$COUNT" "$WORK/p.tbx" "$WORK/run.log"
    sync
    local start end
    start=$(now_ms)
    case "$1" in
    devnull) "$TOBRIX" -s -e "$WORK/p.tbx" >/dev/null ;;
    pipe) "$TOBRIX" -s -e "$WORK/p.tbx" | cat >/dev/null ;;
    quiet) "$TOBRIX" -s -q -e "$WORK/p.tbx" ;;
    esac
    end=$(now_ms)
    local renamed
    renamed=$(find "$WORK/run" -name 'new_*' | wc -l)
    [ "$renamed" = "$COUNT" ] || { echo "tobrix renamed $renamed files" >&2; exit 1; }
    echo $((end - start))
}

modes=(devnull pipe quiet)
loops=()
mmvs=()
have_mmv=$(command -v mmv || true)
declare -A runs
for _ in $(seq "$RUNS"); do
    loops+=("$(loop_once)")
    [ -z "$have_mmv" ] || mmvs+=("$(mmv_once)")
    for mode in "${modes[@]}"; do
        runs[$mode]+="$(run_once "$mode") "
    done
done

loop_median=$(median "${loops[@]}")
echo "files: $COUNT"
echo "bare renameat2 loop:    median ${loop_median} ms  (${loops[*]})"
if [ -n "$have_mmv" ]; then
    mmv_median=$(median "${mmvs[@]}")
    echo "mmv, pipe:              median ${mmv_median} ms  (${mmvs[*]})"
    echo "  ratio (median/median): $(ratio "$mmv_median" "$loop_median")x"
else
    echo "mmv: not installed, skipped"
fi
for mode in "${modes[@]}"; do
    read -r -a times <<<"${runs[$mode]}"
    run_median=$(median "${times[@]}")
    echo "tobrix -e, $mode:$(printf '%*s' $((9 - ${#mode})) '') median ${run_median} ms  (${times[*]})"
    echo "  ratio (median/median): $(ratio "$run_median" "$loop_median")x"
    echo "  ratio of each run to its loop: $(pair_ratios times loops)"
done
