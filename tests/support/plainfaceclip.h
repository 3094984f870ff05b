#pragma once
// The model-file face ear clipping written as the plain scan it is defined
// by: before every clip every corner is looked at, a corner on a line is
// taken first, else every ear is tested against every corner and the one of
// shortest new edge is clipped; the last triangle too must not turn against
// the face. Cubic, so only for checking that the fast clipping
// (mesh/faceearclip.h) clips exactly the same ears.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "geometry/myvector3d.h"

inline bool plainFaceClip(const std::vector<MyVector3D> &points, const MyVector3D &normal, std::vector<int> &out)
{
    const int n = int(points.size());
    out.clear();
    if (n < 3)
        return false;
    const double ax = std::fabs(normal.x), ay = std::fabs(normal.y), az = std::fabs(normal.z);
    const int axis = az >= ax && az >= ay ? 2 : (ax >= ay ? 0 : 1);
    const double along = axis == 0 ? normal.x : (axis == 1 ? normal.y : normal.z);
    std::vector<double> u(static_cast<size_t>(n)), v(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        const MyVector3D &p = points[size_t(k)];
        u[size_t(k)] = axis == 0 ? p.y : (axis == 1 ? p.z : p.x);
        v[size_t(k)] = axis == 0 ? p.z : (axis == 1 ? p.x : p.y);
        if (along < 0)
            std::swap(u[size_t(k)], v[size_t(k)]);
    }
    // The determinant with the corners in number order, its sign turned for
    // an odd reordering.
    auto twiceArea = [&](int i, int j, int k) {
        double sign = 1;
        if (i > j) {
            std::swap(i, j);
            sign = -sign;
        }
        if (j > k) {
            std::swap(j, k);
            sign = -sign;
        }
        if (i > j) {
            std::swap(i, j);
            sign = -sign;
        }
        return sign
            * ((u[size_t(j)] - u[size_t(i)]) * (v[size_t(k)] - v[size_t(i)])
               - (v[size_t(j)] - v[size_t(i)]) * (u[size_t(k)] - u[size_t(i)]));
    };
    auto orientation = [&](int i, int j, int k) {
        const double d = twiceArea(i, j, k);
        return d > 0 ? 1 : (d < 0 ? -1 : 0);
    };
    std::vector<int> prev(static_cast<size_t>(n)), next(static_cast<size_t>(n));
    std::vector<bool> alive(size_t(n), true);
    for (int k = 0; k < n; ++k) {
        prev[size_t(k)] = (k + n - 1) % n;
        next[size_t(k)] = (k + 1) % n;
    }
    auto turn = [&](int p) { return orientation(prev[size_t(p)], p, next[size_t(p)]); };
    auto samePlace = [&](int p, int q) { return u[size_t(p)] == u[size_t(q)] && v[size_t(p)] == v[size_t(q)]; };
    bool relaxed = false;
    auto startsInside = [&](int from, int to) {
        const int before = prev[size_t(from)], after = next[size_t(from)];
        if (turn(from) > 0) {
            const int edge = orientation(from, after, to), back = orientation(from, to, before);
            return relaxed ? edge >= 0 && back >= 0 : edge > 0 && back > 0;
        }
        const int outFirst = orientation(from, before, to), outSecond = orientation(from, to, after);
        return relaxed ? outFirst <= 0 || outSecond <= 0 : outFirst < 0 || outSecond < 0;
    };
    auto isEar = [&](int b) {
        const int a = prev[size_t(b)], c = next[size_t(b)];
        if (!startsInside(a, c) || !startsInside(c, a))
            return false;
        for (int p = 0; p < n; ++p) {
            if (!alive[size_t(p)] || turn(p) >= 0 || p == a || p == b || p == c)
                continue;
            if (samePlace(p, a) || samePlace(p, b) || samePlace(p, c))
                continue;
            const int first = orientation(a, b, p), second = orientation(b, c, p), third = orientation(c, a, p);
            if (first < 0 || second < 0 || third < 0)
                continue;
            if (!relaxed || (first > 0 && second > 0 && third > 0))
                return false;
            if (third == 0 && first > 0 && second > 0
                && (orientation(c, a, prev[size_t(p)]) > 0 || orientation(c, a, next[size_t(p)]) > 0))
                return false;
        }
        return true;
    };

    int remaining = n, last = 0;
    while (remaining > 3) {
        int chosen = -1;
        for (int p = 0; p < n && chosen < 0; ++p) {
            if (alive[size_t(p)] && turn(p) == 0)
                chosen = p;
        }
        // Ties go to the lower number.
        double best = 0;
        const bool onALine = chosen >= 0;
        for (int p = 0; p < n && !onALine; ++p) {
            if (!alive[size_t(p)] || turn(p) <= 0 || !isEar(p))
                continue;
            const int a = prev[size_t(p)], c = next[size_t(p)];
            const double du = u[size_t(a)] - u[size_t(c)], dv = v[size_t(a)] - v[size_t(c)];
            const double key = du * du + dv * dv;
            if (chosen < 0 || key < best) {
                chosen = p;
                best = key;
            }
        }
        if (chosen < 0) {
            if (relaxed)
                return false;
            relaxed = true;
            continue;
        }
        const int a = prev[size_t(chosen)], c = next[size_t(chosen)];
        out.push_back(a);
        out.push_back(chosen);
        out.push_back(c);
        alive[size_t(chosen)] = false;
        next[size_t(a)] = c;
        prev[size_t(c)] = a;
        --remaining;
        last = a;
    }
    // The last triangle is no ear where it turns against the face by more
    // than moving each coordinate by 2^-40 of the largest on its axis could.
    const int a = prev[size_t(last)], c = next[size_t(last)];
    double largestU = 0, largestV = 0;
    for (int k = 0; k < n; ++k) {
        largestU = std::max(largestU, std::fabs(u[size_t(k)]));
        largestV = std::max(largestV, std::fabs(v[size_t(k)]));
    }
    const double twice = twiceArea(a, last, c);
    const double acrossU = std::fabs(u[size_t(last)] - u[size_t(a)]) + std::fabs(u[size_t(c)] - u[size_t(last)])
        + std::fabs(u[size_t(a)] - u[size_t(c)]);
    const double acrossV = std::fabs(v[size_t(last)] - v[size_t(a)]) + std::fabs(v[size_t(c)] - v[size_t(last)])
        + std::fabs(v[size_t(a)] - v[size_t(c)]);
    if (-twice > 0x1p-40 * (largestU * acrossV + largestV * acrossU))
        return false;
    out.push_back(a);
    out.push_back(last);
    out.push_back(c);
    return true;
}
