#include "mesh/cutchains.h"

#include <QHash>
#include <utility>
#include <vector>

#include "mesh/mesh.h"

namespace {

struct ChainPoint {
    MyVector3D position;
    Mesh::PointId key;
    int surface;  // surface of the segment the point belongs to
    int link[2];  // neighbours in the chain, -1 where there is none
};

struct Chain {
    int head;
    int tail;
    int mergedInto; // -1 while the chain exists
};

class ChainBuilder
{
public:
    void addSegment(const MyVector3D &a, const MyVector3D &b, int surface);
    CutChains result() const;

private:
    int newPoint(const MyVector3D &p, Mesh::PointId key, int surface)
    {
        points.push_back({p, key, surface, {-1, -1}});
        return int(points.size()) - 1;
    }
    void join(int a, int b)
    {
        points[size_t(a)].link[points[size_t(a)].link[0] == -1 ? 0 : 1] = b;
        points[size_t(b)].link[points[size_t(b)].link[0] == -1 ? 0 : 1] = a;
    }
    void append(int chain, int point)
    {
        join(chains[size_t(chain)].tail, point);
        chains[size_t(chain)].tail = point;
    }
    void prepend(int chain, int point)
    {
        join(point, chains[size_t(chain)].head);
        chains[size_t(chain)].head = point;
    }
    // A segment joining a chain at its end (first, then second point) or at
    // its front (first, then second prepended, so the chain begins second,
    // first).
    void extend(int chain, bool atEnd, const MyVector3D &first, Mesh::PointId firstKey, const MyVector3D &second,
                Mesh::PointId secondKey, int surface)
    {
        const int p = newPoint(first, firstKey, surface);
        const int q = newPoint(second, secondKey, surface);
        if (atEnd) {
            append(chain, p);
            append(chain, q);
        } else {
            prepend(chain, p);
            prepend(chain, q);
        }
    }
    Mesh::PointId lastKey(int chain) const { return points[size_t(chains[size_t(chain)].tail)].key; }
    void reverse(int chain) { std::swap(chains[size_t(chain)].head, chains[size_t(chain)].tail); }
    // The chain that now holds a chain's points, following merges.
    int owner(int chain);

    std::vector<ChainPoint> points;
    std::vector<Chain> chains;
    QHash<Mesh::PointId, int> endpointTable;
};

int ChainBuilder::owner(int chain)
{
    int root = chain;
    while (chains[size_t(root)].mergedInto >= 0)
        root = chains[size_t(root)].mergedInto;
    while (chains[size_t(chain)].mergedInto >= 0) {
        const int next = chains[size_t(chain)].mergedInto;
        chains[size_t(chain)].mergedInto = root;
        chain = next;
    }
    return root;
}

void ChainBuilder::addSegment(const MyVector3D &a, const MyVector3D &b, int s)
{
    const Mesh::PointId kA = Mesh::pointId(a);
    const Mesh::PointId kB = Mesh::pointId(b);
    if (kA == kB)
        return;
    const auto itA = endpointTable.constFind(kA);
    const auto itB = endpointTable.constFind(kB);
    const bool knownA = itA != endpointTable.constEnd();
    const bool knownB = itB != endpointTable.constEnd();

    if (!knownA && !knownB) {
        const int chain = int(chains.size());
        const int pa = newPoint(a, kA, s);
        const int pb = newPoint(b, kB, s);
        join(pa, pb);
        chains.push_back({pa, pb, -1});
        endpointTable.insert(kA, chain);
        endpointTable.insert(kB, chain);
        return;
    }
    if (knownA && !knownB) {
        const int L = owner(*itA);
        endpointTable.insert(kB, L);
        extend(L, lastKey(L) == kA, a, kA, b, kB, s);
        return;
    }
    if (!knownA && knownB) {
        const int L = owner(*itB);
        endpointTable.insert(kA, L);
        extend(L, lastKey(L) == kB, b, kB, a, kA, s);
        return;
    }

    const int chainA = owner(*itA);
    const int chainB = owner(*itB);
    if (chainA == chainB) {
        extend(chainA, lastKey(chainA) == kA, a, kA, b, kB, s);
        return;
    }

    // Chains keep their creation order, so the lower index is the older one.
    const int K = std::min(chainA, chainB);
    const int O = std::max(chainA, chainB);
    const MyVector3D &eK = chainA == K ? a : b;
    const MyVector3D &eO = chainA == K ? b : a;
    const Mesh::PointId keyK = chainA == K ? kA : kB;
    const Mesh::PointId keyO = chainA == K ? kB : kA;
    const bool atEnd = lastKey(K) == keyK;
    extend(K, atEnd, eK, keyK, eO, keyO, s);
    Chain &k = chains[size_t(K)];
    if (atEnd) {
        if (lastKey(O) == keyO)
            reverse(O);
        join(k.tail, chains[size_t(O)].head);
        k.tail = chains[size_t(O)].tail;
    } else {
        if (lastKey(O) != keyO)
            reverse(O);
        join(chains[size_t(O)].tail, k.head);
        k.head = chains[size_t(O)].head;
    }
    chains[size_t(O)].mergedInto = K;
}

CutChains ChainBuilder::result() const
{
    CutChains out;
    for (const Chain &chain : chains) {
        if (chain.mergedInto >= 0)
            continue;
        QVector<MyVector3D> chainPoints;
        QVector<int> chainSurfaces;
        int previous = -1;
        int current = chain.head;
        bool even = true;
        while (current >= 0) {
            const ChainPoint &p = points[size_t(current)];
            chainPoints.append(p.position);
            if (even)
                chainSurfaces.append(p.surface);
            even = !even;
            const int next = p.link[0] == previous ? p.link[1] : p.link[0];
            previous = current;
            current = next;
        }
        out.chains.append(chainPoints);
        out.surfaces.append(chainSurfaces);
    }
    return out;
}

} // namespace

CutChains chainCutSegments(const QVector<MyVector3D> &segmentPoints, const QVector<int> &segmentSurfaces)
{
    ChainBuilder builder;
    const int segments = std::min(segmentPoints.size() / 2, segmentSurfaces.size());
    for (int k = 0; k < segments; ++k)
        builder.addSegment(segmentPoints[2 * k], segmentPoints[2 * k + 1], segmentSurfaces[k]);
    return builder.result();
}
