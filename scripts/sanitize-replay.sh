#!/usr/bin/env bash
# Builds the fuzz replay programs with address and undefined-behaviour sanitizers into ./build-sanitize and
# replays every saved corpus through them. Used by .ci/run after the ordinary tests.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${TOBRIX_SANITIZE_BUILD_DIR:-build-sanitize}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOBRIX_SANITIZE=ON \
        -DTOBRIX_BUILD_BENCH=OFF >/dev/null
fi
targets=()
for dir in fuzz/*/; do
    [ -f "$dir/CMakeLists.txt" ] && targets+=("replay_$(basename "$dir")")
done
cmake --build "$BUILD_DIR" --target "${targets[@]}" -- -j"${TOBRIX_JOBS:-$(nproc)}"
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$BUILD_DIR" --output-on-failure -R '^fuzz_replay_'
