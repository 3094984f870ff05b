#include "mesh/earclip.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "mesh/planepointgrid.h"

namespace {
// The vector type's cross and dot products, term for term, inlined for the
// point test that runs for every candidate point.
inline MyVector3D cross(const MyVector3D &a, const MyVector3D &b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double dot(const MyVector3D &a, const MyVector3D &b)
{
    return (a.x * b.x + a.y * b.y) + a.z * b.z;
}
}

bool pointInTriangle(const MyVector3D &a, const MyVector3D &b, const MyVector3D &c, const MyVector3D &p)
{
    const MyVector3D c1 = cross(p - a, b - a);
    const MyVector3D c2 = cross(p - b, c - b);
    const MyVector3D c3 = cross(p - c, a - c);
    return dot(c1, c2) > 0 && dot(c2, c3) > 0 && dot(c3, c1) > 0;
}

namespace {

// Where a point that tests inside can lie. The three cross products of the
// test sum to minus the triangle's doubled area vector T, so with all three
// pairwise products positive none is longer than |T| plus rounding (about
// 1e-14 of |p - corner| times the edge length). Each is the point's distance
// from an edge line times that edge's length, which gives three regions:
//  - a well-shaped triangle: the point is within one altitude of each edge
//    line, so inside the anticomplementary triangle (corners b + c - a,
//    c + a - b, a + b - c), lifted off the plane by at most an altitude;
//  - a thin triangle (|T| at least 1e-13 of the longest edge squared):
//    within 4.4 longest edges of a corner, rounding included;
//  - three points collinear to rounding: anywhere, but within |T| / L plus
//    rounding of the line through the longest edge.
constexpr double WellShaped = 1e-6;
constexpr double Thin = 1e-13;
constexpr double ThinReach = 5.0;
constexpr double RoundingAllowance = 1e-3;
constexpr double RelativeRounding = 2e-14;

MyVector3D uniform(double v) { return {v, v, v}; }

MyVector3D lowest(const MyVector3D (&p)[3])
{
    return {std::min(p[0].x, std::min(p[1].x, p[2].x)), std::min(p[0].y, std::min(p[1].y, p[2].y)),
            std::min(p[0].z, std::min(p[1].z, p[2].z))};
}

MyVector3D highest(const MyVector3D (&p)[3])
{
    return {std::max(p[0].x, std::max(p[1].x, p[2].x)), std::max(p[0].y, std::max(p[1].y, p[2].y)),
            std::max(p[0].z, std::max(p[1].z, p[2].z))};
}

enum class EarState : unsigned char { Untested, Failed };

class EarClipper
{
public:
    EarClipper(const QVector<MyVector3D> &polygon, const MyVector3D &normal)
        : P(polygon), m_normal(normal), n(polygon.size()), m_grid(polygon, normal)
    {
    }

    QVector<MyVector3D> run();

private:
    double perimeterOf(int j) const;
    bool earPasses(int j) const;
    bool triangleHoldsAPoint(int j, int tip, int third) const;
    template <class Inside>
    bool anyPoint(Inside inside) const;
    void enter(int p);
    void takeOut(int p);
    void refresh(double key);
    bool scannable(double key) const;
    void clip(int j, QVector<MyVector3D> &out);

    const QVector<MyVector3D> &P;
    const MyVector3D m_normal;
    const int n;
    PlanePointGrid m_grid;

    std::vector<int> prev, next, after;
    std::vector<double> perimeter;
    std::vector<std::uint64_t> entryOrder;
    std::vector<EarState> state;

