#pragma once
// Small model files the model-page tests open.
#include <QByteArray>

// A cube of side 2 * half (10 unless told) centred on the origin, 8 green
// vertices and 12 outward triangles, as ASCII PLY.
inline QByteArray greenCubePly(double half = 5.0)
{
    const QByteArray plus = QByteArray::number(half);
    const QByteArray minus = QByteArray::number(-half);
    QByteArray s = "ply\nformat ascii 1.0\nelement vertex 8\nproperty float x\nproperty float y\nproperty float z\n"
                   "property uchar red\nproperty uchar green\nproperty uchar blue\n"
                   "element face 12\nproperty list uchar int vertex_indices\nend_header\n";
    for (int k = 0; k < 8; ++k)
        s += (k & 1 ? plus : minus) + " " + (k & 2 ? plus : minus) + " " + (k & 4 ? plus : minus) + " 51 204 51\n";
    // Outward faces of the cube with corner k at ((k&1), (k&2), (k&4)).
    s += "3 0 2 3\n3 0 3 1\n3 4 5 7\n3 4 7 6\n3 0 1 5\n3 0 5 4\n"
         "3 2 6 7\n3 2 7 3\n3 0 4 6\n3 0 6 2\n3 1 3 7\n3 1 7 5\n";
    return s;
}
