#pragma once
// The automatic base cut of a fresh scan result: the object stands on the
// turntable, so the result holds a slab of the turntable's surface under it
// and loose fragments around it. Both go: everything below a plane a little
// above the turntable's height, then every part but the largest.
#include <QVector3D>

#include "mesh/selection.h"

class Mesh;

// The plane at height z (model units) below which a base cut removes
// everything: horizontal through (+-10000, 0, z), tilted by 0.01 over 10000
// units, its kept side above it.
BoundSurface basePlaneAt(double z);

// Height of the base cut in model units: the height band of 10 file units
// holding the most faces whose first corner lies within 75 file units of the
// origin is taken as the turntable's plane (the lower band on equal counts);
// the cut goes marginFileUnits above the mean height of those faces. 0 when
// no face qualifies.
float basePlaneHeight(const Mesh &mesh, double marginFileUnits);

struct BaseCutSizes {
    QVector3D afterCut;       // file units, after the cut
    QVector3D mainObject;     // file units, after the largest-part filter
};

// Cuts below basePlaneHeight and keeps the largest part, each committed
// like a user's cut. A model without faces (a point cloud) is left as it
// is, and so is one the plane would remove entirely. The box and centre are
// those of the result.
BaseCutSizes removeBasePlane(Mesh &mesh, double marginFileUnits);
