#pragma once
// Runs the reconstruction layer's two calls with the argument values the
// reconstruction driver passes (working folder four times, the fixed tuning
// values, the built-in matrices A and B), the calibration's distances,
// heights and reference points taken from a synthetic rig.
#include "scan/calibrationdefaults.h"
#include "scan/reconstruction/reconstructionlibrary.h"
#include "support/syntheticscan.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace driverargs {

inline int runGeometry(recon::ReconstructionLibrary &layer, int *progress, recon::SceneRecord &scene,
                       const std::string &folder, int imageCount, const synthscan::Rig &rig)
{
    double a[9], b[9];
    std::copy(calibrationdefaults::matrixA, calibrationdefaults::matrixA + 9, a);
    std::copy(calibrationdefaults::matrixB, calibrationdefaults::matrixB + 9, b);
    const recon::CameraPlacement &bottom = rig.placement[0];
    const recon::CameraPlacement &top = rig.placement[1];
    return layer.HLV_MVG_ALL(progress, scene, folder, folder, folder, folder, folder + "/undistImages", imageCount,
                             float(bottom.radius), float(top.radius), float(bottom.height), float(top.height), 1, 8,
                             true, "SIFT", a, b, bottom.referenceX, bottom.referenceY, top.referenceX,
                             top.referenceY, 4.0f, "ALTERNATE2", 0.0);
}

inline int runMesh(recon::ReconstructionLibrary &layer, int *progress, recon::SceneRecord &scene,
                   const std::string &folder, unsigned int resolutionLevel = 2)
{
    return layer.MVSfunction(folder, folder + "/undistImages", 5, resolutionLevel, 1, 400000, 20, "ply", progress,
                             &scene);
}

// Runs `call` in a thread and asks it to stop after `delayMs`; returns the
// call's result and sets the milliseconds from the request to the return
// (negative when it had already returned).
template<typename Call, typename Stop>
int runAndStop(Call call, Stop stop, double delayMs, double &latencyMs)
{
    using Clock = std::chrono::steady_clock;
    int result = -1;
    Clock::time_point returned;
    std::thread worker([&]() {
        result = call();
        returned = Clock::now();
    });
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(delayMs));
    const Clock::time_point asked = Clock::now();
    stop();
    worker.join();
    latencyMs = std::chrono::duration<double, std::milli>(returned - asked).count();
    return result;
}

} // namespace driverargs
