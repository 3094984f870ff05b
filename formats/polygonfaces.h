#pragma once
// How a model file's face of more than three corners becomes triangles of
// the same shape. Pure geometry, shared by the readers.
#include <QVarLengthArray>

#include "geometry/myvector3d.h"

namespace polygonfaces {

using Corners = QVarLengthArray<int, 24>;

// Splits the face whose corners lie at `points` (n of them, in the file's
// order) into n - 2 triangles, written to `out` as positions in `points`,
// three a triangle, each wound as the face. A convex face is split into the
// fan around its first corner; any other is ear-clipped. A face that cannot
// be ear-clipped whole (corners on one line, not finite, crossing edges)
// keeps the fan.
void split(const MyVector3D *points, int n, Corners &out);

} // namespace polygonfaces
