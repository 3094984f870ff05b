#include "scan/reconstruction/capturesetup.h"

#include <cmath>

namespace recon {

CameraLens lensFromCalibrationRecord(const float *record54, bool topCamera)
{
    CameraLens lens;
    if (!record54)
        return lens;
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

} // namespace recon
