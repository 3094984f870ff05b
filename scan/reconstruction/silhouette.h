#pragma once
// The object's silhouette in one turntable picture: the object stands out from
// the lit, bright background and the light turntable by its colour or by being
// clearly darker. Soft shadows (darker, same hue) stay background.
#include <opencv2/core.hpp>

namespace recon {

enum class SilhouetteStatus {
    Found,
    Empty,        // nothing on the turntable
    TouchesEdge,  // the object reaches the picture's border
};

// Fills `mask` (8-bit, 255 object, 0 background, the picture's size) from an
// 8-bit BGR picture. Specks are dropped and holes inside the object filled.
SilhouetteStatus segmentSilhouette(const cv::Mat &bgr, cv::Mat &mask);

} // namespace recon
