#pragma once
// A scanned model against the true shape of a synthetic scene: the enclosed
// volume, whether the surface is closed and oriented, and the share of
// volume both hold (voxel intersection over union) after the turn about the
// turntable axis that fits best.
//
// Points are in the object frame of the scene (y up along the turntable axis
// through the origin).
#include "support/syntheticscan.h"

#include <QString>

class Simple_FILE;

#include <opencv2/core.hpp>

#include <vector>

namespace shapecompare {

struct Mesh {
    std::vector<cv::Vec3d> points;
    std::vector<cv::Vec3i> triangles;
};

// A loaded model file's vertices and triangles in the scene's frame (the
// model files' x, y, z are the scene's -x, z, y).
Mesh sceneMesh(const Simple_FILE &model);

// Volume enclosed by a closed mesh whose triangles wind counter-clockwise
// seen from outside (negative when they wind the other way).
double enclosedVolume(const Mesh &mesh);

// Each undirected edge in exactly two triangles, once in each direction; why
// names the first edge that is not.
bool closedAndOriented(const Mesh &mesh, QString &why);

struct Fit {
    double iou = 0.0;          // 0..1
    double turnDegrees = 0.0;  // the scene turned by this about +y fits best
};

// The voxel intersection over union of the mesh's inside and the scene's
// objects on a grid of `cell` units, for the best turn of the scene about the
// turntable axis within +-searchDegrees (180: any turn).
Fit bestFit(const Mesh &mesh, const synthscan::Scene &scene, double cell, double searchDegrees);

} // namespace shapecompare
