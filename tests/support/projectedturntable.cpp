/*
 * Renders a box on a turntable, by casting one ray per pixel, as two calibrated cameras would
 * photograph it, and saves the pictures as JPEG files. Placements are first turned into a
 * calibration record; RecordCamera then reads that record back, so projection and rendering both
 * work from the record's rounded floats. Board coordinates have y up and the turntable's axis at x
 * = z = 0, with both cameras in the plane x = 0. The object stays put while rendering: for a
 * turntable angle the camera's rays are turned the opposite way. That lets the costly lens
 * inversion be done once per camera and reused for each angle.
 */
#include "support/projectedturntable.h"

#include "support/turntablecameras.h"

#include <QDir>
#include <QImage>

#include <opencv2/core/utility.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace projected {

namespace {

namespace cr = calibrationrecord;

constexpr double Degree = CV_PI / 180.0;
// The camera's frame and the portrait picture, in sensor pixels.
constexpr int FrameWidth = 2592;
constexpr int FrameHeight = 1944;
// The record's camera matrices are in portrait pixels, 1944 columns by 2592 rows, while the saved
// frames are landscape.
constexpr int PortraitRows = FrameWidth;
// The reference point's y is stored less a third of the portrait rows.
constexpr int ReferenceRowCut = PortraitRows / 3;

// The right-hand turn about +y by `degrees`.
cv::Matx33d aboutY(double degrees)
{
    // A positive angle carries +z towards +x: at 90 degrees (0, 0, 1) becomes (1, 0, 0).
    const double c = std::cos(degrees * Degree), s = std::sin(degrees * Degree);
    return cv::Matx33d(c, 0, s, 0, 1, 0, -s, 0, c);
}

// Camera-to-board rotation of a camera at `centre` whose optical axis passes
// through `target`, its picture's rows level before the roll.
cv::Matx33d lookingAt(const cv::Vec3d &centre, const cv::Vec3d &target, double rollDegrees)
{
    const cv::Vec3d forward = cv::normalize(target - centre);
    const cv::Vec3d down(0, -1, 0);
    // For a level view along -z this gives +x, and pictureDown below becomes -y. A target straight
    // above or below the centre makes the cross product zero, so the view must not be vertical.
    const cv::Vec3d right = cv::normalize(down.cross(forward));
    const cv::Vec3d pictureDown = forward.cross(right);
    // The roll turns the picture's axes about the optical axis.
    const double c = std::cos(rollDegrees * Degree), s = std::sin(rollDegrees * Degree);
    // A positive roll swings the picture's x axis towards its down direction; both axes stay
    // perpendicular to forward.
    const cv::Vec3d x = c * right + s * pictureDown;
    const cv::Vec3d y = -s * right + c * pictureDown;
    // Columns: the camera's axes in board coordinates.
    return cv::Matx33d(x[0], y[0], forward[0], x[1], y[1], forward[1], x[2], y[2], forward[2]);
}

// In these tables index 0 is the bottom camera and 1 the top one; each entry is where a run of
// values begins in the record.
const int MatrixEntry[2] = {cr::BottomCameraMatrix, cr::TopCameraMatrix};
const int DistortionEntry[2] = {cr::BottomDistortion, cr::TopDistortion};
const int DistanceEntry[2] = {cr::BottomDistance, cr::TopDistance};
const int HeightEntry[2] = {cr::BottomHeight, cr::TopHeight};
const int OrientationEntry[2] = {cr::BottomOrientation, cr::TopOrientation};
const int ReferenceEntry[2] = {cr::BottomReferenceX, cr::TopReferenceX};

void writeCamera(CalibrationRecord &record, int camera, const Placement &p)
{
    const double matrix[9] = {p.fx, 0, p.cx, 0, p.fy, p.cy, 0, 0, 1};
    for (int i = 0; i < 9; ++i)
        record[size_t(MatrixEntry[camera] + i)] = float(matrix[i]);
    for (int i = 0; i < 5; ++i)
        record[size_t(DistortionEntry[camera] + i)] = float(p.distortion[i]);
    record[size_t(DistanceEntry[camera])] = float(p.distance);
    record[size_t(HeightEntry[camera])] = float(p.height);
    // The camera stands at x = 0, because the record stores just a distance and a height for its
    // position. The matrix goes in row by row, the order in which RecordCamera reads it.
    const cv::Matx33d rotation = lookingAt(cv::Vec3d(0, p.height, p.distance), p.lookAt, p.rollDegrees);
    for (int i = 0; i < 9; ++i)
        record[size_t(OrientationEntry[camera] + i)] = float(rotation.val[i]);
}

// A ray's hit: how far along it, and the colour seen there.
struct Hit {
    // Infinity means nothing was hit, so the first real hit is always nearer.
    double t = std::numeric_limits<double>::infinity();
    cv::Vec3b bgr;
};

// The box's faces: -x, +x, bottom, top, -z, +z.
const cv::Vec3b FaceBgr[6] = {{45, 170, 45}, {45, 45, 205}, {90, 90, 90}, {185, 45, 175}, {35, 205, 225}, {205, 70, 35}};

void hitBox(const Solid &s, const cv::Vec3d &origin, const cv::Vec3d &direction, Hit &hit)
{
    // Into the box's own frame: the footprint's centre at the origin, no yaw.
    const cv::Matx33d unturn = aboutY(-s.yawDegrees);
    const cv::Vec3d o = unturn * (origin - cv::Vec3d(s.x, s.turntableTop, s.z));
    const cv::Vec3d d = unturn * direction;
    // The box stands on the turntable's top, so its height runs from 0 up and is not centred like
    // its width and depth.
    const double lo[3] = {-s.width / 2, 0.0, -s.depth / 2};
    const double hi[3] = {s.width / 2, s.height, s.depth / 2};
    double enter = -std::numeric_limits<double>::infinity();
    double leave = std::numeric_limits<double>::infinity();
    int face = -1;
    // Each axis bounds the ray to the stretch between two parallel faces. The ray meets the box
    // where the three stretches overlap: from the latest entry to the earliest exit.
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces either lies outside them for good or is not limited by
        // them; dividing by its near-zero component would tell nothing.
        if (std::fabs(d[axis]) < 1e-15) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis])
                return;
            continue;
        }
        const double a = (lo[axis] - o[axis]) / d[axis];
        const double b = (hi[axis] - o[axis]) / d[axis];
        const double nearT = std::min(a, b);
        if (nearT > enter) {
            enter = nearT;
            // With a < b the ray runs in the axis's positive direction and enters by the low face.
            // A ray going down has a > b on axis 1, which gives face 3, the top.
            face = 2 * axis + (a < b ? 0 : 1);
        }
        leave = std::min(leave, std::max(a, b));
    }
    // Drops a miss, a box behind the origin or around it, and a box hidden by a nearer turntable
    // hit.
    if (face < 0 || enter > leave || enter <= 0.0 || enter >= hit.t)
        return;
    cv::Vec3d normal(0, 0, 0);
    normal[face / 2] = face % 2 == 0 ? -1.0 : 1.0;
    // The direction has unit length, so the product is a cosine: a face seen head-on keeps its
    // full colour, one seen edge-on falls to 0.8 of it.
    const double light = 0.8 + 0.2 * std::fabs(normal.dot(d));
    hit.t = enter;
    hit.bgr = FaceBgr[face] * light;
}

