#pragma once
// Three-component double vector in which the mesh stores positions and
// normals. A plain aggregate without constructor: code that needs a zero
// vector sets the fields, and QVector zero-fills new entries.
#include <QMetaType>
#include <QVector3D>
#include <QtGlobal>

class QDebug;
class QDataStream;

struct MyVector3D {
    double x;
    double y;
    double z;

    MyVector3D normalized() const;
    void normalize();
    static double dotProduct(const MyVector3D &a, const MyVector3D &b);
    static MyVector3D crossProduct(const MyVector3D &a, const MyVector3D &b);
    static MyVector3D normal(const MyVector3D &a, const MyVector3D &b);
    QVector3D toVector3D() const;
    static MyVector3D fromVector3D(QVector3D v);
    double length() const;
    double lengthSquared() const;
};
Q_DECLARE_TYPEINFO(MyVector3D, Q_PRIMITIVE_TYPE);
Q_DECLARE_METATYPE(MyVector3D)

// Component-wise arithmetic used throughout the mesh and cut code.
inline MyVector3D operator+(const MyVector3D &a, const MyVector3D &b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline MyVector3D operator-(const MyVector3D &a, const MyVector3D &b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline MyVector3D operator-(const MyVector3D &a) { return {-a.x, -a.y, -a.z}; }
inline MyVector3D operator*(const MyVector3D &a, double f) { return {a.x * f, a.y * f, a.z * f}; }
inline MyVector3D operator*(double f, const MyVector3D &a) { return {a.x * f, a.y * f, a.z * f}; }
inline MyVector3D operator/(const MyVector3D &a, double d) { return {a.x / d, a.y / d, a.z / d}; }
inline bool operator==(const MyVector3D &a, const MyVector3D &b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool operator!=(const MyVector3D &a, const MyVector3D &b) { return !(a == b); }

QDebug operator<<(QDebug dbg, const MyVector3D &v);
QDataStream &operator<<(QDataStream &out, const MyVector3D &v);
QDataStream &operator>>(QDataStream &in, MyVector3D &v);
