#!/usr/bin/env bash
# A test run as a user starts it (tobrix --test p.tbx: the project read, every file's steps and new name
# printed, nothing changed) against the dry runs of the peers that have one, perl rename -n (Debian's
# file-rename) and mmv -n, each skipped when not installed: COUNT files, the prefix "new_" planned in place.
# Each prints one line per file naming its new name, read through a pipe by grep, which counts them. The
# same files for every run, as a dry run leaves them; the three alternate, and each gives the median of RUNS.
# Usage: bench/testRun.sh [RUNS] [COUNT]   (TOBRIX_BUILD_DIR and TOBRIX override the programs)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${TOBRIX_BUILD_DIR:-build}
TOBRIX=${TOBRIX:-$BUILD/src/app/tobrix}
SETUP=$BUILD/bench/bench_runCommandSetup
RUNS=${1:-5}
COUNT=${2:-50000}

source bench/benchCommon.sh
bench_work test
"$SETUP" --make "$WORK/files" "$COUNT" "$WORK/p.tbx" ""

# Runs the command; prints its milliseconds after checking it named every file.
timed() {
    local start end named
    start=$(now_ms)
    named=$("$@" 2>/dev/null | grep -c 'new_IMG_' || true)
    end=$(now_ms)
    [ "$named" = "$COUNT" ] || { echo "$1 named $named new files" >&2; exit 1; }
    echo $((end - start))
}

# The peers run in the folder of the files, as a user would start them.
rename_dry() { cd "$WORK/files" && printf '%s\0' * | file-rename -n -0 's/^/new_/'; }
mmv_dry() { cd "$WORK/files" && mmv -n '*' 'new_#1'; }

have_mmv=$(command -v mmv || true)
have_rename=$(command -v file-rename || true)
[ -n "$have_mmv" ] || skip_peer "mmv -n" "not installed (apt-get install mmv)"
[ -n "$have_rename" ] || skip_peer "perl rename -n" "not installed (apt-get install rename)"
tests=() renames=() mmvs=()
for _ in $(seq "$RUNS"); do
    tests+=("$(timed "$TOBRIX" --test "$WORK/p.tbx")")
    [ -z "$have_rename" ] || renames+=("$(timed rename_dry)")
    [ -z "$have_mmv" ] || mmvs+=("$(timed mmv_dry)")
done
left=$(find "$WORK/files" -name 'IMG_*' | wc -l)
[ "$left" = "$COUNT" ] || { echo "a dry run changed the files: $left of $COUNT left" >&2; exit 1; }

test_median=$(median "${tests[@]}")
echo "files: $COUNT, runs: $RUNS"
echo "tobrix --test:    median ${test_median} ms  (${tests[*]})"
record_times testrun tobrix "tobrix --test" "${tests[@]}"
if [ -n "$have_rename" ]; then
    echo "perl rename -n:   median $(median "${renames[@]}") ms  (${renames[*]})"
    echo "  each test run / its perl rename -n: $(pair_ratios tests renames)"
    record_times testrun peer "perl rename -n" "${renames[@]}"
fi
if [ -n "$have_mmv" ]; then
    echo "mmv -n:           median $(median "${mmvs[@]}") ms  (${mmvs[*]})"
    echo "  each test run / its mmv -n: $(pair_ratios tests mmvs)"
    record_times testrun peer "mmv -n" "${mmvs[@]}"
fi
