#pragma once
// Colours of surface points from the pictures that see them best: the views
// that face the point most squarely and whose line of sight to the point is
// not blocked by the carved volume (each view's depth map of the volume's
// surface tells).
#include "scan/reconstruction/scenerecord.h"

#include <opencv2/core.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace recon {

struct ColourControl {
    int threads = 1;
    int bestViews = 5;                       // pictures blended per point
    std::function<bool()> stopRequested;
    std::function<void(double)> progress;    // 0..1
};

// Fills one colour (BGR) per point. `seen` is 1 where at least one picture
// sees the point, 0 where the colour is left black. Returns false when
// stopped.
bool colourPoints(const SceneRecord &scene, const std::vector<cv::Vec3d> &points,
                  const std::vector<cv::Vec3d> &normals, const ColourControl &control,
                  std::vector<cv::Vec3b> &colours, std::vector<std::uint8_t> &seen);

// Gives points that no picture sees the mean colour of their seen
// neighbours along the triangles, spreading until every point reachable from
// a seen one has a colour; points never reached get grey. Returns false when
// stopped.
bool spreadColours(const std::vector<cv::Vec3i> &triangles, std::vector<cv::Vec3b> &colours,
                   std::vector<std::uint8_t> &seen, const std::function<bool()> &stopRequested);

} // namespace recon
