#pragma once
// Closed models for the cut tests and the cut benchmark, built in memory and
// loaded into a Mesh the way the import lays them out: one position, normal,
// colour and texture coordinate per triangle corner, indices 0, 1, 2, ...
#include <QHash>
#include <QPair>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QVector2D>
#include <QVector4D>
#include <QVector>
#include <cmath>
#include <functional>

#include "mesh/mesh.h"

namespace meshbuild {

// Points are compared as the cap filling and the filter compare them.
using PointKey = Mesh::PointId;

inline PointKey keyOf(const MyVector3D &p)
{
    return Mesh::pointId(p);
}

inline bool keyLess(const PointKey &a, const PointKey &b)
{
    return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
}

struct Soup {
    QVector<MyVector3D> points;
    QVector<int> triangles; // three point numbers per face
    QVector<QVector2D> uvs; // one per point, or none
    QVector<QVector4D> colors; // one per point, or none
};

inline void load(Mesh &m, const Soup &s)
{
    m.clear();
    m.modelScale = 1.0;
    for (int k = 0; k < s.triangles.size(); ++k) {
        const int p = s.triangles[k];
        m.baseVertices.append(s.points[p]);
        if (!s.uvs.isEmpty())
            m.baseUVs.append(s.uvs[p]);
        if (!s.colors.isEmpty())
            m.baseColors.append(s.colors[p]);
        m.baseIndices.append(unsigned(k));
        if (k % 3 == 0) {
            const MyVector3D n = Mesh::get_plane_normal(s.points[p], s.points[s.triangles[k + 1]],
                                                        s.points[s.triangles[k + 2]]);
            m.baseNormals << n << n << n;
        }
    }
    m.faceUsing = m.normalUsing = true;
    m.textureUsing = !s.uvs.isEmpty();
    m.colorUsing = !s.colors.isEmpty();
    m.currentVertices = m.baseVertices;
    m.currentNormals = m.baseNormals;
    m.currentUVs = m.baseUVs;
    m.currentColors = m.baseColors;
    m.currentIndices = m.baseIndices;
    m.prepareCurrentListsForCuts();
    m.planeCut_preset_undo_buffer();
}

// Both soups in one; a part without texture coordinates or colours gets
// zero ones when the other part has them.
inline Soup merged(const Soup &a, const Soup &b)
{
    auto padded = [](auto list, int size, bool wanted) {
        if (wanted)
            list.resize(size);
        return list;
    };
    const bool uvs = !a.uvs.isEmpty() || !b.uvs.isEmpty();
    const bool colors = !a.colors.isEmpty() || !b.colors.isEmpty();
    Soup out = a;
    const int offset = a.points.size();
    out.points << b.points;
    out.uvs = padded(a.uvs, a.points.size(), uvs) + padded(b.uvs, b.points.size(), uvs);
    out.colors = padded(a.colors, a.points.size(), colors) + padded(b.colors, b.points.size(), colors);
    for (int t : b.triangles)
        out.triangles.append(t + offset);
    return out;
}

inline Soup moved(Soup s, const MyVector3D &by)
{
    for (MyVector3D &p : s.points)
        p = p + by;
    return s;
}

inline double signedVolume(const Soup &s)
{
    double v = 0;
    for (int t = 0; t + 2 < s.triangles.size(); t += 3) {
        const MyVector3D &a = s.points[s.triangles[t]], &b = s.points[s.triangles[t + 1]],
                         &c = s.points[s.triangles[t + 2]];
        v += MyVector3D::dotProduct(a, MyVector3D::crossProduct(b, c)) / 6.0;
    }
    return v;
}

// The volume that the current faces enclose (negative when they face inwards).
inline double signedVolume(const Mesh &m)
{
    double v = 0;
    for (int t = 0; t + 2 < m.currentIndices.size(); t += 3) {
        const MyVector3D &a = m.currentVertices[int(m.currentIndices[t])];
        const MyVector3D &b = m.currentVertices[int(m.currentIndices[t + 1])];
        const MyVector3D &c = m.currentVertices[int(m.currentIndices[t + 2])];
        v += MyVector3D::dotProduct(a, MyVector3D::crossProduct(b, c)) / 6.0;
    }
    return v;
}

// Faces turned so that their normals point out of the enclosed volume.
inline Soup outward(Soup s)
{
    if (signedVolume(s) < 0) {
        for (int t = 0; t + 2 < s.triangles.size(); t += 3)
            std::swap(s.triangles[t + 1], s.triangles[t + 2]);
    }
    return s;
}

// Base on z = 0, apex at z = 1.
inline Soup tetrahedron()
{
    Soup s;
    s.points = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0.5, 0.5, 1}};
    s.triangles = {0, 2, 1, 0, 1, 3, 1, 2, 3, 2, 0, 3};
    return outward(s);
}

