#pragma once
// The turntable's camera model, shared by the reconstruction and the test
// renderer (header only, so the renderer needs no reconstruction library).
//
// Object frame: the calibration board's frame in its reference view. Its
// origin is on the turntable axis at the board's origin, y points up along
// the axis, and both cameras stand on the +z side, each at its distance from
// the axis and its height above the origin. A camera's orientation is the
// calibration's camera-to-board rotation; its reference point is where the
// board's origin appears in the portrait picture, with y reduced by a third of
// the picture's rows. Together with the focal lengths the reference point
// fixes the principal point: the origin projects exactly onto it.
//
// The turntable turns clockwise seen from above, one full turn over the
// series; the pictures alternate top, bottom, top, ... at even steps.
#include "scan/reconstruction/capturesetup.h"
#include "scan/reconstruction/scenerecord.h"

#include <opencv2/core.hpp>

#include <cmath>

namespace recon {

// The reference point's y is stored less a third of the 2592 picture rows.
constexpr double ReferenceRowShift = FullPictureHeight / 3;

struct CameraPlacement {
    double radius = 0.0;        // distance from the turntable axis
    double height = 0.0;        // height above the board's origin
    double referenceX = 0.0;    // reference point, full-picture pixels
    double referenceY = 0.0;    // as stored: less ReferenceRowShift
    double rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}; // camera-to-board, row by row
};

// A lens-distorted pinhole camera of one picture series: the intrinsics in
// pixels of the saved (cropped, scaled) pictures and the pose at turntable
// angle 0.
struct SeriesCamera {
    cv::Matx33d K;          // continuous pixel coordinates of the saved picture
    double distortion[5] = {0, 0, 0, 0, 0};
    cv::Matx33d R;          // object frame (angle 0) to camera frame
    cv::Vec3d centre;       // camera centre, object frame at angle 0
    double scale = 1.0;     // saved-picture pixels per full-picture pixel
    bool distorted() const
    {
        for (double d : distortion)
            if (d != 0.0)
                return true;
        return false;
    }
};

// Applies the lens distortion (k1, k2, p1, p2, k3) to normalised coordinates.
inline cv::Vec2d distortNormalised(const double *d, double x, double y)
{
    const double r2 = x * x + y * y;
    const double radial = 1.0 + d[0] * r2 + d[1] * r2 * r2 + d[4] * r2 * r2 * r2;
    return {x * radial + 2.0 * d[2] * x * y + d[3] * (r2 + 2.0 * x * x),
            y * radial + d[2] * (r2 + 2.0 * y * y) + 2.0 * d[3] * x * y};
}

// Builds the camera of one series. pictureScale is saved-picture pixels per
// full-picture pixel; region is the crop the pictures were cut with (whole
// picture when empty).
inline SeriesCamera makeSeriesCamera(const CameraPlacement &placement, const CameraLens &lens,
                                     const PictureRegion &region, double pictureScale)
{
    SeriesCamera cam;
    const cv::Matx33d cameraToBoard(placement.rotation);
    cam.R = cameraToBoard.t();
    cam.centre = cv::Vec3d(0.0, placement.height, placement.radius);
    const double fx = lens.fx > 0.0 ? lens.fx : DefaultFocalLength;
    const double fy = lens.fy > 0.0 ? lens.fy : DefaultFocalLength;
    for (int i = 0; i < 5; ++i)
        cam.distortion[i] = lens.distortion[i];

    // The origin, seen by the camera, lands on the reference point.
    const cv::Vec3d o = cam.R * (-cam.centre);
    const cv::Vec2d od = distortNormalised(cam.distortion, o[0] / o[2], o[1] / o[2]);
    const double cx = placement.referenceX - fx * od[0];
    const double cy = placement.referenceY + ReferenceRowShift - fy * od[1];

    // Full-picture pixel centres are integers (the calibration's convention);
    // saved-picture coordinates are continuous, shifted by the crop.
    const double s = pictureScale;
    cam.scale = s;
    cam.K = cv::Matx33d(fx * s, 0.0, (cx + 0.5 - region.x) * s,
                        0.0, fy * s, (cy + 0.5 - region.y) * s,
                        0.0, 0.0, 1.0);
    return cam;
}

// Turntable angle, in degrees, of picture `number` of a camera (0 bottom,
// 1 top) in a series of `total` pictures of both cameras, the top camera's
// first picture taken at startAngle.
inline double pictureAngle(int camera, int number, int total, double startAngle)
{
    const int order = 2 * number + (camera == 0 ? 1 : 0);
    return startAngle + 360.0 * order / total;
}

// Rotation of the object by the turntable at `angleDegrees` (clockwise seen
// from above, so a negative turn about +y).
inline cv::Matx33d turntableRotation(double angleDegrees)
{
    const double a = -angleDegrees * CV_PI / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    return cv::Matx33d(c, 0.0, s, 0.0, 1.0, 0.0, -s, 0.0, c);
}

// The pinhole camera of one picture (distortion left to the series camera).
inline ViewCamera viewCamera(const SeriesCamera &series, double angleDegrees)
{
    const cv::Matx33d turn = turntableRotation(angleDegrees);
    ViewCamera v;
    v.K = series.K;
    v.R = series.R * turn;
    v.t = series.R * (-series.centre);
    v.centre = turn.t() * series.centre;
    return v;
}

} // namespace recon
