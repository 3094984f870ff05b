#include "mesh/facesweep.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>
#include <numeric>
#include <set>

#include "mesh/faceprojection.h"

namespace facesweep {

namespace {

// a + b, and what its rounding lost: exactly, a + b = sum + error.
inline void twoSum(double a, double b, double &sum, double &error)
{
    sum = a + b;
    const double bv = sum - a, av = sum - bv;
    error = (a - av) + (b - bv);
}

inline int signOf(double d) { return d > 0 ? 1 : (d < 0 ? -1 : 0); }

// The sign of the exact sum of up to twelve doubles, added one by one into an
// expansion (parts that do not overlap, growing in size), whose largest part
// carries the sign.
int exactSign(const double *terms, int count)
{
    double e[16];
    int length = 0;
    for (int t = 0; t < count; ++t) {
        double q = terms[t];
        int kept = 0;
        for (int i = 0; i < length; ++i) {
            double sum = 0, error = 0;
            twoSum(q, e[i], sum, error);
            q = sum;
            if (error != 0)
                e[kept++] = error;
        }
        if (q != 0 || kept == 0)
            e[kept++] = q;
        length = kept;
    }
    return signOf(e[length - 1]);
}

// The turn from a to b to c: 1 counter-clockwise, -1 clockwise, 0 on a line.
// Exact while the products of coordinates neither overflow nor underflow
// (the face is scaled to a size about one first): the rounded determinant
// decides when it is clearly away from zero (Shewchuk's error bound), and
// otherwise its six products are summed exactly. Every decision of the sweep
// rests on this test, so that two of them never contradict each other.
int orientation(double ax, double ay, double bx, double by, double cx, double cy)
{
    const double left = (ax - cx) * (by - cy), right = (ay - cy) * (bx - cx);
    const double det = left - right;
    double magnitude = 0;
    if (left > 0) {
        if (right <= 0)
            return signOf(det);
        magnitude = left + right;
    } else if (left < 0) {
        if (right >= 0)
            return signOf(det);
        magnitude = -left - right;
    } else {
        return signOf(det);
    }
    constexpr double Epsilon = DBL_EPSILON / 2;
    constexpr double Bound = (3.0 + 16.0 * Epsilon) * Epsilon;
    if (det >= Bound * magnitude || -det >= Bound * magnitude)
        return signOf(det);
    double terms[12];
    int t = 0;
    auto product = [&](double x, double y) {
        const double p = x * y;
        terms[t++] = p;
        terms[t++] = std::fma(x, y, -p);
    };
    product(ax, by);
    product(-ax, cy);
    product(-ay, bx);
    product(ay, cx);
    product(bx, cy);
    product(-by, cx);
    return exactSign(terms, 12);
}

// The sweep over a ring of corners 0..m-1 (counter-clockwise, no spikes):
// the monotone pieces of the textbook (de Berg et al., chapter 3), with
// every edge that crosses the sweep line kept in order so that each pair of
// edges that become neighbours there is checked for a meeting (Shamos and
// Hoey): the first touch or crossing is found before the order it breaks
// is relied on.
class Sweep
{
public:
    Sweep(std::vector<double> x, std::vector<double> y, const std::atomic<bool> *abandoned)
        : m(int(x.size()))
        , m_x(std::move(x))
        , m_y(std::move(y))
        , m_abandoned(abandoned)
    {
    }
    // Triangles as positions in the ring, three a triangle.
    Outcome run(std::vector<int> &triangles);

private:
    struct Less {
        const Sweep *sweep;
        bool operator()(int a, int b) const { return sweep->less(a, b); }
    };
    using Status = std::set<int, Less>;
    enum Side : signed char { Both, Left, Right };