// A closed surface of revolution about the z axis. The profile (r, z) runs
// from one pole (r = 0) to the other; every ring in between has n points,
// each ring turned half a step against the last, so that bands are zigzags
// (no plane through a band meets three of its crossing points on one line).
// `radius` may vary the distance from the axis with the angle, for rough
// scan-like outlines.
inline Soup revolved(const QVector<QPointF> &profile, int n,
                     const std::function<double(double angle, int ring)> &radius = nullptr)
{
    Soup s;
    const int rings = profile.size();
    QVector<int> first(rings);
    for (int i = 0; i < rings; ++i) {
        first[i] = s.points.size();
        const double r = profile[i].x(), z = profile[i].y();
        const int count = r == 0 ? 1 : n;
        for (int k = 0; k < count; ++k) {
            const double angle = 2 * M_PI * (k + 0.5 * (i % 2)) / n;
            const double rr = radius && r != 0 ? r * radius(angle, i) : r;
            s.points.append({rr * std::cos(angle), rr * std::sin(angle), z});
            s.uvs.append(QVector2D(float(k) / n, float(i) / (rings - 1)));
        }
    }
    auto at = [&](int ring, int k) { return profile[ring].x() == 0 ? first[ring] : first[ring] + (k % n + n) % n; };
    for (int i = 0; i + 1 < rings; ++i) {
        const bool lowerPole = profile[i].x() == 0, upperPole = profile[i + 1].x() == 0;
        for (int k = 0; k < n; ++k) {
            if (lowerPole) {
                s.triangles << at(i, 0) << at(i + 1, k + 1) << at(i + 1, k);
            } else if (upperPole) {
                s.triangles << at(i + 1, 0) << at(i, k) << at(i, k + 1);
            } else if (i % 2 == 0) {
                s.triangles << at(i, k) << at(i, k + 1) << at(i + 1, k);
                s.triangles << at(i + 1, k) << at(i, k + 1) << at(i + 1, k + 1);
            } else {
                s.triangles << at(i, k) << at(i, k + 1) << at(i + 1, k + 1);
                s.triangles << at(i + 1, k) << at(i, k) << at(i + 1, k + 1);
            }
        }
    }
    return outward(s);
}

// A solid cylinder of radius r from z = 0 to z = h.
inline Soup cylinder(double r, double h, int n)
{
    return revolved({{0, 0}, {r, 0}, {r, h}, {0, h}}, n);
}

// A cup: outer wall of radius 2 from z = 0 to 1, inner wall of radius 1 from
// z = 0.2 up to the rim.
inline Soup cup(int n)
{
    return revolved({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 0.2}, {0, 0.2}}, n);
}

