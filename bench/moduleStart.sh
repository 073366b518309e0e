#!/usr/bin/env bash
# What the media module saves at start-up: `tobrix --version` as it is (exiv2, TagLib, poppler and libxlsxwriter not
# loaded) against the same with those libraries loaded at start, as plain linking would load them
# (LD_PRELOAD); a command that reads a photo's metadata through the reader process (started, loading the
# module) against the same with the libraries already loaded (what the plugin loader itself costs); and a
# photo's date, which the program reads itself. Whole processes, alternating, medians.
# Usage: bench/moduleStart.sh [RUNS]   (TOBRIX_BUILD_DIR and TOBRIX override the program)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${TOBRIX_BUILD_DIR:-build}
TOBRIX=${TOBRIX:-$BUILD/src/app/tobrix}
RUNS=${1:-100}
PHOTO=examples/photos/IMG_20240501_093012.jpg
LIBRARIES="libexiv2.so.27 libtag.so.1 libxlsxwriter.so.4 libpoppler-qt6.so.3"

source bench/benchCommon.sh
bench_work start

now_us() { date +%s%6N; }
# $1: the array to append the time in microseconds to; the rest: environment assignments, then the command.
timed() {
    local -n into=$1
    shift
    local start end
    start=$(now_us)
    env "$@" >/dev/null 2>&1
    end=$(now_us)
    into+=("$((end - start))")
}

plain=() linked=() module=() preloaded=() own=()
rule="exif_value('$PHOTO', 'Exif.Image.Model')"
for _ in $(seq "$RUNS"); do
    timed plain "$TOBRIX" --version
    timed linked LD_PRELOAD="$LIBRARIES" "$TOBRIX" --version
    timed module "$TOBRIX" --eval "$rule"
    timed preloaded LD_PRELOAD="$LIBRARIES" "$TOBRIX" --eval "$rule"
    timed own "$TOBRIX" --eval "exif_date_time('$PHOTO')"
done
ms() { awk -v us="$(median "$@")" 'BEGIN {printf "%.1f ms", us / 1000}'; }
echo "tobrix --version:                                 $(ms "${plain[@]}")"
echo "tobrix --version, media libraries loaded at start: $(ms "${linked[@]}")   $(pair_ratios linked plain | cut -d' ' -f1-2)"
echo "--eval exif_value through the reader process:     $(ms "${module[@]}")"
echo "--eval exif_value, libraries loaded at start:      $(ms "${preloaded[@]}")"
echo "--eval exif_date_time of a JPEG, read by the program: $(ms "${own[@]}")"
