#include "mesh/selection.h"

#include "app/logging.h"

#include <algorithm>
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

// Same strict sign of two distances, and strictly opposite signs; unlike a
// product these cannot underflow to zero for corners very near the plane.
bool sameSide(double a, double b)
{
    return (a > 0 && b > 0) || (a < 0 && b < 0);
}

bool oppositeSides(double a, double b)
{
    return (a > 0 && b < 0) || (a < 0 && b > 0);
}

// The cut type of a face that is not wholly on one side; 0 when a distance
// is not a number, so that such a face gets no record (a crossing computed
// from it would not be a point).
int cutTypeOf(double d0, double d1, double d2)
{
    if (std::isnan(d0) || std::isnan(d1) || std::isnan(d2))
        return 0;
    if (sameSide(d0, d1))
        return d0 > 0 ? 1 : 2;
    if (sameSide(d0, d2))
        return d0 > 0 ? 3 : 4;
    if (sameSide(d1, d2))
        return d1 > 0 ? 5 : 6;
    if (d0 == 0 && d1 == 0)
        return 7;
    if (d0 == 0 && d2 == 0)
        return 8;
    if (d1 == 0 && d2 == 0)
        return 9;
    if (d0 == 0 && oppositeSides(d1, d2))
        return d1 > 0 ? 1 : 2;
    if (d1 == 0 && oppositeSides(d0, d2))
        return d2 > 0 ? 5 : 6;
    if (d2 == 0 && oppositeSides(d0, d1))
        return d0 > 0 ? 3 : 4;
    return 0;
}

// Where the plane meets the edge from `from` to `to` (the start itself when
// the edge runs parallel to the plane).
MyVector3D crossing(const MyVector3D &unitNormal, const MyVector3D &p0, const MyVector3D &from, const MyVector3D &to)
{
    const double denominator = MyVector3D::dotProduct(unitNormal, to - from);
    const double t = denominator == 0
                         ? 0.0
                         : (MyVector3D::dotProduct(unitNormal, p0) - MyVector3D::dotProduct(unitNormal, from)) / denominator;
    return from + (to - from) * t;
}

} // namespace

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

    // Room for the worst case up front: untouched room costs no memory,
    // while growing step by step copies the preview points again and again.
    if (n >= 3) {
        selected_faceIndices.reserve(faceCount);
        selected_faceVSet.reserve(3 * faceCount + 3);
    }
    const int vertexCount = vertices.size();
    const unsigned int *index = indices.constData();
    const MyVector3D *vertex = vertices.constData();
    int skipped = 0;
    if (n >= 3) {
        for (int f = 0; f < faceCount; ++f) {
            const unsigned int i0 = index[3 * f], i1 = index[3 * f + 1], i2 = index[3 * f + 2];
            if (i0 >= unsigned(vertexCount) || i1 >= unsigned(vertexCount) || i2 >= unsigned(vertexCount)) {
                ++skipped;
                continue;
            }
            const MyVector3D &c0 = vertex[i0];
            const MyVector3D &c1 = vertex[i1];
            const MyVector3D &c2 = vertex[i2];
            bool kept = false;
            for (const BoundSurface &s : qAsConst(boundSurfaces)) {
                if (MyVector3D::dotProduct(s.normal, c0 - s.p0) > 0 && MyVector3D::dotProduct(s.normal, c1 - s.p0) > 0
                    && MyVector3D::dotProduct(s.normal, c2 - s.p0) > 0) {
                    kept = true;
                    break;
                }
            }
            // The preview copies the selected faces' corners while they are
            // at hand.
            if (!kept) {
                selected_faceIndices.append(f);
                selected_faceVSet << c0 << c1 << c2;
            }
        }
    }
    if (skipped > 0)
        qCDebug(lcMesh).nospace() << "Faces with an index beyond the vertex list left out: " << skipped;

    const int selectedCount = selected_faceIndices.size();
    for (int i = 0; i < selectedCount; ++i) {
        const int f = selected_faceIndices[i];
        for (int j = 0; j < boundSurfaces.size(); ++j) {
            const BoundSurface &s = boundSurfaces[j];
            MyVector3D unit = s.normal;
            unit.normalize();
            const MyVector3D c[3] = {selected_faceVSet[3 * i], selected_faceVSet[3 * i + 1], selected_faceVSet[3 * i + 2]};
            const double d[3] = {MyVector3D::dotProduct(unit, c[0] - s.p0), MyVector3D::dotProduct(unit, c[1] - s.p0),
                                 MyVector3D::dotProduct(unit, c[2] - s.p0)};
            if ((d[0] > 0 && d[1] > 0 && d[2] > 0) || (d[0] < 0 && d[1] < 0 && d[2] < 0))
                continue;

            QVector<FaceCutInfo> &records = cutFaces[f];
            const int type = cutTypeOf(d[0], d[1], d[2]);
            if (type == 0) {
                if (records.isEmpty())
                    cutFaces.remove(f);
                continue;
            }
            if (type == 7) {
                records.append({j, c[0], c[1], 7});
                continue;
            }
            if (type == 8) {
                records.append({j, c[0], c[2], 8});
                continue;
            }
            if (type == 9) {
                records.append({j, c[1], c[2], 9});
                continue;
            }

            const FaceCutRoles r = faceCutRoles(type);
            const MyVector3D A = crossing(unit, s.p0, c[r.P], c[r.L]);
            const MyVector3D B = crossing(unit, s.p0, c[r.Q], c[r.L]);
            records.append({j, A, B, type});

            // The preview shows what the cut removes, in the face's winding.
            const int base = 3 * i;
            if (type % 2 == 1) {
                selected_faceVSet[base + r.P] = A;
                selected_faceVSet[base + r.Q] = B;
            } else if (type == 4) {
                selected_faceVSet[base + r.L] = A;
                const MyVector3D q = selected_faceVSet[base + r.Q];
                selected_faceVSet << q << A << B;
            } else {
                selected_faceVSet[base + r.L] = B;
                const MyVector3D p = selected_faceVSet[base + r.P];
                selected_faceVSet << p << B << A;
            }
        }
    }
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
}
