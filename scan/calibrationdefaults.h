#pragma once
// Built-in turntable calibration: what the reconstruction is given when the
// printer holds no calibration or one of its values is out of range. Lengths
// are calibration-board units (one square is 12), reference points are pixels
// of the portrait picture (1944 x 2592) with y reduced by a third of its rows.

namespace calibrationdefaults {

constexpr float bottomCameraRadius = 230.7579f;
constexpr float topCameraRadius = 209.7022f;
constexpr float bottomCameraHeight = 69.72626f;
constexpr float topCameraHeight = 159.9247f;
constexpr double botppx = 917.0013;
constexpr double botppy = 767.0215;
constexpr double topppx = 960.3773;
constexpr double topppy = 964.876;

// Orientation of the bottom (A) and the top (B) camera: camera-to-board
// rotations, row by row.
constexpr double matrixA[9] = {0.9996765, 0.007861296, -0.02418967,
                               0.003598104, -0.9851823, -0.1714728,
                               -0.02517923, 0.1713303, -0.9848918};
constexpr double matrixB[9] = {0.999357, 0.02026703, -0.02957536,
                               0.006192273, -0.9100717, -0.4144045,
                               -0.03531445, 0.4139549, -0.9096121};

} // namespace calibrationdefaults
