#!/usr/bin/env bash
# Builds the model-file, texture-picture and picture-angle fuzz targets with clang (libFuzzer, ASan, UBSan) in
# their own build directory inside the build folder (build/fuzz-clang, or
# $FUZZ_BUILD_DIR) and runs each for a short time on a seed corpus of small
# valid and broken files made here. VELASCA_WERROR=ON makes warnings errors.
# Usage: scripts/fuzz.sh [seconds per target, default 30]
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
SECONDS_PER_TARGET=${1:-30}
BUILD_DIR=${FUZZ_BUILD_DIR:-$ROOT/build/fuzz-clang}
JOBS=${JOBS:-$(nproc)}

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVELASCA_WERROR="${VELASCA_WERROR:-OFF}" >/dev/null
cmake --build "$BUILD_DIR" --target fuzz_targets -j "$JOBS"

SEEDS=$BUILD_DIR/fuzz-seeds
rm -rf "$SEEDS"
mkdir -p "$SEEDS/ply" "$SEEDS/obj" "$SEEDS/stl" "$SEEDS/texture" "$SEEDS/pictureangles"

# PLY: point cloud, coloured vertices, textured scan result, polygons, broken.
printf 'ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\nend_header\n0 0 0\n1 0 0\n0 1 0\n' >"$SEEDS/ply/cloud.ply"
printf 'ply\nformat ascii 1.0\nelement vertex 1\nproperty list uchar int junk\nproperty float x\nproperty float y\nproperty float z\nproperty float nx\nproperty float ny\nproperty float nz\nproperty uchar red\nproperty uchar green\nproperty uchar blue\nend_header\n2 9 9 1 2 3 0 0 1 255 128 0\n' >"$SEEDS/ply/colour.ply"
printf 'ply\nformat ascii 1.0\ncomment TextureFile model_color.jpg\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\nelement face 1\nproperty list uchar int vertex_indices\nproperty list uchar float texcoord\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2 6 0.1 0.2 0.3 0.4 0.5 0.6\n' >"$SEEDS/ply/textured.ply"
printf 'ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\nproperty float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n4 0 1 2 3\n' >"$SEEDS/ply/quad.ply"
printf 'ply\nformat ascii 1.0\nelement vertex 6\nproperty float x\nproperty float y\nproperty float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n2 0 0\n2 2 0\n1 0.5 0\n0 2 0\n1 1 1\n6 0 1 2 3 4 5\n' >"$SEEDS/ply/concave.ply"
printf 'ply\nformat ascii 1.0\nelement vertex 9\nproperty float x\nend_header\n1\n' >"$SEEDS/ply/short.ply"
# A face doubling back on two edges, turned and rounded to six decimals.
printf 'ply\nformat ascii 1.0\nelement vertex 5\nproperty double x\nproperty double y\nproperty double z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n68.072270 -95.686208 -24.704567\n56.726891 -79.738507 -20.587139\n76.736623 61.092791 71.966392\n73.401668 37.620908 56.540804\n5 0 1 2 3 4\n' >"$SEEDS/ply/spikes.ply"

# OBJ: plain, coloured, textured with material, with several materials,
# polygons (one with relative indices, one 1e-170 wide).
printf 'v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n' >"$SEEDS/obj/tri.obj"
printf 'v 1 2 3 0.5 0.25 1\nv 4 5 6\nv 7 8 9 1\nvn 0 0 1\nf 1//1 2//1 3//1\n' >"$SEEDS/obj/colour.obj"
printf 'mtllib m.mtl\nusemtl a\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0.1 0.2\nvt 0.3 0.4\nf 1/2/1 2/1/1 3/2/1\nnewmtl a\nmap_Kd tex.jpg\n' >"$SEEDS/obj/textured.obj"
printf 'mtllib m.mtl\nnewmtl a\nmap_Kd a.png\nnewmtl b\nmap_Kd -s 1 1 1 t/a.png\nnewmtl c\nmap_Kd c.jpg\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nusemtl a\nf 1/1 2/1 3/1\nusemtl b\nf 1/1 2/1 3/1\nusemtl c\nf 1/1 2/1 3/1\nusemtl d\n' >"$SEEDS/obj/materials.obj"
printf 'v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf -4 -3 -2 -1\n' >"$SEEDS/obj/quad.obj"
printf 'v 0 0 0\nv 3 0 0\nv 3 2 0\nv 2 2 0\nv 2 1 0\nv 1 1 0\nv 1 2 0\nv 0 2 0\nf 1 2 3 4 5 6 7 8\n' >"$SEEDS/obj/concave.obj"
printf 'v 0 0 0\nv 2 1e-170 0\nv 0 2e-170 0\nv 1 1e-170 0\nf 1 2 3 4\n' >"$SEEDS/obj/thin.obj"