    int nextOf(int k) const { return k + 1 == m ? 0 : k + 1; }
    int prevOf(int k) const { return k == 0 ? m - 1 : k - 1; }
    int turn(int a, int b, int c) const
    {
        return orientation(m_x[size_t(a)], m_y[size_t(a)], m_x[size_t(b)], m_y[size_t(b)], m_x[size_t(c)],
                           m_y[size_t(c)]);
    }
    bool samePlace(int a, int b) const { return m_x[size_t(a)] == m_x[size_t(b)] && m_y[size_t(a)] == m_y[size_t(b)]; }
    // Sweep order: higher first, then further left.
    bool above(int a, int b) const
    {
        return m_y[size_t(a)] > m_y[size_t(b)] || (m_y[size_t(a)] == m_y[size_t(b)] && m_x[size_t(a)] < m_x[size_t(b)]);
    }
    // Edge e runs from corner e to the next; its ends in sweep order.
    int upper(int e) const { return m_up[size_t(e)]; }
    int lower(int e) const { return m_up[size_t(e)] == e ? nextOf(e) : e; }
    // Going down: the face lies to its right (a left side of the face).
    bool down(int e) const { return m_up[size_t(e)] == e; }
    // Which side of edge e (seen from its upper end) corner p lies on:
    // 1 to its right, -1 to its left.
    int sideOf(int e, int p) const { return turn(upper(e), lower(e), p); }
    bool less(int a, int b) const;
    bool meet(int e, int f) const;
    bool between(int p, int a, int b) const;
    void diagonal(int a, int b) { m_diagonals.emplace_back(a, b); }
    bool event(int i, Status &status, std::vector<Status::iterator> &where);
    bool insert(int e, int other, Status &status, std::vector<Status::iterator> &where);
    bool pieces(std::vector<int> &triangles);
    bool monotone(const std::vector<int> &face, std::vector<int> &triangles);
    void addTriangle(int a, int b, int c, std::vector<int> &triangles) const;
    bool abandoned() const { return m_abandoned && m_abandoned->load(std::memory_order_relaxed); }

