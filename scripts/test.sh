#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs the whole
# test suite. GUI tests need a display: without one, an Xvfb is started for
# the run. The fuzz run, which builds a tree of its own with clang, is a stage
# of its own: ctest starts it only while no other test runs (RUN_SERIAL), so
# it never takes the processors of the tests that hold times. Arguments go
# to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh

source scripts/xvfb.sh

cd build
ctest --output-on-failure -j "${JOBS:-$(nproc)}" "$@"
