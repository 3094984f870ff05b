/*
 * Reads one camera's lens or orientation out of a flat float record, testing the values before
 * handing them on. The two functions share no state: each starts from a default result and fills
 * it only after the last test has passed. A null record or a failed test therefore yields the
 * untouched default, not a mixture.
 */
#include "scan/reconstruction/capturesetup.h"

#include <cmath>

#include <opencv2/core.hpp>

namespace recon {

CameraLens lensFromCalibrationRecord(const float *record54, bool topCamera)
{
    CameraLens lens;
    if (!record54)
        return lens;
    // The 3x3 camera matrix lies row by row, so fx is entry 0 and fy entry 4; the distortion
    // follows from entry 9.
    const float *r = record54 + (topCamera ? 14 : 0);
    const double fx = r[0];
    const double fy = r[4];
    auto plausibleFocal = [](double f) { return std::isfinite(f) && f > 100.0 && f < 100000.0; };
    if (!plausibleFocal(fx) || !plausibleFocal(fy))
        return lens;
    double distortion[5];
    for (int i = 0; i < 5; ++i) {
        distortion[i] = r[9 + i];
        if (!std::isfinite(distortion[i]) || std::fabs(distortion[i]) > 10.0)
            return lens;
    }
    lens.fx = fx;
    lens.fy = fy;
    for (int i = 0; i < 5; ++i)
        lens.distortion[i] = distortion[i];
    return lens;
}

namespace {

constexpr double RotationTolerance = 1e-3;
constexpr double MaxOffAxisDegrees = 40.0;

} // namespace

CameraOrientation orientationFromCalibrationRecord(const float *record54, bool topCamera)
{
    CameraOrientation orientation;
    if (!record54)
        return orientation;
    const float *r = record54 + (topCamera ? 41 : 32);
    cv::Matx33d m;
    for (int i = 0; i < 9; ++i) {
        // A NaN would slip through the tolerance test below, as comparing it gives false.
        if (!std::isfinite(r[i]))
            return orientation;
        m.val[i] = r[i];
    }
    const cv::Matx33d gram = m.t() * m;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            if (std::fabs(gram(a, b) - (a == b ? 1.0 : 0.0)) > RotationTolerance)
                return orientation;
    // A mirrored matrix is orthonormal too; only its determinant of -1 tells it apart.
    if (cv::determinant(m) < 0.0)
        return orientation;
    // The camera stands on +z at its distance and height; its optical axis
    // (the third column) must point at the board's origin, roughly.
    const double distance = record54[topCamera ? 29 : 28];
    const double height = record54[topCamera ? 31 : 30];
    const cv::Vec3d toOrigin(0.0, -height, -distance);
    const double length = cv::norm(toOrigin);
    if (!std::isfinite(length) || length <= 0.0)
        return orientation;
    const cv::Vec3d axis(m(0, 2), m(1, 2), m(2, 2));
    // Distance 400 and height 300 give length 500; an axis of (0, 0, -1) then scores 0.8, above
    // cos 40° = 0.766, and passes.
    if (axis.dot(toOrigin) / length < std::cos(MaxOffAxisDegrees * CV_PI / 180.0))
        return orientation;
    orientation.measured = true;
    for (int i = 0; i < 9; ++i)
        orientation.rotation[i] = m.val[i];
    return orientation;
}

} // namespace recon
