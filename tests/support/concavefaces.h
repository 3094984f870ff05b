#pragma once
// Polygon faces for the model readers' tests: concave ones whose fan from the
// first corner overlaps itself, written as OBJ or PLY text, and the measure
// that tells a triangulation of the face from a fan.
#include <QByteArray>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "geometry/myvector3d.h"

namespace concavefaces {

// A star of `tips` points, 2 * tips corners counter-clockwise, in the plane
// through (1, 2, 3) spanned by (1, 0, 0) and (0, 0.6, 0.8): normal (0, -0.8, 0.6).
inline QVector<MyVector3D> star(int tips, double outer, double inner)
{
    QVector<MyVector3D> p;
    for (int k = 0; k < 2 * tips; ++k) {
        const double r = k % 2 ? inner : outer;
        const double a = M_PI * k / tips;
        const double x = r * std::cos(a), y = r * std::sin(a);
        p.append({1 + x, 2 + 0.6 * y, 3 + 0.8 * y});
    }
    return p;
}
inline double starArea(int tips, double outer, double inner) { return tips * outer * inner * std::sin(M_PI / tips); }

// A comb of `teeth` teeth one wide and two high on a base one high, in the
// plane z = 0, counter-clockwise, with extra corners along the straight base.
inline QVector<MyVector3D> comb(int teeth)
{
    const int width = 2 * teeth - 1;
    QVector<MyVector3D> p;
    for (int k = 0; k < 2 * width; ++k)
        p.append({0.5 * k, 0, 0});
    p.append({double(width), 0, 0});
    for (int t = teeth - 1; t >= 0; --t) {
        p.append({2.0 * t + 1, 3, 0});
        p.append({2.0 * t, 3, 0});
        if (t > 0) {
            p.append({2.0 * t, 1, 0});
            p.append({2.0 * t - 1, 1, 0});
        }
    }
    return p;
}
inline double combArea(int teeth) { return 4.0 * teeth - 1; }

// A comb of about `corners` corners (as comb() above, teeth chosen to fit).
inline QVector<MyVector3D> combOfCorners(int corners) { return comb(std::max(1, (corners + 3) / 8)); }

// A band wound `turns` times about the origin in the plane z = 0, `corners`
// corners counter-clockwise: out along its outer side, back along its inner
// side. Every corner of the inner side is reflex.
inline QVector<MyVector3D> spiral(int corners, double turns)
{
    const int side = std::max(2, corners / 2);
    const double last = 2 * M_PI * turns, growth = 1.0 / (2 * M_PI), width = 0.5;
    QVector<MyVector3D> p;
    for (int k = 0; k < side; ++k) {
        const double a = last * k / (side - 1), r = 1 + growth * a + width;
        p.append({r * std::cos(a), r * std::sin(a), 0});
    }
    for (int k = side - 1; k >= 0; --k) {
        const double a = last * k / (side - 1), r = 1 + growth * a;
        p.append({r * std::cos(a), r * std::sin(a), 0});
    }
    return p;
}

// A star-shaped face of `corners` corners in the plane z = 0, counter-
// clockwise: at sorted random angles, at random distances from the middle
// between a tenth and one. Its ears crowd the middle as thin slivers.
inline QVector<MyVector3D> randomStar(int corners, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> angle(0, 2 * M_PI), radius(0.1, 1.0);
    std::vector<double> angles(size_t(std::max(3, corners)));
    for (double &a : angles)
        a = angle(rng);
    std::sort(angles.begin(), angles.end());
    QVector<MyVector3D> p;
    for (double a : angles) {
        const double r = radius(rng);
        p.append({r * std::cos(a), r * std::sin(a), 0});
    }
    return p;
}

// The outline of a random tree on a grid of `cells` by `cells` points, each
// point a unit square and each branch a square between two (a maze's
// corridors), in the plane z = 0, counter-clockwise, its corners moved at
// random by up to `jitter` in each direction. Simple for a jitter below a
// third: branches are a square apart. Without jitter its sides lie along
// the grid, many at one height. About 1.75 corners a point.
inline QVector<MyVector3D> maze(int cells, unsigned seed, double jitter)
{
    const int w = std::max(2, cells), side = 2 * w - 1;
    std::mt19937 rng(seed);
    // Random spanning tree: the grid's links in random order, each kept
    // when it joins two parts.
    std::vector<std::pair<int, int>> links;
    for (int y = 0; y < w; ++y) {
        for (int x = 0; x < w; ++x) {
            if (x + 1 < w)
                links.emplace_back(y * w + x, y * w + x + 1);
            if (y + 1 < w)
                links.emplace_back(y * w + x, (y + 1) * w + x);
        }
    }
    std::shuffle(links.begin(), links.end(), rng);
    std::vector<int> parent(size_t(w) * size_t(w));
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](int a) {
        while (parent[size_t(a)] != a)
            a = parent[size_t(a)] = parent[size_t(parent[size_t(a)])];
        return a;
    };
    std::vector<char> filled(size_t(side) * size_t(side), 0);
    auto cell = [&](int x, int y) -> char & { return filled[size_t(y) * size_t(side) + size_t(x)]; };
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < w; ++x)
            cell(2 * x, 2 * y) = 1;
    for (const auto &l : links) {
        const int a = root(l.first), b = root(l.second);
        if (a == b)
            continue;
        parent[size_t(a)] = b;
        cell((l.first % w) + (l.second % w), (l.first / w) + (l.second / w)) = 1;
    }
    // The squares' sides with nothing beyond, each counter-clockwise about
    // its square, chained from corner to corner (one leaves each corner).
    auto isFilled = [&](int x, int y) { return x >= 0 && y >= 0 && x < side && y < side && cell(x, y); };
    const int across = side + 1;
    std::vector<int> leaving(size_t(across) * size_t(across), -1);
    auto link = [&](int x0, int y0, int x1, int y1) { leaving[size_t(y0 * across + x0)] = y1 * across + x1; };
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (!cell(x, y))
                continue;
            if (!isFilled(x, y - 1))
                link(x, y, x + 1, y);
            if (!isFilled(x + 1, y))
                link(x + 1, y, x + 1, y + 1);
            if (!isFilled(x, y + 1))
                link(x + 1, y + 1, x, y + 1);
            if (!isFilled(x - 1, y))
                link(x, y + 1, x, y);
        }
    }
    std::vector<std::pair<int, int>> walk;
    for (int at = 0;;) {
        walk.emplace_back(at % across, at / across);
        at = leaving[size_t(at)];
        if (at <= 0)
            break;
    }
    std::uniform_real_distribution<double> shift(-jitter, jitter);
    QVector<MyVector3D> p;
    const int n = int(walk.size());
    for (int k = 0; k < n; ++k) {
        const std::pair<int, int> &a = walk[size_t((k + n - 1) % n)], &b = walk[size_t(k)], &c = walk[size_t((k + 1) % n)];
        // Only where the outline turns.
        if ((b.first - a.first) * (c.second - b.second) == (b.second - a.second) * (c.first - b.first))
            continue;
        p.append({b.first + shift(rng), b.second + shift(rng), 0});
    }
    return p;
}

