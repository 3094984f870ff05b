#pragma once
// Joins the segments along which a cutting plane crosses the faces into
// chains, end to end, by their end points. Two points are the same point
// when their coordinates are equal in single precision (Mesh::pointId).
#include <QVector>

#include "geometry/myvector3d.h"

struct CutChains {
    // Each chain is a list of segments stored as point pairs (q0, q1),
    // (q2, q3), ..., the second point of one segment having the key of the
    // first point of the next. Chains keep the order in which they were
    // started; a chain merged into an earlier one disappears.
    QVector<QVector<MyVector3D>> chains;
    // Per chain, the surface index of each of its segments, in segment order.
    QVector<QVector<int>> surfaces;
};

// `segmentPoints` holds two points per segment, `segmentSurfaces` one surface
// index per segment. Segments whose ends are the same point are skipped. A segment
// that meets a chain at a point that is neither of its ends (three or more
// segments at one point) is attached at the chain's front, unless `passes`
// (one number per point of `segmentPoints`, or empty) tells the passes
// through that point apart: points join only where their numbers agree.
//
// Chains are doubly linked lists of points whose links carry no direction,
// so appending, prepending, reversing and splicing a whole chain cost the
// same whatever its length, and a merged chain's keys follow it through a
// forwarding table instead of being rewritten: the cost is linear in the
// number of segments.
CutChains chainCutSegments(const QVector<MyVector3D> &segmentPoints, const QVector<int> &segmentSurfaces,
                           const QVector<int> &passes = QVector<int>());

// Where parts of the cross-section touch at a point, the outline passes
// through it more than once, and which segment goes on from which is not
// told by the point. `forward` says, per segment, whether the kept faces run
// along it from its first point to its second; around each part that the
// cap covers they run counter-clockwise about `normal`. At such a point each
// segment arriving is paired with the segment leaving that bounds the same
// part (the first met turning clockwise from the arriving one), and every
// pair gets a number of its own, from 1. Returns one number per point of
// `segmentPoints`: 0 where the outline passes once.
QVector<int> passesThroughTouchingPoints(const QVector<MyVector3D> &segmentPoints, const QVector<bool> &forward,
                                         const MyVector3D &normal);
