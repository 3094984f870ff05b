#pragma once
// Which cut loops are outer boundaries of the cap and which are holes in
// them: every loop is turned into a frame in which the cutting plane is
// parallel to XY, candidate pairs are found by their boxes, and a horizontal
// ray through the inner candidate decides containment by crossing parity.
#include <QMap>
#include <QMatrix4x4>
#include <QVector>

#include "geometry/myvector3d.h"
#include "mesh/selection.h"

// Maps the loop into the frame in which the surface's plane is parallel to
// XY (its normal along -z), and gives the matrix that maps flattened points
// back through matrixMultVector3d.
void setToXYPlane(const QVector<MyVector3D> &loop, const BoundSurface &surface, QVector<MyVector3D> &flat,
                  QMatrix4x4 &back);

// (c0 . v, c1 . v, c2 . v) for the first three columns c0, c1, c2 of m, each
// taken from its first three rows: the transpose of m's rotation part.
MyVector3D matrixMultVector3d(const QMatrix4x4 &m, const MyVector3D &v);

struct CutLoopNesting {
    // Per loop, the number of loops that contain it: even for an outer
    // boundary of the cap, odd for a hole.
    QVector<int> levels;
    // For every even-level loop that contains loops, its direct children
    // (ascending); odd-level loops have no entry.
    QMap<int, QVector<int>> holeLists;
};

// Loops are chains of cut segments stored as point pairs (q0, q1), (q2, q3),
// ...; a trailing unpaired point is ignored.
CutLoopNesting nestCutLoops(const QVector<QVector<MyVector3D>> &loops, const BoundSurface &surface);
