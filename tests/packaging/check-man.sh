#!/usr/bin/env bash
# The manual page renders without a warning from man or groff, at the width of a small terminal too, and names
# every switch of the program's --help.
set -euo pipefail
page=$1
program=$2
for width in 80 120; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=$width man --warnings -l "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "man --warnings (width $width): $warnings" >&2
        exit 1
    fi
done
text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null)
missing=0
for switch in $("$program" --help | grep -o -e '--[a-z][a-z-]*' | sort -u); do
    if ! grep -q -e "$switch" <<<"$text"; then
        echo "the manual page does not mention $switch" >&2
        missing=1
    fi
done
exit $missing
