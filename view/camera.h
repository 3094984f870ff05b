#pragma once
// The view's fixed viewpoint: an eye on the +y axis looking at the origin with
// z up, and a perspective lens. Zooming is the only change during use; it
// moves the eye along the viewing axis.
#include <QMatrix4x4>
#include <QVector3D>

class Camera
{
public:
    Camera();

    // Rebuilds both matrices from the fields. The drawer multiplies the model
    // transform into matView during a frame, so every frame starts here.
    void resetCam();

    // Scales the eye distance by (1 + step); a result outside (0, 15) is
    // refused and the distance stays as it was.
    void zooming(float step);

    QVector3D eye;
    QVector3D center;
    QVector3D up;
    float fovDefault;
    float zNear;
    float zFar;
    float aspect;
    float fov;
    float distance;
    QMatrix4x4 matProjection;
    QMatrix4x4 matView;
};
