#pragma once
// A scan result as the reconstruction leaves it, built in file units
// (millimetres): an object standing on a slab of the turntable's surface,
// with loose fragments floating beside it. The slab holds far more faces
// than anything else, as a scanned turntable does.
#include <QString>
#include <QTextStream>

#include "support/meshbuild.h"

namespace turntablescan {

constexpr double SlabRadius = 60.0;
constexpr double SlabHeight = 2.0;
constexpr double ObjectRadius = 20.0;
constexpr double ObjectTop = 52.0;
// Where the fragments float: beside the object, above the slab's cut.
constexpr double FragmentX = 40.0;
constexpr int Fragments = 3;

inline meshbuild::Soup object()
{
    return meshbuild::moved(meshbuild::cylinder(ObjectRadius, ObjectTop - SlabHeight, 24), {0, 0, SlabHeight});
}

inline meshbuild::Soup result()
{
    meshbuild::Soup scan = meshbuild::merged(meshbuild::cylinder(SlabRadius, SlabHeight, 400), object());
    for (int k = 0; k < Fragments; ++k) {
        meshbuild::Soup piece = meshbuild::tetrahedron();
        for (MyVector3D &p : piece.points)
            p = p * 3.0 + MyVector3D{FragmentX, -10.0 + 10.0 * k, 20.0 + 5.0 * k};
        scan = meshbuild::merged(scan, piece);
    }
    return scan;
}

// The soup scaled into a mesh as the import leaves it: the largest side
// measures 4 model units and modelScale says by how much it was scaled.
inline void loadScaled(Mesh &m, meshbuild::Soup s)
{
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (const MyVector3D &p : qAsConst(s.points)) {
        const double c[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], c[k]);
            hi[k] = std::max(hi[k], c[k]);
        }
    }
    const double scale = double(4.0f / float(std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]})));
    for (MyVector3D &p : s.points)
        p = p * scale;
    meshbuild::load(m, s);
    m.modelScale = scale;
    m.update_bbox();
}

// The soup as an ASCII PLY without colours or texture.
inline QString asciiPly(const meshbuild::Soup &s)
{
    QString text;
    QTextStream out(&text);
    out << "ply\nformat ascii 1.0\nelement vertex " << s.points.size()
        << "\nproperty float x\nproperty float y\nproperty float z\nelement face " << s.triangles.size() / 3
        << "\nproperty list uchar int vertex_indices\nend_header\n";
    out.setRealNumberPrecision(9);
    for (const MyVector3D &p : s.points)
        out << p.x << ' ' << p.y << ' ' << p.z << '\n';
    for (int t = 0; t + 2 < s.triangles.size(); t += 3)
        out << "3 " << s.triangles[t] << ' ' << s.triangles[t + 1] << ' ' << s.triangles[t + 2] << '\n';
    return text;
}

}
