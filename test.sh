#!/usr/bin/env bash
# Installs what is missing, builds Tobrix with its tests and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${TOBRIX_BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
