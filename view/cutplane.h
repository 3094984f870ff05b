#pragma once
// The plane of the view's cut, in model coordinates: the plane through the
// eye and a line drawn on the screen, and its flip.
#include <QMatrix4x4>
#include <QVector2D>

#include "geometry/myvector3d.h"
#include "mesh/selection.h"

class Camera;

// The plane that contains the viewing rays through the screen points a and b
// (widget pixels, y downward) of a width x height view with the camera's fov,
// distance and eye, the model turned by matGlobal and centred on
// modelCenter. Its kept side lies to the left of the line walked from a to
// b: p0 is the eye, p1 and p2 the points under a and b on the plane through
// the centre of rotation, normal = (p2 - p1) x (p2 - p0).
BoundSurface cutPlaneFromScreenLine(QVector2D a, QVector2D b, int width, int height, const Camera &camera,
                                    const QMatrix4x4 &matGlobal, const MyVector3D &modelCenter);

// The same plane with the other side kept: p1 and p2 exchanged and the
// normal built again by the same rule.
BoundSurface flippedCutPlane(const BoundSurface &surface);

// A drag shorter than this (pixels) draws no cut line: it is a click.
constexpr float MinimumCutDrag = 4.0f;
