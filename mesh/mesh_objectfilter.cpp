// Keeps only the largest connected part of the model, counted in faces.
// The mesh is stored unwelded, so faces are connected through corners at the
// same position (Mesh::pointId); parts that touch at a single point are one
// part.
#include <QHash>
#include <ctime>
#include <vector>

#include "app/logging.h"
#include "mesh/mesh.h"

namespace {

// Union-find over positions. A part's label is the number of the first
// face that reaches it, so labels grow with the index-list order of each
// part's first face and the earlier part wins a tie.
class KeyParts
{
public:
    explicit KeyParts(int expectedKeys) { m_ids.reserve(expectedKeys); }

    int idOf(const Mesh::PointId &key)
    {
        auto it = m_ids.find(key);
        if (it != m_ids.end())
            return *it;
        const int id = int(m_parent.size());
        m_ids.insert(key, id);
        m_parent.push_back(id);
        return id;
    }
    int root(int id)
    {
        int r = id;
        while (m_parent[size_t(r)] != r)
            r = m_parent[size_t(r)];
        while (m_parent[size_t(id)] != r) {
            const int next = m_parent[size_t(id)];
            m_parent[size_t(id)] = r;
            id = next;
        }
        return r;
    }
    void join(int a, int b)
    {
        a = root(a);
        b = root(b);
        if (a != b)
            m_parent[size_t(std::max(a, b))] = std::min(a, b);
    }

private:
    QHash<Mesh::PointId, int> m_ids;
    std::vector<int> m_parent;
};

} // namespace

void Mesh::objectFilter_get_main_object()
{
    const std::clock_t started = std::clock();
    qCDebug(lcMesh) << "init objectFilter_get_main_object.";

    // Without faces there are no parts: a point cloud, or a model whose every
    // face a cut removed, is left as it is (a compaction would empty every
    // list and drop the points of a cloud).
    if (currentIndices.size() < 3) {
        qCDebug(lcMesh) << "No face: nothing to filter.";
        return;
    }
    // The filter starts from a committed state; a preview or stale crossing
    // records would otherwise be capped into the result.
    if (cutPending || !selection.cutFaces.isEmpty())
        deselect();

    planeCut_update_ForDraw();
    qCDebug(lcMesh) << "Test 1";
    const int n = currentIndices.size();
    const int faces = n / 3;
    if (faces == 0) {
        qCDebug(lcMesh) << "No face: nothing to filter.";
        return;
    }
    qCDebug(lcMesh) << "Test 2";

    KeyParts parts(n);
    std::vector<int> cornerId(static_cast<size_t>(3 * faces));
    for (int c = 0; c < 3 * faces; ++c)
        cornerId[size_t(c)] = parts.idOf(pointId(currentVertices[c]));
    qCDebug(lcMesh) << "Test 3";
    for (int f = 0; f < faces; ++f) {
        parts.join(cornerId[size_t(3 * f)], cornerId[size_t(3 * f + 1)]);
        parts.join(cornerId[size_t(3 * f)], cornerId[size_t(3 * f + 2)]);
    }
    qCDebug(lcMesh) << "Test 4";

    // Groups numbered in the order of their first face.
    QHash<int, int> groupOfRoot;
    std::vector<int> groupOfFace(static_cast<size_t>(faces));
    QVector<int> groupSize;
    for (int f = 0; f < faces; ++f) {
        const int r = parts.root(cornerId[size_t(3 * f)]);
        auto it = groupOfRoot.find(r);
        if (it == groupOfRoot.end()) {
            it = groupOfRoot.insert(r, groupSize.size());
            groupSize.append(0);
        }
        groupOfFace[size_t(f)] = *it;
        ++groupSize[*it];
    }
    int best = 0;
    for (int g = 0; g < groupSize.size(); ++g) {
        qCDebug(lcMesh).nospace() << "GroupSize[" << g << "] = " << groupSize[g];
        if (groupSize[g] > groupSize[best])
            best = g;
    }
    qCDebug(lcMesh).nospace() << "maxGroup = " << best;

    // A fresh list written once: the current one is shared with the cut
    // history, and the commit below adopts this one without a copy.
    QVector<unsigned int> kept(3 * groupSize[best]);
    unsigned int *out = kept.data();
    const unsigned int *in = currentIndices.constData();
    for (int f = 0; f < faces; ++f) {
        if (groupOfFace[size_t(f)] == best) {
            *out++ = in[3 * f];
            *out++ = in[3 * f + 1];
            *out++ = in[3 * f + 2];
        }
    }
    indicesTemp = std::move(kept);
    planeCut_remove_unwanted_indices();
    planeCut_update_ForDraw();

    const double seconds = double(std::clock() - started) / CLOCKS_PER_SEC;
    qCDebug(lcMesh).nospace() << "The objectFilter_get_main_object cost : " << seconds << " sec";
    qCDebug(lcMesh).nospace() << "counter = " << 1;
}
