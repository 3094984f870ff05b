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
    Finished,  // n - 2 triangles for a simple face, fewer for one cut apart
    NotSimple, // touches or crosses itself in a way not cut apart; nothing written
    Abandoned, // *abandoned became true
};

// Splits the face whose corners lie at `points` (n >= 3, finite, in the
// file's order) into triangles, and writes them to `triangles` as positions
// in `points`, three a triangle, each wound as the face runs round it, about
// `normal` (the direction the face's own turn points to; any length but
// zero).
//
// The face is seen as faceearclip::clip() sees it (mesh/faceprojection.h).
// A corner where the outline turns back along itself (a spike, or a corner
// at the same place as its neighbour) is cut off first, as a triangle
// without area. A sweep from the highest corner down cuts the rest into
// pieces that no horizontal line crosses twice, each split by a walk down
// its two sides: n - 2 triangles of a simple face, in time that grows as
// n log n. Every edge crossing the sweep line is kept in order and each
// pair that become neighbours there is checked, by exact turn tests, so the
// sweep finds where the face first touches or crosses itself before it
// relies on the order that breaks.
//
// There the face is cut in two and each part split the same way: at two
// corners in one place, at a corner on an edge (both parts then run along
// that edge), or across two crossing edges, the slivers between their
// crossing point and their ends left out. A part wound the other way round
// is kept, wound as it runs, where the whole face runs round it that way
// too (a loop of a face crossing itself); a hole cut off from round it (a
// hole joined by a bridge, or a loop within one wound the other way) ends
// the split with NotSimple, as do more cuts than some 30 sweeps of the
// whole face would take. The triangles then cover a face crossing itself
// here and there about as often as it runs round each place, less the
// slivers (parts wound against each other that overlap are each covered),
// and never reach across it as a fan would.
// NotSimple leaves `triangles` empty. Abandoned when `abandoned` (read
// every few thousand corners) becomes true.
Outcome split(const MyVector3D *points, int n, const MyVector3D &normal, std::vector<int> &triangles,
              const std::atomic<bool> *abandoned = nullptr);

} // namespace facesweep
