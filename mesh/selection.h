#pragma once
// Records shared by the plane-cut code: the cutting plane, one crossed face,
// and the classifier that the mesh holds by value.
#include <QHash>
#include <QVector>

#include "mesh/myvector3d.h"

// A cutting plane through p0, p1, p2; points with normal . (v - p0) > 0 are kept.
struct BoundSurface {
    MyVector3D p0;
    MyVector3D p1;
    MyVector3D p2;
    MyVector3D normal;
};
Q_DECLARE_TYPEINFO(BoundSurface, Q_PRIMITIVE_TYPE);

// How one face meets a cutting surface: the segment A-B and the cut type 1..9.
struct FaceCutInfo {
    int surfaceIndex;
    MyVector3D A;
    MyVector3D B;
    int cutType;
};
Q_DECLARE_TYPEINFO(FaceCutInfo, Q_PRIMITIVE_TYPE);

class Selection
{
public:
    Selection() = default;

    QVector<BoundSurface> boundSurfaces;
    QVector<MyVector3D> selected_faceVSet;
    QVector<int> selected_faceIndices;
    QVector<MyVector3D> error_faceVSet;
    QVector<QVector<MyVector3D> > cutLoops;
    QHash<int, QVector<FaceCutInfo> > cutFaces;

    void select(QVector<MyVector3D> &vertices, QVector<unsigned int> &indices);
    void deselect();
};
