#!/usr/bin/env bash
# The example projects work as a newcomer's first command: a test run of each shows the names its README
# promises, read from the sample files beside it.
set -euo pipefail
program=$1
examples=$2
expect() {
    local project=$1
    shift
    local output
    output=$("$program" --test "$examples/$project" 2>&1)
    for name in "$@"; do
        grep -qF -- "$name" <<<"$output" || { echo "$project: no $name in"$'\n'"$output" >&2; exit 1; }
    done
}
expect holiday-photos.tbx Rome_2024-05-01_001.jpg Rome_2024-05-03_004.jpg Rome_2024-05-03_005.jpg
# The clip's moment states its zone: the same names wherever the test runs.
expect holiday-by-date-taken.tbx Rome_2024-05-01_09-30-12.jpg Rome_2024-05-02_15-33-10.mp4 Rome_2024-05-03_08-39-21.jpg
expect music-by-tags.tbx 'The Lanterns\Night Trains\01 Platform Nine.mp3' 'Mira Holt\Paper Boats\02 Low Tide.mp3'
expect tidy-documents.tbx 02_meeting-notes-march.txt 03_todo-list.txt
