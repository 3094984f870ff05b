#pragma once
// Exact Euclidean distance pictures in 8 bits, worked out in whole numbers.
#include <opencv2/core.hpp>

namespace recon {

// Each pixel's distance to the nearest zero pixel of `zeros` (8-bit, one
// channel), rounded as the carving stores it: the distance less one half,
// rounded to the nearest whole number with ties to the even one, at most 255
// (so 255 too where `zeros` holds no zero pixel). On pictures of the
// carving's sizes, the same bytes as OpenCV's precise L2 distance transform
// (single precision) converted to 8 bits with an offset of -0.5.
// `out` becomes 8-bit of the size of `zeros`; a part of a larger picture of
// that size and type is written in place.
void distanceBytes(const cv::Mat &zeros, cv::Mat &out);

} // namespace recon
