/*
 * Puts the model into a fixed view by turning the model, not the camera. Camera and matrices are
 * reset before the rotation, so the outcome does not depend on the view chosen before.
 */
#include "view/presetview.h"

#include "view/camera.h"
#include "view/controlset.h"

#include <QVector3D>

namespace {
void rotate(ControlSet &controls, float angle, const QVector3D &axis)
{
    controls.update_matGlobal(angle, axis.x(), axis.y(), axis.z(), 0.0f, 0.0f, 0.0f);
}
}

void applyPresetView(int view, Camera &camera, ControlSet &controls)
{
    camera.fov = camera.fovDefault;
    camera.distance = 10.0f;
    camera.eye = QVector3D(0.0f, 10.0f, 0.0f);
    camera.resetCam();
    // Without these resets the turn below would add to the orientation already there, and choosing
    // Left twice would turn the model by 180 degrees.
    controls.matGlobal.setToIdentity();
    controls.matTBRotate.setToIdentity();
    controls.matLocal.setToIdentity();

    const QVector3D x(1.0f, 0.0f, 0.0f);
    const QVector3D z(0.0f, 0.0f, 1.0f);
    switch (view) {
    case presetview::Left:
        rotate(controls, 90.0f, z);
        break;
    case presetview::Right:
        rotate(controls, -90.0f, z);
        break;
    case presetview::Top:
        rotate(controls, -90.0f, x);
        break;
    case presetview::Bottom:
        rotate(controls, 90.0f, x);
        break;
    case presetview::Front:
        break;
    case presetview::Back:
        rotate(controls, 180.0f, z);
        break;
    case presetview::Reset:
        // The start view: seen from slightly above and turned a little.
        rotate(controls, -50.0f, x);
        // Turns about different axes do not commute, so swapping these two calls would give
        // another start view.
        rotate(controls, 10.0f, z);
        break;
    default:
        break;
    }
}
