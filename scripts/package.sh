#!/usr/bin/env bash
# Builds the Debian package of Tobrix with CPack and prints its path.
#   scripts/package.sh                  install what is missing, build ./build, package into ./build/deb
#   scripts/package.sh --build-dir DIR [--output DIR]
#                                       package an existing build as it stands (the ctest check does this)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=""
output=""
while [ $# -gt 0 ]; do
    case $1 in
    --build-dir) build_dir=$2; shift 2 ;;
    --output) output=$2; shift 2 ;;
    *) echo "usage: scripts/package.sh [--build-dir DIR] [--output DIR]" >&2; exit 2 ;;
    esac
done
if [ -z "$build_dir" ]; then
    build_dir=${TOBRIX_BUILD_DIR:-build}
    scripts/install-deps.sh
    TOBRIX_BUILD_DIR=$build_dir TOBRIX_BUILD_TARGET=program scripts/build.sh >&2
fi
build_dir=$(cd "$build_dir" && pwd)
output=${output:-$build_dir/deb}
mkdir -p "$output"
rm -f "$output"/tobrix_*.deb
# CPack's own staging folder lives in the output folder, so two packagings never share one.
cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$output" >&2
rm -rf "$output/_CPack_Packages"
ls "$output"/tobrix_*.deb
