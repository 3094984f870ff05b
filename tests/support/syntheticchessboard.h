#pragma once
// Synthetic pictures of the calibration board on the turntable as the two scan
// cameras see it, for tests and benchmarks of the calibration.
//
// The board (7 x 10 inner corners, 12 units per square, one white square of
// margin) stands upright with its middle corner column on the turn axis and
// its bottom inner-corner row at height 0; the turntable turns it about that
// axis. A camera stands at a known distance from the axis and height above
// that row, aims at a point on the axis and has known intrinsics without lens
// distortion. Each picture is the board drawn with a perspective warp whose
// corner positions come from projectPoints, so the true corner positions of a
// picture are exact.
//
// Board coordinates are the calibration's board model: inner corner (row r,
// column c) at (36 - 12c, 12r, 0), row 0 at the bottom.
#include <QString>
#include <QStringList>

#include <opencv2/core.hpp>

#include <vector>

namespace synthboard {

struct VirtualCamera {
    cv::Size size;           // portrait picture: width = columns, height = rows
    double fx, fy, cx, cy;   // pixels, for `size`
    double distance;         // optical centre from the turn axis, board units
    double height;           // optical centre above the board's row 0
    double aimHeight;        // the point on the turn axis the camera looks at

    cv::Matx33d cameraMatrix() const;
    // The same camera with another sensor resolution (same field of view).
    VirtualCamera scaledTo(cv::Size newSize) const;
};

// The two scan cameras at the wizard's full picture size, 1944 x 2592.
VirtualCamera bottomCamera();
VirtualCamera topCamera();

// The turntable angles of the wizard's 13 shots in degrees: it first turns
// by -12 and then by 2 after every shot.
std::vector<double> wizardAngles();

// Board-to-camera pose at a turntable angle.
void boardPose(const VirtualCamera &camera, double turnDegrees, cv::Vec3d &rvec, cv::Vec3d &tvec);
// Camera-to-board rotation (the transpose of the pose's rotation).
cv::Matx33d cameraToBoard(const VirtualCamera &camera, double turnDegrees);
// Where a board point appears in the picture.
cv::Point2f project(const VirtualCamera &camera, double turnDegrees, const cv::Point3f &boardPoint);

// The camera's picture at a turntable angle: 8-bit BGR, camera.size, with
// sensor noise of the given standard deviation in grey levels (the same noise
// for the same arguments) and a lens blur of the given standard deviation in
// pixels (0: sharp).
cv::Mat renderView(const VirtualCamera &camera, double turnDegrees, double noise = 0, double blur = 0);
// A picture of the same size with no board in it (only the backboard).
cv::Mat renderEmpty(const VirtualCamera &camera, double noise = 0);

// The portrait picture as the camera delivers it: a quarter turn
// counter-clockwise, so that the capture's quarter turn clockwise restores it.
cv::Mat asCameraFrame(const cv::Mat &portrait);

// Writes the 13 views of both cameras into folder as B_<n>.<suffix> (bottom)
// and T_<n>.<suffix> (top), n = 0 to 12; suffix "jpg" or "png". The views
// listed in withoutBoard show only the backboard; noise and blur as for
// renderView. Returns the paths written, or an empty list when a file could
// not be written.
QStringList writeCalibrationPictures(const QString &folder, const VirtualCamera &bottom,
                                     const VirtualCamera &top, const QString &suffix = QStringLiteral("jpg"),
                                     double noise = 0, const std::vector<int> &withoutBoard = {}, double blur = 0);

// Writes one camera's 13 views as the camera delivers them (see asCameraFrame)
// into folder, named by namePattern with %1 the shot number padded to two
// digits ("frame_%1.jpg"), so that name order is shot order. Returns the paths
// written, or an empty list when a file could not be written.
QStringList writeCameraFrames(const QString &folder, const VirtualCamera &camera, const QString &namePattern);

// Writes an 8-bit BGR picture (format by suffix; JPEG at quality 95); false on failure.
bool writePicture(const QString &path, const cv::Mat &picture);

}