# STL: ASCII, binary with one facet, binary with a trailing byte.
printf 'solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\nendsolid t\n' >"$SEEDS/stl/ascii.stl"
{ head -c 80 /dev/zero; printf '\001\000\000\000'; head -c 12 /dev/zero
  printf '\000\000\000\000\000\000\000\000\000\000\000\000'
  printf '\000\000\200\077\000\000\000\000\000\000\000\000'
  printf '\000\000\000\000\000\000\200\077\000\000\000\000'
  printf '\000\000'; } >"$SEEDS/stl/binary.stl"
{ cat "$SEEDS/stl/binary.stl"; printf '\000'; } >"$SEEDS/stl/trailing.stl"

# Texture pictures: colour JPEG (baseline and progressive), grey progressive
# JPEG, the baseline one cut short, PNG, BMP, GIF, and a progressive JPEG
# of empty scans (a few, and one past the scan limit).
T=$SEEDS/texture
echo '/9j/4AAQSkZJRgABAQEAZABkAAD/2wBDABALDA4MChAODQ4SERATGCgaGBYWGDEjJR0oOjM9PDkzODdASFxOQERXRTc4UG1RV19iZ2hnPk1xeXBkeFxlZ2P/2wBDARESEhgVGC8aGi9jQjhCY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2P/wAARCAAIAAgDASIAAhEBAxEB/8QAHwAAAQUBAQEBAQEAAAAAAAAAAAECAwQFBgcICQoL/8QAtRAAAgEDAwIEAwUFBAQAAAF9AQIDAAQRBRIhMUEGE1FhByJxFDKBkaEII0KxwRVS0fAkM2JyggkKFhcYGRolJicoKSo0NTY3ODk6Q0RFRkdISUpTVFVWV1hZWmNkZWZnaGlqc3R1dnd4eXqDhIWGh4iJipKTlJWWl5iZmqKjpKWmp6ipqrKztLW2t7i5usLDxMXGx8jJytLT1NXW19jZ2uHi4+Tl5ufo6erx8vP09fb3+Pn6/8QAHwEAAwEBAQEBAQEBAQAAAAAAAAECAwQFBgcICQoL/8QAtREAAgECBAQDBAcFBAQAAQJ3AAECAxEEBSExBhJBUQdhcRMiMoEIFEKRobHBCSMzUvAVYnLRChYkNOEl8RcYGRomJygpKjU2Nzg5OkNERUZHSElKU1RVVldYWVpjZGVmZ2hpanN0dXZ3eHl6goOEhYaHiImKkpOUlZaXmJmaoqOkpaanqKmqsrO0tba3uLm6wsPExcbHyMnK0tPU1dbX2Nna4uPk5ebn6Onq8vP09fb3+Pn6/9oADAMBAAIRAxEAPwChb6F0+Siiiplial9zzqGLq8m5/9k=' | base64 -d >"$T/baseline.jpg"
echo '/9j/4AAQSkZJRgABAQEAZABkAAD/2wBDABALDA4MChAODQ4SERATGCgaGBYWGDEjJR0oOjM9PDkzODdASFxOQERXRTc4UG1RV19iZ2hnPk1xeXBkeFxlZ2P/2wBDARESEhgVGC8aGi9jQjhCY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2P/wgARCAAIAAgDASIAAhEBAxEB/8QAFQABAQAAAAAAAAAAAAAAAAAAAAT/xAAVAQEBAAAAAAAAAAAAAAAAAAABBP/aAAwDAQACEAMQAAABnBN//8QAFhAAAwAAAAAAAAAAAAAAAAAAAAID/9oACAEBAAEFAlgf/8QAFxEBAAMAAAAAAAAAAAAAAAAAAgADEf/aAAgBAwEBPwEWrJ//xAAXEQADAQAAAAAAAAAAAAAAAAAAAQID/9oACAECAQE/AXpR/8QAFBABAAAAAAAAAAAAAAAAAAAAAP/aAAgBAQAGPwJ//8QAFRABAQAAAAAAAAAAAAAAAAAAAGH/2gAIAQEAAT8hg//aAAwDAQACAAMAAAAQ9//EABURAQEAAAAAAAAAAAAAAAAAAABB/9oACAEDAQE/EL7/xAAWEQADAAAAAAAAAAAAAAAAAAAAETH/2gAIAQIBAT8Qap//xAAVEAEBAAAAAAAAAAAAAAAAAAAAMf/aAAgBAQABPxCL/9k=' | base64 -d >"$T/progressive.jpg"
echo '/9j/4AAQSkZJRgABAQEAZABkAAD/2wBDABALDA4MChAODQ4SERATGCgaGBYWGDEjJR0oOjM9PDkzODdASFxOQERXRTc4UG1RV19iZ2hnPk1xeXBkeFxlZ2P/wgALCAAIAAgBAREA/8QAFAABAAAAAAAAAAAAAAAAAAAABP/aAAgBAQAAAAE3/8QAFhAAAwAAAAAAAAAAAAAAAAAAAAID/9oACAEBAAEFAlif/8QAFBABAAAAAAAAAAAAAAAAAAAAAP/aAAgBAQAGPwJ//8QAFRABAQAAAAAAAAAAAAAAAAAAAGH/2gAIAQEAAT8hg//aAAgBAQAAABD/AP/EABUQAQEAAAAAAAAAAAAAAAAAAAAx/9oACAEBAAE/EJH/2Q==' | base64 -d >"$T/grey.jpg"
head -c 630 "$T/baseline.jpg" >"$T/cut.jpg"
echo 'iVBORw0KGgoAAAANSUhEUgAAAAgAAAAICAIAAABLbSncAAAACXBIWXMAAA9hAAAPYQGoP6dpAAAAGUlEQVQIW2NkYGgQYGDARCwMCgxYweCUAAAWnwHuepSpiQAAAABJRU5ErkJggg==' | base64 -d >"$T/colour.png"
echo 'Qk1mAAAAAAAAADYAAAAoAAAABAAAAAQAAAABABgAAAAAADAAAABhDwAAYQ8AAAAAAAAAAAAAgMAAgMAggMBAgMBggIAAgIAggIBAgIBggEAAgEAggEBAgEBggAAAgAAggABAgABg' | base64 -d >"$T/colour.bmp"
printf 'GIF89a\001\000\001\000\200\000\000\377\000\000\000\000\000!\371\004\000\000\000\000\000,\000\000\000\000\001\000\001\000\000\002\002D\001\000;' >"$T/pixel.gif"
empty_scans() { # side (two bytes, octal escapes), number of scans
  printf '\377\330\377\333\000\103\000'; head -c 64 /dev/zero | tr '\0' '\1'
  printf "\\377\\302\\000\\013\\010$1$1\\001\\001\\021\\000"
  for class in '\000' '\020'; do
    printf "\\377\\304\\000\\024$class\\001"; head -c 15 /dev/zero; printf '\000'
  done
  printf '\377\332\000\010\001\001\000\000\000\000'
  for ((k = 1; k < $2; k++)); do printf '\377\332\000\010\001\001\000\001\077\000'; done
  printf '\377\331'
}
empty_scans '\000\100' 5 >"$T/scans.jpg"
empty_scans '\000\020' 101 >"$T/too-many-scans.jpg"

