#include "formats/polygonfaces.h"

#include <QVector>
#include <cmath>

#include "mesh/earclip.h"

namespace polygonfaces {

namespace {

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

// No corner turns against the normal: the fan covers the face exactly.
bool convexAbout(const MyVector3D *p, int n, const MyVector3D &normal)
{
    MyVector3D incoming = p[0] - p[n - 1];
    for (int i = 0; i < n; ++i) {
        const MyVector3D outgoing = p[i + 1 < n ? i + 1 : 0] - p[i];
        if (dot(cross(incoming, outgoing), normal) < 0)
            return false;
        incoming = outgoing;
    }
    return true;
}

} // namespace

void split(const MyVector3D *points, int n, Corners &out)
{
    out.clear();
    if (n < 3)
        return;
    if (n == 4) {
        // A quad's fan is right when its two triangles face the same way:
        // the diagonal from the first corner then lies inside it.
        const MyVector3D diagonal = points[2] - points[0];
        if (dot(cross(points[1] - points[0], diagonal), cross(diagonal, points[3] - points[0])) >= 0) {
            fan(n, out);
            return;
        }
    }
    const MyVector3D normal = newellNormal(points, n);
    const double length = std::sqrt(dot(normal, normal));
    if (n == 3 || !std::isfinite(length) || length <= 0 || convexAbout(points, n, normal)) {
        fan(n, out);
        return;
    }
    const QVector<MyVector3D> polygon(points, points + n);
    const QVector<int> clipped = earClipPolygonCorners(polygon, normal / length);
    if (clipped.size() != 3 * (n - 2)) {
        fan(n, out);
        return;
    }
    // The clipper winds its triangles against the normal it is given.
    for (int k = 0; k < clipped.size(); k += 3)
        out << clipped[k] << clipped[k + 2] << clipped[k + 1];
}

} // namespace polygonfaces