void hitTurntable(const Solid &s, const cv::Vec3d &o, const cv::Vec3d &d, Hit &hit)
{
    const double r2 = s.turntableRadius * s.turntableRadius;
    // The top.
    if (d[1] < 0.0) {
        // Only falling rays get here, which also keeps the divisor from being zero.
        const double t = (s.turntableTop - o[1]) / d[1];
        const double x = o[0] + t * d[0], z = o[2] + t * d[2];
        if (t > 0.0 && t < hit.t && x * x + z * z <= r2) {
            hit.t = t;
            hit.bgr = cv::Vec3b::all(uchar(s.turntableGrey));
        }
    }
    // The rim.
    const double a = d[0] * d[0] + d[2] * d[2];
    // This is half the usual linear coefficient, so the roots need no factors of 2 or 4. From z =
    // 200 along -z at radius 100: a = 1, b = -200, c = 30000, disc = 10000 and t = 100, the near
    // side.
    const double b = o[0] * d[0] + o[2] * d[2];
    const double c = o[0] * o[0] + o[2] * o[2] - r2;
    const double disc = b * b - a * c;
    if (a > 1e-15 && disc >= 0.0) {
        const double t = (-b - std::sqrt(disc)) / a;
        const double y = o[1] + t * d[1];
        if (t > 0.0 && t < hit.t && y <= s.turntableTop && y >= s.turntableTop - s.turntableThickness) {
            hit.t = t;
            // The rim is a little darker than the top; the clamp keeps a grey under 10 from
            // wrapping round to a bright value.
            hit.bgr = cv::Vec3b::all(uchar(std::max(0, s.turntableGrey - 10)));
        }
    }
}

