#pragma once
// Synthetic turntable scans: coloured boxes, cylinders, prisms, pyramid
// frustums and spheres standing on a turntable disc of a chosen shade before
// a lit background, photographed by the scanner's two cameras at every step
// of one turn, and saved under the names and in the order the picture savers
// use (top camera first, "1_0000.jpg", "0_0000.jpg", ...). The camera model is
// the reconstruction's (scan/reconstruction/turntablerig.h); the pictures are
// ray cast independently of it.
//
// All lengths are calibration-board units in the object frame: origin on the
// turntable axis at the board's origin, y up, the cameras on +z at angle 0.
#include "calibration/calibrationrecord.h"
#include "scan/reconstruction/capturesetup.h"
#include "scan/reconstruction/turntablerig.h"

#include <opencv2/core.hpp>

#include <string>
#include <vector>

namespace synthscan {

enum BoxFace { FacePlusX, FaceMinusX, FacePlusZ, FaceMinusZ, FaceTop, FaceBottom, BoxFaceCount };

struct Box {
    double x = 0.0;          // centre of the footprint
    double z = 0.0;
    double width = 40.0;     // along x before the yaw
    double depth = 40.0;     // along z before the yaw
    double height = 40.0;
    double yawDegrees = 0.0; // turn about +y
    cv::Vec3b faceBgr[BoxFaceCount] = {{40, 40, 200}, {40, 170, 40}, {200, 60, 30},
                                       {30, 200, 220}, {180, 40, 170}, {90, 90, 90}};
};

struct Cylinder {
    double x = 0.0;
    double z = 0.0;
    double radius = 20.0;
    double height = 40.0;
    cv::Vec3b sideBgr = {30, 120, 230};
    cv::Vec3b topBgr = {30, 90, 180};
};

// A right prism over a regular polygon, or the frustum of a pyramid over one
// when topScale is below 1 (the top face is the base scaled by it). Its sides
// are painted alternately in the two side colours, so that it looks different
// from every side.
struct Prism {
    double x = 0.0;          // centre of the base
    double z = 0.0;
    double radius = 25.0;    // of the base's corners around its centre
    int sides = 6;
    double height = 50.0;
    double topScale = 1.0;
    double yawDegrees = 0.0; // turn about +y
    cv::Vec3b sideBgr[2] = {{40, 160, 220}, {150, 70, 40}};
    cv::Vec3b topBgr = {60, 200, 120};
};

// A ball resting on the turntable.
struct Sphere {
    double x = 0.0;
    double z = 0.0;
    double radius = 25.0;
    cv::Vec3b bgr = {50, 60, 210};
};

struct Scene {
    std::vector<Box> boxes;
    std::vector<Cylinder> cylinders;
    std::vector<Prism> prisms;
    std::vector<Sphere> spheres;
    double turntableTop = -20.0;  // the objects stand on it
    double turntableRadius = 75.0;
    // The disc's paint: by default a light grey a little darker than the
    // backdrop (236 to 250); setTurntableGrey paints it another grey.
    cv::Vec3b turntableTopBgr = {222, 224, 226};
    cv::Vec3b turntableSideBgr = {214, 216, 218};
    void setTurntableGrey(int grey);
};

// Shapes of the accuracy checks, each standing off the turntable's axis and
// reaching up to about the bottom camera's eye height (a flat top far below
// it comes back domed: a visual hull cannot tell such a dome from the top).
enum class Shape { TurnedBox, HexagonalPrism, PyramidFrustum, Ball, Step };
const char *shapeName(Shape shape);
// Whether the shape is convex (a visual hull holds a convex shape closely).
bool shapeConvex(Shape shape);
// The shape alone on a turntable painted in `turntableGrey` (0..255).
Scene sceneOf(Shape shape, int turntableGrey);

// Both cameras as the driver describes them: placements from the built-in
// calibration, lenses and crop regions as the driver's setup gives them.
struct Rig {
    recon::CameraPlacement placement[2]; // 0 bottom, 1 top
    recon::CameraLens lens[2];
    recon::PictureRegion region[2];
    // Whether the calibration record holds the cameras' orientations (the
    // placements' rotations): the setup then carries them, as the driver's
    // calibration intake does.
    bool orientationMeasured = true;
    // The built-in calibration values, default lenses, whole pictures.
    static Rig builtIn();
    // The built-in rig with both cameras turned about their own x axes by
    // `degrees` (tilted), their principal points where they were: the
    // reference points move to where the board's origin now appears.
    static Rig pitched(double degrees);
    recon::CaptureSetup captureSetup(int gridCells) const;
    // The calibration record that describes this rig to the driver: lenses,
    // distances, heights, reference points and, when measured, orientations.
    CalibrationRecord calibrationRecord() const;
};

struct ScanOptions {
    int picturesPerCamera = 30;
    double scale = 0.25;        // saved pixels per full-picture pixel
    double startAngle = 0.0;    // turntable angle of the first top picture
    int jpegQuality = 100;
};

// One camera's pictures at any turntable angle, 8-bit BGR, of the size the
// saver would write. Angles in degrees as pictureAngle counts them: clockwise
// seen from above, the printer's turn commands' angle negated.
class CameraPictures
{
public:
    CameraPictures(const Rig &rig, const ScanOptions &options, int camera);
    cv::Mat at(const Scene &scene, double angleDegrees) const;

private:
    recon::SeriesCamera m_series;
    cv::Mat m_rays; // viewing ray of each pixel in the camera's frame
};

// One picture of a series, as the capture takes it.
cv::Mat renderPicture(const Scene &scene, const Rig &rig, const ScanOptions &options, int camera, int number);

// Writes an 8-bit BGR picture as a JPEG file of the given quality, as the
// picture savers do.
bool writePicture(const cv::Mat &bgr, const std::string &path, int quality = 100);

// Writes the whole series into `folder`; false when a file cannot be written.
bool writeScan(const Scene &scene, const Rig &rig, const ScanOptions &options, const std::string &folder);

// The true shape: bounds of the objects, their volume (the objects must not
// overlap) and whether a point of the object frame lies inside one.
void sceneBounds(const Scene &scene, cv::Vec3d &lo, cv::Vec3d &hi);
double sceneVolume(const Scene &scene);
bool insideObjects(const Scene &scene, const cv::Vec3d &point);

// Where a box face lies in the object frame: its centre, outward normal and
// two axes in its plane with the half extents along them.
struct BoxFaceFrame {
    cv::Vec3d centre, normal, axisU, axisV;
    double halfU = 0.0, halfV = 0.0;
};
BoxFaceFrame boxFaceFrame(const Box &box, double turntableTop, BoxFace face);

// The picture file's path of `camera`'s picture `number` in `folder`.
std::string picturePath(const std::string &folder, int camera, int number);

} // namespace synthscan
