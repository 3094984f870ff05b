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
// (split() scales the face to a size about one first): the rounded
// determinant decides when it is clearly away from zero (Shewchuk's error
// bound), and otherwise its six products are summed exactly. Every decision of the sweep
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

// Where a ring was found to touch or cross itself, in its own positions.
struct Meeting {
    enum Kind { None, SamePlace, OnEdge, Crossing };
    Kind kind = None;
    // SamePlace: two corners. OnEdge: a corner, and the edge (from corner b
    // to the next) it lies on. Crossing: two edges.
    int a = -1, b = -1;
};

// The sweep over a ring of corners 0..m-1 (no spikes): the monotone pieces
// of the textbook (de Berg et al., chapter 3), with every edge that crosses
// the sweep line kept in order so that each pair of edges that become
// neighbours there is checked for a meeting (Shamos and Hoey): the first
// touch or crossing is found before the order it breaks is relied on. A
// ring that turns out not to be wound counter-clockwise round one inside
// (a loop wound the other way) is swept on for its first meeting alone.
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
    // Triangles as positions in the ring, three a triangle; where NotSimple,
    // the first meeting found, if any.
    Outcome run(std::vector<int> &triangles, Meeting &meeting);

private:
    // An edge in the status, with what its comparisons read, so that a
    // search down the status touches nothing else.
    // Where an edge ends at a corner and the next one leaves it downwards,
    // the next takes its entry in place, in the same place in the order.
    struct Key {
        mutable double upperX, upperY, lowerX, lowerY;
        mutable int edge;      // -1: the corner the sweep is at
        mutable int upperRank; // its upper end's place in the sweep order
    };
    struct Less {
        const Sweep *sweep;
        bool operator()(const Key &a, const Key &b) const { return sweep->less(a, b); }
    };
    using Status = std::set<Key, Less>;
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
    Key keyOf(int e) const
    {
        const size_t u = size_t(upper(e)), l = size_t(lower(e));
        return {m_x[u], m_y[u], m_x[l], m_y[l], e, m_rank[u]};
    }
    bool less(const Key &a, const Key &b) const;
    bool meet(int e, int f);
    bool between(int p, int a, int b) const;
    void met(Meeting::Kind kind, int a, int b) const
    {
        if (m_meeting.kind == Meeting::None)
            m_meeting = {kind, a, b};
    }
    void diagonal(int a, int b) { m_diagonals.emplace_back(a, b); }
    bool event(int i, Status &status);
    bool monotonePieces(int i, int t, bool beforeBelow, bool afterBelow, int leftEdge);
    bool insert(int e, int other, Status::iterator hint, Status &status);
    bool pieces(std::vector<int> &triangles);
    bool monotone(const std::vector<int> &face, std::vector<int> &triangles);
    void addTriangle(int a, int b, int c, std::vector<int> &triangles) const;
    bool abandoned() const { return m_abandoned && m_abandoned->load(std::memory_order_relaxed); }

    const int m;
    const std::vector<double> m_x, m_y;
    const std::atomic<bool> *m_abandoned;
    std::vector<int> m_rank, m_up, m_helper;
    std::vector<char> m_merge;
    std::vector<Status::iterator> m_where;
    std::vector<std::pair<int, int>> m_diagonals;
    // The corner the sweep is at.
    int m_current = -1;
    // The ring broke the rules of a face wound once counter-clockwise: only
    // its first meeting is still looked for.
    bool m_meetingOnly = false;
    mutable Meeting m_meeting;
    // Two edges leaving one corner along one line: the sweep cannot go on.
    mutable bool m_broken = false;
    std::vector<int> m_sorted, m_stack;
    std::vector<Side> m_side;
};