cv::Vec3b seen(const Solid &solid, const cv::Vec3d &origin, const cv::Vec3d &direction)
{
    Hit hit;
    // The order of the two calls does not decide what is seen, since each replaces only a farther
    // hit.
    hitTurntable(solid, origin, direction, hit);
    hitBox(solid, origin, direction, hit);
    if (std::isfinite(hit.t))
        return hit.bgr;
    // The lit backdrop, a little brighter above.
    const int lift = int(std::lround(6.0 * direction[1]));
    // For a unit direction the lift stays within -6 to 6, so the channels stay between 232 and
    // 250.
    return cv::Vec3b(uchar(238 + lift), uchar(241 + lift), uchar(244 + lift));
}

} // namespace

bool Solid::inside(const cv::Vec3d &point) const
{
    // The same change of frame as in hitBox(), for a point given with the turntable at 0. Points
    // on the surface count as inside.
    const cv::Vec3d p = aboutY(-yawDegrees) * (point - cv::Vec3d(x, turntableTop, z));
    return std::fabs(p[0]) <= width / 2 && std::fabs(p[2]) <= depth / 2 && p[1] >= 0.0 && p[1] <= height;
}

CalibrationRecord recordOf(const Placement &bottom, const Placement &top)
{
    CalibrationRecord record{};
    writeCamera(record, 0, bottom);
    writeCamera(record, 1, top);
    // Both cameras must be written before this, as the reference point is projected through the
    // finished record. With a cut of 864 rows, an origin seen at row 1300 is stored as 436.
    for (int camera = 0; camera < 2; ++camera) {
        const cv::Point2d origin = RecordCamera(record, camera).project(cv::Vec3d(0, 0, 0), 0.0);
        record[size_t(ReferenceEntry[camera])] = float(origin.x);
        record[size_t(ReferenceEntry[camera] + 1)] = float(origin.y) - float(ReferenceRowCut);
    }
    return record;
}

CalibrationRecord pitchedRecord()
{
    // The bottom camera looks down by about 14 degrees, the top one by about 29. Their optical
    // axes pass beside the turntable's axis, and their principal points lie off the picture's
    // middle.
    Placement bottom;
    bottom.distance = 228.0;
    bottom.height = 72.0;
    bottom.lookAt = cv::Vec3d(4.0, 16.0, 0.0);
    bottom.rollDegrees = 1.2;
    bottom.fx = 2468.0;
    bottom.fy = 2474.0;
    bottom.cx = 985.5;
    bottom.cy = 1284.0;
    const double bottomLens[5] = {0.035, -0.09, 0.0006, -0.0004, 0.0};
    std::copy(bottomLens, bottomLens + 5, bottom.distortion);
    Placement top;
    top.distance = 212.0;
    top.height = 156.0;
    top.lookAt = cv::Vec3d(-3.0, 38.0, 0.0);
    top.rollDegrees = -0.8;
    top.fx = 2452.0;
    top.fy = 2449.0;
    top.cx = 951.0;
    top.cy = 1311.5;
    const double topLens[5] = {0.028, -0.07, -0.0005, 0.0003, 0.0};
    std::copy(topLens, topLens + 5, top.distortion);
    return recordOf(bottom, top);
}

