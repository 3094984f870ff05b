#!/usr/bin/env bash
# Builds the application and its end-to-end test with AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer into a build folder of their
# own (build-sanitize/, or $SANITIZE_BUILD_DIR) and runs that test: the
# application is started without a printer and with a silent printer port,
# closed, and must end with status 0 and no sanitizer report. Leaks inside
# the graphics, font and desktop-bus libraries of the system are suppressed
# (scripts/lsan.supp); nothing of this program's own code is.
# Not part of the default test run: the instrumented build takes minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD_DIR=$(realpath -m "${SANITIZE_BUILD_DIR:-build-sanitize}")
JOBS=${JOBS:-$(nproc)}

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELASCA_SANITIZE=ON >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS" --target VelascaColor tst_gui_application

source scripts/xvfb.sh

# Graphics drivers are unloaded with dlclose at exit; a leak inside an unloaded
# library is reported against "<unknown module>", which no suppression can
# name. Keeping libraries loaded (a dlclose that does nothing, preloaded into
# the test and the application it starts) lets the system-library
# suppressions apply while every leak of our own code is still reported.
cat > "$BUILD_DIR/nodlclose.c" <<'SHIM'
int dlclose(void *handle) { (void)handle; return 0; }
SHIM
cc -shared -fPIC -o "$BUILD_DIR/libnodlclose.so" "$BUILD_DIR/nodlclose.c"
export LD_PRELOAD=$BUILD_DIR/libnodlclose.so

# The test and the application it starts share these settings.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=23:verify_asan_link_order=0
export LSAN_OPTIONS=suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 VELASCA_TEST_DATA=$ROOT/tests/app

"$BUILD_DIR/bin/tst_gui_application" "$@"
echo "sanitize-check: no sanitizer report"
