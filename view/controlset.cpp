#include "view/controlset.h"

#include "view/camera.h"

#include <cmath>

namespace {

// Left-multiplies R(angle; x, y, z) x T(tx, ty, tz) onto m, as the
// fixed-function stack would with glRotatef, glTranslatef and glMultMatrixf.
void applyOnLeft(QMatrix4x4 &m, float angle, float x, float y, float z,
                 float tx = 0.0f, float ty = 0.0f, float tz = 0.0f)
{
    QMatrix4x4 op;
    op.rotate(angle, x, y, z);
    op.translate(tx, ty, tz);
    m = op * m;
}

}

ControlSet::ControlSet() = default;

void ControlSet::update_matGlobal(float angle, float x, float y, float z, float tx, float ty, float tz)
{
    applyOnLeft(matGlobal, angle, x, y, z, tx, ty, tz);
}

void ControlSet::update_matGlobal_TBRotate(float angle, float x, float y, float z, float, float, float)
{
    applyOnLeft(matTBRotate, angle, x, y, z);
}

void ControlSet::update_matLocal(float angle, float x, float y, float z, float tx, float ty, float tz)
{
    applyOnLeft(matLocal, angle, x, y, z, tx, ty, tz);
}

void ControlSet::global_rotate(int w, int h, int x0, int y0, int x1, int y1)
{
    // A widget without area has no centre to weigh against; the weights would
    // be 0/0 and poison the matrix with NaN.
    if (w <= 0 || h <= 0)
        return;

    const int dx = x1 - x0;
    const int dy = y0 - y1;

    // Weights x0(w - x0)/w^2 and y0(h - y0)/h^2: 0.25 at the centre, 0 at the
    // edges; the roll term grows towards the edges instead.
    const float aX = float(float(x0 * (w - x0)) / float(w * w) * dy * 1.3);
    const float aZ = float(float(y0 * (h - y0)) / float(h * h) * dx * 1.3);
    const float aY = float(-(dx * 0.5 * (-float(y0 - h / 2) / h)
                             - dy * 0.5 * (float(x0 - w / 2) / w)));

    applyOnLeft(matGlobal, aX, 1.0f, 0.0f, 0.0f);
    applyOnLeft(matGlobal, aZ, 0.0f, 0.0f, 1.0f);
    applyOnLeft(matGlobal, aY, 0.0f, 1.0f, 0.0f);

    applyOnLeft(matTBRotate, aX, 1.0f, 0.0f, 0.0f);
    applyOnLeft(matTBRotate, aZ, 0.0f, 0.0f, 1.0f);
    applyOnLeft(matTBRotate, aY, 0.0f, 1.0f, 0.0f);
}

void ControlSet::global_trans(int w, int h, int x0, int y0, int x1, int y1, Camera camera)
{
    Q_UNUSED(w)
    if (h <= 0)
        return;

    // Both directions are scaled by the half height: the visible half-height
    // at the eye distance is distance * tan(fov / 2).
    const float k = float(std::tan(camera.fov / 180.0 * M_PI * 0.5));
    const float half = h * 0.5f;
    const float tx = -(float(x1 - x0) / half * camera.distance * k);
    const float tz = -(float(y1 - y0) / half * camera.distance * k);

    applyOnLeft(matGlobal, 0.0f, 0.0f, 0.0f, 1.0f, tx, 0.0f, tz);
}