    const int m;
    const std::vector<double> m_x, m_y;
    const std::atomic<bool> *m_abandoned;
    std::vector<int> m_rank, m_up, m_helper;
    std::vector<char> m_merge;
    std::vector<std::pair<int, int>> m_diagonals;
    // The corner the sweep is at; -1 in the status order stands for it.
    int m_current = -1;
    // A comparison met a corner on an edge.
    mutable bool m_touched = false;
    std::vector<int> m_sorted, m_stack;
    std::vector<Side> m_side;
};

// Left to right along the sweep line at the current corner. The sweep only
// ever compares the current corner, or an edge leaving it, with an edge
// already crossing the line.
bool Sweep::less(int a, int b) const
{
    if (a == b)
        return false;
    if (a < 0 || b < 0) {
        const int s = sideOf(a < 0 ? b : a, m_current);
        if (s == 0)
            m_touched = true;
        return a < 0 ? s < 0 : s > 0;
    }
    // s is 1 where a lies right of b, -1 where left.
    const int ua = upper(a), ub = upper(b);
    int s = 0;
    if (ua == ub)
        s = sideOf(b, lower(a)); // both leave the same corner: a's far end
    else if (m_rank[size_t(ua)] > m_rank[size_t(ub)])
        s = sideOf(b, ua); // a starts later: its upper end
    else
        s = -sideOf(a, ub); // b starts later: its upper end, seen from a
    if (s == 0) {
        m_touched = true;
        return a < b;
    }
    return s < 0;
}

// Whether corner p, on the line through corners a and b, lies between them
// (ends included): the sweep order runs along any line.
bool Sweep::between(int p, int a, int b) const
{
    const int low = std::min(m_rank[size_t(a)], m_rank[size_t(b)]), high = std::max(m_rank[size_t(a)], m_rank[size_t(b)]);
    return m_rank[size_t(p)] >= low && m_rank[size_t(p)] <= high;
}

// Whether two edges share a point; neighbours along the ring only meet at
// their shared corner (a spike, the one other way, is cut off before).
bool Sweep::meet(int e, int f) const
{
    const int e1 = nextOf(e), f1 = nextOf(f);
    if (e == f || e1 == f || f1 == e)
        return false;
    const int a = turn(e, e1, f), b = turn(e, e1, f1);
    if ((a > 0 && b > 0) || (a < 0 && b < 0))
        return false;
    const int c = turn(f, f1, e), d = turn(f, f1, e1);
    if ((c > 0 && d > 0) || (c < 0 && d < 0))
        return false;
    if (a != 0 || b != 0 || c != 0 || d != 0)
        return true;
    // On one line: they meet where their stretches overlap.
    return between(f, e, e1) || between(f1, e, e1) || between(e, f, f1);
}

bool Sweep::insert(int e, int other, Status &status, std::vector<Status::iterator> &where)
{
    const std::pair<Status::iterator, bool> at = status.insert(e);
    if (!at.second || m_touched)
        return false;
    where[size_t(e)] = at.first;
    if (at.first != status.begin()) {
        const int before = *std::prev(at.first);
        if (before != other && meet(before, e))
            return false;
    }
    const Status::iterator after = std::next(at.first);
    return after == status.end() || *after == other || !meet(e, *after);
}

// One corner of the sweep: the edges ending there leave the status, the
// diagonals that cut the face into monotone pieces are drawn, and the edges
// starting there enter it. False where the face is not simple.
bool Sweep::event(int i, Status &status, std::vector<Status::iterator> &where)
{
    m_current = i;
    const int before = prevOf(i), after = nextOf(i);
    const bool beforeBelow = m_rank[size_t(before)] > m_rank[size_t(i)];
    const bool afterBelow = m_rank[size_t(after)] > m_rank[size_t(i)];
    const int t = turn(before, i, after);
    // The edge from `before` ends here going down, the one to `after` going up.
    if (!beforeBelow) {
        if (where[size_t(before)] == status.end())
            return false;
        if (m_merge[size_t(m_helper[size_t(before)])])
            diagonal(i, m_helper[size_t(before)]);
        status.erase(where[size_t(before)]);
        where[size_t(before)] = status.end();
    }
    if (!afterBelow) {
        if (where[size_t(i)] == status.end())
            return false;
        status.erase(where[size_t(i)]);
        where[size_t(i)] = status.end();
    }
    const Status::iterator right = status.lower_bound(-1);
    if (m_touched)
        return false;
    const int leftEdge = right == status.begin() ? -1 : *std::prev(right);
    // The face's left side nearest to the left of the corner, whose helper
    // (the lowest corner seen since that side's last diagonal) may take a
    // diagonal from here.
    auto leftSide = [&]() -> bool { return leftEdge >= 0 && down(leftEdge); };
    auto toHelperIfMerge = [&]() {
        if (m_merge[size_t(m_helper[size_t(leftEdge)])])
            diagonal(i, m_helper[size_t(leftEdge)]);
        m_helper[size_t(leftEdge)] = i;
    };
    if (beforeBelow && afterBelow) {
        if (t == 0)
            return false;
        if (t < 0) {
            // A split corner: joined up to the helper of the side left of it.
            if (!leftSide())
                return false;
            diagonal(i, m_helper[size_t(leftEdge)]);
            m_helper[size_t(leftEdge)] = i;
        }
        m_helper[size_t(i)] = i;
        return insert(before, i, status, where) && insert(i, before, status, where);
    }
    if (!beforeBelow && !afterBelow) {
        if (t == 0)
            return false;
        if (leftEdge >= 0 && right != status.end() && meet(leftEdge, *right))
            return false;
        if (t < 0) {
            // A merge corner: the next corner below it on either side joins it.
            m_merge[size_t(i)] = 1;
            if (!leftSide())
                return false;
            toHelperIfMerge();
        }
        return true;
    }
    if (!beforeBelow) {
        // Down the face's left side.
        m_helper[size_t(i)] = i;
        return insert(i, -1, status, where);
    }
    // Up the face's right side.
    if (!leftSide())
        return false;
    toHelperIfMerge();
    return insert(before, -1, status, where);
}

void Sweep::addTriangle(int a, int b, int c, std::vector<int> &triangles) const
{
    if (turn(a, b, c) < 0)
        std::swap(b, c);
    triangles.push_back(a);
    triangles.push_back(b);
    triangles.push_back(c);
}

// A piece no horizontal line crosses twice, counter-clockwise: its corners
// taken from the top down along both sides at once, each joined to the
// corners still waiting on the stack that it sees.
bool Sweep::monotone(const std::vector<int> &face, std::vector<int> &triangles)
{
    const int k = int(face.size());
    if (k < 3)
        return false;
    int top = 0, bottom = 0;
    for (int i = 1; i < k; ++i) {
        if (m_rank[size_t(face[size_t(i)])] < m_rank[size_t(face[size_t(top)])])
            top = i;
        if (m_rank[size_t(face[size_t(i)])] > m_rank[size_t(face[size_t(bottom)])])
            bottom = i;
    }
    m_sorted.clear();
    m_side.clear();
    m_sorted.push_back(face[size_t(top)]);
    m_side.push_back(Both);
    // Counter-clockwise from the top runs down the left side.
    int l = top + 1 == k ? 0 : top + 1, r = top == 0 ? k - 1 : top - 1;
    int lastLeft = m_rank[size_t(face[size_t(top)])], lastRight = lastLeft;
    while (l != bottom || r != bottom) {
        const bool takeLeft = r == bottom || (l != bottom && m_rank[size_t(face[size_t(l)])] < m_rank[size_t(face[size_t(r)])]);
        const int p = face[size_t(takeLeft ? l : r)];
        int &last = takeLeft ? lastLeft : lastRight;
        if (m_rank[size_t(p)] < last)
            return false;
        last = m_rank[size_t(p)];
        m_sorted.push_back(p);
        m_side.push_back(takeLeft ? Left : Right);
        if (takeLeft)
            l = l + 1 == k ? 0 : l + 1;
        else
            r = r == 0 ? k - 1 : r - 1;
    }
    m_sorted.push_back(face[size_t(bottom)]);
    m_side.push_back(Both);

    m_stack.assign({0, 1});
    for (int j = 2; j < k - 1; ++j) {
        const int uj = m_sorted[size_t(j)];
        if (m_side[size_t(j)] != m_side[size_t(m_stack.back())]) {
            for (size_t s = m_stack.size() - 1; s > 0; --s)
                addTriangle(uj, m_sorted[size_t(m_stack[s])], m_sorted[size_t(m_stack[s - 1])], triangles);
            m_stack.assign({j - 1, j});
            continue;
        }
        int last = m_stack.back();
        m_stack.pop_back();
        while (!m_stack.empty()) {
            const int a = m_sorted[size_t(last)], b = m_sorted[size_t(m_stack.back())];
            // The diagonal to b lies inside when the triangle turns with the side.
            const bool sees = m_side[size_t(j)] == Left ? turn(a, uj, b) > 0 : turn(uj, a, b) > 0;
            if (!sees)
                break;
            addTriangle(uj, a, b, triangles);
            last = m_stack.back();
            m_stack.pop_back();
        }
        m_stack.push_back(last);
        m_stack.push_back(j);
    }
    const int last = m_sorted[size_t(k - 1)];
    for (size_t s = m_stack.size() - 1; s > 0; --s)
        addTriangle(last, m_sorted[size_t(m_stack[s])], m_sorted[size_t(m_stack[s - 1])], triangles);
    return true;
}

// The ring and its diagonals as pieces: half-edges around each corner in
// turn order, each piece walked by taking, at each corner, the next edge
// clockwise from the one it came in by.
bool Sweep::pieces(std::vector<int> &triangles)
{
    const int d = int(m_diagonals.size());
    std::vector<int> offset(size_t(m) + 1, 0);
    for (const std::pair<int, int> &g : m_diagonals) {
        ++offset[size_t(g.first) + 1];
        ++offset[size_t(g.second) + 1];
    }
    for (int i = 0; i < m; ++i)
        offset[size_t(i) + 1] += offset[size_t(i)];
    // Diagonal half-edge 2g runs from the first corner of diagonal g to its
    // second, 2g + 1 back.
    std::vector<int> around(static_cast<size_t>(2 * d)), position(static_cast<size_t>(2 * d));
    {
        std::vector<int> fill(offset.begin(), offset.end() - 1);
        for (int g = 0; g < d; ++g) {
            around[size_t(fill[size_t(m_diagonals[size_t(g)].first)]++)] = 2 * g;
            around[size_t(fill[size_t(m_diagonals[size_t(g)].second)]++)] = 2 * g + 1;
        }
    }
    auto from = [&](int h) { return h % 2 ? m_diagonals[size_t(h / 2)].second : m_diagonals[size_t(h / 2)].first; };
    auto to = [&](int h) { return h % 2 ? m_diagonals[size_t(h / 2)].first : m_diagonals[size_t(h / 2)].second; };
    for (int w = 0; w < m; ++w) {
        const auto begin = around.begin() + offset[size_t(w)], end = around.begin() + offset[size_t(w) + 1];
        if (end - begin > 1) {
            // Counter-clockwise from the ring's edge leaving w.
            const int reference = nextOf(w);
            auto half = [&](int h) {
                const int s = turn(w, reference, to(h));
                return s > 0 ? 0 : (s == 0 ? 1 : 2);
            };
            std::sort(begin, end, [&](int g, int h) {
                const int hg = half(g), hh = half(h);
                return hg != hh ? hg < hh : turn(w, to(g), to(h)) > 0;
            });
        }
        for (auto s = begin; s != end; ++s)
            position[size_t(*s)] = int(s - begin);
    }
    // Half-edges: ring edge i from i to the next corner is i, diagonal
    // half-edge h is m + h.
    auto following = [&](int h) {
        int w = 0, at = 0;
        if (h < m) {
            w = nextOf(h);
            at = offset[size_t(w) + 1] - offset[size_t(w)];
        } else {
            const int back = (h - m) ^ 1;
            w = from(back);
            at = position[size_t(back)];
        }
        return at == 0 ? w : m + around[size_t(offset[size_t(w)] + at - 1)];
    };
    const int halves = m + 2 * d;
    std::vector<char> visited(size_t(halves), 0);
    std::vector<int> face;
    for (int start = 0; start < halves; ++start) {
        if (visited[size_t(start)])
            continue;
        face.clear();
        int h = start;
        do {
            if (visited[size_t(h)])
                return false;
            visited[size_t(h)] = 1;
            face.push_back(h < m ? h : from(h - m));
            h = following(h);
        } while (h != start);
        if (!monotone(face, triangles))
            return false;
        if ((start & 4095) == 0 && abandoned())
            return false;
    }
    return int(triangles.size()) == 3 * (m - 2);
}

Outcome Sweep::run(std::vector<int> &triangles)
{
    triangles.clear();
    std::vector<int> order(static_cast<size_t>(m));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [this](int a, int b) { return above(a, b) || (!above(b, a) && a < b); });
    m_rank.resize(size_t(m));
    for (int r = 0; r < m; ++r)
        m_rank[size_t(order[size_t(r)])] = r;
    for (int r = 1; r < m; ++r) {
        if (samePlace(order[size_t(r - 1)], order[size_t(r)]))
            return Outcome::NotSimple;
    }
    m_up.resize(size_t(m));
    for (int e = 0; e < m; ++e)
        m_up[size_t(e)] = m_rank[size_t(e)] < m_rank[size_t(nextOf(e))] ? e : nextOf(e);
    m_helper.assign(size_t(m), 0);
    m_merge.assign(size_t(m), 0);
    m_diagonals.reserve(size_t(m / 4));

