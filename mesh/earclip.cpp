#include "mesh/earclip.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "mesh/planepointgrid.h"

bool pointInTriangle(const MyVector3D &a, const MyVector3D &b, const MyVector3D &c, const MyVector3D &p)
{
    const MyVector3D c1 = MyVector3D::crossProduct(p - a, b - a);
    const MyVector3D c2 = MyVector3D::crossProduct(p - b, c - b);
    const MyVector3D c3 = MyVector3D::crossProduct(p - c, a - c);
    return MyVector3D::dotProduct(c1, c2) > 0 && MyVector3D::dotProduct(c2, c3) > 0
           && MyVector3D::dotProduct(c3, c1) > 0;
}

namespace {

// A triangle whose doubled area is below this share of its longest edge
// squared is treated as degenerate: rounding alone can then make far-away
// points test as inside, so such a triangle is tested against every point.
constexpr double kDegenerateRatio = 1e-9;

// For a triangle that is not degenerate, a point that tests inside lies
// within one perimeter of each corner (the three cross products sum to the
// triangle's doubled area vector, which bounds each one); the box is widened
// by a generous multiple of that to stay clear of rounding.
constexpr double kSearchMarginInPerimeters = 4.0;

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

    const double ab = (b - a).length(), bc = (c - b).length(), ca = (a - c).length();
    const double longest = std::max(ab, std::max(bc, ca));
    const double doubledArea = MyVector3D::crossProduct(b - a, c - a).length();
    if (m_grid.usable() && doubledArea >= kDegenerateRatio * longest * longest && longest > 0) {
        const double margin = kSearchMarginInPerimeters * (ab + bc + ca);
        const MyVector3D lo = {std::min(a.x, std::min(b.x, c.x)) - margin, std::min(a.y, std::min(b.y, c.y)) - margin,
                               std::min(a.z, std::min(b.z, c.z)) - margin};
        const MyVector3D hi = {std::max(a.x, std::max(b.x, c.x)) + margin, std::max(a.y, std::max(b.y, c.y)) + margin,
                               std::max(a.z, std::max(b.z, c.z)) + margin};
        return m_grid.anyInBox(lo, hi, inside);
    }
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
