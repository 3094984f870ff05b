#pragma once
// Joins the holes of a cap polygon into it, so that the polygon and its holes
// become one outline that touches itself only at the ends of each bridge.
#include <QVector>

#include "geometry/myvector3d.h"

// `outer` runs counter-clockwise about the cutting plane's normal, and so does
// every hole; the holes are reversed here. One hole at a time, the closest
// pair of an outer point and a point of a hole not yet bridged is found
// (ties go to the earliest outer point, then the earliest hole, then the
// earliest hole point), and the outline goes out to the hole there, once
// around it and back over the same bridge.
//
// Each hole keeps its best pair against the outline as it grows, so a new
// bridge costs only the comparisons against the points it inserts rather
// than a new search over all pairs.
void bridgeCapHoles(QVector<MyVector3D> &outer, QVector<QVector<MyVector3D>> holes);
