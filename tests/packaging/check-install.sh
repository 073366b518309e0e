#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR and runs the installed program from there: it starts, and every file
# a desktop needs is where freedesktop.org and Debian look for it.
set -euo pipefail
build=$1
prefix=/usr
destdir=$(mktemp -d)
trap 'rm -rf "$destdir"' EXIT
DESTDIR=$destdir cmake --install "$build" --prefix "$prefix" >/dev/null
root=$destdir$prefix
version=$("$root/bin/tobrix" --version)
grep -q '^Tobrix [0-9]' <<<"$version" || { echo "--version printed: $version" >&2; exit 1; }
usage=$("$root/bin/tobrix" --help)
grep -q -e '--addfilesfromfolder' <<<"$usage" || { echo "--help printed: $usage" >&2; exit 1; }
# Photo metadata is read by the installed reader process, which loads the installed media module: a file that is
# no image fails as such, not for want of the reader or the module.
text=$root/share/doc/tobrix/copyright
answer=$("$root/bin/tobrix" --eval "exif_value('$text', 'Exif.Image.Model')" || true)
[ "$answer" = "Calculation error: '$text' is not an image whose metadata can be read" ] ||
    { echo "reading a photo's metadata printed: $answer" >&2; exit 1; }
# The program looks for its help at ../share/tobrix/help from its own folder.
for topic in introduction how-to options renaming-actions expression-functions printing-files; do
    test -f "$root/bin/../share/tobrix/help/$topic.html" || { echo "help page $topic missing" >&2; exit 1; }
done
for file in share/applications/org.tobrix.Tobrix.desktop share/applications/org.tobrix.Tobrix.Rename.desktop \
    share/kio/servicemenus/org.tobrix.Tobrix.servicemenu.desktop share/mime/packages/org.tobrix.Tobrix.xml \
    share/metainfo/org.tobrix.Tobrix.metainfo.xml share/man/man1/tobrix.1.gz \
    share/icons/hicolor/scalable/apps/org.tobrix.Tobrix.svg share/icons/hicolor/16x16/apps/org.tobrix.Tobrix.png \
    share/icons/hicolor/256x256/apps/org.tobrix.Tobrix.png share/doc/tobrix/copyright \
    share/bash-completion/completions/tobrix share/zsh/vendor-completions/_tobrix \
    share/fish/vendor_completions.d/tobrix.fish share/tobrix/translations/tobrix_uk.qm; do
    test -f "$root/$file" || { echo "$file not installed" >&2; exit 1; }
done
# The installed program finds its translation at ../share/tobrix/translations.
ukrainian=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=uk_UA.UTF-8 XDG_CONFIG_HOME="$destdir/config" \
    "$root/bin/tobrix" --help)
grep -q 'Використання: tobrix' <<<"$ukrainian" || { echo "--help under LANG=uk_UA printed: $ukrainian" >&2; exit 1; }
# The completion scripts are the installed program's own.
cmp -s <("$root/bin/tobrix" --completions=bash) "$root/share/bash-completion/completions/tobrix" ||
    { echo "the installed bash completions are not the program's" >&2; exit 1; }
# Nothing is installed outside the prefix.
outside=$(find "$destdir" -mindepth 1 -maxdepth 1 ! -path "$destdir${prefix%/*}" ! -path "$destdir$prefix")
[ -z "$outside" ] || { echo "installed outside $prefix: $outside" >&2; exit 1; }
