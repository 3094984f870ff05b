#pragma once
// Ear clipping of one flat cap polygon. Pure geometry: no mesh state, so the
// cap filling, the tests and the benchmark all reach it directly.
#include <QVector>

#include "geometry/myvector3d.h"

// True when p lies strictly inside the triangle a, b, c (in three dimensions,
// either winding). Points on an edge or a corner, and every point of a
// triangle whose corners are collinear, are outside.
bool pointInTriangle(const MyVector3D &a, const MyVector3D &b, const MyVector3D &c, const MyVector3D &p);

// Triangulates the closed polygon (given counter-clockwise about `normal`)
// by always clipping the candidate ear of smallest perimeter first. Returns
// three points per triangle, each written in the reverse of the polygon's
// order so that its face normal points against `normal`. A polygon that
// cannot be finished yields the triangles clipped so far.
//
// The order of clips is that of the plain scan "re-sort all perimeters, try
// them from the smallest, test every point": a triangle's ear test depends
// only on its three corners, so a failed candidate stays failed until its
// neighbours change, which lets an ordered table of perimeters and a grid
// over the points reach the same clips with far fewer tests: close to
// n log n for a scan's rough outline, but many points along long straight
// sides share the grid's cells and the work grows towards n squared there
// (bench_cutgeometry: a tenth to a fifth of a second at 10k points).
QVector<MyVector3D> earClipPolygon(const QVector<MyVector3D> &polygon, const MyVector3D &normal);
