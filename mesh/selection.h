#pragma once
// Records shared by the plane-cut code: the cutting plane, one crossed face,
// and the classifier that the mesh holds by value.
#include <QHash>
#include <QVector>

#include "geometry/myvector3d.h"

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

// A piece of the cut's outline, where the kept part of the model meets the
// plane: the segment of a crossed face, or an edge lying in the plane of a
// face kept whole. `forward` tells whether the kept face runs along it from
// A to B (rather than from B to A): around the part of the plane that the
// cap covers the kept faces run counter-clockwise about the plane's normal.
struct CapSegment {
    int surfaceIndex;
    MyVector3D A;
    MyVector3D B;
    bool forward;
};
Q_DECLARE_TYPEINFO(CapSegment, Q_PRIMITIVE_TYPE);

// Corner roles for the cut types 1 to 6: the plane separates the lone corner
// L from the pair P, Q; A lies on edge P-L and B on edge Q-L.
struct FaceCutRoles {
    int P;
    int Q;
    int L;
};

inline FaceCutRoles faceCutRoles(int cutType)
{
    switch (cutType) {
    case 1:
    case 2:
        return {0, 1, 2};
    case 3:
    case 4:
        return {0, 2, 1};
    default:
        return {1, 2, 0};
    }
}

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
    // The outline that the cap closes, in face order: where the kept faces
    // meet the plane and no other kept face runs back along them. Empty
    // when the cut removes nothing.
    QVector<CapSegment> capSegments;

    void select(QVector<MyVector3D> &vertices, QVector<unsigned int> &indices);
    void deselect();

    // The faces of cutFaces in ascending order. The hash's own order changes
    // from run to run; the cut walks the crossed faces in this one so that
    // the same cut always gives the same faces and cap.
    QVector<int> crossedFacesInOrder() const;

    // How far from the plane a corner still counts as lying on it, for a
    // model with these points.
    static double onPlaneTolerance(const QVector<MyVector3D> &vertices);
};
