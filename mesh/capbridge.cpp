#include "mesh/capbridge.h"

#include <algorithm>
#include <cfloat>

namespace {

struct Pair {
    double distance = DBL_MAX;
    int u = -1; // outer point
    int v = -1; // hole point

    bool found() const { return u >= 0; }
};

// The closest pair between the outer points [from, to) and the hole, the
// first of equal pairs in (outer, hole point) order. A distance that is not
// a number never counts.
Pair closest(const QVector<MyVector3D> &outer, int from, int to, const QVector<MyVector3D> &hole)
{
    Pair best;
    for (int u = from; u < to; ++u) {
        const MyVector3D &p = outer[u];
        for (int v = 0; v < hole.size(); ++v) {
            const double d = (p - hole[v]).length();
            if (d < best.distance)
                best = {d, u, v};
        }
    }
    return best;
}

// Whether a comes before b in the search order: nearer, or as near and
// reached earlier.
bool before(const Pair &a, const Pair &b)
{
    if (!a.found())
        return false;
    if (!b.found())
        return true;
    if (a.distance != b.distance)
        return a.distance < b.distance;
    return a.u < b.u || (a.u == b.u && a.v < b.v);
}

} // namespace

void bridgeCapHoles(QVector<MyVector3D> &outer, QVector<QVector<MyVector3D>> holes)
{
    if (outer.isEmpty())
        return;
    for (QVector<MyVector3D> &hole : holes)
        std::reverse(hole.begin(), hole.end());
    QVector<Pair> best(holes.size());
    for (int h = 0; h < holes.size(); ++h)
        best[h] = closest(outer, 0, outer.size(), holes[h]);
    QVector<bool> bridged(holes.size(), false);

    for (int round = 0; round < holes.size(); ++round) {
        // Across holes the search order is outer point, then hole: at the
        // same outer point and distance the earlier hole wins.
        int chosen = -1;
        for (int h = 0; h < holes.size(); ++h) {
            if (bridged[h] || !best[h].found())
                continue;
            if (chosen < 0 || best[h].distance < best[chosen].distance
                || (best[h].distance == best[chosen].distance && best[h].u < best[chosen].u))
                chosen = h;
        }
        if (chosen < 0)
            return; // no pair at a distance that is a number
        const Pair pair = best[chosen];
        const QVector<MyVector3D> &hole = holes[chosen];
        QVector<MyVector3D> bridge;
        bridge.reserve(hole.size() + 2);
        bridge << hole.mid(pair.v) << hole.mid(0, pair.v) << hole[pair.v] << outer[pair.u];
        const int k = (pair.u + 1) % outer.size();
        outer.insert(k, bridge.size(), MyVector3D{0, 0, 0});
        std::copy(bridge.cbegin(), bridge.cend(), outer.begin() + k);
        bridged[chosen] = true;
        holes[chosen].clear();

        // Points from k on moved up by the bridge's length; the bridge's own
        // points are new candidates for every hole still open.
        const int inserted = bridge.size();
        for (int h = 0; h < holes.size(); ++h) {
            if (bridged[h])
                continue;
            if (best[h].u >= k)
                best[h].u += inserted;
            const Pair fresh = closest(outer, k, k + inserted, holes[h]);
            if (before(fresh, best[h]))
                best[h] = fresh;
        }
    }
}