// A maze of about `corners` corners, seldom more.
inline QVector<MyVector3D> mazeOfCorners(int corners, unsigned seed, double jitter)
{
    return maze(int(std::sqrt(std::max(4, corners) / 1.75)), seed, jitter);
}

// A triangle (0, 0) (100, 0) (0, 100) with a spike out of each far corner:
// its outline runs 20 past the corner along its edge and comes back. Area
// 5000; flat, each spike's tip lies on its line.
inline QVector<MyVector3D> twoSpikes() { return {{0, 0, 0}, {120, 0, 0}, {100, 0, 0}, {-20, 120, 0}, {0, 100, 0}}; }

// A rotation drawn evenly from all of them (a random unit quaternion).
struct Rotation {
    double m[3][3];
    MyVector3D operator()(const MyVector3D &p) const
    {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z, m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z};
    }
};
inline Rotation randomRotation(std::mt19937 &rng)
{
    std::normal_distribution<double> g(0, 1);
    double a = g(rng), b = g(rng), c = g(rng), d = g(rng);
    const double n = std::sqrt(a * a + b * b + c * c + d * d);
    a /= n, b /= n, c /= n, d /= n;
    return {{{a * a + b * b - c * c - d * d, 2 * (b * c - a * d), 2 * (b * d + a * c)},
             {2 * (b * c + a * d), a * a - b * b + c * c - d * d, 2 * (c * d - a * b)},
             {2 * (b * d - a * c), 2 * (c * d + a * b), a * a - b * b - c * c + d * d}}};
}

