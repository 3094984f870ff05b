#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs the whole
# test suite. GUI tests need a display: without one, an Xvfb is started for
# the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh -DVELASCA_WERROR=ON

source scripts/xvfb.sh

cd build
ctest --output-on-failure -j "${JOBS:-$(nproc)}" "$@"
