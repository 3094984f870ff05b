#include "view/cutplane.h"

#include "view/camera.h"

#include <QVector4D>
#include <cmath>

namespace {

MyVector3D firstThree(const QVector4D &v)
{
    return {double(v.x()), double(v.y()), double(v.z())};
}

}

BoundSurface cutPlaneFromScreenLine(QVector2D a, QVector2D b, int width, int height, const Camera &camera,
                                    const QMatrix4x4 &matGlobal, const MyVector3D &modelCenter)
{
    // From the camera's world frame back into model coordinates: undo the
    // rotation and pan, then the centring.
    QMatrix4x4 back;
    back.translate(float(modelCenter.x), float(modelCenter.y), float(modelCenter.z));
    back = back * matGlobal.inverted();

    const float hw = float(width / 2);
    const float hh = float(height / 2);
    const double k = std::tan(double(camera.fov / 180.0f) * M_PI * 0.5);
    // The point under a pixel on the plane through the centre of rotation at
    // right angles to the viewing axis: screen right is world -x, screen up
    // world +z.
    auto modelPoint = [&](QVector2D p) {
        const float x = float(double((hw - p.x()) / hh * camera.distance) * k);
        const float z = float(double((hh - p.y()) / hh * camera.distance) * k);
        return firstThree(back * QVector4D(x, 0.0f, z, 1.0f));
    };
    BoundSurface s;
    s.p0 = firstThree(back * QVector4D(camera.eye, 1.0f));
    s.p1 = modelPoint(a);
    s.p2 = modelPoint(b);
    s.normal = MyVector3D::crossProduct(s.p2 - s.p1, s.p2 - s.p0);
    return s;
}

BoundSurface flippedCutPlane(const BoundSurface &surface)
{
    BoundSurface s = surface;
    std::swap(s.p1, s.p2);
    s.normal = MyVector3D::crossProduct(s.p2 - s.p1, s.p2 - s.p0);
    return s;
}
