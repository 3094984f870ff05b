#!/usr/bin/env python3
"""Writes a closed, bumpy, vertex-coloured body of about FACES faces as an
ASCII PLY (shared corners, as a scanner writes it), for the viewers'
first-frame comparison.  Usage: make_ply_model.py FACES OUT.ply"""
import math
import sys


def main():
    faces_wanted = int(sys.argv[1])
    out = sys.argv[2]
    per_ring = max(8, round(math.sqrt(faces_wanted / 2)))
    rings = per_ring - 1
    points = []
    colours = []
    for i in range(rings):
        theta = math.pi * i / (rings - 1)
        r = 1.6 * math.sin(theta)
        y = -1.9 * math.cos(theta)
        around = 1 if i in (0, rings - 1) else per_ring
        for j in range(around):
            a = 2 * math.pi * j / per_ring
            k = 1.0 + 0.04 * math.sin(7 * a) * math.cos(0.05 * i) + 0.01 * math.sin(31 * a + i)
            points.append((r * k * math.cos(a), y, r * k * math.sin(a)))
            colours.append((int(127 + 120 * math.sin(a)), int(127 + 120 * math.cos(theta)), 90))
    tris = []

    def ring_start(i):
        return 0 if i == 0 else 1 + (i - 1) * per_ring

    for j in range(per_ring):
        tris.append((0, ring_start(1) + (j + 1) % per_ring, ring_start(1) + j))
    for i in range(1, rings - 2):
        a0, b0 = ring_start(i), ring_start(i + 1)
        for j in range(per_ring):
            j1 = (j + 1) % per_ring
            tris.append((a0 + j, a0 + j1, b0 + j1))
            tris.append((a0 + j, b0 + j1, b0 + j))
    last = ring_start(rings - 1)
    a0 = ring_start(rings - 2)
    for j in range(per_ring):
        tris.append((last, a0 + j, a0 + (j + 1) % per_ring))
    with open(out, "w") as f:
        f.write("ply\nformat ascii 1.0\nelement vertex %d\n" % len(points))
        f.write("property float x\nproperty float y\nproperty float z\n")
        f.write("property uchar red\nproperty uchar green\nproperty uchar blue\n")
        f.write("element face %d\nproperty list uchar int vertex_indices\nend_header\n" % len(tris))
        f.writelines("%.6f %.6f %.6f %d %d %d\n" % (p[0], p[1], p[2], c[0], c[1], c[2])
                     for p, c in zip(points, colours))
        f.writelines("3 %d %d %d\n" % t for t in tris)
    print("%s: %d points, %d faces" % (out, len(points), len(tris)))


if __name__ == "__main__":
    main()