    Status status(Less{this});
    std::vector<Status::iterator> where(size_t(m), status.end());
    for (int r = 0; r < m; ++r) {
        if ((r & 4095) == 4095 && abandoned())
            return Outcome::Abandoned;
        if (!event(order[size_t(r)], status, where))
            return Outcome::NotSimple;
    }
    std::vector<int>().swap(order);
    triangles.reserve(3 * size_t(m - 2));
    if (!pieces(triangles)) {
        triangles.clear();
        return abandoned() ? Outcome::Abandoned : Outcome::NotSimple;
    }
    return Outcome::Finished;
}

} // namespace

Outcome split(const MyVector3D *points, int n, const MyVector3D &normal, std::vector<int> &triangles,
              const std::atomic<bool> *abandoned)
{
    triangles.clear();
    if (n < 3)
        return Outcome::NotSimple;
    std::vector<double> u, v;
    faceprojection::project(points, n, normal, u, v);
    // Scaled by a power of two, which is exact, to a size about one: the
    // products of the turn tests then neither overflow nor underflow.
    double largest = 0;
    for (int k = 0; k < n; ++k)
        largest = std::max({largest, std::fabs(u[size_t(k)]), std::fabs(v[size_t(k)])});
    if (!std::isfinite(largest))
        return Outcome::NotSimple;
    if (largest > 0) {
        int exponent = 0;
        std::frexp(largest, &exponent);
        const double scale = std::ldexp(1.0, -exponent);
        for (int k = 0; k < n; ++k) {
            u[size_t(k)] *= scale;
            v[size_t(k)] *= scale;
        }
    }
    auto turn = [&](int a, int b, int c) {
        return orientation(u[size_t(a)], v[size_t(a)], u[size_t(b)], v[size_t(b)], u[size_t(c)], v[size_t(c)]);
    };
    auto samePlace = [&](int a, int b) { return u[size_t(a)] == u[size_t(b)] && v[size_t(a)] == v[size_t(b)]; };
    auto before = [&](int a, int b) { return u[size_t(a)] < u[size_t(b)] || (u[size_t(a)] == u[size_t(b)] && v[size_t(a)] < v[size_t(b)]); };

    // Spikes first, each cut off as a triangle without area; cutting one may
    // make a spike of its neighbour.
    std::vector<int> prev(static_cast<size_t>(n)), next(static_cast<size_t>(n));
    std::vector<char> alive(size_t(n), 1);
    for (int k = 0; k < n; ++k) {
        prev[size_t(k)] = k == 0 ? n - 1 : k - 1;
        next[size_t(k)] = k == n - 1 ? 0 : k + 1;
    }
    auto turnsBack = [&](int b) {
        const int a = prev[size_t(b)], c = next[size_t(b)];
        if (samePlace(a, b) || samePlace(b, c))
            return true;
        if (turn(a, b, c) != 0)
            return false;
        return !((before(a, b) && before(b, c)) || (before(c, b) && before(b, a)));
    };
    std::vector<int> pending(static_cast<size_t>(n));
    std::iota(pending.rbegin(), pending.rend(), 0);
    std::vector<int> cut;
    int remaining = n;
    while (!pending.empty() && remaining > 3) {
        const int b = pending.back();
        pending.pop_back();
        if (!alive[size_t(b)] || !turnsBack(b))
            continue;
        const int a = prev[size_t(b)], c = next[size_t(b)];
        cut.insert(cut.end(), {a, b, c});
        alive[size_t(b)] = 0;
        next[size_t(a)] = c;
        prev[size_t(c)] = a;
        --remaining;
        pending.push_back(c);
        pending.push_back(a);
    }
    std::vector<int>().swap(pending);
    std::vector<int> ring;
    ring.reserve(size_t(remaining));
    int first = 0;
    while (!alive[size_t(first)])
        ++first;
    for (int k = first;;) {
        ring.push_back(k);
        k = next[size_t(k)];
        if (k == first)
            break;
    }
    if (remaining == 3) {
        triangles = std::move(cut);
        triangles.insert(triangles.end(), ring.begin(), ring.end());
        return Outcome::Finished;
    }
    std::vector<double> x(static_cast<size_t>(remaining)), y(static_cast<size_t>(remaining));
    for (int k = 0; k < remaining; ++k) {
        x[size_t(k)] = u[size_t(ring[size_t(k)])];
        y[size_t(k)] = v[size_t(ring[size_t(k)])];
    }
    std::vector<double>().swap(u);
    std::vector<double>().swap(v);
    Sweep sweep(std::move(x), std::move(y), abandoned);
    std::vector<int> local;
    const Outcome outcome = sweep.run(local);
    if (outcome != Outcome::Finished)
        return outcome;
    triangles = std::move(cut);
    triangles.reserve(3 * size_t(n - 2));
    for (int c : local)
        triangles.push_back(ring[size_t(c)]);
    return Outcome::Finished;
}

} // namespace facesweep
