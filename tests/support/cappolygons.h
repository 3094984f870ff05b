#pragma once
// Cap polygons of the kinds a plane cut leaves: rough scan outlines, a wall
// section with its hole bridged in, straight-sided outlines with many
// collinear points, and comb shapes full of reflex corners. All are built
// counter-clockwise in the XY plane and can be moved into any plane.
#include <QVector>
#include <cmath>
#include <random>

#include "geometry/myvector3d.h"

namespace cappolygons {

// A rough closed outline: n points around a circle whose radius wanders
// smoothly and jitters a little, like a section through a scanned surface.
inline QVector<MyVector3D> blob(int n, unsigned seed, double jitter = 0.02)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const double a1 = 0.2 * unit(rng), a2 = 0.1 * unit(rng), a3 = 0.05 * unit(rng);
    QVector<MyVector3D> out;
    out.reserve(n);
    for (int k = 0; k < n; ++k) {
        const double t = 2 * M_PI * k / n;
        const double r = 1.0 + a1 * std::sin(3 * t) + a2 * std::cos(7 * t) + a3 * std::sin(17 * t) + jitter * unit(rng) / 4;
        out.append({r * std::cos(t), r * std::sin(t), 0.0});
    }
    return out;
}

// An outer ring of radius 2 with a hole of radius 1, the hole reversed and
// bridged in at its first point as the cap filling does: n + m + 2 points.
inline QVector<MyVector3D> bridgedRing(int outer, int inner)
{
    QVector<MyVector3D> ring, hole;
    for (int k = 0; k < outer; ++k) {
        const double t = 2 * M_PI * k / outer;
        ring.append({2 * std::cos(t), 2 * std::sin(t), 0.0});
    }
    for (int k = 0; k < inner; ++k) {
        const double t = -2 * M_PI * k / inner;
        hole.append({1.05 + 0.9 * std::cos(t) - 0.05, 0.9 * std::sin(t), 0.0});
    }
    QVector<MyVector3D> out;
    out << ring[0] << hole << hole[0] << ring[0];
    for (int k = 1; k < outer; ++k)
        out << ring[k];
    return out;
}

// A rectangle 2 by 1 with `perSide` evenly spaced points on every side.
inline QVector<MyVector3D> straightSided(int perSide)
{
    QVector<MyVector3D> out;
    const MyVector3D corners[4] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
    for (int s = 0; s < 4; ++s) {
        const MyVector3D a = corners[s], b = corners[(s + 1) % 4];
        for (int k = 0; k < perSide; ++k)
            out.append(a + (b - a) * (double(k) / perSide));
    }
    return out;
}

// A comb: a base bar with `teeth` narrow teeth, each side sampled with
// `perEdge` points, so that half the corners are reflex.
inline QVector<MyVector3D> comb(int teeth, int perEdge)
{
    QVector<MyVector3D> corners;
    corners.append({0, 0, 0});
    corners.append({double(teeth), 0, 0});
    for (int t = teeth - 1; t >= 0; --t) {
        corners.append({t + 1.0, 3.0, 0});
        corners.append({t + 0.5, 3.0, 0});
        corners.append({t + 0.5, 1.0, 0});
        if (t > 0)
            corners.append({double(t), 1.0, 0});
    }
    corners.append({0, 1.0, 0});
    QVector<MyVector3D> out;
    for (int c = 0; c < corners.size(); ++c) {
        const MyVector3D a = corners[c], b = corners[(c + 1) % corners.size()];
        for (int k = 0; k < perEdge; ++k)
            out.append(a + (b - a) * (double(k) / perEdge));
    }
    return out;
}

// Moves an XY polygon into the plane through `origin` with unit normal
// `normal`, keeping its turn counter-clockwise about that normal.
inline QVector<MyVector3D> intoPlane(const QVector<MyVector3D> &flat, const MyVector3D &origin, const MyVector3D &normal)
{
    const MyVector3D w = normal.normalized();
    const MyVector3D helper = std::fabs(w.x) < 0.9 ? MyVector3D{1, 0, 0} : MyVector3D{0, 1, 0};
    const MyVector3D u = MyVector3D::crossProduct(helper, w).normalized();
    const MyVector3D v = MyVector3D::crossProduct(w, u);
    QVector<MyVector3D> out;
    out.reserve(flat.size());
    for (const MyVector3D &p : flat)
        out.append(origin + u * p.x + v * p.y + w * p.z);
    return out;
}

} // namespace cappolygons