RecordCamera::RecordCamera(const CalibrationRecord &record, int camera)
{
    // The matrix is stored row by row: 0 and 4 are the focal lengths, 2 and 5 the principal point.
    const float *matrix = record.data() + MatrixEntry[camera];
    m_fx = matrix[0];
    m_cx = matrix[2];
    m_fy = matrix[4];
    m_cy = matrix[5];
    for (int i = 0; i < 5; ++i)
        m_distortion[i] = record[size_t(DistortionEntry[camera] + i)];
    m_centre = cv::Vec3d(0.0, record[size_t(HeightEntry[camera])], record[size_t(DistanceEntry[camera])]);
    for (int i = 0; i < 9; ++i)
        m_cameraToBoard.val[i] = record[size_t(OrientationEntry[camera] + i)];
}

cv::Vec2d RecordCamera::distort(const cv::Vec2d &n) const
{
    const double *k = m_distortion;
    const double x = n[0], y = n[1];
    const double r2 = x * x + y * y;
    // The coefficients stand in OpenCV's order k1, k2, p1, p2, k3, hence k[4] for the sixth power.
    // With pitchedRecord()'s bottom lens, (0.5, 0) has r2 = 0.25 and radial = 1.003125.
    const double radial = 1.0 + r2 * (k[0] + r2 * (k[1] + r2 * k[4]));
    return {x * radial + 2.0 * k[2] * x * y + k[3] * (r2 + 2.0 * x * x),
            y * radial + k[2] * (r2 + 2.0 * y * y) + 2.0 * k[3] * x * y};
}

cv::Vec2d RecordCamera::undistort(const cv::Vec2d &d) const
{
    // Newton's method on distort(n) = d, its Jacobian by central differences.
    cv::Vec2d n = d;
    // The limit ends the search where it does not settle; the last estimate is then returned.
    for (int i = 0; i < 30; ++i) {
        const cv::Vec2d miss = distort(n) - d;
        if (std::fabs(miss[0]) + std::fabs(miss[1]) < 1e-13)
            break;
        const double h = 1e-7;
        const cv::Vec2d dx = (distort(n + cv::Vec2d(h, 0)) - distort(n - cv::Vec2d(h, 0))) / (2 * h);
        const cv::Vec2d dy = (distort(n + cv::Vec2d(0, h)) - distort(n - cv::Vec2d(0, h))) / (2 * h);
        const double det = dx[0] * dy[1] - dy[0] * dx[1];
        // Applies the inverse of the 2 by 2 Jacobian, whose columns are dx and dy, to the miss.
        n -= cv::Vec2d((dy[1] * miss[0] - dy[0] * miss[1]) / det, (-dx[1] * miss[0] + dx[0] * miss[1]) / det);
    }
    return n;
}

cv::Point2d RecordCamera::project(const cv::Vec3d &point, double printerAngle) const
{
    // The transpose undoes the rotation, giving camera coordinates with z as depth. The point must
    // lie in front of the camera, because the next step divides by that depth.
    const cv::Vec3d seenFromCamera = m_cameraToBoard.t() * (aboutY(printerAngle) * point - m_centre);
    const cv::Vec2d d = distort(cv::Vec2d(seenFromCamera[0] / seenFromCamera[2], seenFromCamera[1] / seenFromCamera[2]));
    return {m_fx * d[0] + m_cx, m_fy * d[1] + m_cy};
}

