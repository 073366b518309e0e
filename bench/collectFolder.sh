#!/usr/bin/env bash
# Collecting a folder into a project as a whole command (tobrix --addfilesfromfolder=DIR --save p.tbx)
# against a plain readdir+fstatat walk of the same tree: 100,000 files in 1,000 folders under /tmp.
# Usage: bench/collectFolder.sh [RUNS]   (TOBRIX_BUILD_DIR, TOBRIX and WALK override the programs)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${TOBRIX_BUILD_DIR:-build}
TOBRIX=${TOBRIX:-$BUILD/src/app/tobrix}
WALK=${WALK:-$BUILD/bench/bench_collectFolderWalk}
RUNS=${1:-7}

WORK=$(mktemp -d /tmp/tobrix-collect.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
"$WALK" --make "$WORK/tree" 1000 100
EMPTY_PROJECT=$'object TTobrixProject\r\nend\r\n'

now_ms() { date +%s%3N; }

walk_once() {
    local start end count
    start=$(now_ms)
    count=$("$WALK" "$WORK/tree")
    end=$(now_ms)
    [ "$count" = 100000 ] || { echo "walk found $count files" >&2; exit 1; }
    echo $((end - start))
}

# Each run starts from an empty project, so none reads the files of the one before.
collect_once() {
    local start end
    printf '%s' "$EMPTY_PROJECT" >"$WORK/p.tbx"
    start=$(now_ms)
    "$TOBRIX" -s --addfilesfromfolder="$WORK/tree" --save "$WORK/p.tbx" >/dev/null
    end=$(now_ms)
    echo $((end - start))
}

# Warm the caches once, then alternate so both see the same machine.
walk_once >/dev/null
collect_once >/dev/null
listed=$("$TOBRIX" -s "$WORK/p.tbx" | grep -c '^  File[0-9]*: ' || true)
[ "$listed" = 100000 ] || { echo "the project lists $listed files" >&2; exit 1; }
walks=()
collects=()
for _ in $(seq "$RUNS"); do
    walks+=("$(walk_once)")
    collects+=("$(collect_once)")
done

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
minimum() { printf '%s\n' "$@" | sort -n | head -1; }
walk_min=$(minimum "${walks[@]}")
collect_min=$(minimum "${collects[@]}")
echo "readdir+fstatat walk:  min ${walk_min} ms, median $(median "${walks[@]}") ms  (${walks[*]})"
echo "tobrix collect + save: min ${collect_min} ms, median $(median "${collects[@]}") ms  (${collects[*]})"
awk -v c="$collect_min" -v w="$walk_min" 'BEGIN {printf "ratio (min/min): %.2fx\n", c / w}'