// The face turned, scaled by `scale` and moved to `at`, its coordinates
// rounded to six decimals as other programs write them: a spike's tip then
// lies just to one side of its line or the other.
inline QVector<MyVector3D> turnedAndRounded(const QVector<MyVector3D> &flat, const Rotation &r, double scale = 1,
                                            const MyVector3D &at = {0, 0, 0})
{
    QVector<MyVector3D> p;
    for (const MyVector3D &f : flat) {
        const MyVector3D q = at + r(f * scale);
        p.append({std::round(q.x * 1e6) / 1e6, std::round(q.y * 1e6) / 1e6, std::round(q.z * 1e6) / 1e6});
    }
    return p;
}

// The area of a polygon in the plane z = 0, counter-clockwise positive.
inline double areaXY(const QVector<MyVector3D> &p)
{
    double twice = 0;
    for (int i = 0, j = p.size() - 1; i < p.size(); j = i++)
        twice += p[j].x * p[i].y - p[i].x * p[j].y;
    return twice / 2;
}

inline QByteArray number(double v) { return QByteArray::number(v, 'g', 17); }

// A face as a file lists it: its vertices and its corners' vertex numbers
// (from 0), which may repeat.
struct ListedFace {
    QVector<MyVector3D> vertices;
    QVector<int> corners;
};

inline QByteArray objText(const ListedFace &f)
{
    QByteArray text;
    for (const MyVector3D &v : f.vertices)
        text += "v " + number(v.x) + ' ' + number(v.y) + ' ' + number(v.z) + '\n';
    text += 'f';
    for (int c : f.corners)
        text += ' ' + QByteArray::number(c + 1);
    return text + '\n';
}

inline QByteArray plyText(const ListedFace &f)
{
    QByteArray text = "ply\nformat ascii 1.0\nelement vertex " + QByteArray::number(f.vertices.size())
        + "\nproperty double x\nproperty double y\nproperty double z\nelement face 1\n"
          "property list int int vertex_indices\nend_header\n";
    for (const MyVector3D &v : f.vertices)
        text += number(v.x) + ' ' + number(v.y) + ' ' + number(v.z) + '\n';
    text += QByteArray::number(f.corners.size());
    for (int c : f.corners)
        text += ' ' + QByteArray::number(c);
    return text + '\n';
}

// Each corner of `face` listed `times` times, or only its reflex ones
// (turning clockwise about z).
inline ListedFace repeatingCorners(const QVector<MyVector3D> &face, int times, bool reflexOnly)
{
    ListedFace f{face, {}};
    const int n = face.size();
    for (int k = 0; k < n; ++k) {
        const MyVector3D &a = face[(k + n - 1) % n], &b = face[k], &c = face[(k + 1) % n];
        const bool reflex = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) < 0;
        for (int t = 0; t < (reflexOnly && !reflex ? 1 : times); ++t)
            f.corners.append(k);
    }
    return f;
}

inline ListedFace listedInOrder(const QVector<MyVector3D> &face)
{
    ListedFace f{face, {}};
    for (int k = 0; k < face.size(); ++k)
        f.corners.append(k);
    return f;
}

// The face whose corners are `p` in their order, as OBJ or PLY text.
inline QByteArray objText(const QVector<MyVector3D> &p) { return objText(listedInOrder(p)); }
inline QByteArray plyText(const QVector<MyVector3D> &p) { return plyText(listedInOrder(p)); }

// A comb whose first corner is pulled across its base: the edge to it from
// the comb's last corner crosses the base, and beneath it the outline makes
// a small loop the other way round (of area 0.196, which counts twice
// unsigned: once taken from the face's own, once covered).
inline QVector<MyVector3D> combPulledAcross(int teeth)
{
    QVector<MyVector3D> p = comb(teeth);
    p[0] = {1.5, -0.5, 0};
    return p;
}

// The triangles' areas added up, and the same with each counted against its
// turn about `normal` (a triangle wound against the face counts less). For a
// triangulation of a flat face the two agree and equal its area; a fan that
// leaves the face adds more area than the face has.
struct Areas {
    double unsigned_ = 0;
    double signed_ = 0;
};
inline Areas triangleAreas(const QVector<MyVector3D> &vertices, const QVector<unsigned int> &indices,
                           const MyVector3D &normal)
{
    Areas a;
    for (int k = 0; k + 2 < indices.size(); k += 3) {
        const MyVector3D &p = vertices[int(indices[k])];
        const MyVector3D c = MyVector3D::crossProduct(vertices[int(indices[k + 1])] - p, vertices[int(indices[k + 2])] - p);
        // Three-way hypot: faces 1e-170 wide square to nothing.
        a.unsigned_ += std::hypot(c.x, c.y, c.z) / 2;
        a.signed_ += MyVector3D::dotProduct(c, normal) / 2;
    }
    return a;
}

} // namespace concavefaces