void RecordCamera::ray(const cv::Point2d &pixel, double printerAngle, cv::Vec3d &origin, cv::Vec3d &direction) const
{
    // Runs project() backwards. Origin and direction come out in the object's frame, so the solid
    // itself never has to be turned.
    const cv::Vec2d n = undistort(cv::Vec2d((pixel.x - m_cx) / m_fx, (pixel.y - m_cy) / m_fy));
    const cv::Matx33d back = aboutY(-printerAngle);
    origin = back * m_centre;
    direction = cv::normalize(back * (m_cameraToBoard * cv::Vec3d(n[0], n[1], 1.0)));
}

namespace {

// The viewing rays of every pixel of a camera's frame with the turntable at
// 0, worked out once for all the angles.
struct FrameRays {
    cv::Vec3d centre;
    cv::Mat directions; // CV_64FC3, the frame's size

    FrameRays(const RecordCamera &camera, double scale)
    {
        const int cols = std::max(1, int(std::lround(FrameWidth * scale)));
        const int rows = std::max(1, int(std::lround(FrameHeight * scale)));
        directions.create(rows, cols, CV_64FC3);
        cv::parallel_for_(cv::Range(0, rows), [&](const cv::Range &range) {
            for (int r = range.start; r < range.end; ++r)
                for (int c = 0; c < cols; ++c) {
                    // Turned a quarter clockwise, the frame's column c becomes
                    // the portrait's row c and its row r the portrait's column
                    // rows - 1 - r.
                    const double portraitRow = c, portraitColumn = rows - 1 - r;
                    // The sensor position of this pixel's centre.
                    const cv::Point2d pixel((portraitColumn + 0.5) / scale - 0.5, (portraitRow + 0.5) / scale - 0.5);
                    // At scale 0.5 column 0 maps to sensor position 0.5, midway between the two
                    // pixels it covers.
                    camera.ray(pixel, 0.0, centre, directions.at<cv::Vec3d>(r, c));
                }
        });
    }

    cv::Mat frame(const Solid &solid, double printerAngle) const
    {
        // The camera seen from the object: turned back by the turntable's angle.
        const cv::Matx33d back = aboutY(-printerAngle);
        // Turning the stored centre and directions gives what ray() would return for this angle,
        // without undistorting again.
        const cv::Vec3d origin = back * centre;
        cv::Mat picture(directions.size(), CV_8UC3);
        cv::parallel_for_(cv::Range(0, directions.rows), [&](const cv::Range &range) {
            for (int r = range.start; r < range.end; ++r)
                for (int c = 0; c < directions.cols; ++c)
                    picture.at<cv::Vec3b>(r, c) = seen(solid, origin, back * directions.at<cv::Vec3d>(r, c));
        });
        return picture;
    }
};

} // namespace

QString writeCameras(const QString &root, const Solid &solid, const CalibrationRecord &record,
                     const std::vector<double> &printerAngles, double scale)
{
    // Stops at the first failure and returns its message, leaving pictures already written in
    // place; an empty string means success.
    for (int camera = 0; camera < 2; ++camera) {
        const QString folder = turntablecameras::addCamera(root, camera);
        if (folder.isEmpty())
            return QStringLiteral("cannot make a camera folder under %1").arg(root);
        const FrameRays rays(RecordCamera(record, camera), scale);
        for (double angle : printerAngles) {
            const cv::Mat frame = rays.frame(solid, angle);
            // QImage uses the matrix's memory without copying it, so the frame must outlive the
            // save. BGR888 matches OpenCV's channel order, and the step gives the true row length.
            const QImage picture(frame.data, frame.cols, frame.rows, int(frame.step), QImage::Format_BGR888);
            // The name carries the angle, 7.5 giving "7.5.jpg"; angles equal to ten digits share
            // one file.
            const QString file = QDir(folder).filePath(QString::number(angle, 'g', 10) + QStringLiteral(".jpg"));
            if (!picture.save(file, "JPG", 95))
                return QStringLiteral("cannot write %1").arg(file);
        }
    }
    return QString();
}

} // namespace projected
