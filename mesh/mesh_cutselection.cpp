// The mesh's entry points to the plane-cut classifier.
#include "mesh/mesh.h"

void Mesh::selection_creat(BoundSurface &surface)
{
    selection.boundSurfaces.clear();
    selection.boundSurfaces.append(surface);
    selection.select(currentVertices, currentIndices);
}

void Mesh::selection_get_cutEdges(QVector<MyVector3D> &out)
{
    for (int f : qAsConst(selection.selected_faceIndices)) {
        const auto it = selection.cutFaces.constFind(f);
        if (it != selection.cutFaces.constEnd() && !it->isEmpty())
            out << it->first().A << it->first().B;
    }
}

void Mesh::selection_get_cutFaces(QVector<MyVector3D> &out)
{
    // Face numbers count faces of the classified index list; once a cut has
    // appended faces they may lie beyond the imported corners.
    for (auto it = selection.cutFaces.constBegin(); it != selection.cutFaces.constEnd(); ++it) {
        const int first = 3 * it.key();
        if (first < 0 || first + 2 >= baseVertices.size())
            continue;
        out << baseVertices[first] << baseVertices[first + 1] << baseVertices[first + 2];
    }
}
