#pragma once
// What the reconstruction needs beyond the arguments of its two calls: the
// lenses of the two cameras (from the calibration record's camera matrices and
// distortion coefficients), the crop regions the savers cut the pictures with,
// and the reconstruction's own tuning. The driver hands it over before the
// first call; every field has a default that stands when it is not given.

namespace recon {

// One camera's lens in pixels of the full portrait picture (1944 x 2592).
// fx or fy of 0 means "not calibrated": DefaultFocalLength stands in.
struct CameraLens {
    double fx = 0.0;
    double fy = 0.0;
    // k1, k2, p1, p2, k3 as the calibration record stores them.
    double distortion[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
};

// Focal length of the scanner's cameras in full-picture pixels, used when the
// printer's calibration gives none.
constexpr double DefaultFocalLength = 2500.0;

// One camera's orientation as the calibration measured it: the rotation from
// the camera's frame to the board's (the record's orientation matrix), row by
// row. Unmeasured, the orientation the driver passes stands.
struct CameraOrientation {
    bool measured = false;
    double rotation[9] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
};

// The full-picture crop region of one camera (the savers' region, in pixels
// of the 1944 x 2592 portrait picture). A width or height of 0 means the
// pictures were saved whole.
struct PictureRegion {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

constexpr int FullPictureWidth = 1944;
constexpr int FullPictureHeight = 2592;

struct CaptureSetup {
    CameraLens bottomLens;
    CameraLens topLens;
    CameraOrientation bottomOrientation;
    CameraOrientation topOrientation;
    PictureRegion bottomRegion;
    PictureRegion topRegion;
    // Cells of the carving grid along the object's longest side; 0 for the
    // default (DefaultGridCells).
    int gridCells = 0;
    // Height of the turntable's top above the calibration board's origin
    // (negative: below it), in board units. Nothing below it is carved.
    double turntableTop = -20.0;
};

constexpr int DefaultGridCells = 256;

// The lens of one camera from the 54-value calibration record: entries 0 to 13
// are the bottom camera's, 14 to 27 the top camera's. A lens whose focal
// lengths are not plausible (outside 100..100000 pixels) or whose distortion
// is wild (any coefficient beyond +-10) comes back as the default lens.
CameraLens lensFromCalibrationRecord(const float *record54, bool topCamera);

// The orientation of one camera from the calibration record: entries 32 to 40
// (bottom) or 41 to 49 (top). It counts as measured only when it is a rotation
// (orthonormal within 0.001, determinant +1) and the camera, standing at the
// record's distance from the axis (entries 28, 29) and height (30, 31), looks
// at the board's origin within 40 degrees of its optical axis; otherwise it
// comes back unmeasured.
CameraOrientation orientationFromCalibrationRecord(const float *record54, bool topCamera);

} // namespace recon
