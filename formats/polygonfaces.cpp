#include "formats/polygonfaces.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/logging.h"
#include "mesh/faceearclip.h"
#include "mesh/faceprojection.h"
#include "mesh/facesweep.h"

namespace polygonfaces {

namespace {

// Faces of up to this many corners are ear-clipped first, whose triangles
// keep closer to the outline (shortest new edge first); larger ones, and
// those the clipping cannot finish within its bound, are swept
// (mesh/facesweep.h), in time that grows as n log n whatever their shape.
constexpr int ClippedFirst = 1000;

void fan(int n, Corners &out)
{
    for (int k = 1; k + 1 < n; ++k)
        out << 0 << k << k + 1;
}

// The vector type's products, inlined: every face of a file passes here.
inline MyVector3D cross(const MyVector3D &a, const MyVector3D &b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double dot(const MyVector3D &a, const MyVector3D &b)
{
    return (a.x * b.x + a.y * b.y) + a.z * b.z;
}

// The power of two (exact to multiply by) that brings `largest` to between
// a half and one; one for zero.
inline double scaleToOne(double largest)
{
    if (largest == 0)
        return 1;
    int exponent = 0;
    std::frexp(largest, &exponent);
    return std::ldexp(1.0, -exponent);
}

inline double largestOf(const MyVector3D &a) { return std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)}); }

inline MyVector3D unitScaled(const MyVector3D &a) { return a * scaleToOne(largestOf(a)); }

// Whether a quad's fan is right: its two triangles face the same way, so
// the diagonal from the first corner lies inside it. The product of the
// triangles' normals multiplies four lengths: where it underflows or
// overflows (a concave face 1e-170 wide was fanned across itself), it is
// taken again on the sides and the normals each scaled to about one, which
// decides it for any size and width of face.
bool fanFacesOneWay(const MyVector3D *p)
{
    MyVector3D first = p[1] - p[0], diagonal = p[2] - p[0], last = p[3] - p[0];
    const double d = dot(cross(first, diagonal), cross(diagonal, last));
    if (std::isnormal(d))
        return d > 0;
    const double scale = scaleToOne(std::max({largestOf(first), largestOf(diagonal), largestOf(last)}));
    first = first * scale;
    diagonal = diagonal * scale;
    last = last * scale;
    return dot(unitScaled(cross(first, diagonal)), unitScaled(cross(diagonal, last))) >= 0;
}

// The face's normal by Newell's sum: its length is twice the area of the
// face projected across it, whatever the winding and any bend.
MyVector3D newellNormal(const MyVector3D *p, int n)
{
    MyVector3D s{0, 0, 0};
    for (int i = 0, j = n - 1; i < n; j = i++) {
        s.x += (p[j].y - p[i].y) * (p[j].z + p[i].z);
        s.y += (p[j].z - p[i].z) * (p[j].x + p[i].x);
        s.z += (p[j].x - p[i].x) * (p[j].y + p[i].y);
    }
    return s;
}

// Where Newell's sum is zero (loops that cancel, or a face on a line): the
// axis across which the outline spreads most, zero when it spreads nowhere.
MyVector3D spreadAxis(const MyVector3D *p, int n)
{
    MyVector3D s{0, 0, 0};
    for (int i = 0, j = n - 1; i < n; j = i++) {
        s.x += std::fabs((p[j].y - p[i].y) * (p[j].z + p[i].z));
        s.y += std::fabs((p[j].z - p[i].z) * (p[j].x + p[i].x));
        s.z += std::fabs((p[j].x - p[i].x) * (p[j].y + p[i].y));
    }
    if (s.x == 0 && s.y == 0 && s.z == 0)
        return s;
    const int axis = faceprojection::axisOf(s);
    return {axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0};
}

// Whether the fan from the first corner covers the face once, seen as the
// clipping sees it: every corner turns with the face or goes straight on,
// none turns back (a spike, whose turn is zero too), and the outline goes
// round once, its edges' direction along the first axis changing sign no
// more than twice (a face wound twice turns the same way at every corner).
bool convex(const MyVector3D *p, int n, const MyVector3D &normal)
{
    const int axis = faceprojection::axisOf(normal);
    const bool flipped = faceprojection::flippedAlong(normal, axis);
    std::pair<double, double> here = faceprojection::seen(p[0], axis, flipped);
    const std::pair<double, double> last = faceprojection::seen(p[n - 1], axis, flipped);
    double inU = here.first - last.first, inV = here.second - last.second;
    int changes = 0, firstSign = 0, lastSign = 0;
    for (int k = 0; k < n; ++k) {
        const std::pair<double, double> next = faceprojection::seen(p[k + 1 < n ? k + 1 : 0], axis, flipped);
        const double outU = next.first - here.first, outV = next.second - here.second;
        const double turn = inU * outV - inV * outU;
        if (!(turn > 0 || (turn == 0 && inU * outU + inV * outV > 0)))
            return false;
        const int sign = outU > 0 ? 1 : (outU < 0 ? -1 : 0);
        if (sign != 0) {
            if (lastSign == 0)
                firstSign = sign;
            else if (sign != lastSign)
                ++changes;
            lastSign = sign;
        }
        inU = outU;
        inV = outV;
        here = next;
    }
    if (lastSign != firstSign)
        ++changes;
    return changes <= 2;
}

Outcome copied(const std::vector<int> &triangles, Corners &out)
{
    out.reserve(int(triangles.size()));
    for (int c : triangles)
        out << c;
    return Outcome::Split;
}

