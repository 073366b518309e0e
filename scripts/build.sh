#!/usr/bin/env bash
# Configures (once) and builds Tobrix incrementally into ./build. Used by run.sh and test.sh.
# TOBRIX_BUILD_TARGET names one target to build instead of all (run.sh and package.sh: "program").
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${TOBRIX_BUILD_DIR:-build}
BUILD_TYPE=${TOBRIX_BUILD_TYPE:-RelWithDebInfo}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "$@" >/dev/null
fi
cmake --build "$BUILD_DIR" ${TOBRIX_BUILD_TARGET:+--target "$TOBRIX_BUILD_TARGET"} -- -j"${TOBRIX_JOBS:-$(nproc)}"
