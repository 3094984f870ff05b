#pragma once
// How a model file's face of more than three corners becomes triangles of
// the same shape. Pure geometry, shared by the readers.
#include <QVarLengthArray>

#include <atomic>

#include "geometry/myvector3d.h"

namespace polygonfaces {

using Corners = QVarLengthArray<int, 24>;

enum class Outcome {
    Split,
    TooIntricate, // its ear clipping would take more than its work bound
    Abandoned,    // *abandoned became true meanwhile
};

// Splits the face whose corners lie at `points` (n of them, in the file's
// order) into n - 2 triangles, written to `out` as positions in `points`,
// three a triangle, each wound as the face. A convex face is split into the
// fan around its first corner; any other is ear-clipped (mesh/faceearclip.h).
// A face that cannot be ear-clipped whole (corners on one line, not finite,
// crossing edges) keeps the fan. The ear clipping may take `work` steps
// for each corner and each doubling of the corners, 4096 more
// (ModelLimits::faceSplitWork). Out of Split, `out` is empty.
Outcome split(const MyVector3D *points, int n, Corners &out, qint64 work, const std::atomic<bool> *abandoned = nullptr);

// The steps split() lets the ear clipping of a face of n corners take.
qint64 workBound(int n, qint64 work);

} // namespace polygonfaces
