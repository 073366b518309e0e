#!/usr/bin/env bash
# Installs what is missing, builds Tobrix and runs it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
TOBRIX_BUILD_TARGET=program scripts/build.sh >&2
exec "${TOBRIX_BUILD_DIR:-build}/src/app/tobrix" "$@"
