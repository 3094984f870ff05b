/*
 * Turns loose segments into ordered chains in a single pass over the input. ChainBuilder looks up
 * both ends of a segment in a hash table and then starts a chain, extends one or merges two;
 * result() finally walks the links of the chains that remain. Each segment adds two points of its
 * own, so a shared position is stored once per segment and chains have an even number of points.
 * passesThroughTouchingPoints() can run first, and its numbers become part of the keys, which
 * keeps outlines that merely touch from being joined.
 */
#include "mesh/cutchains.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "mesh/mesh.h"

namespace {

// A point of the outline: its position, and which pass of the outline
// through it (0 where there is one).
struct EndKey {
    Mesh::PointId id;
    int pass;
    bool operator==(const EndKey &o) const { return id == o.id && pass == o.pass; }
    bool operator!=(const EndKey &o) const { return !(*this == o); }
};

// Pass 0 leaves the point's own hash as it is, while other passes at the same position get
// different hashes.
inline uint qHash(const EndKey &k, uint seed = 0)
{
    return qHash(k.id, seed) ^ uint(k.pass) * 0x9e3779b9u;
}

struct ChainPoint {
    MyVector3D position;
    EndKey key;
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
    void addSegment(const MyVector3D &a, int passA, const MyVector3D &b, int passB, int surface);
    CutChains result() const;

private:
    int newPoint(const MyVector3D &p, EndKey key, int surface)
    {
        points.push_back({p, key, surface, {-1, -1}});
        return int(points.size()) - 1;
    }
    void join(int a, int b)
    {
        // Each point takes the link in its first free slot, so slot order says nothing about
        // direction. Both points must be chain ends or new: with both slots in use, the second
        // link would be overwritten.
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
    void extend(int chain, bool atEnd, const MyVector3D &first, EndKey firstKey, const MyVector3D &second,
                EndKey secondKey, int surface)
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
    EndKey lastKey(int chain) const { return points[size_t(chains[size_t(chain)].tail)].key; }
    void reverse(int chain) { std::swap(chains[size_t(chain)].head, chains[size_t(chain)].tail); }
    // The chain that now holds a chain's points, following merges.
    int owner(int chain);

    std::vector<ChainPoint> points;
    std::vector<Chain> chains;
    QHash<EndKey, int> endpointTable;
};

int ChainBuilder::owner(int chain)
{
    // The first loop finds the surviving chain, the second points every chain on the way straight
    // at it. With 5 merged into 3 and 3 into 1, owner(5) returns 1 and leaves 5 and 3 both
    // forwarding to 1.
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

void ChainBuilder::addSegment(const MyVector3D &a, int passA, const MyVector3D &b, int passB, int s)
{
    const EndKey kA = {Mesh::pointId(a), passA};
    const EndKey kB = {Mesh::pointId(b), passB};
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
        // The iterator is read before the insert, which may invalidate it.
        const int L = owner(*itA);
        endpointTable.insert(kB, L);
        extend(L, lastKey(L) == kA, a, kA, b, kB, s);
        return;
    }
    if (!knownA && knownB) {
        const int L = owner(*itB);
        endpointTable.insert(kA, L);
        // The known end goes first so that it lies next to the chain: A,B with the segment C-B
        // becomes A,B,B,C.
        extend(L, lastKey(L) == kB, b, kB, a, kA, s);
        return;
    }

    const int chainA = owner(*itA);
    const int chainB = owner(*itB);
    // This is how an outline closes: A,B,B,C with the segment C-A becomes A,B,B,C,C,A. The closure
    // shows only in equal first and last keys; the list itself stays open, so result() comes to an
    // end.
    if (chainA == chainB) {
        extend(chainA, lastKey(chainA) == kA, a, kA, b, kB, s);
        return;
    }

    // Chains keep their creation order, so the lower index is the older one.
    const int K = std::min(chainA, chainB);
    const int O = std::max(chainA, chainB);
    const MyVector3D &eK = chainA == K ? a : b;
    const MyVector3D &eO = chainA == K ? b : a;
    const EndKey keyK = chainA == K ? kA : kB;
    const EndKey keyO = chainA == K ? kB : kA;
    const bool atEnd = lastKey(K) == keyK;
    // The new segment goes onto K first, leaving keyO outermost, and O is then turned so that its
    // keyO end meets it. With K = A,B, O = D,C and the segment B-C, K becomes A,B,B,C, O is
    // reversed to C,D, and the splice gives A,B,B,C,C,D.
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
    // The table entries that name O stay as they are; owner() leads them to K from here on.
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
            // The next point is the link that does not lead back. At the head, previous is -1 and
            // slot 0 is filled, so slot 0 is taken; at the tail the other slot holds -1 and ends
            // the walk.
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

CutChains chainCutSegments(const QVector<MyVector3D> &segmentPoints, const QVector<int> &segmentSurfaces,
                           const QVector<int> &passes)
{
    ChainBuilder builder;
    const int segments = std::min(segmentPoints.size() / 2, segmentSurfaces.size());
    // A list too short for all segments, the empty default included, is ignored as a whole and
    // every pass counts as 0.
    const bool withPasses = passes.size() >= 2 * segments;
    for (int k = 0; k < segments; ++k) {
        builder.addSegment(segmentPoints[2 * k], withPasses ? passes[2 * k] : 0, segmentPoints[2 * k + 1],
                           withPasses ? passes[2 * k + 1] : 0, segmentSurfaces[k]);
    }
    return builder.result();
}

QVector<int> passesThroughTouchingPoints(const QVector<MyVector3D> &segmentPoints, const QVector<bool> &forward,
                                         const MyVector3D &normal)
{
    const int ends = 2 * std::min(segmentPoints.size() / 2, forward.size());
    QVector<int> passes(segmentPoints.size(), 0);
    QHash<Mesh::PointId, QVector<int>> at;
    at.reserve(ends);
    for (int e = 0; e < ends; ++e)
        at[Mesh::pointId(segmentPoints[e])].append(e);

    // Directions in the plane, measured counter-clockwise about the normal.
    MyVector3D n = normal;
    n.normalize();
    // The helper axis must not be parallel to n. If |n.x| is at least 0.6, |n.y| is at most 0.8
    // because n has length 1, so the y axis will do.
    MyVector3D u = MyVector3D::crossProduct(n, std::fabs(n.x) < 0.6 ? MyVector3D{1, 0, 0} : MyVector3D{0, 1, 0});
    u.normalize();
    const MyVector3D v = MyVector3D::crossProduct(n, u);

    struct End {
        int point;
        bool arriving;
        double angle;
    };
    std::vector<End> around;
    for (auto it = at.constBegin(); it != at.constEnd(); ++it) {
        const QVector<int> &here = *it;
        // One or two ends mean a single pass at most, so these points keep 0.
        if (here.size() <= 2)
            continue;
        around.clear();
        for (int e : here) {
            // Points 2k and 2k + 1 form a segment, so flipping the lowest bit gives the other end:
            // 4 and 5 belong together. If segment 2 is forward, point 5 arrives and point 4
            // leaves.
            const int other = e ^ 1;
            const MyVector3D w = segmentPoints[other] - segmentPoints[e];
            // The kept faces run from the first point to the second when forward.
            const bool arriving = forward[e / 2] == (e % 2 == 1);
            around.push_back({e, arriving, std::atan2(MyVector3D::dotProduct(w, v), MyVector3D::dotProduct(w, u))});
        }
        std::sort(around.begin(), around.end(), [](const End &a, const End &b) { return a.angle < b.angle; });
        // A part lies between a leaving segment and the next arriving one
        // counter-clockwise from it.
        const int count = int(around.size());
        // With leaving, arriving, leaving, arriving at -100, -10, 80 and 170 degrees, the first
        // two get pass 1 and the last two pass 2. Numbering can restart at every position because
        // the position is part of the key. A leaving end that finds no free partner keeps 0.
        std::vector<bool> paired(size_t(count), false);
        int pass = 0;
        for (int i = 0; i < count; ++i) {
            if (around[size_t(i)].arriving)
                continue;
            for (int step = 1; step < count; ++step) {
                // The index wraps round, since the partner may lie past the jump from 180 to -180
                // degrees.
                const int j = (i + step) % count;
                if (!around[size_t(j)].arriving || paired[size_t(j)])
                    continue;
                paired[size_t(j)] = true;
                ++pass;
                passes[around[size_t(i)].point] = pass;
                passes[around[size_t(j)].point] = pass;
                break;
            }
        }
    }
    return passes;
}
