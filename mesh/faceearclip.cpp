#include "mesh/faceearclip.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "mesh/faceprojection.h"

namespace faceearclip {

namespace {

// The reflex corners, in a tree of boxes over all corners (each box split
// at the median of its longer side, eight corners or fewer a leaf) that
// counts the reflex corners under each box: a triangle's search descends
// only into boxes that hold some and that its own box and edges reach,
// however unevenly the corners lie.
class ReflexIndex
{
public:
    void build(const std::vector<double> &u, const std::vector<double> &v);

    void insert(int p) { count(p, 1); }
    void remove(int p) { count(p, -1); }

    // Calls visit(p) for every reflex corner in the boxes the triangle
    // (a, b, c), counter-clockwise, may reach (a superset), until one returns
    // true; adds the boxes and corners looked at to `work`.
    template <class Visit>
    bool any(int a, int b, int c, qint64 &work, Visit visit) const;

private:
    struct Box {
        double lowU, highU, lowV, highV;
    };
    void split(int node, int from, int to, int depth);
    void count(int p, int by);
    bool outside(const Box &box, const double (&pu)[3], const double (&pv)[3]) const;

    const std::vector<double> *m_u = nullptr;
    const std::vector<double> *m_v = nullptr;
    int m_depth = 0;
    double m_margin = 0;
    std::vector<int> m_order, m_position, m_reflex;
    std::vector<char> m_live;
    std::vector<Box> m_box;
};

void ReflexIndex::build(const std::vector<double> &u, const std::vector<double> &v)
{
    m_u = &u;
    m_v = &v;
    const int n = int(u.size());
    m_depth = 0;
    while ((n >> m_depth) > 8)
        ++m_depth;
    const size_t nodes = (size_t(2) << m_depth) - 1;
    m_box.assign(nodes, Box{0, 0, 0, 0});
    m_reflex.assign(nodes, 0);
    m_live.assign(size_t(n), 0);
    m_order.resize(size_t(n));
    for (int k = 0; k < n; ++k)
        m_order[size_t(k)] = k;
    split(0, 0, n, 0);
    m_position.resize(size_t(n));
    for (int k = 0; k < n; ++k)
        m_position[size_t(m_order[size_t(k)])] = k;
    const Box &all = m_box[0];
    // The boxes' corners are coordinates of the face, exact; the margin
    // covers the rounding of the edge tests that leave boxes out.
    m_margin = 1e-9 * ((all.highU - all.lowU) + (all.highV - all.lowV));
}

void ReflexIndex::split(int node, int from, int to, int depth)
{
    const std::vector<double> &u = *m_u, &v = *m_v;
    Box box{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (int k = from; k < to; ++k) {
        const size_t p = size_t(m_order[size_t(k)]);
        box.lowU = std::min(box.lowU, u[p]);
        box.highU = std::max(box.highU, u[p]);
        box.lowV = std::min(box.lowV, v[p]);
        box.highV = std::max(box.highV, v[p]);
    }
    m_box[size_t(node)] = box;
    if (depth == m_depth)
        return;
    const int middle = from + (to - from) / 2;
    const std::vector<double> &along = box.highU - box.lowU >= box.highV - box.lowV ? u : v;
    std::nth_element(m_order.begin() + from, m_order.begin() + middle, m_order.begin() + to,
                     [&along](int p, int q) { return along[size_t(p)] < along[size_t(q)]; });
    split(2 * node + 1, from, middle, depth + 1);
    split(2 * node + 2, middle, to, depth + 1);
}

void ReflexIndex::count(int p, int by)
{
    m_live[size_t(p)] = by > 0;
    const int at = m_position[size_t(p)];
    int node = 0, from = 0, to = int(m_live.size());
    for (int depth = 0;; ++depth) {
        m_reflex[size_t(node)] += by;
        if (depth == m_depth)
            return;
        const int middle = from + (to - from) / 2;
        if (at < middle) {
            node = 2 * node + 1;
            to = middle;
        } else {
            node = 2 * node + 2;
            from = middle;
        }
    }
}

// Whether the box lies wholly beyond the triangle's box, or wholly on the
// outer side of one of its edges.
bool ReflexIndex::outside(const Box &box, const double (&pu)[3], const double (&pv)[3]) const
{
    if (box.lowU > std::max({pu[0], pu[1], pu[2]}) + m_margin || box.highU < std::min({pu[0], pu[1], pu[2]}) - m_margin
        || box.lowV > std::max({pv[0], pv[1], pv[2]}) + m_margin || box.highV < std::min({pv[0], pv[1], pv[2]}) - m_margin)
        return true;
    for (int i = 0; i < 3; ++i) {
        const int j = i == 2 ? 0 : i + 1;
        const double du = pu[j] - pu[i], dv = pv[j] - pv[i];
        const double length = std::fabs(du) + std::fabs(dv);
        bool allOutside = true;
        for (int corner = 0; corner < 4 && allOutside; ++corner) {
            const double qu = (corner & 1 ? box.highU : box.lowU) - pu[i];
            const double qv = (corner & 2 ? box.highV : box.lowV) - pv[i];
            const double turn = du * qv - dv * qu;
            allOutside = turn < -1e-9 * length * (std::fabs(qu) + std::fabs(qv)) - length * m_margin;
        }
        if (allOutside)
            return true;
    }
    return false;
}

template <class Visit>
bool ReflexIndex::any(int a, int b, int c, qint64 &work, Visit visit) const
{
    const std::vector<double> &u = *m_u, &v = *m_v;
    const double pu[3] = {u[size_t(a)], u[size_t(b)], u[size_t(c)]};
    const double pv[3] = {v[size_t(a)], v[size_t(b)], v[size_t(c)]};
    struct Step {
        int node, from, to, depth;
    };
    Step stack[64];
    int top = 0;
    stack[top++] = {0, 0, int(m_live.size()), 0};
    while (top > 0) {
        const Step s = stack[--top];
        ++work;
        if (m_reflex[size_t(s.node)] == 0 || outside(m_box[size_t(s.node)], pu, pv))
            continue;
        if (s.depth == m_depth) {
            for (int k = s.from; k < s.to; ++k) {
                const int p = m_order[size_t(k)];
                ++work;
                if (m_live[size_t(p)] && visit(p))
                    return true;
            }
            continue;
        }
        const int middle = s.from + (s.to - s.from) / 2;
        stack[top++] = {2 * s.node + 2, middle, s.to, s.depth + 1};
        stack[top++] = {2 * s.node + 1, s.from, middle, s.depth + 1};
    }
    return false;
}

class Clipper
{
public:
    Clipper(const MyVector3D *points, int n, const MyVector3D &normal, std::vector<int> &triangles,
            const std::atomic<bool> *abandoned, qint64 bound);
    Outcome run();

private:
    struct Entry {
        double key;
        int corner;
        unsigned version;
        // The heap keeps its largest on top: the smallest key is largest.
        bool operator<(const Entry &o) const { return key != o.key ? key > o.key : corner > o.corner; }
    };

    double twiceArea(int i, int j, int k) const;
    int orientation(int i, int j, int k) const
    {
        const double d = twiceArea(i, j, k);
        return d > 0 ? 1 : (d < 0 ? -1 : 0);
    }
    bool turnsBack(int a, int b, int c) const;
    int turnAt(int p) const { return orientation(m_prev[size_t(p)], p, m_next[size_t(p)]); }
    bool samePlace(int p, int q) const { return m_u[size_t(p)] == m_u[size_t(q)] && m_v[size_t(p)] == m_v[size_t(q)]; }
    bool leavesInside(int from, int to) const;
    bool earPasses(int b, int &blocker);
    void clip(int b);
    void update(int p);
    void requeue(int p);
    void wait(int b, int blocker);
    void stopWaiting(int b);
    void wake(int p);

    const int n;
    std::vector<int> &m_out;
    const std::atomic<bool> *m_abandoned;
    const qint64 m_bound;
    qint64 m_work = 0;
    bool m_relaxed = false;

    std::vector<double> m_u, m_v;
    // The largest coordinate on each axis, by which rounding is measured.
    double m_largestU = 0, m_largestV = 0;
    std::vector<int> m_prev, m_next;
    std::vector<signed char> m_turn;
    std::vector<unsigned> m_version;
    std::vector<bool> m_alive;
    // The ears waiting for a reflex corner that stopped them: a list per
    // corner, linked through the waiting ears.
    std::vector<int> m_waitingFor, m_firstWaiting, m_waitPrev, m_waitNext;
    std::vector<Entry> m_heap;
    ReflexIndex m_index;
    int m_remaining;
    int m_last = 0;
};

Clipper::Clipper(const MyVector3D *points, int count, const MyVector3D &normal, std::vector<int> &triangles,
                 const std::atomic<bool> *abandoned, qint64 bound)
    : n(count)
    , m_out(triangles)
    , m_abandoned(abandoned)
    , m_bound(bound)
    , m_remaining(count)
{
    faceprojection::project(points, n, normal, m_u, m_v);
    for (int k = 0; k < n; ++k) {
        m_largestU = std::max(m_largestU, std::fabs(m_u[size_t(k)]));
        m_largestV = std::max(m_largestV, std::fabs(m_v[size_t(k)]));
    }
}

// Twice the signed area of three corners, the same for the same three in
// any order: the determinant is always taken with the corners in number
// order, so that two tests of one triple never disagree through rounding.
double Clipper::twiceArea(int i, int j, int k) const
{
    double sign = 1;
    if (i > j) {
        std::swap(i, j);
        sign = -sign;
    }
    if (j > k) {
        std::swap(j, k);
        sign = -sign;
    }
    if (i > j) {
        std::swap(i, j);
        sign = -sign;
    }
    return sign
        * ((m_u[size_t(j)] - m_u[size_t(i)]) * (m_v[size_t(k)] - m_v[size_t(i)])
           - (m_v[size_t(j)] - m_v[size_t(i)]) * (m_u[size_t(k)] - m_u[size_t(i)]));
}

// Whether the triangle turns against the face by more than rounding: by more
// than moving each coordinate of its corners by 2^-40 of the largest one on
// its axis could turn it (the numbers' own rounding, and that of the
// arithmetic that made them in the program that wrote the file). Such a
// move changes twice the area by at most that much times the triangle's
// extent across the other axis, summed over its edges, so the bound scales
// with each axis on its own and with neither the face's size nor its place.
bool Clipper::turnsBack(int a, int b, int c) const
{
    const double twice = twiceArea(a, b, c);
    if (twice >= 0)
        return false;
    const size_t p[3] = {size_t(a), size_t(b), size_t(c)};
    double acrossU = 0, acrossV = 0;
    for (int e = 0; e < 3; ++e) {
        const size_t from = p[e], to = p[e == 2 ? 0 : e + 1];
        acrossU += std::fabs(m_u[to] - m_u[from]);
        acrossV += std::fabs(m_v[to] - m_v[from]);
    }
    return -twice > 0x1p-40 * (m_largestU * acrossV + m_largestV * acrossU);
}

// Whether the new edge from `from` towards `to` starts into the face: within
// the angle the face has at `from`, strictly so until the test is relaxed.
bool Clipper::leavesInside(int from, int to) const
{
    const int before = m_prev[size_t(from)], after = m_next[size_t(from)];
    const int edge = orientation(from, after, to), back = orientation(from, to, before);
    if (m_turn[size_t(from)] > 0)
        return m_relaxed ? edge >= 0 && back >= 0 : edge > 0 && back > 0;
    // A reflex corner: anywhere but the narrow angle outside it.
    const int outFirst = orientation(from, before, to), outSecond = orientation(from, to, after);
    return m_relaxed ? outFirst <= 0 || outSecond <= 0 : outFirst < 0 || outSecond < 0;
}

bool Clipper::earPasses(int b, int &blocker)
{
    const int a = m_prev[size_t(b)], c = m_next[size_t(b)];
    blocker = -1;
    if (!leavesInside(a, c) || !leavesInside(c, a))
        return false;
    return !m_index.any(a, b, c, m_work, [&](int p) {
        if (p == a || p == c || samePlace(p, a) || samePlace(p, b) || samePlace(p, c))
            return false;
        const int first = orientation(a, b, p), second = orientation(b, c, p), third = orientation(c, a, p);
        if (first < 0 || second < 0 || third < 0)
            return false;
        bool stops = true;
        if (m_relaxed && (first == 0 || second == 0 || third == 0)) {
            // On an edge: only the new edge matters, where one of the
            // corner's own edges would enter the triangle.
            stops = third == 0 && first > 0 && second > 0
                && (orientation(c, a, m_prev[size_t(p)]) > 0 || orientation(c, a, m_next[size_t(p)]) > 0);
        }
        if (stops)
            blocker = p;
        return stops;
    });
}

void Clipper::requeue(int p)
{
    ++m_version[size_t(p)];
    stopWaiting(p);
    if (!m_alive[size_t(p)] || m_turn[size_t(p)] < 0)
        return;
    double key = -1;
    if (m_turn[size_t(p)] > 0) {
        const size_t a = size_t(m_prev[size_t(p)]), c = size_t(m_next[size_t(p)]);
        const double du = m_u[a] - m_u[c], dv = m_v[a] - m_v[c];
        key = du * du + dv * dv;
    }
    m_heap.push_back({key, p, m_version[size_t(p)]});
    std::push_heap(m_heap.begin(), m_heap.end());
}

void Clipper::wait(int b, int blocker)
{
    m_waitingFor[size_t(b)] = blocker;
    const int first = m_firstWaiting[size_t(blocker)];
    m_waitPrev[size_t(b)] = -1;
    m_waitNext[size_t(b)] = first;
    if (first >= 0)
        m_waitPrev[size_t(first)] = b;
    m_firstWaiting[size_t(blocker)] = b;
}

void Clipper::stopWaiting(int b)
{
    const int blocker = m_waitingFor[size_t(b)];
    if (blocker < 0)
        return;
    const int before = m_waitPrev[size_t(b)], after = m_waitNext[size_t(b)];
    if (before >= 0)
        m_waitNext[size_t(before)] = after;
    else
        m_firstWaiting[size_t(blocker)] = after;
    if (after >= 0)
        m_waitPrev[size_t(after)] = before;
    m_waitingFor[size_t(b)] = -1;
}

// The corner changed (it is no longer reflex, or its neighbours changed):
// the ears it stopped are tested again.
void Clipper::wake(int p)
{
    while (m_firstWaiting[size_t(p)] >= 0) {
        ++m_work;
        requeue(m_firstWaiting[size_t(p)]);
    }
}

void Clipper::update(int p)
{
    const int turn = turnAt(p);
    const bool wasReflex = m_turn[size_t(p)] < 0;
    m_turn[size_t(p)] = static_cast<signed char>(turn);
    if (wasReflex && turn >= 0)
        m_index.remove(p);
    else if (!wasReflex && turn < 0)
        m_index.insert(p);
    wake(p);
    requeue(p);
}

void Clipper::clip(int b)
{
    const int a = m_prev[size_t(b)], c = m_next[size_t(b)];
    m_out.push_back(a);
    m_out.push_back(b);
    m_out.push_back(c);
    if (m_turn[size_t(b)] < 0)
        m_index.remove(b);
    m_alive[size_t(b)] = false;
    wake(b);
    m_next[size_t(a)] = c;
    m_prev[size_t(c)] = a;
    --m_remaining;
    m_last = a;
    update(a);
    update(c);
    // Their new edge may now start into the face at a or c.
    requeue(m_prev[size_t(a)]);
    requeue(m_next[size_t(c)]);
}

Outcome Clipper::run()
{
    m_out.clear();
    if (n < 3)
        return Outcome::Stuck;
    m_out.reserve(3 * size_t(n - 2));
    m_prev.resize(size_t(n));
    m_next.resize(size_t(n));
    m_turn.resize(size_t(n));
    m_version.assign(size_t(n), 0);
    m_alive.assign(size_t(n), true);
    m_waitingFor.assign(size_t(n), -1);
    m_firstWaiting.assign(size_t(n), -1);
    m_waitPrev.assign(size_t(n), -1);
    m_waitNext.assign(size_t(n), -1);
    for (int k = 0; k < n; ++k) {
        m_prev[size_t(k)] = k == 0 ? n - 1 : k - 1;
        m_next[size_t(k)] = k == n - 1 ? 0 : k + 1;
    }
    for (int k = 0; k < n; ++k)
        m_turn[size_t(k)] = static_cast<signed char>(turnAt(k));
    m_index.build(m_u, m_v);
    m_heap.reserve(size_t(n));
    for (int k = 0; k < n; ++k) {
        if (m_turn[size_t(k)] < 0)
            m_index.insert(k);
        requeue(k);
    }

    qint64 steps = 0;
    while (m_remaining > 3) {
        if ((++steps & 1023) == 0 && m_abandoned && m_abandoned->load(std::memory_order_relaxed))
            return Outcome::Abandoned;
        if (++m_work > m_bound)
            return Outcome::OverWork;
        if (m_heap.empty()) {
            if (m_relaxed)
                return Outcome::Stuck;
            // Every ear is stopped by a corner on its edges: once more with
            // only the corners that reach into its triangle.
            m_relaxed = true;
            for (int k = 0; k < n; ++k) {
                if (m_alive[size_t(k)])
                    requeue(k);
            }
            m_work += n;
            continue;
        }
        std::pop_heap(m_heap.begin(), m_heap.end());
        const Entry e = m_heap.back();
        m_heap.pop_back();
        const int b = e.corner;
        if (e.version != m_version[size_t(b)] || !m_alive[size_t(b)])
            continue;
        if (m_turn[size_t(b)] == 0) {
            clip(b);
            continue;
        }
        if (m_turn[size_t(b)] < 0)
            continue;
        int blocker = -1;
        if (earPasses(b, blocker))
            clip(b);
        else if (blocker >= 0)
            wait(b, blocker);
    }
    // The triangles' areas with their turn always add up to the face's own;
    // every ear turns with the face, so a last one turned back means the
    // ears cover more than the face (an ear reached past a corner that
    // rounding put just beside its edge, as at a spike's tip).
    const int b = m_last, a = m_prev[size_t(b)], c = m_next[size_t(b)];
    if (turnsBack(a, b, c))
        return Outcome::Stuck;
    m_out.push_back(a);
    m_out.push_back(b);
    m_out.push_back(c);
    return Outcome::Finished;
}

} // namespace

Outcome clip(const MyVector3D *points, int n, const MyVector3D &normal, std::vector<int> &triangles, qint64 bound,
             const std::atomic<bool> *abandoned)
{
    Clipper clipper(points, n, normal, triangles, abandoned, bound);
    return clipper.run();
}

namespace {

// Faces, and rests of larger ones, of up to this many corners are closed by
// the triangles of least area, found in cubic time (some 10 ms).
constexpr int SmallestCover = 200;

// Closes the ring of `count` corners from `first` by the triangles whose
// areas, each counted without its sign, add up to the least: where the ring
// crosses itself, the triangles then cover its loops instead of reaching
// across them (their areas with the sign always add up to the ring's).
void closeSmallest(const std::vector<double> &u, const std::vector<double> &v, int first, const std::vector<int> &next,
                   int count, std::vector<int> &triangles)
{
    std::vector<int> corner;
    corner.reserve(size_t(count));
    for (int k = first; int(corner.size()) < count; k = next[size_t(k)])
        corner.push_back(k);
    const size_t k = size_t(count);
    // least[i * k + j]: the least cover of the corners i to j, joined by
    // the edge from j back to i; the middle corner of its last triangle.
    std::vector<double> least(k * k, 0);
    std::vector<int> middle(k * k, -1);
    auto area = [&](size_t a, size_t b, size_t c) {
        const size_t pa = size_t(corner[a]), pb = size_t(corner[b]), pc = size_t(corner[c]);
        return std::fabs((u[pb] - u[pa]) * (v[pc] - v[pa]) - (v[pb] - v[pa]) * (u[pc] - u[pa]));
    };
    for (size_t span = 2; span < k; ++span) {
        for (size_t i = 0; i + span < k; ++i) {
            const size_t j = i + span;
            double best = std::numeric_limits<double>::infinity();
            for (size_t m = i + 1; m < j; ++m) {
                const double cover = least[i * k + m] + least[m * k + j] + area(i, m, j);
                if (cover < best || middle[i * k + j] < 0) {
                    best = cover;
                    middle[i * k + j] = int(m);
                }
            }
            least[i * k + j] = best;
        }
    }
    std::vector<std::pair<size_t, size_t>> pending{{0, k - 1}};
    while (!pending.empty()) {
        const std::pair<size_t, size_t> s = pending.back();
        pending.pop_back();
        if (s.second - s.first < 2)
            continue;
        const size_t m = size_t(middle[s.first * k + s.second]);
        triangles.push_back(corner[s.first]);
        triangles.push_back(corner[m]);
        triangles.push_back(corner[s.second]);
        pending.emplace_back(s.first, m);
        pending.emplace_back(m, s.second);
    }
}

} // namespace

void close(const MyVector3D *points, int n, const MyVector3D &normal, std::vector<int> &triangles)
{
    // A small face is covered anew: its clipped triangles are one of the
    // covers weighed.
    if (n <= SmallestCover)
        triangles.clear();
    std::vector<bool> alive(size_t(n), true);
    for (size_t k = 1; k < triangles.size(); k += 3)
        alive[size_t(triangles[k])] = false;
    std::vector<int> prev(size_t(n), -1), next(size_t(n), -1);
    int first = -1, last = -1, remaining = 0;
    for (int k = 0; k < n; ++k) {
        if (!alive[size_t(k)])
            continue;
        if (first < 0)
            first = k;
        else {
            next[size_t(last)] = k;
            prev[size_t(k)] = last;
        }
        last = k;
        ++remaining;
    }
    if (remaining < 3)
        return;
    next[size_t(last)] = first;
    prev[size_t(first)] = last;

    std::vector<double> u, v;
    faceprojection::project(points, n, normal, u, v);
    if (remaining <= SmallestCover) {
        closeSmallest(u, v, first, next, remaining, triangles);
        return;
    }
    // Corners on a line first (no area), then those that turn with the face,
    // then those that turn against it; among equals the shortest new edge.
    struct Entry {
        int rank;
        double key;
        int corner;
        unsigned version;
        bool operator<(const Entry &o) const
        {
            if (rank != o.rank)
                return rank > o.rank;
            return key != o.key ? key > o.key : corner > o.corner;
        }
    };
    std::vector<unsigned> version(size_t(n), 0);
    std::vector<Entry> heap;
    heap.reserve(size_t(remaining));
    auto push = [&](int b) {
        const size_t a = size_t(prev[size_t(b)]), c = size_t(next[size_t(b)]);
        const double turn = (u[size_t(b)] - u[a]) * (v[c] - v[a]) - (v[size_t(b)] - v[a]) * (u[c] - u[a]);
        const double du = u[a] - u[c], dv = v[a] - v[c];
        heap.push_back({turn == 0 ? 0 : (turn > 0 ? 1 : 2), du * du + dv * dv, b, ++version[size_t(b)]});
        std::push_heap(heap.begin(), heap.end());
    };
    for (int k = first;;) {
        push(k);
        k = next[size_t(k)];
        if (k == first)
            break;
    }
    while (remaining > 3) {
        std::pop_heap(heap.begin(), heap.end());
        const Entry e = heap.back();
        heap.pop_back();
        if (!alive[size_t(e.corner)] || e.version != version[size_t(e.corner)])
            continue;
        const int b = e.corner, a = prev[size_t(b)], c = next[size_t(b)];
        triangles.push_back(a);
        triangles.push_back(b);
        triangles.push_back(c);
        alive[size_t(b)] = false;
        next[size_t(a)] = c;
        prev[size_t(c)] = a;
        --remaining;
        first = a;
        push(a);
        push(c);
    }
    triangles.push_back(prev[size_t(first)]);
    triangles.push_back(first);
    triangles.push_back(next[size_t(first)]);
}

} // namespace faceearclip
