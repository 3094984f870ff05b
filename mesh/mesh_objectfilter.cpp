// Keeps only the largest connected part of the model, counted in faces.
// The mesh is stored unwelded, so faces are connected through corners at the
// same position (Mesh::pointId); parts that touch at a single point are one
// part.
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "app/logging.h"
#include "mesh/mesh.h"

namespace {

// A position and its number.
struct Sighting {
    Mesh::PointId key;
    int id;
};

// A pattern that is not a number, which pointId of a corner that is a
// number never gives.
constexpr Mesh::PointId NoPosition{~0u, ~0u, ~0u};

quint64 positionHash(const Mesh::PointId &k)
{
    quint64 h = (quint64(k.x) << 32 | k.y) * 0x9E3779B97F4A7C15ull;
    h ^= (quint64(k.z) + (h >> 32)) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    h *= 0x165667B19E3779F9ull;
    return h ^ (h >> 32);
}

bool notANumber(const MyVector3D &v)
{
    return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z);
}

// Union-find over numbered positions; a set's root is its smallest member.
class Parts
{
public:
    explicit Parts(size_t expected) { m_parent.reserve(expected); }
    int add()
    {
        const int id = int(m_parent.size());
        m_parent.push_back(id);
        return id;
    }
    int root(int c)
    {
        int r = c;
        while (m_parent[size_t(r)] != r)
            r = m_parent[size_t(r)];
        while (m_parent[size_t(c)] != r) {
            const int next = m_parent[size_t(c)];
            m_parent[size_t(c)] = r;
            c = next;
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
    // The root's entry, free for a label once no root() follows.
    int &entry(int root) { return m_parent[size_t(root)]; }

private:
    std::vector<int> m_parent;
};

// Joins the positions of equal key among those numbered apart, key k being
// position k's (the recent-position table did not match them). They are
// split by their hash into groups small enough for a table that stays in
// cache, so that a model of millions of points is read in a few passes in
// order instead of one jump through memory for each.
void joinEqualPositions(const std::vector<Mesh::PointId> &keys, Parts &parts)
{
    const size_t count = keys.size();
    int bits = 0;
    while (bits < 8 && (count >> bits) > 4096)
        ++bits;
    const auto groupOf = [bits](const Mesh::PointId &key) {
        return bits == 0 ? size_t(0) : size_t(positionHash(key) >> (64 - bits));
    };
    std::vector<size_t> start((size_t(1) << bits) + 1, 0);
    for (const Mesh::PointId &key : keys)
        ++start[groupOf(key) + 1];
    for (size_t g = 1; g < start.size(); ++g)
        start[g] += start[g - 1];
    std::unique_ptr<Sighting[]> grouped(new Sighting[count]);
    std::vector<size_t> next(start.begin(), start.end() - 1);
    for (size_t id = 0; id < count; ++id)
        grouped[next[groupOf(keys[id])]++] = {keys[id], int(id)};

    std::vector<int> table;
    for (size_t g = 0; g + 1 < start.size(); ++g) {
        const size_t first = start[g], n = start[g + 1] - first;
        size_t size = 16;
        while (size < 2 * n)
            size *= 2;
        table.assign(size, -1);
        const size_t mask = size - 1;
        for (size_t j = first; j < first + n; ++j) {
            const Sighting &s = grouped[j];
            if (s.key == NoPosition)
                continue;
            size_t slot = size_t(positionHash(s.key)) & mask;
            for (;;) {
                const int at = table[slot];
                if (at < 0) {
                    table[slot] = int(j);
                    break;
                }
                if (grouped[size_t(at)].key == s.key) {
                    parts.join(grouped[size_t(at)].id, s.id);
                    break;
                }
                slot = (slot + 1) & mask;
            }
        }
    }
}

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
    if (cutPending || !selection.cutFaces.isEmpty() || !selection.capSegments.isEmpty())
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

    // Faces join through corners at equal positions (after the update above
    // corner c of the lists is corner c of the faces). Neighbouring faces
    // mostly follow each other in the list, so a small table of the
    // positions met last, two for each hash so that one met again a few rows
    // later is rarely pushed out, matches most corners at once; the rest are
    // matched afterwards. A corner that is not a number has no position and
    // joins nothing but its own face.
    constexpr int RecentBits = 13;
    std::vector<Sighting> recent(size_t(2) << RecentBits, Sighting{NoPosition, -1});
    const size_t expected = size_t(faces) / 2 + 64;
    std::vector<PointId> keys;
    keys.reserve(expected);
    Parts parts(expected);
    std::vector<int> faceGroup(static_cast<size_t>(faces));
    const MyVector3D *corner = currentVertices.constData();
    for (int f = 0; f < faces; ++f) {
        int id[3];
        for (int k = 0; k < 3; ++k) {
            const MyVector3D &p = corner[3 * f + k];
            if (notANumber(p)) {
                keys.push_back(NoPosition);
                id[k] = parts.add();
                continue;
            }
            const PointId key = pointId(p);
            Sighting *seen = &recent[2 * size_t(positionHash(key) >> (64 - RecentBits))];
            if (seen[0].key == key || seen[1].key == key) {
                id[k] = seen[0].key == key ? seen[0].id : seen[1].id;
                continue;
            }
            keys.push_back(key);
            id[k] = parts.add();
            seen[1] = seen[0];
            seen[0] = {key, id[k]};
        }
        parts.join(id[0], id[1]);
        parts.join(id[0], id[2]);
        faceGroup[size_t(f)] = id[0];
    }
    joinEqualPositions(keys, parts);
    qCDebug(lcMesh) << "Test 3";

    // Groups numbered in the order of their first face; the earlier one
    // wins a tie. A root's entry holds its group once every root is known.
    for (int &g : faceGroup)
        g = parts.root(g);
    QVector<int> groupSize;
    for (int &g : faceGroup) {
        int &label = parts.entry(g);
        if (label >= 0) {
            label = -1 - groupSize.size();
            groupSize.append(0);
        }
        g = -1 - label;
        ++groupSize[g];
    }
    // A soup of loose faces has as many parts as faces: the log names the
    // first parts and counts the rest instead of writing millions of lines.
    constexpr int PartsLogged = 100;
    int best = 0;
    for (int g = 0; g < groupSize.size(); ++g) {
        if (g < PartsLogged)
            qCDebug(lcMesh).nospace() << "GroupSize[" << g << "] = " << groupSize[g];
        if (groupSize[g] > groupSize[best])
            best = g;
    }
    if (groupSize.size() > PartsLogged)
        qCDebug(lcMesh).nospace() << "and " << groupSize.size() - PartsLogged << " parts more";
    qCDebug(lcMesh).nospace() << "maxGroup = " << best;

    // A fresh list written once: the current one is shared with the cut
    // history, and the commit below adopts this one without a copy.
    QVector<unsigned int> kept(3 * groupSize[best]);
    unsigned int *out = kept.data();
    const unsigned int *in = currentIndices.constData();
    for (int f = 0; f < faces; ++f) {
        if (faceGroup[size_t(f)] == best) {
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