// Left to right along the sweep line at the current corner. The sweep only
// ever compares the current corner, or an edge leaving it, with an edge
// already crossing the line.
bool Sweep::less(const Key &a, const Key &b) const
{
    if (a.edge == b.edge)
        return false;
    if (a.edge < 0 || b.edge < 0) {
        const Key &e = a.edge < 0 ? b : a;
        const Key &p = a.edge < 0 ? a : b;
        const int s = orientation(e.upperX, e.upperY, e.lowerX, e.lowerY, p.upperX, p.upperY);
        if (s == 0)
            met(Meeting::OnEdge, m_current, e.edge);
        return a.edge < 0 ? s < 0 : s > 0;
    }
    // s is 1 where a lies right of b, -1 where left.
    int s = 0;
    if (a.upperRank == b.upperRank) {
        // Both leave the same corner: a's far end.
        s = orientation(b.upperX, b.upperY, b.lowerX, b.lowerY, a.lowerX, a.lowerY);
        if (s == 0)
            m_broken = true;
    } else if (a.upperRank > b.upperRank) {
        // a starts later: its upper end.
        s = orientation(b.upperX, b.upperY, b.lowerX, b.lowerY, a.upperX, a.upperY);
        if (s == 0)
            met(Meeting::OnEdge, m_current, b.edge);
    } else {
        s = -orientation(a.upperX, a.upperY, a.lowerX, a.lowerY, b.upperX, b.upperY);
        if (s == 0)
            met(Meeting::OnEdge, m_current, a.edge);
    }
    return s == 0 ? a.edge < b.edge : s < 0;
}

// Whether corner p, on the line through corners a and b, lies between them
// (ends included): the sweep order runs along any line.
bool Sweep::between(int p, int a, int b) const
{
    const int low = std::min(m_rank[size_t(a)], m_rank[size_t(b)]), high = std::max(m_rank[size_t(a)], m_rank[size_t(b)]);
    return m_rank[size_t(p)] >= low && m_rank[size_t(p)] <= high;
}

// Whether two edges share a point, noted as the meeting found; neighbours
// along the ring only meet at their shared corner (a spike, the one other
// way, is cut off before).
bool Sweep::meet(int e, int f)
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
    if (a == 0 && between(f, e, e1))
        met(Meeting::OnEdge, f, e);
    else if (b == 0 && between(f1, e, e1))
        met(Meeting::OnEdge, f1, e);
    else if (c == 0 && between(e, f, f1))
        met(Meeting::OnEdge, e, f);
    else if (d == 0 && between(e1, f, f1))
        met(Meeting::OnEdge, e1, f);
    else if (a != 0 && b != 0 && c != 0 && d != 0)
        met(Meeting::Crossing, e, f);
    else
        return false; // on one line, apart
    return true;
}

// Enters edge e, leaving the current corner beside edge `other`, near
// `hint`, and checks it against its neighbours but that one.
bool Sweep::insert(int e, int other, Status::iterator hint, Status &status)
{
    const size_t size = status.size();
    const Status::iterator at = status.insert(hint, keyOf(e));
    if (status.size() == size || m_broken || m_meeting.kind != Meeting::None)
        return false;
    m_where[size_t(e)] = at;
    if (at != status.begin()) {
        const int left = std::prev(at)->edge;
        if (left != other && meet(left, e))
            return false;
    }
    const Status::iterator right = std::next(at);
    return right == status.end() || right->edge == other || !meet(e, right->edge);
}

// The diagonals that cut the face into monotone pieces, at corner i whose
// turn is t, the face's left side nearest to its left being leftEdge (whose
// helper, the lowest corner seen since that side's last diagonal, may take
// a diagonal from here). False where the ring breaks the rules of a face
// wound once counter-clockwise.
bool Sweep::monotonePieces(int i, int t, bool beforeBelow, bool afterBelow, int leftEdge)
{
    const bool leftSide = leftEdge >= 0 && down(leftEdge);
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
            if (!leftSide)
                return false;
            diagonal(i, m_helper[size_t(leftEdge)]);
            m_helper[size_t(leftEdge)] = i;
        }
        m_helper[size_t(i)] = i;
        return true;
    }
    if (!beforeBelow && !afterBelow) {
        if (t == 0)
            return false;
        if (t < 0) {
            // A merge corner: the next corner below it on either side joins it.
            m_merge[size_t(i)] = 1;
            if (!leftSide)
                return false;
            toHelperIfMerge();
        }
        return true;
    }
    if (!beforeBelow) {
        // Down the face's left side.
        m_helper[size_t(i)] = i;
        return true;
    }
    // Up the face's right side.
    if (!leftSide)
        return false;
    toHelperIfMerge();
    return true;
}

