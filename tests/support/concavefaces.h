#pragma once
// Polygon faces for the model readers' tests: concave ones whose fan from the
// first corner overlaps itself, written as OBJ or PLY text, and the measure
// that tells a triangulation of the face from a fan.
#include <QByteArray>
#include <QVector>
#include <algorithm>
#include <cmath>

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

// The area of a polygon in the plane z = 0, counter-clockwise positive.
inline double areaXY(const QVector<MyVector3D> &p)
{
    double twice = 0;
    for (int i = 0, j = p.size() - 1; i < p.size(); j = i++)
        twice += p[j].x * p[i].y - p[i].x * p[j].y;
    return twice / 2;
}

inline QByteArray number(double v) { return QByteArray::number(v, 'g', 17); }

inline QByteArray objText(const QVector<MyVector3D> &p)
{
    QByteArray text;
    for (const MyVector3D &v : p)
        text += "v " + number(v.x) + ' ' + number(v.y) + ' ' + number(v.z) + '\n';
    text += 'f';
    for (int k = 1; k <= p.size(); ++k)
        text += ' ' + QByteArray::number(k);
    return text + '\n';
}

inline QByteArray plyText(const QVector<MyVector3D> &p)
{
    QByteArray text = "ply\nformat ascii 1.0\nelement vertex " + QByteArray::number(p.size())
        + "\nproperty double x\nproperty double y\nproperty double z\nelement face 1\n"
          "property list uchar int vertex_indices\nend_header\n";
    for (const MyVector3D &v : p)
        text += number(v.x) + ' ' + number(v.y) + ' ' + number(v.z) + '\n';
    text += QByteArray::number(p.size());
    for (int k = 0; k < p.size(); ++k)
        text += ' ' + QByteArray::number(k);
    return text + '\n';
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
        a.unsigned_ += c.length() / 2;
        a.signed_ += MyVector3D::dotProduct(c, normal) / 2;
    }
    return a;
}

} // namespace concavefaces
