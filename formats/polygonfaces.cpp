#include "formats/polygonfaces.h"

#include <cmath>
#include <vector>

#include "app/logging.h"
#include "mesh/faceearclip.h"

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
    if (n == 4) {
        // A quad's fan is right when its two triangles face the same way:
        // the diagonal from the first corner then lies inside it.
        const MyVector3D diagonal = points[2] - points[0];
        if (dot(cross(points[1] - points[0], diagonal), cross(diagonal, points[3] - points[0])) >= 0) {
            fan(n, out);
            return Outcome::Split;
        }
    }
    const MyVector3D normal = newellNormal(points, n);
    const double length = std::sqrt(dot(normal, normal));
    if (n == 3 || !std::isfinite(length) || length <= 0 || convexAbout(points, n, normal)) {
        fan(n, out);
        return Outcome::Split;
    }
    if (n >= 10000)
        qCDebug(lcFormats) << "splitting a face of" << n << "corners";
    std::vector<int> clipped;
    switch (faceearclip::clip(points, n, normal, clipped, workBound(n, work), abandoned)) {
    case faceearclip::Outcome::Finished:
        break;
    case faceearclip::Outcome::Stuck:
        fan(n, out);
        return Outcome::Split;
    case faceearclip::Outcome::OverWork:
        return Outcome::TooIntricate;
    case faceearclip::Outcome::Abandoned:
        return Outcome::Abandoned;
    }
    out.reserve(int(clipped.size()));
    for (int c : clipped)
        out << c;
    return Outcome::Split;
}

} // namespace polygonfaces
