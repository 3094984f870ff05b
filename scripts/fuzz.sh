#!/usr/bin/env bash
# Builds the model-file fuzz targets with clang (libFuzzer, ASan, UBSan) in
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
mkdir -p "$SEEDS/ply" "$SEEDS/obj" "$SEEDS/stl"

# PLY: point cloud, coloured vertices, textured scan result, polygon, broken.
printf 'ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\nend_header\n0 0 0\n1 0 0\n0 1 0\n' >"$SEEDS/ply/cloud.ply"
printf 'ply\nformat ascii 1.0\nelement vertex 1\nproperty list uchar int junk\nproperty float x\nproperty float y\nproperty float z\nproperty float nx\nproperty float ny\nproperty float nz\nproperty uchar red\nproperty uchar green\nproperty uchar blue\nend_header\n2 9 9 1 2 3 0 0 1 255 128 0\n' >"$SEEDS/ply/colour.ply"
printf 'ply\nformat ascii 1.0\ncomment TextureFile model_color.jpg\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\nelement face 1\nproperty list uchar int vertex_indices\nproperty list uchar float texcoord\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2 6 0.1 0.2 0.3 0.4 0.5 0.6\n' >"$SEEDS/ply/textured.ply"
printf 'ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\nproperty float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n4 0 1 2 3\n' >"$SEEDS/ply/quad.ply"
printf 'ply\nformat ascii 1.0\nelement vertex 6\nproperty float x\nproperty float y\nproperty float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n2 0 0\n2 2 0\n1 0.5 0\n0 2 0\n1 1 1\n6 0 1 2 3 4 5\n' >"$SEEDS/ply/concave.ply"
printf 'ply\nformat ascii 1.0\nelement vertex 9\nproperty float x\nend_header\n1\n' >"$SEEDS/ply/short.ply"

# OBJ: plain, coloured, textured with material, polygon with relative indices.
printf 'v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n' >"$SEEDS/obj/tri.obj"
printf 'v 1 2 3 0.5 0.25 1\nv 4 5 6\nv 7 8 9 1\nvn 0 0 1\nf 1//1 2//1 3//1\n' >"$SEEDS/obj/colour.obj"
printf 'mtllib m.mtl\nusemtl a\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0.1 0.2\nvt 0.3 0.4\nf 1/2/1 2/1/1 3/2/1\nnewmtl a\nmap_Kd tex.jpg\n' >"$SEEDS/obj/textured.obj"
printf 'v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf -4 -3 -2 -1\n' >"$SEEDS/obj/quad.obj"
printf 'v 0 0 0\nv 3 0 0\nv 3 2 0\nv 2 2 0\nv 2 1 0\nv 1 1 0\nv 1 2 0\nv 0 2 0\nf 1 2 3 4 5 6 7 8\n' >"$SEEDS/obj/concave.obj"

# STL: ASCII, binary with one facet, binary with a trailing byte.
printf 'solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\nendsolid t\n' >"$SEEDS/stl/ascii.stl"
{ head -c 80 /dev/zero; printf '\001\000\000\000'; head -c 12 /dev/zero
  printf '\000\000\000\000\000\000\000\000\000\000\000\000'
  printf '\000\000\200\077\000\000\000\000\000\000\000\000'
  printf '\000\000\000\000\000\000\200\077\000\000\000\000'
  printf '\000\000'; } >"$SEEDS/stl/binary.stl"
{ cat "$SEEDS/stl/binary.stl"; printf '\000'; } >"$SEEDS/stl/trailing.stl"

status=0
for format in ply obj stl; do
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
