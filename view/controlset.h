#pragma once
// The model's accumulated orientation and position. Mouse drags rotate and pan
// matGlobal; every new operation is applied on the left, so it acts in screen
// (camera world) directions whatever the model's current rotation.
#include <QMatrix4x4>

class Camera;

class ControlSet
{
public:
    ControlSet();

    // matGlobal := R(angle; x, y, z) x T(tx, ty, tz) x matGlobal.
    void update_matGlobal(float angle, float x, float y, float z, float tx, float ty, float tz);
    // matTBRotate := R(angle; x, y, z) x matTBRotate; the translation is ignored.
    void update_matGlobal_TBRotate(float angle, float x, float y, float z, float, float, float);
    // matLocal := R(angle; x, y, z) x T(tx, ty, tz) x matLocal.
    void update_matLocal(float angle, float x, float y, float z, float tx, float ty, float tz);

    // Rotation from a pointer move (x0, y0) -> (x1, y1) in a w x h widget
    // (y downward): near the centre it turns about the screen axes, near the
    // edges about the viewing axis.
    void global_rotate(int w, int h, int x0, int y0, int x1, int y1);
    // Pan from the same kind of move, scaled so that the point at the eye
    // distance follows the pointer. Only the camera's fov and distance are read.
    void global_trans(int w, int h, int x0, int y0, int x1, int y1, Camera camera);

    QMatrix4x4 matGlobal;
    QMatrix4x4 matTBRotate;
    QMatrix4x4 matLocal;
};