// The surface of a solid made of grid cells: cell (i, j, k) of a grid of
// `cells` along x, y and z, each of size `cell`, is filled when `filled`
// says so. Every face between a filled and an empty cell becomes two
// triangles facing out of the solid, so the model is closed, and rows and
// columns of corners lie on the grid's planes, as in a box exported by a
// modelling program. Corner coordinates are origin + index * size, the same
// numbers wherever a corner is met. Quads are split along the diagonal from
// their lowest corner to their highest.
inline Soup gridSolid(const int cells[3], const MyVector3D &cell, const MyVector3D &origin,
                      const std::function<bool(int, int, int)> &filled)
{
    auto inside = [&](int i, int j, int k) {
        return i >= 0 && j >= 0 && k >= 0 && i < cells[0] && j < cells[1] && k < cells[2] && filled(i, j, k);
    };
    const double size[3] = {cell.x, cell.y, cell.z};
    const double start[3] = {origin.x, origin.y, origin.z};
    Soup s;
    QHash<QPair<int, QPair<int, int>>, int> numbered;
    auto point = [&](const int g[3]) {
        const auto key = qMakePair(g[0], qMakePair(g[1], g[2]));
        const auto it = numbered.constFind(key);
        if (it != numbered.constEnd())
            return *it;
        s.points.append({start[0] + g[0] * size[0], start[1] + g[1] * size[1], start[2] + g[2] * size[2]});
        numbered.insert(key, s.points.size() - 1);
        return s.points.size() - 1;
    };
    for (int i = 0; i < cells[0]; ++i) {
        for (int j = 0; j < cells[1]; ++j) {
            for (int k = 0; k < cells[2]; ++k) {
                if (!inside(i, j, k))
                    continue;
                for (int axis = 0; axis < 3; ++axis) {
                    for (int side = 0; side < 2; ++side) {
                        int n[3] = {i, j, k};
                        n[axis] += side ? 1 : -1;
                        if (inside(n[0], n[1], n[2]))
                            continue;
                        // The face's plane and its two other axes, u x v
                        // along +axis.
                        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
                        int q[4];
                        for (int c = 0; c < 4; ++c) {
                            int g[3] = {i, j, k};
                            g[axis] += side;
                            g[u] += c == 1 || c == 2;
                            g[v] += c >= 2;
                            q[c] = point(g);
                        }
                        // q0 (u, v), q1 (u + 1, v), q2 (u + 1, v + 1), q3 (u, v + 1).
                        if (side)
                            s.triangles << q[0] << q[1] << q[2] << q[0] << q[2] << q[3];
                        else
                            s.triangles << q[0] << q[2] << q[1] << q[0] << q[3] << q[2];
                    }
                }
            }
        }
    }
    return s;
}

// A closed box of size x by y by z centred on the origin whose sides are
// grids of cells (cells along x, y and z).
inline Soup gridBox(const MyVector3D &size, int cx, int cy, int cz)
{
    const int cells[3] = {cx, cy, cz};
    return gridSolid(cells, {size.x / cx, size.y / cy, size.z / cz}, size * -0.5,
                     [](int, int, int) { return true; });
}

// A flat strip of `faces` triangles (an even number) along x, one unit wide.
inline Soup strip(int faces, const MyVector3D &origin)
{
    Soup s;
    const int columns = faces / 2 + 1;
    for (int c = 0; c < columns; ++c) {
        s.points.append(origin + MyVector3D{double(c), 0, 0});
        s.points.append(origin + MyVector3D{double(c), 1, 0});
    }
    for (int c = 0; c + 1 < columns; ++c) {
        const int a = 2 * c, b = a + 1, d = a + 2, e = a + 3;
        s.triangles << a << d << b << b << d << e;
    }
    return s;
}

// Directed edges of the current faces (by position) that no face runs
// back along: zero for a closed, consistently oriented model. Faces with two
// corners at one position are left out, they have no area to close.
inline int unmatchedEdges(const Mesh &m)
{
    QHash<QPair<PointKey, PointKey>, int> balance;
    const int faces = m.currentIndices.size() / 3;
    for (int f = 0; f < faces; ++f) {
        PointKey k[3];
        for (int c = 0; c < 3; ++c)
            k[c] = keyOf(m.currentVertices[int(m.currentIndices[3 * f + c])]);
        if (k[0] == k[1] || k[1] == k[2] || k[0] == k[2])
            continue;
        for (int c = 0; c < 3; ++c) {
            const PointKey a = k[c], b = k[(c + 1) % 3];
            if (keyLess(a, b))
                ++balance[qMakePair(a, b)];
            else
                --balance[qMakePair(b, a)];
        }
    }
    int open = 0;
    for (int v : qAsConst(balance))
        open += std::abs(v);
    return open;
}

