#!/usr/bin/env bash
# A whole run as a user starts it (tobrix -e p.tbx: the project read, the plan, the journal, the text log)
# against a bare C loop of renameat2 calls relative to the folder's descriptor and against the peers a Linux
# user would take for it, mmv and perl rename (Debian's file-rename), each skipped when not installed
# (apt-get install mmv rename): 50,000 files, the prefix "new_" added in place. Three ways to take the run's
# output: standard output to /dev/null, read through a pipe by another process (| cat >/dev/null), and
# --quiet. Fresh files for every run; medians of RUNS.
# Usage: bench/runCommand.sh [RUNS] [COUNT]   (TOBRIX_BUILD_DIR and TOBRIX override the programs;
# TOBRIX_MODES picks among "devnull pipe quiet")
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

# The names go to perl rename on its standard input, so no count of files meets the limit of a command line.
rename_once() {
    rm -rf "$WORK/rename"
    "$SETUP" --make "$WORK/rename" "$COUNT" ""
    sync
    local start end renamed
    start=$(now_ms)
    (cd "$WORK/rename" && printf '%s\0' * | file-rename -0 's/^/new_/' 2>&1 | cat >/dev/null)
    end=$(now_ms)
    renamed=$(find "$WORK/rename" -name 'new_*' | wc -l)
    [ "$renamed" = "$COUNT" ] || { echo "perl rename renamed $renamed files" >&2; exit 1; }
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

read -r -a modes <<<"${TOBRIX_MODES:-devnull pipe quiet}"
loops=()
mmvs=()
renames=()
have_mmv=$(command -v mmv || true)
have_rename=$(command -v file-rename || true)
[ -n "$have_mmv" ] || skip_peer mmv "not installed (apt-get install mmv)"
[ -n "$have_rename" ] || skip_peer "perl rename" "not installed (apt-get install rename)"
declare -A runs
for _ in $(seq "$RUNS"); do
    loops+=("$(loop_once)")
    [ -z "$have_mmv" ] || mmvs+=("$(mmv_once)")
    [ -z "$have_rename" ] || renames+=("$(rename_once)")
    for mode in "${modes[@]}"; do
        runs[$mode]+="$(run_once "$mode") "
    done
done

loop_median=$(median "${loops[@]}")
echo "files: $COUNT"
echo "bare renameat2 loop:    median ${loop_median} ms  (${loops[*]})"
record_times moves floor "bare renameat2 loop" "${loops[@]}"
if [ -n "$have_mmv" ]; then
    mmv_median=$(median "${mmvs[@]}")
    echo "mmv, pipe:              median ${mmv_median} ms  (${mmvs[*]})"
    echo "  ratio (median/median): $(ratio "$mmv_median" "$loop_median")x"
    record_times moves peer "mmv" "${mmvs[@]}"
fi
if [ -n "$have_rename" ]; then
    rename_median=$(median "${renames[@]}")
    echo "perl rename, pipe:      median ${rename_median} ms  (${renames[*]})"
    echo "  ratio (median/median): $(ratio "$rename_median" "$loop_median")x"
    record_times moves peer "perl rename" "${renames[@]}"
fi
declare -A mode_names=([devnull]="output to /dev/null" [pipe]="output through a pipe" [quiet]="--quiet")
for mode in "${modes[@]}"; do
    read -r -a times <<<"${runs[$mode]}"
    run_median=$(median "${times[@]}")
    echo "tobrix -e, $mode:$(printf '%*s' $((9 - ${#mode})) '') median ${run_median} ms  (${times[*]})"
    echo "  ratio (median/median): $(ratio "$run_median" "$loop_median")x"
    echo "  ratio of each run to its loop: $(pair_ratios times loops)"
    record_times moves tobrix "tobrix -s -e, ${mode_names[$mode]}" "${times[@]}"
done
