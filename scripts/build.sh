#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR), with warnings as errors
# as scripts/test.sh and scripts/run.sh both build: the same flags each time,
# so that one after the other recompiles nothing. Arguments go to CMake
# (-DVELASCA_WERROR=OFF builds with warnings only).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} -DVELASCA_WERROR=ON "$@"
cmake --build "$BUILD_DIR" -j "$JOBS"