    // Perimeter value -> points that currently have it, in the order they
    // were entered (the first one is the candidate for that value).
    std::map<double, std::map<std::uint64_t, int>> table;
    // Values whose first point has not been tested with its current ear.
    std::set<double> untested;
    std::uint64_t entryCounter = 0;
    int nanCount = 0;
    int clippedCount = 0;
};

double EarClipper::perimeterOf(int j) const
{
    const MyVector3D &a = P[j];
    const MyVector3D &b = P[after[size_t(j)]];
    const MyVector3D &c = P[next[size_t(j)]];
    return ((a - b).length() + (b - c).length()) + (c - a).length();
}

bool EarClipper::earPasses(int j) const
{
    const int tip = next[size_t(j)];
    const int third = after[size_t(j)];
    // normalize() keeps a tiny cross product as it is, so the turn of three
    // nearly collinear points still decides; only an exact zero passes.
    MyVector3D e = MyVector3D::crossProduct(P[tip] - P[third], P[j] - P[third]);
    e.normalize();
    if (MyVector3D::dotProduct(e, m_normal) > 0)
        return false;
    return !triangleHoldsAPoint(j, tip, third);
}

bool EarClipper::triangleHoldsAPoint(int j, int tip, int third) const
{
    const MyVector3D &a = P[j];
    const MyVector3D &b = P[third];
    const MyVector3D &c = P[tip];
    auto inside = [&](int k) { return k != j && k != tip && k != third && pointInTriangle(a, b, c, P[k]); };

    if (!m_grid.usable())
        return anyPoint(inside);

    const double ab = (b - a).length(), bc = (c - b).length(), ca = (a - c).length();
    const double longest = std::max(ab, std::max(bc, ca));
    const double doubledArea = MyVector3D::crossProduct(b - a, c - a).length();
    if (!(longest > 0) || !std::isfinite(doubledArea))
        return anyPoint(inside);

    if (doubledArea >= WellShaped * longest * longest) {
        const MyVector3D outer[3] = {b + c - a, c + a - b, a + b - c};
        const double margin = doubledArea / longest + RoundingAllowance * longest;
        return m_grid.anyInBox(lowest(outer) - uniform(margin), highest(outer) + uniform(margin), inside);
    }
    if (doubledArea >= Thin * longest * longest) {
        const MyVector3D corners[3] = {a, b, c};
        const double margin = ThinReach * longest;
        return m_grid.anyInBox(lowest(corners) - uniform(margin), highest(corners) + uniform(margin), inside);
    }
    const MyVector3D &from = ab == longest ? a : (bc == longest ? b : c);
    const MyVector3D &to = ab == longest ? b : (bc == longest ? c : a);
    const double halfWidth = 1.01 * doubledArea / longest + RelativeRounding * (m_grid.diagonal() + longest);
    return m_grid.anyNearLine(from, to, halfWidth, inside);
}

template <class Inside>
bool EarClipper::anyPoint(Inside inside) const
{
    for (int k = 0; k < n; ++k) {
        if (inside(k))
            return true;
    }
    return false;
}

void EarClipper::enter(int p)
{
    const double v = perimeter[size_t(p)];
    state[size_t(p)] = EarState::Untested;
    if (std::isnan(v)) {
        // A value that compares unequal to itself can never be looked up.
        ++nanCount;
        return;
    }
    entryOrder[size_t(p)] = entryCounter++;
    table[v].emplace(entryOrder[size_t(p)], p);
}

void EarClipper::takeOut(int p)
{
    const double v = perimeter[size_t(p)];
    if (std::isnan(v)) {
        --nanCount;
        return;
    }
    auto it = table.find(v);
    if (it == table.end())
        return;
    it->second.erase(entryOrder[size_t(p)]);
    if (it->second.empty())
        table.erase(it);
}

void EarClipper::refresh(double key)
{
    if (std::isnan(key))
        return;
    auto it = table.find(key);
    if (it != table.end() && state[size_t(it->second.begin()->second)] == EarState::Untested)
        untested.insert(key);
    else
        untested.erase(key);
}

// The plain scan walks the first `remaining` entries of all n perimeters
// sorted, clipped points counting as the largest finite double; every finite
// value comes before those, but an infinite one is reached only while fewer
// points have been clipped than there are infinite (or undefined) values.
bool EarClipper::scannable(double key) const
{
    if (!std::isinf(key))
        return true;
    auto it = table.find(key);
    const int infinite = it == table.end() ? 0 : int(it->second.size());
    return clippedCount < infinite + nanCount;
}

void EarClipper::clip(int j, QVector<MyVector3D> &out)
{
    const int tip = next[size_t(j)];
    const int third = after[size_t(j)];
    const int before = prev[size_t(j)];
    out << P[j] << P[third] << P[tip];

    next[size_t(j)] = third;
    after[size_t(j)] = next[size_t(third)];
    prev[size_t(third)] = j;
    after[size_t(before)] = third;
    prev[size_t(tip)] = next[size_t(tip)] = after[size_t(tip)] = -1;

    const double oldTip = perimeter[size_t(tip)];
    const double oldJ = perimeter[size_t(j)];
    const double oldBefore = perimeter[size_t(before)];

    takeOut(tip);
    perimeter[size_t(tip)] = DBL_MAX;
    takeOut(j);
    perimeter[size_t(j)] = perimeterOf(j);
    enter(j);
    takeOut(before);
    perimeter[size_t(before)] = perimeterOf(before);
    enter(before);
    ++clippedCount;

    for (double key : {oldTip, oldJ, oldBefore, perimeter[size_t(j)], perimeter[size_t(before)]})
        refresh(key);
}

QVector<MyVector3D> EarClipper::run()
{
    QVector<MyVector3D> out;
    if (n < 3)
        return out;
    out.reserve(3 * (n - 2));

    prev.resize(size_t(n));
    next.resize(size_t(n));
    after.resize(size_t(n));
    perimeter.resize(size_t(n));
    entryOrder.resize(size_t(n));
    state.resize(size_t(n));
    for (int j = 0; j < n; ++j) {
        prev[size_t(j)] = (j - 1 + n) % n;
        next[size_t(j)] = (j + 1) % n;
        after[size_t(j)] = (j + 2) % n;
    }
    for (int j = 0; j < n; ++j) {
        perimeter[size_t(j)] = perimeterOf(j);
        enter(j);
    }
    for (const auto &entry : table)
        untested.insert(untested.end(), entry.first);

    int remaining = n;
    while (remaining > 2) {
        bool clipped = false;
        while (!untested.empty()) {
            const double key = *untested.begin();
            if (!scannable(key))
                break;
            const int j = table.at(key).begin()->second;
            if (earPasses(j)) {
                clip(j, out);
                clipped = true;
                break;
            }
            state[size_t(j)] = EarState::Failed;
            untested.erase(untested.begin());
        }
        if (!clipped)
            break;
        --remaining;
    }
    return out;
}

} // namespace

QVector<MyVector3D> earClipPolygon(const QVector<MyVector3D> &polygon, const MyVector3D &normal)
{
    EarClipper clipper(polygon, normal);
    return clipper.run();
}
