#!/usr/bin/env bash
# First frame and peak memory of the 3D view against f3d (Debian's f3d
# package) on the same generated models: each viewer's whole run, from the
# process's start to its first frame of the model (ours: bench_view
# --first-frame, which ends there; f3d: a render to a PNG file), timed as the
# wall time of the process, with its peak resident memory. Each run is
# repeated and the median reported.
# Usage: bench/first_frame_vs_f3d.sh [folder [cores [faces ...]]]
#   folder: where the models are written (kept for the next run), default /tmp/firstframe
#   cores:  the CPU list both viewers are pinned to, default 0
#   faces:  model sizes, default 1000000 3000000
# Needs a display (under Xvfb set DISPLAY) and f3d; REPEATS (default 3),
# WIDTH and HEIGHT (default 1000 x 600, f3d's window size) and BUILD_DIR
# (default build) can be set.
set -euo pipefail
# The timings are read (sort -g) and printed (printf) with a decimal point,
# which both take from the locale.
export LC_ALL=C
cd "$(dirname "$0")/.."
folder=${1:-/tmp/firstframe}
cores=${2:-0}
shift $(( $# < 2 ? $# : 2 ))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000000 3000000)
repeats=${REPEATS:-3}
width=${WIDTH:-1000}
height=${HEIGHT:-600}
build=${BUILD_DIR:-build}
command -v f3d >/dev/null || { echo "f3d is not installed (apt-get install f3d)" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "no display: set DISPLAY (e.g. to an Xvfb)" >&2; exit 1; }
mkdir -p "$folder"
measure() { # prints "seconds kilobytes" of one run of the command
  local out
  out=$(mktemp)
  /usr/bin/time -f "%e %M" -o "$out" taskset -c "$cores" env LIBGL_ALWAYS_SOFTWARE=1 "$@" >/dev/null 2>&1 || {
    echo "failed: $*" >&2; rm -f "$out"; return 1; }
  tail -n 1 "$out"
  rm -f "$out"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
printf "%-10s %-8s %12s %14s\n" faces viewer "first frame" "peak memory"
for faces in "${sizes[@]}"; do
  model="$folder/body_$faces.ply"
  [ -s "$model" ] || python3 bench/make_ply_model.py "$faces" "$model" >/dev/null
  ours=() theirs=()
  for _ in $(seq "$repeats"); do
    ours+=("$(measure "$build/bin/bench_view" --first-frame "$model" "$width" "$height")")
    theirs+=("$(measure f3d --output="$folder/f3d.png" --resolution="$width,$height" "$model")")
  done
  for viewer in ours f3d; do
    if [ $viewer = ours ]; then runs=("${ours[@]}"); else runs=("${theirs[@]}"); fi
    s=$(printf "%s\n" "${runs[@]}" | cut -d' ' -f1 | median)
    kb=$(printf "%s\n" "${runs[@]}" | cut -d' ' -f2 | median)
    printf "%-10s %-8s %10.2f s %10d MiB\n" "$faces" "$viewer" "$s" $((kb / 1024))
  done
done
