#pragma once
// Silhouette carving of a voxel grid: a cell stays occupied only where every
// picture sees it inside the object's silhouette.
#include "scan/reconstruction/scenerecord.h"

#include <opencv2/core.hpp>

#include <functional>
#include <vector>

namespace recon {

// One picture's silhouette for carving.
struct CarveView {
    cv::Matx34d P;       // object frame to pixel coordinates of the picture (continuous)
    // The part of the picture that holds the silhouette: 8-bit, non-zero
    // inside it, its top left pixel at maskOrigin of the picture, which has
    // pictureSize pixels (the mask's size when empty). Nothing outside it is
    // silhouette.
    cv::Mat mask;
    cv::Point maskOrigin;
    cv::Size pictureSize;
    // On a picture distanceShrink times smaller (each of its pixels a square
    // of distanceShrink pixels of the picture, padded with background to
    // whole squares), in its pixels, rounded down and at most 255 (8-bit):
    // `distance` is each square's distance to
    // the nearest square that holds some silhouette (0 for those), and
    // `insideDistance` to the nearest square not wholly inside it (0 for
    // those). The coarse pass reaches out with the first, so as not to lose
    // thin parts; the fine pass settles whole blocks of cells with both.
    // `insideDistance` covers only the squares from insideOrigin on, as
    // all others are 0.
    cv::Mat distance;
    cv::Mat insideDistance;
    cv::Point insideOrigin;
    int distanceShrink = 1;
    double focal = 0.0;  // the larger focal length of P, in pixels of the picture
    // How far (pixels of the picture) the coarse pass reaches beyond the silhouette.
    double slack = 0.0;
};

// Builds CarveView::distance and insideDistance for a view whose mask is set
// (and sets pictureSize when it is empty).
void prepareDistances(CarveView &view, int shrink);

struct CarveControl {
    int threads = 1;
    std::function<bool()> stopRequested;           // polled between slabs
    std::function<void(double)> progress;          // 0..1 of this carve
};

// Carves the grid of cells of size `spacing` that covers [lo, hi]. With
// `conservative` a cell stays when its whole extent may touch a silhouette
// (uses the distance pictures); otherwise when its centre lies inside every
// silhouette: blocks of cells that a view shows wholly outside or wholly
// inside its silhouette are settled at once, and only the cells of the
// others are tested, against the views that leave them in doubt. Returns
// false when stopped.
bool carveVolume(const std::vector<CarveView> &views, const cv::Vec3d &lo, const cv::Vec3d &hi, double spacing,
                 bool conservative, const CarveControl &control, VoxelVolume &out);

// Clears connected parts (6-neighbourhood) smaller than `minShare` of the
// largest part. Returns false (the volume half cleaned) when stopped.
bool removeSmallParts(VoxelVolume &volume, double minShare, const std::function<bool()> &stopRequested);

// Bounds of the occupied cells' extents; false when none is occupied.
bool occupiedBounds(const VoxelVolume &volume, cv::Vec3d &lo, cv::Vec3d &hi);

// Occupied cells with an empty 6-neighbour (or on the grid's border): their
// centres and outward normals estimated from the neighbourhood, in the grid's
// order, worked out on up to `threads` threads. Returns false when stopped.
bool surfaceCells(const VoxelVolume &volume, std::vector<cv::Vec3d> &points, std::vector<cv::Vec3d> &normals,
                  int threads, const std::function<bool()> &stopRequested);

} // namespace recon