// One corner of the sweep: the edges ending there leave the status, the
// diagonals that cut the face into monotone pieces are drawn, and the edges
// starting there enter it. False at the first meeting.
bool Sweep::event(int i, Status &status)
{
    m_current = i;
    const int before = prevOf(i), after = nextOf(i);
    const bool beforeBelow = m_rank[size_t(before)] > m_rank[size_t(i)];
    const bool afterBelow = m_rank[size_t(after)] > m_rank[size_t(i)];
    const int t = turn(before, i, after);
    auto leftOf = [&](Status::iterator at) { return at == status.begin() ? -1 : std::prev(at)->edge; };
    // The edge from `before` coming down ends here with its helper.
    auto ending = [&]() {
        if (!m_meetingOnly && m_merge[size_t(m_helper[size_t(before)])])
            diagonal(i, m_helper[size_t(before)]);
    };
    if (beforeBelow != afterBelow) {
        // On a side: the edge coming in hands its entry to the one going on.
        const int in = beforeBelow ? i : before, out = beforeBelow ? before : i;
        const Status::iterator at = m_where[size_t(in)];
        if (at == status.end())
            return false;
        const int leftEdge = leftOf(at);
        if (in == before)
            ending();
        const Key key = keyOf(out);
        at->upperX = key.upperX;
        at->upperY = key.upperY;
        at->lowerX = key.lowerX;
        at->lowerY = key.lowerY;
        at->edge = key.edge;
        at->upperRank = key.upperRank;
        m_where[size_t(in)] = status.end();
        m_where[size_t(out)] = at;
        if (!m_meetingOnly && !monotonePieces(i, t, beforeBelow, afterBelow, leftEdge))
            m_meetingOnly = true;
        const Status::iterator right = std::next(at);
        return !(leftEdge >= 0 && meet(leftEdge, out)) && !(right != status.end() && meet(out, right->edge));
    }
    if (!beforeBelow) {
        // Both edges end here, side by side in the order.
        Status::iterator first = m_where[size_t(before)], second = m_where[size_t(i)];
        if (first == status.end() || second == status.end())
            return false;
        if (std::next(second) == first)
            std::swap(first, second);
        if (std::next(first) != second)
            return false;
        const int leftEdge = leftOf(first);
        const Status::iterator right = std::next(second);
        ending();
        status.erase(first);
        status.erase(second);
        m_where[size_t(before)] = m_where[size_t(i)] = status.end();
        // The corner on an edge beside it, or those two edges meeting.
        for (const int e : {leftEdge, right == status.end() ? -1 : right->edge}) {
            if (e >= 0 && turn(upper(e), lower(e), i) == 0) {
                met(Meeting::OnEdge, i, e);
                return false;
            }
        }
        if (leftEdge >= 0 && right != status.end() && meet(leftEdge, right->edge))
            return false;
        if (!m_meetingOnly && !monotonePieces(i, t, beforeBelow, afterBelow, leftEdge))
            m_meetingOnly = true;
        return true;
    }
    // Both edges start here: found in the order, then entered beside each other.
    const Status::iterator right = status.lower_bound({m_x[size_t(i)], m_y[size_t(i)], 0, 0, -1, m_rank[size_t(i)]});
    if (m_meeting.kind != Meeting::None)
        return false;
    if (!m_meetingOnly && !monotonePieces(i, t, beforeBelow, afterBelow, leftOf(right)))
        m_meetingOnly = true;
    return insert(before, i, right, status) && insert(i, before, right, status);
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

Outcome Sweep::run(std::vector<int> &triangles, Meeting &meeting)
{
    triangles.clear();
    std::vector<int> order(static_cast<size_t>(m));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [this](int a, int b) { return above(a, b) || (!above(b, a) && a < b); });
    m_rank.resize(size_t(m));
    for (int r = 0; r < m; ++r)
        m_rank[size_t(order[size_t(r)])] = r;
    for (int r = 1; r < m; ++r) {
        if (samePlace(order[size_t(r - 1)], order[size_t(r)])) {
            meeting = {Meeting::SamePlace, order[size_t(r - 1)], order[size_t(r)]};
            return Outcome::NotSimple;
        }
    }
    m_up.resize(size_t(m));
    for (int e = 0; e < m; ++e)
        m_up[size_t(e)] = m_rank[size_t(e)] < m_rank[size_t(nextOf(e))] ? e : nextOf(e);
    m_helper.assign(size_t(m), 0);
    m_merge.assign(size_t(m), 0);
    m_diagonals.reserve(size_t(m / 4));

    Status status(Less{this});
    m_where.assign(size_t(m), status.end());
    for (int r = 0; r < m; ++r) {
        if ((r & 4095) == 4095 && abandoned())
            return Outcome::Abandoned;
        if (!event(order[size_t(r)], status)) {
            meeting = m_meeting;
            return Outcome::NotSimple;
        }
    }
    if (m_meetingOnly)
        return Outcome::NotSimple;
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
    // products of the turn tests then never overflow, and underflow only
    // for a face some 10^150 times smaller than its distance from the origin.
    double largest = 0;
    for (int k = 0; k < n; ++k) {
        if (!std::isfinite(u[size_t(k)]) || !std::isfinite(v[size_t(k)]))
            return Outcome::NotSimple;
        largest = std::max({largest, std::fabs(u[size_t(k)]), std::fabs(v[size_t(k)])});
    }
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
    // make a spike of its neighbour. Works on a ring of corner numbers.
    std::vector<int> prev(static_cast<size_t>(n)), next(static_cast<size_t>(n)), pending;
    std::vector<char> alive(static_cast<size_t>(n), 0);
    auto withoutSpikes = [&](std::vector<int> &ring) {
        const size_t m = ring.size();
        for (size_t k = 0; k < m; ++k) {
            prev[size_t(ring[k])] = ring[k == 0 ? m - 1 : k - 1];
            next[size_t(ring[k])] = ring[k + 1 == m ? 0 : k + 1];
            alive[size_t(ring[k])] = 1;
        }
        auto turnsBack = [&](int b) {
            const int a = prev[size_t(b)], c = next[size_t(b)];
            if (samePlace(a, b) || samePlace(b, c))
                return true;
            if (turn(a, b, c) != 0)
                return false;
            return !((before(a, b) && before(b, c)) || (before(c, b) && before(b, a)));
        };
        pending.assign(ring.rbegin(), ring.rend());
        size_t remaining = m;
        while (!pending.empty() && remaining > 3) {
            const int b = pending.back();
            pending.pop_back();
            if (!alive[size_t(b)] || !turnsBack(b))
                continue;
            const int a = prev[size_t(b)], c = next[size_t(b)];
            triangles.insert(triangles.end(), {a, b, c});
            alive[size_t(b)] = 0;
            next[size_t(a)] = c;
            prev[size_t(c)] = a;
            --remaining;
            pending.push_back(c);
            pending.push_back(a);
        }
        int first = ring[0];
        while (!alive[size_t(first)])
            first = next[size_t(first)];
        ring.clear();
        for (int k = first;;) {
            ring.push_back(k);
            alive[size_t(k)] = 0;
            k = next[size_t(k)];
            if (k == first)
                break;
        }
    };

    // Whether the whole face runs round a point inside the first triangle of
    // some area, of a ring swept backwards, clockwise (exact turn tests; a
    // point on an edge tells nothing, and the next triangle is tried).
    auto windsBackwards = [&](const std::vector<int> &swept, const auto &at) {
        for (size_t k = 0; k < swept.size(); k += 3) {
            const int a = at(swept[k]), b = at(swept[k + 1]), c = at(swept[k + 2]);
            if (turn(a, b, c) == 0)
                continue;
            const double x = (u[size_t(a)] + u[size_t(b)] + u[size_t(c)]) / 3;
            const double y = (v[size_t(a)] + v[size_t(b)] + v[size_t(c)]) / 3;
            int winding = 0;
            bool onEdge = false;
            for (int i = 0, j = n - 1; i < n && !onEdge; j = i++) {
                const double jy = v[size_t(j)], iy = v[size_t(i)];
                if ((jy <= y) == (iy <= y))
                    continue;
                const int s = orientation(u[size_t(j)], jy, u[size_t(i)], iy, x, y);
                onEdge = s == 0;
                winding += jy <= y ? (s > 0) : -(s < 0);
            }
            if (!onEdge)
                return winding < 0;
        }
        return false;
    };

    // A ring that touches or crosses itself is cut in two where the sweep
    // met it: at two corners in one place, at a corner on an edge (both
    // rings then run along that edge), or across two crossing edges (the
    // two slivers between the crossing point and their ends are left out).
    // Each piece is split the same way, a loop wound the other way round
    // wound as it runs; so many cuts that the sweeps would take more than
    // some 30 times the work of one, and the face is NotSimple after all.
    std::vector<std::vector<int>> rings(1);
    rings[0].resize(size_t(n));
    std::iota(rings[0].begin(), rings[0].end(), 0);
    qint64 budget = 32 * qint64(n) + 4096;
    std::vector<int> local;
    while (!rings.empty()) {
        std::vector<int> ring = std::move(rings.back());
        rings.pop_back();
        if (ring.size() < 3)
            continue;
        withoutSpikes(ring);
        const int m = int(ring.size());
        if (m == 3) {
            triangles.insert(triangles.end(), ring.begin(), ring.end());
            continue;
        }
        if ((budget -= m) < 0)
            return triangles.clear(), Outcome::NotSimple;
        double twiceArea = 0;
        for (int i = 0, j = m - 1; i < m; j = i++)
            twiceArea += u[size_t(ring[size_t(j)])] * v[size_t(ring[size_t(i)])] - u[size_t(ring[size_t(i)])] * v[size_t(ring[size_t(j)])];
        // Swept counter-clockwise: a loop wound the other way, backwards.
        const bool backwards = twiceArea < 0;
        const auto at = [&](int k) { return ring[size_t(backwards ? m - 1 - k : k)]; };
        std::vector<double> x(static_cast<size_t>(m)), y(static_cast<size_t>(m));
        for (int k = 0; k < m; ++k) {
            x[size_t(k)] = u[size_t(at(k))];
            y[size_t(k)] = v[size_t(at(k))];
        }
        Sweep sweep(std::move(x), std::move(y), abandoned);
        Meeting meeting;
        switch (sweep.run(local, meeting)) {
        case Outcome::Finished:
            // A loop wound the other way is covered only where the face
            // runs round it that way; a hole cut off from round it (where
            // the face runs round it not at all) ends the cutting.
            if (backwards && ((budget -= n) < 0 || !windsBackwards(local, at)))
                return triangles.clear(), Outcome::NotSimple;
            for (size_t k = 0; k < local.size(); k += 3) {
                // Wound as the ring runs.
                triangles.push_back(at(local[k]));
                triangles.push_back(at(local[k + (backwards ? 2 : 1)]));
                triangles.push_back(at(local[k + (backwards ? 1 : 2)]));
            }
            continue;
        case Outcome::Abandoned:
            triangles.clear();
            return Outcome::Abandoned;
        case Outcome::NotSimple:
            break;
        }
        if (meeting.kind == Meeting::None)
            return triangles.clear(), Outcome::NotSimple;
        // The meeting in the ring's own order: corner k swept as m - 1 - k,
        // the edge from k as the one from m - 2 - k.
        auto corner = [&](int k) { return backwards ? m - 1 - k : k; };
        auto edge = [&](int e) { return backwards ? (2 * m - 2 - e) % m : e; };
        int from1 = 0, to1 = 0, from2 = 0, to2 = 0; // two stretches of the ring, ends included
        switch (meeting.kind) {
        case Meeting::SamePlace: {
            const int i = std::min(corner(meeting.a), corner(meeting.b)), j = std::max(corner(meeting.a), corner(meeting.b));
            from1 = i, to1 = j - 1, from2 = j, to2 = i - 1 + m;
            break;
        }
        case Meeting::OnEdge: {
            const int p = corner(meeting.a), e = edge(meeting.b);
            from1 = p, to1 = e < p ? e + m : e, from2 = e + 1, to2 = p < e + 1 ? p + m : p;
            break;
        }
        default: {
            const int e = edge(meeting.a), f = edge(meeting.b);
            from1 = e + 1, to1 = f < e + 1 ? f + m : f, from2 = f + 1, to2 = e < f + 1 ? e + m : e;
            break;
        }
        }
        for (const std::pair<int, int> &stretch : {std::make_pair(from1, to1), std::make_pair(from2, to2)}) {
            std::vector<int> piece;
            for (int k = stretch.first; k <= stretch.second; ++k)
                piece.push_back(ring[size_t(k % m)]);
            rings.push_back(std::move(piece));
        }
    }
    return Outcome::Finished;
}

} // namespace facesweep
