#include "mesh/selection.h"

#include "app/logging.h"
#include "mesh/mesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

bool finite(const MyVector3D &v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A surface whose normal has no usable direction (zero, so short or long
// that its squared length leaves the doubles, or not a number) describes no
// plane: every corner would count as lying on it, or none could be placed.
bool hasDirection(const BoundSurface &surface)
{
    const double s = surface.normal.lengthSquared();
    return s > 0 && std::isfinite(s) && finite(surface.p0);
}

// Which side of the plane a corner is on: 1 kept, -1 removed, 0 on the
// plane, NotANumber when its distance is none.
constexpr int NotANumber = 2;

// The signed distance of a corner from the plane through p0 with the unit
// normal n, written out for the classifier's loop over every face.
inline double distance(const MyVector3D &n, const MyVector3D &c, const MyVector3D &p0)
{
    return n.x * (c.x - p0.x) + n.y * (c.y - p0.y) + n.z * (c.z - p0.z);
}

inline int sideOf(double d, double tolerance)
{
    if (std::isnan(d))
        return NotANumber;
    return d > tolerance ? 1 : (d < -tolerance ? -1 : 0);
}

// The cut type of a crossed face from the sides of its corners (one corner
// at most on the plane, the others on opposite sides or a pair on one).
int cutTypeOf(const int s[3])
{
    if (s[0] == s[1])
        return s[0] > 0 ? 1 : 2;
    if (s[0] == s[2])
        return s[0] > 0 ? 3 : 4;
    if (s[1] == s[2])
        return s[1] > 0 ? 5 : 6;
    if (s[0] == 0)
        return s[1] > 0 ? 1 : 2;
    if (s[1] == 0)
        return s[2] > 0 ? 5 : 6;
    return s[0] > 0 ? 3 : 4;
}

// Where the plane meets the edge between a corner on the kept side and one
// on the removed side. Always taken from the kept end, so that the two faces
// along an edge get the very same point, whichever corner each calls lone.
MyVector3D crossing(const MyVector3D &kept, double dKept, const MyVector3D &removed, double dRemoved)
{
    return kept + (removed - kept) * (dKept / (dKept - dRemoved));
}

// The end of a crossed face's segment on the edge from `from` to the lone
// corner: the corner itself when it lies on the plane, so that the outline
// goes through the very point of the model there.
MyVector3D segmentEnd(const MyVector3D &from, double dFrom, int sideFrom, const MyVector3D &lone, double dLone)
{
    if (sideFrom == 0)
        return from;
    return sideFrom > 0 ? crossing(from, dFrom, lone, dLone) : crossing(lone, dLone, from, dFrom);
}

// Where a face stands against one surface.
enum class Standing { Kept, Removed, Crossed, Unknown };

// A face wholly in the plane is on neither side: it is kept when the model's
// solid lies behind it on the kept side (its outside faces the removed
// side), where it closes the kept part as a cap would; otherwise it closes
// only what the cut removes.
Standing standingOf(const int s[3], const MyVector3D c[3], const MyVector3D &normal)
{
    if (s[0] == NotANumber || s[1] == NotANumber || s[2] == NotANumber)
        return Standing::Unknown;
    const bool anyKept = s[0] > 0 || s[1] > 0 || s[2] > 0;
    const bool anyRemoved = s[0] < 0 || s[1] < 0 || s[2] < 0;
    if (anyKept && anyRemoved)
        return Standing::Crossed;
    if (anyKept)
        return Standing::Kept;
    if (anyRemoved)
        return Standing::Removed;
    const MyVector3D facing = MyVector3D::crossProduct(c[1] - c[0], c[2] - c[0]);
    return MyVector3D::dotProduct(facing, normal) < 0 ? Standing::Kept : Standing::Removed;
}

// Drops the pairs of outline segments that run along one edge in opposite
// directions: there two kept faces meet (the model only touches the plane
// there from the kept side), and the cap has nothing to close. Segments
// whose ends are one point go as well.
void dropTouchingEdges(QVector<CapSegment> &segments)
{
    if (segments.isEmpty())
        return;
    using Key = QPair<Mesh::PointId, Mesh::PointId>;
    QHash<Key, QVector<int>> open;
    QVector<bool> dropped(segments.size(), false);
    bool any = false;
    for (int i = 0; i < segments.size(); ++i) {
        const CapSegment &s = segments[i];
        Mesh::PointId from = Mesh::pointId(s.A), to = Mesh::pointId(s.B);
        if (from == to) {
            dropped[i] = any = true;
            continue;
        }
        if (!s.forward)
            std::swap(from, to);
        auto back = open.find(qMakePair(to, from));
        if (back != open.end() && !back->isEmpty()) {
            dropped[back->takeLast()] = true;
            dropped[i] = any = true;
            continue;
        }
        open[qMakePair(from, to)].append(i);
    }
    if (!any)
        return;
    int kept = 0;
    for (int i = 0; i < segments.size(); ++i) {
        if (!dropped[i])
            segments[kept++] = segments[i];
    }
    segments.resize(kept);
}

} // namespace

double Selection::onPlaneTolerance(const QVector<MyVector3D> &vertices)
{
    // Model files hold single-precision points (a step of 2^-24 of a
    // coordinate), and the view builds its planes through the eye with
    // single-precision matrices, a few such steps off a corner it aims at.
    // 2^-17 of the largest coordinate (128 steps) takes those corners as
    // lying on the plane; it moves the cut by less than a thousandth of a
    // millimetre on a model of 200 mm. Every crossing point then lies at
    // least this far from the corners at the ends of its edge, so no point of
    // the outline falls within rounding of another.
    //
    // The size is what matters, not the very largest coordinate: a large
    // model's points are sampled evenly (some 65k of them), which spares a
    // pass over all of them with every cut.
    const int n = vertices.size();
    const int step = std::max(1, n / 65536);
    double largest = 0;
    for (int i = 0; i < n; i += step) {
        const MyVector3D &v = vertices[i];
        for (double c : {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}) {
            if (c > largest && c <= DBL_MAX)
                largest = c;
        }
    }
    return std::ldexp(largest, -17);
}

void Selection::select(QVector<MyVector3D> &vertices, QVector<unsigned int> &indices)
{
    qCDebug(lcMesh) << "Start Selection::select";
    // Let go of, not cleared: the last preview's lists are still shared (the
    // drawer keeps the preview corners), and clear() on a shared list copies
    // it whole first.
    selected_faceVSet = QVector<MyVector3D>();
    selected_faceIndices = QVector<int>();
    error_faceVSet = QVector<MyVector3D>();
    cutFaces = QHash<int, QVector<FaceCutInfo>>();
    capSegments = QVector<CapSegment>();

    const int n = indices.size();
    const int faceCount = n / 3;
    qCDebug(lcMesh).nospace() << "faceNum = " << faceCount;

    bool planesUsable = true;
    for (const BoundSurface &surface : qAsConst(boundSurfaces))
        planesUsable = planesUsable && hasDirection(surface);
    if (!planesUsable) {
        qCDebug(lcMesh) << "Cutting surface without direction: nothing selected";
        qCDebug(lcMesh) << "End Selection::select";
        return;
    }
    if (n < 3) {
        qCDebug(lcMesh) << "End Selection::select";
        return;
    }

    const int surfaceCount = boundSurfaces.size();
    QVector<MyVector3D> units(surfaceCount);
    for (int j = 0; j < surfaceCount; ++j) {
        units[j] = boundSurfaces[j].normal;
        units[j].normalize();
        // normalize() leaves a very short normal as it is, and the distances
        // are compared with a length.
        const double s = units[j].lengthSquared();
        if (std::fabs(s - 1.0) > 1e-9)
            units[j] = units[j] * (1.0 / std::sqrt(s));
    }
    const double tolerance = surfaceCount > 0 ? onPlaneTolerance(vertices) : 0.0;

    // Room for the worst case up front: untouched room costs no memory,
    // while growing step by step copies the preview points again and again.
    selected_faceIndices.reserve(faceCount);
    selected_faceVSet.reserve(3 * faceCount + 3);
    const int vertexCount = vertices.size();
    const unsigned int *index = indices.constData();
    const MyVector3D *vertex = vertices.constData();
    int skipped = 0;
    // The second triangles of the removed parts of type 2, 4 and 6 follow
    // all selected faces.
    QVector<MyVector3D> secondTriangles;
    // A corner's distance is computed the same way in every face it belongs
    // to, so every face puts it on the same side.
    double d[3];
    int side[3];
    auto measure = [&](const MyVector3D c[3], int j) {
        for (int k = 0; k < 3; ++k) {
            d[k] = distance(units[j], c[k], boundSurfaces[j].p0);
            side[k] = sideOf(d[k], tolerance);
        }
    };
    for (int f = 0; f < faceCount; ++f) {
        const unsigned int i0 = index[3 * f], i1 = index[3 * f + 1], i2 = index[3 * f + 2];
        if (i0 >= unsigned(vertexCount) || i1 >= unsigned(vertexCount) || i2 >= unsigned(vertexCount)) {
            ++skipped;
            continue;
        }
        const MyVector3D c[3] = {vertex[i0], vertex[i1], vertex[i2]};
        bool kept = false;
        for (int j = 0; j < surfaceCount && !kept; ++j) {
            measure(c, j);
            if (side[0] == 1 && side[1] == 1 && side[2] == 1) {
                kept = true;
                break;
            }
            if (standingOf(side, c, units[j]) != Standing::Kept)
                continue;
            kept = true;
            // An edge of a kept face on the plane may be where the cut's
            // outline runs; the kept face beyond it, if any, cancels it.
            if (surfaceCount != 1)
                break;
            for (int k = 0; k < 3; ++k) {
                if (side[k] == 0 && side[(k + 1) % 3] == 0)
                    capSegments.append({j, c[k], c[(k + 1) % 3], true});
            }
        }
        if (kept)
            continue;

        // Selected: the preview shows what the cut removes of it, in the
        // face's winding.
        const int base = selected_faceVSet.size();
        selected_faceIndices.append(f);
        selected_faceVSet << c[0] << c[1] << c[2];
        for (int j = 0; j < surfaceCount; ++j) {
            // With one surface the distances are still those of the test above.
            if (surfaceCount > 1)
                measure(c, j);
            if (standingOf(side, c, units[j]) != Standing::Crossed)
                continue;
            const int type = cutTypeOf(side);
            const FaceCutRoles r = faceCutRoles(type);
            const MyVector3D A = segmentEnd(c[r.P], d[r.P], side[r.P], c[r.L], d[r.L]);
            const MyVector3D B = segmentEnd(c[r.Q], d[r.Q], side[r.Q], c[r.L], d[r.L]);
            cutFaces[f].append({j, A, B, type});
            // The kept part runs from A to B for types 2, 3 and 6.
            capSegments.append({j, A, B, type == 2 || type == 3 || type == 6});

            if (type % 2 == 1) {
                selected_faceVSet[base + r.P] = A;
                selected_faceVSet[base + r.Q] = B;
            } else if (type == 4) {
                selected_faceVSet[base + r.L] = A;
                secondTriangles << selected_faceVSet[base + r.Q] << A << B;
            } else {
                selected_faceVSet[base + r.L] = B;
                secondTriangles << selected_faceVSet[base + r.P] << B << A;
            }
        }
    }
    selected_faceVSet << secondTriangles;
    if (skipped > 0)
        qCDebug(lcMesh).nospace() << "Faces with an index beyond the vertex list left out: " << skipped;
    // A cut that removes nothing has nothing to close.
    if (selected_faceIndices.isEmpty())
        capSegments = QVector<CapSegment>();
    dropTouchingEdges(capSegments);
    qCDebug(lcMesh) << "End Selection::select";
}

QVector<int> Selection::crossedFacesInOrder() const
{
    QVector<int> faces;
    faces.reserve(cutFaces.size());
    for (auto it = cutFaces.constBegin(); it != cutFaces.constEnd(); ++it)
        faces.append(it.key());
    std::sort(faces.begin(), faces.end());
    return faces;
}

void Selection::deselect()
{
    boundSurfaces = QVector<BoundSurface>();
    selected_faceVSet = QVector<MyVector3D>();
    selected_faceIndices = QVector<int>();
    error_faceVSet = QVector<MyVector3D>();
    cutLoops = QVector<QVector<MyVector3D>>();
    cutFaces = QHash<int, QVector<FaceCutInfo>>();
    capSegments = QVector<CapSegment>();
}
