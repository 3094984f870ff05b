/*
 * Moves the eye along y and keeps distance equal to it, rebuilding both matrices on construction
 * and after each zoom request.
 */
#include "view/camera.h"

namespace {
// The zoom keeps the eye strictly between the centre and this distance.
constexpr float MaxEyeDistance = 15.0f;
}

Camera::Camera()
    : eye(0.0f, 10.0f, 0.0f)
    , center(0.0f, 0.0f, 0.0f)
    , up(0.0f, 0.0f, 1.0f)
    , fovDefault(30.0f)
    , zNear(0.1f)
    , zFar(1000.0f)
    , aspect(16.0f / 9.0f)
    , fov(30.0f)
    , distance(10.0f)
{
    resetCam();
}

void Camera::resetCam()
{
    matProjection.setToIdentity();
    matProjection.perspective(fov, aspect, zNear, zFar);
    matView.setToIdentity();
    matView.lookAt(eye, center, up);
}

void Camera::zooming(float step)
{
    const float d = (step + 1.0f) * distance;
    // At distance 10 a step of 0.4 gives 14 and is taken, while 0.5 gives 15 and is refused.
    if (d > 0.0f && d < MaxEyeDistance) {
        distance = d;
        eye.setY(d);
    }
    resetCam();
}
