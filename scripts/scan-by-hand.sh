#!/usr/bin/env bash
# A whole scan by hand without the scanner: makes two picture-folder cameras
# that show a synthetic object on the turntable (bin/scan_cameras), starts the
# printer simulator (bin/printer_simulator) holding those cameras'
# calibration and then the application against both; at every read the
# cameras show the object at the angle the simulator's turntable stands at.
# The scan itself is yours: close the tips, choose a quality, press SCAN.
# Closing the application ends the simulator too.
#   bash scripts/scan-by-hand.sh [folder [printer scenario]]
# The scenarios are the simulator's (tests/support/printerscenarios.h); for a
# printer that answers the turn a second late, its turntable starting on the
# command or on that answer: turn-answer-late=1000, turn-on-late-answer=1000.
# The cameras' pictures and the simulator's log go to the folder (default: a
# new one under /tmp). Uses the build in build/ (or $BUILD_DIR). The program
# and the simulator run at $VELASCA_PRINTER_PACE of a real printer's pauses
# and turns (default 1, a real printer's pace; a smaller factor is quicker,
# but a busy machine then reads the cameras late and the model suffers).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${BUILD_DIR:-build}/bin
for tool in VelascaColor printer_simulator scan_cameras; do
  if [ ! -x "$bin/$tool" ]; then
    echo "scan-by-hand: $bin/$tool is missing; build first: bash scripts/build.sh" >&2
    exit 1
  fi
done
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "scan-by-hand: the application needs a display (DISPLAY is not set)" >&2
  exit 1
fi
work=${1:-$(mktemp -d "${TMPDIR:-/tmp}/velasca-scan.XXXXXX")}
mkdir -p "$work"
work=$(cd "$work" && pwd)

echo "scan-by-hand: drawing the cameras' pictures in $work/cameras"
"$bin/scan_cameras" "$work/cameras"
# The simulator publishes its turntable's motion there for the cameras; both
# sides count the printer's pauses and turns at the same pace.
export VELASCA_TURNTABLE_FILE=$work/turntable
export VELASCA_PRINTER_PACE=${VELASCA_PRINTER_PACE:-1}

# The simulator prints its pseudo-terminal and then the port entry the
# application takes; the commands it receives go to its log.
"$bin/printer_simulator" "${2:-normal}" "$work/cameras/calibration.txt" >"$work/printer-port.txt" 2>"$work/printer.log" &
simulator=$!
for _ in $(seq 100); do
  [ "$(wc -l <"$work/printer-port.txt")" -ge 2 ] && break
  kill -0 "$simulator" 2>/dev/null || break
  sleep 0.1
done
port=$(sed -n 2p "$work/printer-port.txt")
if [ -z "$port" ]; then
  kill "$simulator" 2>/dev/null || true
  echo "scan-by-hand: the printer simulator did not start:" >&2
  cat "$work/printer.log" >&2
  exit 1
fi
echo "scan-by-hand: cameras in $work/cameras"
echo "scan-by-hand: printer simulator (process $simulator) on $(sed -n 1p "$work/printer-port.txt"), its log in $work/printer.log"

# This shell becomes the application (same process id); when that ends, the
# simulator is ended too.
app=$$
(while kill -0 "$app" 2>/dev/null; do sleep 1; done; kill "$simulator" 2>/dev/null) </dev/null >/dev/null 2>&1 &

export VELASCA_SERIAL_PORTS=$port
export VELASCA_CAMERA_PICTURES=$work/cameras
echo "scan-by-hand: starting $bin/VelascaColor; a finished scan is ${XDG_DATA_HOME:-$HOME/.local/share}/VelascaColor/temp/model_color.ply"
exec "$bin/VelascaColor"
