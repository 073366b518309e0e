#!/usr/bin/env bash
# Installs, with apt-get, every Debian package that building, testing and running Tobrix needs, or only the
# packages named as arguments (bench/peers.sh: the peers it measures Tobrix against).
# Packages already present are skipped, so a second call costs only a dpkg query.
set -euo pipefail

PACKAGES=(
    g++ cmake ninja-build pkg-config
    exfatprogs exfat-fuse dosfstools fusefat
    qt6-base-dev qt6-qpa-plugins libgl-dev
    libxlsxwriter-dev libexiv2-dev libtag1-dev libpoppler-qt6-dev
    libgtest-dev libgmock-dev libbenchmark-dev unzip
    poppler-utils
    librsvg2-bin dpkg-dev file
    desktop-file-utils appstream shared-mime-info libxml2-utils man-db groff-base lintian
    libimage-exiftool-perl ffmpeg qpdf
    bash-completion zsh fish
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
)
[ $# -eq 0 ] || PACKAGES=("$@")

missing=()
for pkg in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
