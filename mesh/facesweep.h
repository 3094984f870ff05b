#pragma once
// Splitting one model-file face of any number of corners into triangles by a
// sweep across it, in time that grows as n log n whatever its shape (the ear
// clipping of mesh/faceearclip.h keeps closer to the outline but may take
// up to n squared steps). Pure geometry: the readers, the tests and the
// benchmark reach it directly.
#include <atomic>
#include <vector>

#include "geometry/myvector3d.h"

namespace facesweep {

enum class Outcome {
    Finished,  // n - 2 triangles
    NotSimple, // the outline touches or crosses itself; nothing written
    Abandoned, // *abandoned became true
};

// Splits the face whose corners lie at `points` (n >= 3, finite, in the
// file's order) into n - 2 triangles wound as the face, about `normal` (the
// direction the face's own turn points to; any length but zero), and writes
// them to `triangles` as positions in `points`, three a triangle.
//
// The face is seen as faceearclip::clip() sees it (mesh/faceprojection.h).
// A corner where the outline turns back along itself (a spike, or a corner
// at the same place as its neighbour) is cut off first, as a triangle
// without area. What is left must be simple: no corner at the same place as
// another, on another's edge, and no two edges meeting but neighbours at
// their shared corner, all told by exact turn tests. A sweep from the
// highest corner down cuts it into pieces that no horizontal line crosses
// twice, each split by a walk down its two sides.
//
// Any touch or crossing met on the way ends it with NotSimple (the sweep
// checks each pair of edges that become neighbours across it, so it finds
// one before it relies on the order they break) and `triangles` empty.
// Abandoned when `abandoned` (read every few thousand corners) becomes true.
Outcome split(const MyVector3D *points, int n, const MyVector3D &normal, std::vector<int> &triangles,
              const std::atomic<bool> *abandoned = nullptr);

} // namespace facesweep