// Corners of the current faces at different positions closer than
// `distance`, as text; empty when there are none.
inline QString nearDuplicates(const Mesh &m, double distance)
{
    QVector<MyVector3D> points;
    QSet<PointKey> seen;
    for (unsigned int i : m.currentIndices) {
        const MyVector3D &p = m.currentVertices[int(i)];
        if (!seen.contains(keyOf(p))) {
            seen.insert(keyOf(p));
            points.append(p);
        }
    }
    for (int a = 0; a < points.size(); ++a) {
        for (int b = a + 1; b < points.size(); ++b) {
            if ((points[a] - points[b]).length() < distance)
                return QString("(%1, %2, %3) and (%4, %5, %6)")
                    .arg(points[a].x).arg(points[a].y).arg(points[a].z)
                    .arg(points[b].x).arg(points[b].y).arg(points[b].z);
        }
    }
    return QString();
}

// A cutting plane through p0 whose kept side is the one `normal` points to.
inline BoundSurface plane(const MyVector3D &p0, const MyVector3D &normal)
{
    BoundSurface s;
    s.p0 = p0;
    s.normal = normal;
    s.p1 = p0 + MyVector3D::crossProduct(normal, MyVector3D{0, 0, 1});
    if (s.p1 == p0)
        s.p1 = p0 + MyVector3D::crossProduct(normal, MyVector3D{1, 0, 0});
    s.p2 = p0 + MyVector3D::crossProduct(normal, s.p1 - p0);
    return s;
}

// The horizontal plane z = h, built from three points as the view builds
// its planes; keepBelow chooses the kept side.
inline BoundSurface planeAtZ(double h, bool keepBelow)
{
    BoundSurface s;
    s.p0 = {0, 0, h};
    s.p1 = keepBelow ? MyVector3D{1, 0, h} : MyVector3D{0, 1, h};
    s.p2 = keepBelow ? MyVector3D{0, 1, h} : MyVector3D{1, 0, h};
    s.normal = MyVector3D::crossProduct(s.p2 - s.p1, s.p2 - s.p0);
    return s;
}

// Classify, preview and, when the preview selected anything, commit.
inline void cut(Mesh &m, BoundSurface surface)
{
    m.selection_creat(surface);
    m.planeCut_pre_remove_unwanted_indices();
    if (m.cutPending)
        m.planeCut_remove_unwanted_indices();
}

inline bool indicesAddressLists(const Mesh &m)
{
    for (unsigned int i : m.currentIndices) {
        if (i >= unsigned(m.currentVertices.size()) || i >= unsigned(m.currentNormals.size()))
            return false;
    }
    return true;
}

using DirectedEdge = QPair<PointKey, PointKey>;

inline QVector<DirectedEdge> faceEdges(const Mesh &m, int face)
{
    PointKey k[3];
    for (int c = 0; c < 3; ++c)
        k[c] = keyOf(m.currentVertices[int(m.currentIndices[3 * face + c])]);
    return {qMakePair(k[0], k[1]), qMakePair(k[1], k[2]), qMakePair(k[2], k[0])};
}

// The cap is the faces from `firstCapFace` on. Its outline is every cap edge
// that no other cap face runs back along; each must meet, running the other
// way, an edge of a face that the cut trimmed or kept. Returns the outline's
// length and how many of its edges meet none.
inline QPair<int, int> capOutline(const Mesh &m, int firstCapFace)
{
    const int faces = m.currentIndices.size() / 3;
    QSet<DirectedEdge> cap, rest;
    for (int f = 0; f < faces; ++f) {
        for (const DirectedEdge &e : faceEdges(m, f))
            (f >= firstCapFace ? cap : rest).insert(e);
    }
    int outline = 0, unmet = 0;
    for (const DirectedEdge &e : qAsConst(cap)) {
        const DirectedEdge back = qMakePair(e.second, e.first);
        if (e.first == e.second || cap.contains(back))
            continue;
        ++outline;
        if (!rest.contains(back))
            ++unmet;
    }
    return qMakePair(outline, unmet);
}

} // namespace meshbuild
