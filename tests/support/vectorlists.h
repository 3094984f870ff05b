#pragma once
// Exact comparison of vectors and vector lists for the geometry tests, with
// a printable form for failure messages.
#include <QString>
#include <QStringList>
#include <QVector>

#include "geometry/myvector3d.h"

namespace vectorlists {

inline bool same(const MyVector3D &a, const MyVector3D &b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

inline bool sameList(const QVector<MyVector3D> &a, const QVector<MyVector3D> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!same(a[i], b[i]))
            return false;
    }
    return true;
}

inline QString text(const QVector<MyVector3D> &points)
{
    QStringList parts;
    for (const MyVector3D &p : points)
        parts << QString("(%1, %2, %3)").arg(p.x).arg(p.y).arg(p.z);
    return parts.join(' ');
}

} // namespace vectorlists
