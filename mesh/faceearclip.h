#pragma once
// Ear clipping of one model-file face of any number of corners, with an
// index of the reflex corners. Pure geometry: the readers,
// the tests and the benchmark reach it directly.
#include <QtGlobal>

#include <atomic>
#include <vector>

#include "geometry/myvector3d.h"

namespace faceearclip {

enum class Outcome {
    Finished,  // n - 2 triangles
    Stuck,     // no corner left whose ear can be clipped (edges cross)
    OverWork,  // the work bound was reached first
    Abandoned, // *abandoned became true
};

// Splits the face whose corners lie at `points` (n >= 3, finite, in the
// file's order) into n - 2 triangles wound as the face, about `normal` (the
// direction the face's own turn points to; any length but zero), and writes
// them to `triangles` as positions in `points`, three a triangle.
//
// The face is seen from its normal's largest axis, coordinates as they are.
// A corner on a straight line (or a spike, or a repeated point) is clipped
// first, as a triangle without area. Then always the ear of shortest new
// edge (the lowest corner number among equals) whose triangle holds no
// reflex corner, on its edges included, other than corners at the same
// place as its own, and whose new edge leaves both ends inside the face.
// When no ear is left, the test is relaxed once: a reflex corner on the
// triangle's edges then stops it only when it lies on the new edge and one
// of its edges enters the triangle (faces with holes joined by a bridge
// touch themselves so). Without an ear after that the face is Stuck, and
// `triangles` holds what was clipped (the middle corner of each triangle is
// the one it cut off), for close() to finish. So is a face whose last
// triangle would turn against it by more than rounding (more than moving
// each coordinate of its corners by 2^-40 of the largest coordinate on its
// axis could turn it): the others then cover more than the face, as where
// rounding leaves a spike's tip just across its line. A Finished clipping's
// triangles so add up to the face's own area, each counted without its sign.
//
// Stops with OverWork after `bound` steps of the ear search (a corner taken
// from the queue, a box of the index or a corner in it looked at, a waiting
// ear woken: some 30 to 80 ns each, the most where few are taken a corner;
// 14 a corner on a comb, 270 on a random star of 100k corners, growing
// as the root of n there), and with Abandoned when `abandoned` (read now
// and then) becomes true. The time so grows as n log n on most outlines
// but up to n squared on some: faces of many corners are swept instead
// (mesh/facesweep.h).
Outcome clip(const MyVector3D *points, int n, const MyVector3D &normal, std::vector<int> &triangles, qint64 bound,
             const std::atomic<bool> *abandoned = nullptr);

// Finishes a clipping that was Stuck (its edges cross, or it is wound
// twice), from what clip() left in `triangles`, so that the face is covered
// where it is instead of across it. A face of up to 200 corners is covered
// anew by the triangles of its corners whose areas, counted without their
// sign, add up to the least (cubic time; the clipped triangles are one such
// cover, so it is never worse). On a larger face the clipped triangles are
// kept and the corners left are closed the same way when they are 200 or
// fewer, and otherwise cut off one at a time whatever lies in their
// triangles: those on a line first, then those that turn with the face, then
// those that turn against it (a loop of a crossing face wound the other
// way), the shortest new edge first among equals. `triangles` then holds
// n - 2.
void close(const MyVector3D *points, int n, const MyVector3D &normal, std::vector<int> &triangles);

} // namespace faceearclip
