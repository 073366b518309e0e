#!/usr/bin/env bash
# The Debian package built by cpack: "contents" checks its fields and file list (dpkg-deb), "lintian" lets
# lintian judge it; lintian's errors fail the test, its warnings are printed.
set -euo pipefail
what=$1
deb=$(ls "$2"/tobrix_*.deb)
case $what in
contents)
    [ "$(dpkg-deb -f "$deb" Package)" = tobrix ]
    [ "$(dpkg-deb -f "$deb" Version)" = "$3" ] || { echo "version $(dpkg-deb -f "$deb" Version), not $3" >&2; exit 1; }
    depends=$(dpkg-deb -f "$deb" Depends)
    # The modules' libraries too: the window's, and exiv2, TagLib and libxlsxwriter of the media module.
    for lib in libqt6widgets6 libqt6core6 libc6 qt6-qpa-plugins libexiv2 libtag1v5 libxlsxwriter libpoppler-qt6; do
        grep -q "$lib" <<<"$depends" || { echo "Depends lacks $lib: $depends" >&2; exit 1; }
    done
    files=$(dpkg-deb -c "$deb" | awk '{print $6}')
    for file in ./usr/bin/tobrix ./usr/share/applications/org.tobrix.Tobrix.desktop \
        ./usr/share/applications/org.tobrix.Tobrix.Rename.desktop \
        ./usr/share/kio/servicemenus/org.tobrix.Tobrix.servicemenu.desktop \
        ./usr/share/mime/packages/org.tobrix.Tobrix.xml ./usr/share/metainfo/org.tobrix.Tobrix.metainfo.xml \
        ./usr/share/man/man1/tobrix.1.gz ./usr/share/tobrix/help/introduction.html \
        ./usr/share/tobrix/help/expression-functions.html ./usr/share/tobrix/help/help.css \
        ./usr/share/icons/hicolor/48x48/apps/org.tobrix.Tobrix.png \
        ./usr/share/icons/hicolor/scalable/apps/org.tobrix.Tobrix.svg \
        ./usr/share/doc/tobrix/copyright ./usr/share/doc/tobrix/changelog.gz \
        ./usr/share/bash-completion/completions/tobrix ./usr/share/zsh/vendor-completions/_tobrix \
        ./usr/share/fish/vendor_completions.d/tobrix.fish ./usr/share/tobrix/translations/tobrix_uk.qm; do
        grep -qx -- "$file" <<<"$files" || { echo "$file is not in the package" >&2; exit 1; }
    done
    for module in tobrix-window.so tobrix-media.so tobrix-reader; do
        grep -q -x -E "\./usr/lib/[^/]+/tobrix/$module" <<<"$files" || { echo "$module is not in the package" >&2; exit 1; }
    done
    # Only /usr, and no maintainer scripts: the desktop's databases refresh through their own triggers.
    if grep -v -e '^\./$' -e '^\./usr/' <<<"$files"; then
        echo "files outside /usr" >&2
        exit 1
    fi
    scripts=$(dpkg-deb -I "$deb" | grep -o -E '\b(preinst|postinst|prerm|postrm)\b' || true)
    [ -z "$scripts" ] || { echo "maintainer scripts: $scripts" >&2; exit 1; }
    ;;
lintian)
    report=$(lintian --no-tag-display-limit "$deb" 2>/dev/null || true)
    [ -z "$report" ] || echo "$report"
    if grep -q '^E:' <<<"$report"; then
        exit 1
    fi
    ;;
esac
