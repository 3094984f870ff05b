#include "mesh/cutloopnesting.h"

#include <QQuaternion>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

MyVector3D matrixMultVector3d(const QMatrix4x4 &m, const MyVector3D &v)
{
    const MyVector3D c0 = {double(m(0, 0)), double(m(1, 0)), double(m(2, 0))};
    const MyVector3D c1 = {double(m(0, 1)), double(m(1, 1)), double(m(2, 1))};
    const MyVector3D c2 = {double(m(0, 2)), double(m(1, 2)), double(m(2, 2))};
    return {MyVector3D::dotProduct(c0, v), MyVector3D::dotProduct(c1, v), MyVector3D::dotProduct(c2, v)};
}

void setToXYPlane(const QVector<MyVector3D> &loop, const BoundSurface &surface, QVector<MyVector3D> &flat,
                  QMatrix4x4 &back)
{
    flat.clear();
    QMatrix4x4 rotation;
    MyVector3D n = (-surface.normal).normalized();
    // normalized() treats a very short normal as zero; its direction still
    // says how the plane lies.
    const double length = surface.normal.length();
    if (n.x == 0 && n.y == 0 && n.z == 0 && length > 0 && std::isfinite(length))
        n = (-surface.normal) / length;
    const MyVector3D z = {0.0, 0.0, 1.0};
    if (n != z && n != -z) {
        MyVector3D axis = MyVector3D::crossProduct(z, n);
        axis.normalize();
        // A unit normal may exceed 1 in z by rounding; acos would give NaN.
        const double cosine = std::max(-1.0, std::min(1.0, MyVector3D::dotProduct(z, n)));
        const double degrees = qRadiansToDegrees(std::acos(cosine));
        rotation.rotate(QQuaternion::fromAxisAndAngle(axis.toVector3D(), float(degrees)));
    }
    flat.reserve(loop.size());
    for (const MyVector3D &p : loop)
        flat.append(matrixMultVector3d(rotation, p));
    back = rotation.inverted();
}

namespace {

struct LoopBox {
    double maxX;
    double maxY;
    double minX;
    double minY;
};

LoopBox boxOf(const QVector<MyVector3D> &flat)
{
    // A loop without points gets a box that every comparison rejects.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (flat.isEmpty())
        return {nan, nan, nan, nan};
    LoopBox box = {flat[0].x, flat[0].y, flat[0].x, flat[0].y};
    for (const MyVector3D &p : flat) {
        box.maxX = std::max(box.maxX, p.x);
        box.maxY = std::max(box.maxY, p.y);
        box.minX = std::min(box.minX, p.x);
        box.minY = std::min(box.minY, p.y);
    }
    return box;
}

bool strictlyInside(const LoopBox &inner, const LoopBox &outer)
{
    return outer.maxX > inner.maxX && outer.maxY > inner.maxY && outer.minX < inner.minX && outer.minY < inner.minY;
}

// Crossings of the loop's segments with the horizontal line y = lineY, keyed
// by x. A joint point on the line counts once, through the segment that
// starts there (nudged by a relative 1e-4 so it cannot tie with a crossing of
// the other loop at the same point).
void addCrossings(const QVector<MyVector3D> &flat, double lineY, int mark, std::map<double, int> &crossings)
{
    for (int s = 0; s + 1 < flat.size(); s += 2) {
        const MyVector3D &p = flat[s];
        const MyVector3D &q = flat[s + 1];
        const double d1 = p.y - lineY;
        const double d2 = q.y - lineY;
        double x;
        if (d1 * d2 < 0)
            x = p.x + (q.x - p.x) * (std::fabs(d1) / (std::fabs(d2) + std::fabs(d1)));
        else if (d1 == 0)
            x = p.x * 1.0001;
        else
            continue;
        // An undefined position has no place in the ordering.
        if (!std::isnan(x))
            crossings[x] = mark;
    }
}

bool loopInside(const QVector<MyVector3D> &outer, const QVector<MyVector3D> &inner, const LoopBox &innerBox)
{
    std::map<double, int> crossings;
    const double lineY = (innerBox.maxY + innerBox.minY) * 0.5;
    addCrossings(outer, lineY, 1, crossings);
    addCrossings(inner, lineY, 2, crossings);
    int before = 0;
    for (const auto &entry : crossings) {
        if (entry.second == 2)
            break;
        ++before;
    }
    return before % 2 == 1;
}

} // namespace

CutLoopNesting nestCutLoops(const QVector<QVector<MyVector3D>> &loops, const BoundSurface &surface)
{
    const int m = loops.size();
    QVector<QVector<MyVector3D>> flat(m);
    QVector<LoopBox> boxes(m);
    QMatrix4x4 back;
    for (int i = 0; i < m; ++i) {
        setToXYPlane(loops[i], surface, flat[i], back);
        boxes[i] = boxOf(flat[i]);
    }

    QMap<int, QVector<int>> inside;
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < m; ++j) {
            if (j != i && strictlyInside(boxes[j], boxes[i]) && loopInside(flat[i], flat[j], boxes[j]))
                inside[i].append(j);
        }
    }

    CutLoopNesting result;
    result.levels = QVector<int>(m, 0);
    for (const QVector<int> &children : inside) {
        for (int j : children)
            ++result.levels[j];
    }
    for (auto it = inside.constBegin(); it != inside.constEnd(); ++it) {
        const int level = result.levels[it.key()];
        if (level % 2 != 0)
            continue;
        QVector<int> direct;
        for (int j : it.value()) {
            if (result.levels[j] - level == 1)
                direct.append(j);
        }
        result.holeLists.insert(it.key(), direct);
    }
    return result;
}
