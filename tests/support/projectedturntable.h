#pragma once
// Turntable pictures projected by code of the tests' own: a box turned on
// itself off the turntable's axis, on a dark disc before a light backdrop,
// seen by the two cameras that a calibration record describes. The cameras
// are placed and the pictures projected from what each record entry means
// (the calibration routine's definition of the record) and from the
// capture's picture conventions alone; nothing of the reconstruction's
// camera model (scan/reconstruction/turntablerig.h) or of the other
// synthetic renderer (syntheticscan.h) is used, so that a convention the two
// of them share, right or wrong, cannot cancel out in a scan of these
// pictures.
//
// The conventions, each from where it is stated:
// - Frame: the calibration board's frame in its reference view, in board
//   units (a square is 12): origin at the board's origin on the turntable's
//   axis, y up the axis. The board faces the cameras: each camera stands on
//   the board's +z side at its recorded distance from the axis (the board's
//   centre line) and its recorded height, straight in front of the origin.
// - Orientation: the record's camera-to-board rotation, row by row; camera
//   axes x right, y down and z forward in the picture.
// - Lens: the record's camera matrix in pixels of the portrait picture
//   (1944 x 2592) with pixel centres at whole numbers, and its distortion
//   k1, k2, p1, p2, k3 applied to the normalised coordinates before the
//   matrix.
// - Reference point: where the board's origin appears in the portrait
//   picture, y reduced by a third of its rows (864).
// - Turn: the printer counts the turntable's angle as its turn commands do,
//   a scan turning it from 0 to -360 degrees, which is clockwise seen from
//   above: at printer angle a the object stands turned by a about +y in the
//   right-hand sense.
// - Pictures: a camera delivers its frames landscape (2592 x 1944), lying on
//   their side; the capture turns each a quarter turn clockwise into the
//   portrait picture.
#include "calibration/calibrationrecord.h"

#include <QString>

#include <opencv2/core.hpp>

#include <vector>

namespace projected {

// What the cameras show. Lengths in board units.
struct Solid {
    // The box: the centre of its footprint, its sides before the yaw (width
    // along x, depth along z), its height and its yaw about +y (right-hand,
    // so counter-clockwise seen from above).
    double x = -12.0;
    double z = 14.0;
    double width = 42.0;
    double depth = 30.0;
    double height = 74.0;
    double yawDegrees = -25.0;
    // The turntable: a disc whose top the box stands on.
    double turntableTop = -20.0;
    double turntableRadius = 75.0;
    double turntableThickness = 15.0;
    int turntableGrey = 110;
    // Inside the box (the object frame at rest).
    bool inside(const cv::Vec3d &point) const;
    double volume() const { return width * depth * height; }
};

// One camera as it physically stands, from which a record is written.
struct Placement {
    double distance = 230.0;   // from the turntable's axis, on +z
    double height = 70.0;      // above the board's origin
    cv::Vec3d lookAt;          // the point the optical axis passes through
    double rollDegrees = 0.0;  // about the optical axis
    double fx = 2470.0, fy = 2470.0, cx = 972.0, cy = 1296.0;
    double distortion[5] = {0, 0, 0, 0, 0};
};

// The calibration record of the two cameras (0 bottom, 1 top), each entry
// as the calibration routine defines it; the reference points are worked
// out by projecting the board's origin.
CalibrationRecord recordOf(const Placement &bottom, const Placement &top);

// Two cameras pitched well away from the scanner's usual ones, with
// measured lenses: what the scan tests' record describes.
CalibrationRecord pitchedRecord();

// One camera of a record (0 bottom, 1 top).
class RecordCamera
{
public:
    RecordCamera(const CalibrationRecord &record, int camera);
    // The portrait picture's position (pixel centres at whole numbers) of a
    // point of the object frame, the turntable at printerAngle.
    cv::Point2d project(const cv::Vec3d &point, double printerAngle) const;
    // The viewing ray of a portrait picture position, in the object frame at
    // rest (the turntable at 0) after the turntable is turned back from
    // printerAngle: the camera's centre and a unit direction.
    void ray(const cv::Point2d &pixel, double printerAngle, cv::Vec3d &origin, cv::Vec3d &direction) const;

private:
    cv::Vec3d m_centre;
    cv::Matx33d m_cameraToBoard;
    double m_fx, m_fy, m_cx, m_cy;
    double m_distortion[5];
    cv::Vec2d distort(const cv::Vec2d &n) const;
    cv::Vec2d undistort(const cv::Vec2d &d) const;
};

// Writes the two cameras as picture-folder cameras that follow the
// turntable (support/turntablecameras.h) under root, each with the frame it
// delivers at every printer angle given (landscape, `scale` times the
// camera's 2592 x 1944), as JPEG files named by the angle. Empty when done,
// else what failed.
QString writeCameras(const QString &root, const Solid &solid, const CalibrationRecord &record,
                     const std::vector<double> &printerAngles, double scale = 0.25);

} // namespace projected