# The scan pictures' angle file: as the capture writes it (pictures taken
# before the turn's start at 0), with CRLF and blanks, and broken: a decimal
# comma, an angle going back, a full turn, a long number, lines ended by a
# carriage return alone, a 0 repeated after the turntable set off.
A=$SEEDS/pictureangles
printf "# picture, degrees turned since the turn's start\n1_0000.jpg 0.000\n0_0000.jpg 0.000\n1_0001.jpg 0.000\n0_0001.jpg 6.126\n1_0002.jpg 12.250\n0_00100.jpg 359.999\n" >"$A/written.txt"
printf '1_0000.jpg\t12.5 \r\n\r\n# remark\r\n0_0009.jpg 0012.25\r\n0_0010.jpg 13\r\n' >"$A/crlf.txt"
printf '1_0000.jpg 0,126\n' >"$A/comma.txt"
printf '1_0000.jpg 12\n1_0001.jpg 6\n' >"$A/backwards.txt"
printf '1_0000.jpg 360\n1_0000.jpg 1\n' >"$A/turn.txt"
{ printf '1_0000.jpg 0.'; head -c 400 /dev/zero | tr '\0' '0'; printf '1\n'; } >"$A/underflow.txt"
printf '1_0000.jpg 0\r1_0001.jpg 6\r' >"$A/cr-only.txt"
printf '1_0000.jpg 350\n1_0001.jpg 0\n1_0002.jpg 0\n' >"$A/zeros-after-the-start.txt"

status=0
for format in ply obj stl texture pictureangles; do
  corpus=$BUILD_DIR/fuzz-corpus/$format
  artifacts=$BUILD_DIR/fuzz-artifacts/$format/
  mkdir -p "$corpus" "$artifacts"
  echo "fuzzing $format for ${SECONDS_PER_TARGET}s"
  if ! "$BUILD_DIR/bin/fuzz_$format" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 \
      -max_len=16384 -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" "$SEEDS/$format" \
      >"$BUILD_DIR/fuzz-$format.log" 2>&1; then
    echo "fuzz_$format found a failure; see $BUILD_DIR/fuzz-$format.log and $artifacts" >&2
    tail -40 "$BUILD_DIR/fuzz-$format.log" >&2
    status=1
  else
    grep -E 'stat::number_of_executed_units' "$BUILD_DIR/fuzz-$format.log" || true
  fi
done
exit $status
