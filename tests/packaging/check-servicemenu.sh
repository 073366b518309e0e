#!/usr/bin/env bash
# Dolphin's service menu (KIO's format, which desktop-file-validate does not know): a service for files and
# folders alike whose one action, "Rename with Tobrix", starts tobrix with every selected path.
set -euo pipefail
menu=$1
fail() { echo "$menu: $*" >&2; exit 1; }
# The value of KEY in GROUP, as KIO reads it (the first "KEY=" line of the group, blanks kept).
value() {
    awk -v group="[$1]" -v key="$2" '
        /^\[/ { inside = ($0 == group) }
        inside && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' "$menu"
}
# Every line is a group, a key with a value, a comment or blank.
bad=$(grep -n -v -E '^(\[[^]]+\]|[A-Za-z0-9-]+(\[[A-Za-z_@]+\])?=.*|#.*|)$' "$menu" || true)
[ -z "$bad" ] || fail "lines KIO cannot read: $bad"
[ "$(value 'Desktop Entry' Type)" = Service ] || fail "Type is not Service"
[ "$(value 'Desktop Entry' X-KDE-ServiceTypes)" = KonqPopupMenu/Plugin ] || fail "not a context menu service"
# all/all: files and folders; all/allfiles would leave folders out.
[ "$(value 'Desktop Entry' MimeType)" = "all/all;" ] || fail "not offered for files and folders"
actions=$(value 'Desktop Entry' Actions)
[ -n "$actions" ] || fail "no Actions"
for action in ${actions//;/ }; do
    grep -qx "\[Desktop Action $action\]" "$menu" || fail "action $action has no group"
    [ "$(value "Desktop Action $action" Name)" = "Rename with Tobrix" ] || fail "$action is not named Rename with Tobrix"
    [ "$(value "Desktop Action $action" Exec)" = "tobrix %F" ] || fail "$action does not run tobrix %F"
    [ -n "$(value "Desktop Action $action" Icon)" ] || fail "$action has no icon"
done
