// The mesh's members for the cap geometry: flattening a cut loop and turning
// one cap polygon into triangles appended to the current lists.

#include "app/logging.h"
#include "mesh/cutloopnesting.h"
#include "mesh/earclip.h"
#include "mesh/mesh.h"

namespace {
// Cap faces are tinted so that the filled cut stands out from the scan.
const QVector4D CapColor(0.687f, 0.4f, 0.4f, 0.687f);

// Room for `added` more entries. A list that must grow grows by a part of
// its size, so that a cut of many cap polygons moves it once, not once per
// polygon; one with room enough is left alone.
template <typename T>
void makeRoom(QVector<T> &list, int added)
{
    const int needed = list.size() + added;
    if (needed > list.capacity())
        list.reserve(needed + list.size() / 8);
}
}

void Mesh::Set_to_XY_plane(QVector<MyVector3D> loop, BoundSurface surface, QVector<MyVector3D> &flat,
                           QMatrix4x4 &back)
{
    setToXYPlane(loop, surface, flat, back);
}

void Mesh::Matrix_mult_Vector_3d(QMatrix4x4 m, MyVector3D v, MyVector3D &out)
{
    out = matrixMultVector3d(m, v);
}

bool Mesh::point_In_Triangle(MyVector3D a, MyVector3D b, MyVector3D c, MyVector3D p)
{
    return pointInTriangle(a, b, c, p);
}

void Mesh::Fast_FillPlaneCut(QVector<MyVector3D> polygon, BoundSurface surface)
{
    QVector<MyVector3D> triangles = earClipPolygon(polygon, surface.normal);
    add_triangle_to_current_mesh(triangles);
}

void Mesh::add_triangle_to_current_mesh(QVector<MyVector3D> &triPointSet)
{
    qCDebug(lcMesh).nospace() << "triPointSet.size() = " << triPointSet.size();
    if (triPointSet.size() <= 2)
        return;
    const int triangles = triPointSet.size() / 3;
    const int added = 3 * triangles;
    makeRoom(currentVertices, added);
    if (normalUsing)
        makeRoom(currentNormals, added);
    // The cap's colour is adjusted with the rest of the model.
    const bool withBaseColors = colorUsing && baseColors.size() == currentColors.size();
    if (colorUsing)
        makeRoom(currentColors, added);
    if (withBaseColors)
        makeRoom(baseColors, added);
    if (textureUsing)
        makeRoom(currentUVs, added);
    if (faceUsing)
        makeRoom(indicesTemp, added);

    for (int t = 0; t < triangles; ++t) {
        const MyVector3D corners[3] = {triPointSet[3 * t], triPointSet[3 * t + 1], triPointSet[3 * t + 2]};
        const MyVector3D n = get_plane_normal(corners[0], corners[1], corners[2]);
        for (const MyVector3D &corner : corners) {
            if (normalUsing)
                currentNormals.append(n);
            if (colorUsing)
                currentColors.append(CapColor);
            if (withBaseColors)
                baseColors.append(CapColor);
            if (textureUsing)
                currentUVs.append(QVector2D(0, 0));
            currentVertices.append(corner);
            if (faceUsing)
                indicesTemp.append(unsigned(currentVertices.size() - 1));
        }
    }
}
