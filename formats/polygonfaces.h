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
    TooIntricate, // touches or crosses itself, and its ear clipping would take more than its work bound
    Abandoned,    // *abandoned became true meanwhile
};

// Splits the face whose corners lie at `points` (n of them, in the file's
// order) into triangles, written to `out` as positions in `points`, three a
// triangle, each wound as the face: n - 2 of them, fewer where corners
// repeat. A corner at the same place as the one before it (the first as the
// last) is dropped first; the triangles use the first of such a run.
//
// A convex face (every corner turning with it or going straight on, none
// turning back, its outline going round once) is split into the fan around
// its first corner, as is a quad whose fan's two triangles face the same
// way (decided for any size and width of face). Any other is ear-clipped
// (mesh/faceearclip.h) when it has up to 1000 corners, and swept
// (mesh/facesweep.h) when it has more or its clipping would take more than
// its bound: a simple face is split with its area in time that grows as
// n log n. A face that touches or crosses itself is ear-clipped, and where
// that gets stuck (also where its last triangle would turn against the face
// by more than rounding, as a face crossing itself by rounding may leave
// it) one of up to 200 corners is covered anew by the triangles of least
// area; a larger one is swept, cut where it touches or crosses itself, and
// where that fails too the triangles already clipped are kept and only the
// rest is closed, among neighbouring corners.
// That clipping may take `work` steps for each corner and each doubling of
// the corners, 4096 more (ModelLimits::faceSplitWork). Out of Split, `out`
// is empty.
Outcome split(const MyVector3D *points, int n, Corners &out, qint64 work, const std::atomic<bool> *abandoned = nullptr);

// The steps split() lets the ear clipping of a face of n corners take.
qint64 workBound(int n, qint64 work);

} // namespace polygonfaces
