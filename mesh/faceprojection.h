#pragma once
// The plane a model-file face is split in. Faces in files are not exactly
// flat: each is seen from the largest axis of its normal, the other two
// coordinates taken as they are (no rounding through a rotation), in the
// order that keeps the face's own turn counter-clockwise.
#include <cmath>
#include <utility>
#include <vector>

#include "geometry/myvector3d.h"

namespace faceprojection {

// 0, 1 or 2: the normal's largest axis, z among equals, then x.
inline int axisOf(const MyVector3D &normal)
{
    const double ax = std::fabs(normal.x), ay = std::fabs(normal.y), az = std::fabs(normal.z);
    return az >= ax && az >= ay ? 2 : (ax >= ay ? 0 : 1);
}

// The two coordinates a point is seen at from `axis`, swapped when the normal
// points down that axis (`flipped`).
inline std::pair<double, double> seen(const MyVector3D &p, int axis, bool flipped)
{
    const double u = axis == 0 ? p.y : (axis == 1 ? p.z : p.x);
    const double v = axis == 0 ? p.z : (axis == 1 ? p.x : p.y);
    return flipped ? std::make_pair(v, u) : std::make_pair(u, v);
}

inline bool flippedAlong(const MyVector3D &normal, int axis)
{
    return (axis == 0 ? normal.x : (axis == 1 ? normal.y : normal.z)) < 0;
}

inline void project(const MyVector3D *points, int n, const MyVector3D &normal, std::vector<double> &u,
                    std::vector<double> &v)
{
    const int axis = axisOf(normal);
    const bool flipped = flippedAlong(normal, axis);
    u.resize(size_t(n));
    v.resize(size_t(n));
    for (int k = 0; k < n; ++k) {
        const std::pair<double, double> s = seen(points[k], axis, flipped);
        u[size_t(k)] = s.first;
        v[size_t(k)] = s.second;
    }
}

} // namespace faceprojection
