/*
 * Does the double-precision vector's length, normalising and product arithmetic, plus its
 * conversion to Qt's float vector and its debug and stream operators. normalized() and normalize()
 * share one squared-length helper and one tolerance, so they agree on what already counts as unit
 * length. They differ on near-zero input: normalized() returns an exact zero vector, while
 * normalize() leaves the tiny components as they are.
 */
#include "geometry/myvector3d.h"

#include <QDataStream>
#include <QDebug>
#include <cmath>

namespace {
// Squared lengths this close to 1 count as unit length, this close to 0 as zero.
constexpr double UnitTolerance = 1e-12;

double squaredSum(double x, double y, double z)
{
    return (x * x + y * y) + z * z;
}
}

MyVector3D MyVector3D::normalized() const
{
    const double s = squaredSum(x, y, z);
    if (std::fabs(s - 1.0) <= UnitTolerance)
        return *this;
    // The tolerance is on the squared length, so vectors up to about 1e-6 long become zero instead
    // of being scaled up: (1e-7, 0, 0) has s = 1e-14.
    if (std::fabs(s) <= UnitTolerance)
        return {0.0, 0.0, 0.0};
    const double len = std::sqrt(s);
    return {x / len, y / len, z / len};
}

void MyVector3D::normalize()
{
    const double s = squaredSum(x, y, z);
    if (std::fabs(s - 1.0) <= UnitTolerance || std::fabs(s) <= UnitTolerance)
        return;
    const double len = std::sqrt(s);
    x /= len;
    y /= len;
    z /= len;
}

double MyVector3D::dotProduct(const MyVector3D &a, const MyVector3D &b)
{
    return (a.x * b.x + a.y * b.y) + a.z * b.z;
}

MyVector3D MyVector3D::crossProduct(const MyVector3D &a, const MyVector3D &b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

MyVector3D MyVector3D::normal(const MyVector3D &a, const MyVector3D &b)
{
    // Parallel or very short inputs give a near-zero cross product and so a zero vector, not a
    // unit one.
    return crossProduct(a, b).normalized();
}

QVector3D MyVector3D::toVector3D() const
{
    return QVector3D(float(x), float(y), float(z));
}

MyVector3D MyVector3D::fromVector3D(QVector3D v)
{
    return {double(v.x()), double(v.y()), double(v.z())};
}

double MyVector3D::length() const
{
    return std::sqrt(lengthSquared());
}

double MyVector3D::lengthSquared() const
{
    return squaredSum(x, y, z);
}

QDebug operator<<(QDebug dbg, const MyVector3D &v)
{
    QDebugStateSaver saver(dbg);
    dbg.nospace() << "MyVector3D(" << v.x << ", " << v.y << ", " << v.z << ')';
    return dbg;
}

QDataStream &operator<<(QDataStream &out, const MyVector3D &v)
{
    // The field order must match operator>>, which reads x, y, z.
    out << v.x << v.y << v.z;
    return out;
}

QDataStream &operator>>(QDataStream &in, MyVector3D &v)
{
    in >> v.x >> v.y >> v.z;
    return in;
}
