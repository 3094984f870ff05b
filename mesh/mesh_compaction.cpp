// Rebuilding the per-corner lists. These are the only operations that
// renumber them, so each one ends with the cut history restarted at the
// rebuilt state: an older record would address other points or read past
// the end of the lists.
#include <algorithm>
#include <numeric>

#include "mesh/mesh.h"

namespace {

template <class T>
QVector<T> gather(const QVector<T> &from, const QVector<unsigned int> &indices)
{
    QVector<T> out;
    out.reserve(indices.size());
    for (unsigned int j : indices)
        out.append(from[int(j)]);
    return out;
}

// How a list can be gathered through an index list. When no corner is taken
// from before its own new place (as after a cut or a filter, which only drop
// faces and append new ones), entry k can be written in place in increasing
// order: what is still to be read lies at or after the place being written.
// That saves building a second copy of every list. When every corner stays
// where it is (a model as loaded, or one whose last faces were dropped), the
// lists are only cut short.
enum class Gather { Copy, InPlace, Prefix };

Gather gatherKind(const QVector<unsigned int> &indices)
{
    Gather kind = Gather::Prefix;
    const unsigned int *index = indices.constData();
    const int n = indices.size();
    for (int k = 0; k < n; ++k) {
        if (index[k] != unsigned(k)) {
            if (index[k] < unsigned(k))
                return Gather::Copy;
            kind = Gather::InPlace;
        }
    }
    return kind;
}

template <class T>
void gatherInto(QVector<T> &list, const QVector<unsigned int> &indices, Gather kind)
{
    if (kind == Gather::Copy) {
        list = gather(list, indices);
        return;
    }
    if (kind == Gather::InPlace) {
        T *data = list.data();
        for (int k = 0; k < indices.size(); ++k)
            data[k] = data[indices[k]];
    }
    if (list.size() != indices.size())
        list.resize(indices.size());
}

// Faces whose corners all lie within every list that is gathered through
// them; other faces cannot be copied and are dropped whole.
QVector<unsigned int> addressableFaces(const QVector<unsigned int> &indices, int limit)
{
    const int whole = indices.size() - indices.size() % 3;
    if (std::all_of(indices.cbegin(), indices.cbegin() + whole, [limit](unsigned int i) { return i < unsigned(limit); }))
        return indices.mid(0, whole);
    QVector<unsigned int> out;
    out.reserve(indices.size());
    const int faces = indices.size() / 3;
    for (int f = 0; f < faces; ++f) {
        const unsigned int a = indices[3 * f], b = indices[3 * f + 1], c = indices[3 * f + 2];
        if (a < unsigned(limit) && b < unsigned(limit) && c < unsigned(limit))
            out << a << b << c;
    }
    return out;
}

} // namespace

int Mesh::cornerListsLength() const
{
    int limit = currentVertices.size();
    if (normalUsing || !currentNormals.isEmpty())
        limit = qMin(limit, currentNormals.size());
    if (colorUsing)
        limit = qMin(limit, currentColors.size());
    if (textureUsing)
        limit = qMin(limit, currentUVs.size());
    return limit;
}

void Mesh::planeCut_update_ForDraw()
{
    // A pending preview indexes the lists about to be renumbered.
    if (cutPending)
        deselect();
    const QVector<unsigned int> used = addressableFaces(currentIndices, cornerListsLength());
    const int n = used.size();
    const Gather kind = gatherKind(used);

    // The colours as loaded stay beside the shown ones, corner for corner.
    if (colorUsing && baseColors.size() == currentColors.size())
        gatherInto(baseColors, used, kind);
    gatherInto(currentVertices, used, kind);
    if (normalUsing || !currentNormals.isEmpty())
        gatherInto(currentNormals, used, kind);
    if (colorUsing)
        gatherInto(currentColors, used, kind);
    if (textureUsing)
        gatherInto(currentUVs, used, kind);
    // A new list rather than a resize of the old one, which the cut history
    // shares and which a resize would first copy whole; a list that already
    // numbers every corner in order is kept.
    if (kind == Gather::Prefix) {
        currentIndices = used;
    } else {
        QVector<unsigned int> identity(n);
        std::iota(identity.begin(), identity.end(), 0u);
        currentIndices = std::move(identity);
    }
    planeCut_preset_undo_buffer();
}

void Mesh::planeCut_rewrite_ForDraw()
{
    if (cutPending)
        deselect();
    currentVertices = baseVertices;
    if (normalUsing)
        currentNormals = baseNormals;
    if (colorUsing)
        currentColors = baseColors;
    if (textureUsing)
        currentUVs = baseUVs;
    if (faceUsing)
        currentIndices = baseIndices;
    planeCut_preset_undo_buffer();
}

void Mesh::planeCut_update_arrayData()
{
    const QVector<unsigned int> used = addressableFaces(currentIndices, cornerListsLength());
    baseVertices = gather(currentVertices, used);
    if (normalUsing || !currentNormals.isEmpty())
        baseNormals = gather(currentNormals, used);
    if (colorUsing)
        baseColors = gather(currentColors, used);
    if (textureUsing)
        baseUVs = gather(currentUVs, used);
    if (faceUsing) {
        baseIndices.resize(used.size());
        for (int k = 0; k < used.size(); ++k)
            baseIndices[k] = unsigned(k);
    }
}
