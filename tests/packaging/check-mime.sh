#!/usr/bin/env bash
# The project file type as shared-mime-info reads it: the XML must parse, and the database built from it in a
# scratch folder must hold the type with its glob and magic. update-mime-database exits 0 even for a file it
# cannot parse, so its messages are read too.
set -euo pipefail
xml=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
xmllint --noout "$xml"
mkdir -p "$scratch/packages"
cp "$xml" "$scratch/packages/"
messages=$(update-mime-database "$scratch" 2>&1 | grep -v -e "is not in the search path" -e "^set by the XDG" \
    -e "^environment variables" -e "^be able to find it" -e "^directories currently" -e "^- /" -e "^$" || true)
if [ -n "$messages" ]; then
    echo "update-mime-database: $messages" >&2
    exit 1
fi
grep -q '^50:application/x-tobrix-project:\*\.tbx$' "$scratch/globs2" || { echo "no *.tbx glob" >&2; exit 1; }
grep -q 'TTobrixProject' "$scratch/magic" || { echo "no magic rule" >&2; exit 1; }
grep -q '^application/x-tobrix-project text/plain$' "$scratch/subclasses" || { echo "not text/plain" >&2; exit 1; }
