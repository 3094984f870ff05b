// Cut preview and commit. A preview splits the faces the plane crosses and
// leaves out the faces wholly on the removed side, in a new index list; the
// commit caps the hole, adopts that list and records it in the cut history.
// Neither ever changes or removes an entry of the per-corner lists: they only
// append, so every recorded index list keeps addressing the same points.
#include <algorithm>

#include "app/logging.h"
#include "mesh/mesh.h"

namespace {

// Texture coordinate of the cut point x on the edge from the kept corner k
// to the corner r. An edge of zero length has no direction to interpolate
// along: the point is the corner itself.
QVector2D interpolateUV(const MyVector3D &x, const MyVector3D &k, const MyVector3D &r, const QVector2D &tk,
                        const QVector2D &tr)
{
    const double edge = (r - k).length();
    const float t = edge > 0 ? float((x - k).length() / edge) : 0.0f;
    return tk + t * (tr - tk);
}

} // namespace

void Mesh::prepareCurrentListsForCuts()
{
    auto own = [](auto &list) {
        if (!list.isEmpty())
            list.reserve(std::max(list.capacity(), list.size()) + list.size() / 8 + 1024);
    };
    own(currentVertices);
    own(currentNormals);
    own(currentColors);
    own(currentUVs);
}

void Mesh::planeCut_pre_remove_unwanted_indices()
{
    qCDebug(lcMesh) << "Start pre_remove_selected_indices";
    if (selection.selected_faceIndices.isEmpty())
        return;
    cutPending = true;
    QVector<int> &selected = selection.selected_faceIndices;
    if (!std::is_sorted(selected.cbegin(), selected.cend()))
        std::sort(selected.begin(), selected.end());
    const QVector<int> crossed = selection.crossedFacesInOrder();
    const int faceCount = currentIndices.size() / 3;

    // A face stays unless it is selected and not crossed; the crossed ones
    // are split below. Both lists are in increasing order, so one walk along
    // the faces decides each face without a look-up.
    struct Walk {
        const QVector<int> &selected;
        const QVector<int> &crossed;
        int s = 0;
        int c = 0;
        bool crossedHere = false;
        bool keeps(int f)
        {
            while (s < selected.size() && selected[s] < f)
                ++s;
            while (c < crossed.size() && crossed[c] < f)
                ++c;
            crossedHere = c < crossed.size() && crossed[c] == f;
            return crossedHere || s == selected.size() || selected[s] != f;
        }
    };
    int removed = 0;
    {
        Walk walk{selected, crossed};
        int previous = -1;
        for (int f : qAsConst(selected)) {
            if (f != previous && f >= 0 && f < faceCount && !walk.keeps(f))
                ++removed;
            previous = f;
        }
    }

    // The kept faces are written once into a list of their own, with the
    // room the split faces' second triangles and the cap take. A dropped
    // preview's list that nothing else holds is written over: a fresh block
    // of a large model's size comes from the system page by page.
    const int room = std::max(currentIndices.capacity(), currentIndices.size()) + 3 * crossed.size();
    QVector<unsigned int> list = std::move(workingIndices);
    workingIndices = QVector<unsigned int>();
    if (!list.isDetached() || list.capacity() < room) {
        list = QVector<unsigned int>();
        list.reserve(room);
    }
    list.resize(3 * (faceCount - removed));
    const unsigned int *from = currentIndices.constData();
    unsigned int *to = list.data();
    QVector<QPair<int, int>> splits; // (place in the new list, face)
    splits.reserve(crossed.size());
    Walk walk{selected, crossed};
    int k = 0;
    for (int f = 0; f < faceCount; ++f) {
        if (!walk.keeps(f))
            continue;
        if (walk.crossedHere)
            splits.append({k / 3, f});
        to[k] = from[3 * f];
        to[k + 1] = from[3 * f + 1];
        to[k + 2] = from[3 * f + 2];
        k += 3;
    }
    workingIndices = std::move(list);

    QVector<MyVector3D> points;
    QVector<QVector2D> uvs;
    for (const QPair<int, int> &split : qAsConst(splits)) {
        const QVector<FaceCutInfo> records = selection.cutFaces.value(split.second);
        if (records.size() != 1) {
            qCDebug(lcMesh) << "error";
            continue;
        }
        points.clear();
        uvs.clear();
        planeCut_cutFace_phase_1(split.first, records.first(), points, uvs);
        planeCut_cutFace_phase_2(split.first, points, uvs);
    }
    indicesTemp = workingIndices;
    qCDebug(lcMesh) << "1. indicesTemp.size = " << indicesTemp.size();
    indicesTempSize = indicesTemp.size();
    qCDebug(lcMesh) << "End pre_remove_selected_indices";
}

void Mesh::planeCut_modify_cutEdge_faces(Selection &selection)
{
    qCDebug(lcMesh) << "Start modify_cutEdge_faces";
    QVector<MyVector3D> points;
    QVector<QVector2D> uvs;
    for (int face : selection.crossedFacesInOrder()) {
        const QVector<FaceCutInfo> records = selection.cutFaces.value(face);
        if (records.size() != 1) {
            qCDebug(lcMesh) << "error";
            continue;
        }
        points.clear();
        uvs.clear();
        planeCut_cutFace_phase_1(face, records.first(), points, uvs);
        planeCut_cutFace_phase_2(face, points, uvs);
    }
    qCDebug(lcMesh) << "End modify_cutEdge_faces";
}

