#pragma once
// The calibration record: 54 single-precision values describing both scan
// cameras. The calibration routine fills it, the wizard writes it into the
// printer in this order, and the reconstruction reads the camera positions and
// reference points back from the printer's text by these indices.
#include <array>

using CalibrationRecord = std::array<float, 54>;

namespace calibrationrecord {

enum Entry : int {
    BottomCameraMatrix = 0,     // 9 values, row-major: fx, 0, cx, 0, fy, cy, 0, 0, 1 (pixels)
    BottomDistortion = 9,       // 5 values: k1, k2, p1, p2, k3 (k3 always 0)
    TopCameraMatrix = 14,       // as BottomCameraMatrix
    TopDistortion = 23,         // as BottomDistortion
    BottomDistance = 28,        // from the board's centre line, board units (12 per square)
    TopDistance = 29,
    BottomHeight = 30,          // above the board's row 0, board units
    TopHeight = 31,
    BottomOrientation = 32,     // 9 values, row-major: camera-to-board rotation in the middle accepted view
    TopOrientation = 41,
    BottomReferenceX = 50,      // picture position of the board origin in the reference view,
    BottomReferenceY = 51,      // y reduced by a third of the row count (pixels)
    TopReferenceX = 52,
    TopReferenceY = 53,
    Size = 54
};

}
