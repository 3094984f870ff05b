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
    for (int i = 0; i < n; ++i) {
        const MyVector3D &a = p[(i + n - 1) % n];
        const MyVector3D &b = p[i];
        const MyVector3D &c = p[(i + 1) % n];
        if (MyVector3D::dotProduct(MyVector3D::crossProduct(b - a, c - b), normal) < 0)
            return false;
    }
    return true;
}

} // namespace

void split(const MyVector3D *points, int n, Corners &out)
{
    out.clear();
    if (n < 3)
        return;
    const MyVector3D normal = newellNormal(points, n);
    const double length = normal.length();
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