void Mesh::planeCut_cutFace_phase_1(int face, FaceCutInfo info, QVector<MyVector3D> &points, QVector<QVector2D> &uvs)
{
    // Records are only valid for the index list they were computed from; a
    // face they name that is not in it has nothing to split.
    if (face < 0 || 3 * face + 2 >= workingIndices.size())
        return;
    unsigned int s[3];
    for (int k = 0; k < 3; ++k) {
        s[k] = workingIndices[3 * face + k];
        if (s[k] >= unsigned(currentVertices.size()))
            return;
    }
    const bool withUV = textureUsing && std::max({s[0], s[1], s[2]}) < unsigned(currentUVs.size());
    const MyVector3D c[3] = {currentVertices[int(s[0])], currentVertices[int(s[1])], currentVertices[int(s[2])]};
    // The kept part by cut type, as corners and cut points in writing order.
    enum Point { C0, C1, C2, PA, PB };
    static const QVector<Point> kept[7] = {
        {},
        {C1, PB, PA, C0, C1, PA},
        {PB, C2, PA},
        {C0, PA, PB, C2, C0, PB},
        {PA, C1, PB},
        {C2, PB, PA, C1, C2, PA},
        {PB, C0, PA},
    };
    if (info.cutType < 1 || info.cutType > 6)
        return; // an edge in the plane: the face stays whole
    const MyVector3D position[5] = {c[0], c[1], c[2], info.A, info.B};
    // Where a cut point is a corner on the plane, one triangle of the kept
    // quadrilateral has two corners at that point and no area: it is left
    // out, unless every triangle is such (a face with no area of its own).
    const QVector<Point> &all = kept[info.cutType];
    Point order[6];
    int count = 0;
    for (int t = 0; t < all.size(); t += 3) {
        const Point *tri = all.constData() + t;
        const bool flat = position[tri[0]] == position[tri[1]] || position[tri[1]] == position[tri[2]]
                          || position[tri[0]] == position[tri[2]];
        for (int k = 0; k < 3 && !flat; ++k)
            order[count++] = tri[k];
    }
    if (count == 0) {
        std::copy(all.cbegin(), all.cend(), order);
        count = all.size();
    }
    for (int i = 0; i < count; ++i)
        points.append(position[order[i]]);
    if (!withUV)
        return;

    const QVector2D t[3] = {currentUVs[int(s[0])], currentUVs[int(s[1])], currentUVs[int(s[2])]};
    const FaceCutRoles r = faceCutRoles(info.cutType);
    // The kept end of each cut edge: the pair corners for the odd types,
    // the lone corner for the even ones.
    const bool pairKept = info.cutType % 2 == 1;
    const int kA = pairKept ? r.P : r.L, rA = pairKept ? r.L : r.P;
    const int kB = pairKept ? r.Q : r.L, rB = pairKept ? r.L : r.Q;
    const QVector2D uv[5] = {t[0], t[1], t[2], interpolateUV(info.A, c[kA], c[rA], t[kA], t[rA]),
                             interpolateUV(info.B, c[kB], c[rB], t[kB], t[rB])};
    // Matched by role, not by position: A or B may coincide with a corner.
    for (int i = 0; i < count; ++i)
        uvs.append(uv[order[i]]);
}

void Mesh::planeCut_cutFace_phase_2(int face, QVector<MyVector3D> &points, QVector<QVector2D> &uvs)
{
    if (points.size() < 3 || face < 0 || 3 * face + 2 >= workingIndices.size())
        return;
    const unsigned int original[3] = {workingIndices[3 * face], workingIndices[3 * face + 1],
                                      workingIndices[3 * face + 2]};
    const bool withNormals = std::max({original[0], original[1], original[2]}) < unsigned(currentNormals.size());
    const bool withColors = colorUsing && std::max({original[0], original[1], original[2]}) < unsigned(currentColors.size());
    // The colours as loaded follow every corner, so that a colour adjustment
    // made after the cut reaches the pieces too.
    const bool withBaseColors = withColors && baseColors.size() == currentColors.size();
    const bool withUVs = textureUsing && uvs.size() >= points.size();
    const int triangles = points.size() / 3;
    for (int t = 0; t < triangles; ++t) {
        for (int k = 0; k < 3; ++k) {
            // Each new corner takes the normal and colour of the face's
            // corner in the same position, whatever point it stands for.
            const int s = int(original[k]);
            if (withNormals)
                currentNormals.append(currentNormals[s]);
            if (withColors)
                currentColors.append(currentColors[s]);
            if (withBaseColors)
                baseColors.append(baseColors[s]);
            if (withUVs)
                currentUVs.append(uvs[3 * t + k]);
            currentVertices.append(points[3 * t + k]);
            const unsigned int x = unsigned(currentVertices.size() - 1);
            if (t == 0)
                workingIndices[3 * face + k] = x;
            else
                workingIndices.append(x);
        }
    }
}

void Mesh::planeCut_remove_unwanted_indices()
{
    cutPending = false;
    qCDebug(lcMesh) << "Start remove_selected_indices";
    // The preview's list is the one adopted: without this second owner the
    // cap's appends go to it in place instead of to a copy of it.
    workingIndices = QVector<unsigned int>();
    if (repairEnabled) {
        qCDebug(lcMesh) << "repair.";
        planeCut_repair(selection);
    }
    qCDebug(lcMesh) << "2. indicesTemp.size = " << indicesTemp.size();
    // Handed over, never cleared first: the lists are shared with the cut
    // history and the drawer, and clear() on a shared list copies it whole.
    currentIndices = std::move(indicesTemp);
    indicesTemp = QVector<unsigned int>();
    planeCut_add_to_undo_buffer(currentIndices);
    deselect();
    qCDebug(lcMesh) << "End remove_selected_indices";
}

void Mesh::deselect()
{
    qCDebug(lcMesh) << "Mesh::deselect";
    cutPending = false;
    repairEnabled = true;
    indicesTemp = QVector<unsigned int>();
    repair_loop = QVector<MyVector3D>();
    selection.deselect();
}
