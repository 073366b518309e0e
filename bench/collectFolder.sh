#!/usr/bin/env bash
# Collecting a folder into a new project as a whole command (tobrix -s --saveas=p.tbx
# --addfilesfromfolder=DIR p.tbx)
# against a plain readdir+fstatat walk of the same tree and against `find DIR -type f`, the list a Linux user
# would make: COUNT files (100,000) in folders of 100 under /tmp.
# Usage: bench/collectFolder.sh [RUNS] [COUNT]   (TOBRIX_BUILD_DIR, TOBRIX and WALK override the programs)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${TOBRIX_BUILD_DIR:-build}
TOBRIX=${TOBRIX:-$BUILD/src/app/tobrix}
WALK=${WALK:-$BUILD/bench/bench_collectFolderWalk}
RUNS=${1:-7}
COUNT=${2:-100000}

source bench/benchCommon.sh
bench_work collect
"$WALK" --make "$WORK/tree" $(((COUNT + 99) / 100)) 100
COUNT=$(((COUNT + 99) / 100 * 100))

walk_once() {
    local start end count
    start=$(now_ms)
    count=$("$WALK" "$WORK/tree")
    end=$(now_ms)
    [ "$count" = "$COUNT" ] || { echo "walk found $count files" >&2; exit 1; }
    echo $((end - start))
}

# Its list read through a pipe, by wc, which checks it.
find_once() {
    local start end count
    start=$(now_ms)
    count=$(find "$WORK/tree" -type f | wc -l)
    end=$(now_ms)
    [ "$count" = "$COUNT" ] || { echo "find found $count files" >&2; exit 1; }
    echo $((end - start))
}

# Each run makes a new project, so none reads the files of the one before.
collect_once() {
    local start end
    rm -f "$WORK/p.tbx"
    start=$(now_ms)
    "$TOBRIX" -s --saveas="$WORK/p.tbx" --addfilesfromfolder="$WORK/tree" "$WORK/p.tbx" >/dev/null
    end=$(now_ms)
    echo $((end - start))
}

# Warm the caches once, then alternate so both see the same machine.
walk_once >/dev/null
find_once >/dev/null
collect_once >/dev/null
# The summary of a project named alone; -s would leave it out.
listed=$("$TOBRIX" "$WORK/p.tbx" 2>/dev/null | grep -c '^  File[0-9]*: ' || true)
[ "$listed" = "$COUNT" ] || { echo "the project lists $listed files" >&2; exit 1; }
walks=() finds=() collects=()
for _ in $(seq "$RUNS"); do
    walks+=("$(walk_once)")
    finds+=("$(find_once)")
    collects+=("$(collect_once)")
done

minimum() { printf '%s\n' "$@" | sort -n | head -1; }
walk_min=$(minimum "${walks[@]}")
collect_min=$(minimum "${collects[@]}")
walk_median=$(median "${walks[@]}")
collect_median=$(median "${collects[@]}")
echo "files: $COUNT, runs: $RUNS"
echo "readdir+fstatat walk:  min ${walk_min} ms, median ${walk_median} ms  (${walks[*]})"
echo "find -type f:          min $(minimum "${finds[@]}") ms, median $(median "${finds[@]}") ms  (${finds[*]})"
echo "tobrix collect + save: min ${collect_min} ms, median ${collect_median} ms  (${collects[*]})"
echo "ratio (median/median): $(ratio "$collect_median" "$walk_median")x"
echo "ratio (min/min): $(ratio "$collect_min" "$walk_min")x"
echo "ratio of each collection to its walk: $(pair_ratios collects walks)"
echo "ratio of each collection to its find: $(pair_ratios collects finds)"
record_times collect floor "readdir+fstatat walk" "${walks[@]}"
record_times collect peer "find -type f" "${finds[@]}"
record_times collect tobrix "tobrix -s --saveas --addfilesfromfolder" "${collects[@]}"
