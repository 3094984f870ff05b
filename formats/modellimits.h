#pragma once
// How large a model the readers and the mesh model take. Checked against a
// file's own counts before anything is reserved, so that a file claiming (or
// holding) more fails with its cause instead of exhausting memory.
//
// The mesh keeps about 150 bytes per triangle corner (position, normal and
// texture coordinate of the corner in the imported and in the edited lists,
// the file's own lists, room for cuts) and the view's buffers about 40 more:
// 30 million corners (10 million triangles) come to about 6 GB, the most a
// desktop of 16 GB can hold next to the rest of the program. One list of 30
// million positions (720 MB) also stays well inside the 2 GiB a Qt list can
// address. Scan results are about a million corners.
#include <QtGlobal>

struct ModelLimits {
    qint64 vertices = 30000000;
    qint64 corners = 30000000;
    // Corners of one face, which is split into triangles as it is read: far
    // more than any scan's outline.
    qint64 faceCorners = 1000000;
    // Steps of the ear search a face may take for each of its corners and
    // each doubling of their number (and 4096 more; polygonfaces::split),
    // where it is ear-clipped: a face of up to 1000 corners at most some
    // 250 thousand steps, under 20 ms, and a larger one that touches itself
    // where the sweep does not cut it (a hole joined by a bridge) 480 steps a
    // corner at a million corners, 15 to 40 s of processor time. A step
    // takes some 30 to 80 ns; outlines take 5 to 80 steps a corner, a
    // random star-shaped face of 100k corners (slivers across its crowded
    // middle) about 270.
    qint64 faceSplitWork = 24;
};