// The ear clipping; where it gets stuck, a face of more than 200 corners is
// swept instead (cut where it touches or crosses itself) unless it was
// already, and otherwise the rest closed (faceearclip::close()). False,
// with the outcome, where it is Abandoned or TooIntricate over its bound.
bool clipped(const MyVector3D *p, int n, const MyVector3D &normal, qint64 bound, bool swept,
             const std::atomic<bool> *abandoned, std::vector<int> &triangles, Outcome &outcome)
{
    outcome = Outcome::Split;
    switch (faceearclip::clip(p, n, normal, triangles, bound, abandoned)) {
    case faceearclip::Outcome::Finished:
        return true;
    case faceearclip::Outcome::Stuck:
        break;
    case faceearclip::Outcome::OverWork:
        outcome = Outcome::TooIntricate;
        return false;
    case faceearclip::Outcome::Abandoned:
        outcome = Outcome::Abandoned;
        return false;
    }
    if (n > 200 && !swept) {
        std::vector<int> cut;
        switch (facesweep::split(p, n, normal, cut, abandoned)) {
        case facesweep::Outcome::Finished:
            triangles.swap(cut);
            return true;
        case facesweep::Outcome::Abandoned:
            outcome = Outcome::Abandoned;
            return false;
        case facesweep::Outcome::NotSimple:
            break;
        }
    }
    faceearclip::close(p, n, normal, triangles);
    return true;
}

// A face without repeated corners, its coordinates of a size whose products
// stay finite.
Outcome splitDistinct(const MyVector3D *points, int n, Corners &out, qint64 work, const std::atomic<bool> *abandoned)
{
    if (n < 3)
        return Outcome::Split;
    if (n == 3) {
        out << 0 << 1 << 2;
        return Outcome::Split;
    }
    if (n == 4 && fanFacesOneWay(points)) {
        fan(n, out);
        return Outcome::Split;
    }
    MyVector3D normal = newellNormal(points, n);
    if (normal.x == 0 && normal.y == 0 && normal.z == 0)
        normal = spreadAxis(points, n);
    if ((normal.x == 0 && normal.y == 0 && normal.z == 0) || convex(points, n, normal)) {
        // A face on a line has no area whichever way it is split.
        fan(n, out);
        return Outcome::Split;
    }
    if (n >= 10000)
        qCDebug(lcFormats) << "splitting a face of" << n << "corners";
    std::vector<int> triangles;
    Outcome outcome = Outcome::Split;
    const bool clippedFirst = n <= ClippedFirst;
    if (clippedFirst) {
        if (clipped(points, n, normal, workBound(n, work), false, abandoned, triangles, outcome))
            return copied(triangles, out);
        if (outcome == Outcome::Abandoned)
            return outcome;
    }
    switch (facesweep::split(points, n, normal, triangles, abandoned)) {
    case facesweep::Outcome::Finished:
        return copied(triangles, out);
    case facesweep::Outcome::Abandoned:
        return Outcome::Abandoned;
    case facesweep::Outcome::NotSimple:
        break;
    }
    // Touching itself in a way the sweep does not cut (a hole joined by a
    // bridge, a loop inside another wound the other way), or cut too often.
    if (clippedFirst)
        return Outcome::TooIntricate;
    if (clipped(points, n, normal, workBound(n, work), true, abandoned, triangles, outcome))
        return copied(triangles, out);
    return outcome;
}

} // namespace

qint64 workBound(int n, qint64 work)
{
    int doublings = 1;
    while (doublings < 31 && (qint64(1) << doublings) < n)
        ++doublings;
    return 4096 + work * n * doublings;
}

Outcome split(const MyVector3D *points, int n, Corners &out, qint64 work, const std::atomic<bool> *abandoned)
{
    out.clear();
    if (n < 3)
        return Outcome::Split;
    if (n == 3) {
        out << 0 << 1 << 2;
        return Outcome::Split;
    }
    // A corner at the same place as the one before it (the first as the
    // last) is dropped: its edge of no length looks straight to every turn
    // test, whatever the outline does there.
    bool repeated = false, finite = true;
    double largest = 0;
    for (int k = 0; k < n; ++k) {
        const MyVector3D &p = points[k];
        repeated = repeated || p == points[k + 1 < n ? k + 1 : 0];
        finite = finite && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        largest = std::max({largest, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    }
    if (!finite) {
        // No place to go by (the readers take finite coordinates only).
        fan(n, out);
        return Outcome::Split;
    }
    // Coordinates scaled by a power of two (exact) where their products
    // would overflow or underflow.
    const bool scaled = largest > 0 && (largest > 0x1p400 || largest < 0x1p-400);
    if (!repeated && !scaled)
        return splitDistinct(points, n, out, work, abandoned);
    const double scale = scaled ? scaleToOne(largest) : 1;
    QVarLengthArray<MyVector3D, 24> kept;
    QVarLengthArray<int, 24> index;
    kept.reserve(n);
    index.reserve(n);
    for (int k = 0; k < n; ++k) {
        if (!index.isEmpty() && points[k] == points[index.back()])
            continue;
        kept.append(points[k] * scale);
        index.append(k);
    }
    while (index.size() > 1 && points[index.back()] == points[index.front()]) {
        kept.removeLast();
        index.removeLast();
    }
    const Outcome outcome = splitDistinct(kept.constData(), kept.size(), out, work, abandoned);
    if (outcome != Outcome::Split) {
        out.clear();
        return outcome;
    }
    for (int &c : out)
        c = index[c];
    return outcome;
}

} // namespace polygonfaces
