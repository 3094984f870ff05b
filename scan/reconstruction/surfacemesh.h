#pragma once
// The closed surface of a carved volume as a triangle mesh: the occupancy is
// smoothed, its half-level surface extracted (flying edges) from a sampling
// coarse enough for the wanted number of faces, and the mesh smoothed without
// shrinking (windowed sinc).
#include "scan/reconstruction/scenerecord.h"

#include <opencv2/core.hpp>

#include <functional>
#include <vector>

namespace recon {

struct SurfaceMesh {
    std::vector<cv::Vec3d> points;
    std::vector<cv::Vec3d> normals;     // outward, per point
    std::vector<cv::Vec3i> triangles;   // counter-clockwise seen from outside
};

struct MeshControl {
    int maxFaces = 400000;
    int smoothingIterations = 20;
    std::function<bool()> stopRequested;
    std::function<void(double)> progress;   // 0..1
};

enum class MeshOutcome { Done, Stopped, Empty };

MeshOutcome buildSurfaceMesh(const VoxelVolume &volume, const MeshControl &control, SurfaceMesh &mesh);

} // namespace recon
