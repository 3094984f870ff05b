#include "support/syntheticchessboard.h"

#include <QDir>
#include <QImage>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace synthboard {

namespace {

constexpr double Square = 12.0;
constexpr int SquaresAcross = 8, SquaresUp = 11;  // 7 x 10 inner corners
// The printed area with one square of white margin, in board coordinates.
constexpr double LeftX = -(4 * Square + Square);  // X rises to the right
constexpr double TopY = 10 * Square + Square;     // Y rises upward
constexpr double Width = (SquaresAcross + 2) * Square;

const cv::Scalar Backboard(165, 170, 170);
const cv::Scalar White(235, 235, 235);
const cv::Scalar Black(25, 25, 25);

// World: the board's frame at turntable angle 0 (Y up along the turn axis).
// The camera looks from +Z toward the axis, so that the board's X runs to the
// right in the picture, as the calibration's corner order has it.
cv::Vec3d cameraCentre(const VirtualCamera &camera)
{
    return cv::Vec3d(0, camera.height, camera.distance);
}

cv::Matx33d worldToCamera(const VirtualCamera &camera)
{
    const cv::Vec3d centre = cameraCentre(camera);
    const cv::Vec3d forward = cv::normalize(cv::Vec3d(0, camera.aimHeight, 0) - centre);
    const cv::Vec3d right = cv::normalize(forward.cross(cv::Vec3d(0, 1, 0)));
    const cv::Vec3d down = forward.cross(right);
    return cv::Matx33d(right[0], right[1], right[2], down[0], down[1], down[2], forward[0], forward[1], forward[2]);
}

cv::Matx33d turn(double degrees)
{
    const double a = degrees * CV_PI / 180.0, c = std::cos(a), s = std::sin(a);
    return cv::Matx33d(c, 0, s, 0, 1, 0, -s, 0, c);
}

// The printed board at `perSquare` texels per square, texel edges on the
// square edges, so that the warp's interpolation puts each edge where it is.
cv::Mat boardTexture(int perSquare)
{
    const int margin = perSquare;
    cv::Mat texture(margin * 2 + SquaresUp * perSquare, margin * 2 + SquaresAcross * perSquare, CV_8UC3, White);
    for (int r = 0; r < SquaresUp; ++r)
        for (int c = 0; c < SquaresAcross; ++c)
            if ((r + c) % 2 == 0)
                texture(cv::Rect(margin + c * perSquare, margin + r * perSquare, perSquare, perSquare)) = Black;
    return texture;
}

}

cv::Matx33d VirtualCamera::cameraMatrix() const
{
    return cv::Matx33d(fx, 0, cx, 0, fy, cy, 0, 0, 1);
}

VirtualCamera VirtualCamera::scaledTo(cv::Size newSize) const
{
    // Pixel centres sit at whole coordinates: scale about the picture's corner
    // at (-0.5, -0.5).
    const double sx = double(newSize.width) / size.width, sy = double(newSize.height) / size.height;
    VirtualCamera scaled = *this;
    scaled.size = newSize;
    scaled.fx = fx * sx;
    scaled.fy = fy * sy;
    scaled.cx = (cx + 0.5) * sx - 0.5;
    scaled.cy = (cy + 0.5) * sy - 0.5;
    return scaled;
}

VirtualCamera bottomCamera()
{
    return {cv::Size(1944, 2592), 2350, 2350, 960, 1310, 230, 70, 54};
}

VirtualCamera topCamera()
{
    return {cv::Size(1944, 2592), 2450, 2450, 985, 1280, 210, 160, 54};
}

std::vector<double> wizardAngles()
{
    std::vector<double> angles;
    for (int shot = 0; shot < 13; ++shot)
        angles.push_back(-12.0 + 2.0 * shot);
    return angles;
}

void boardPose(const VirtualCamera &camera, double turnDegrees, cv::Vec3d &rvec, cv::Vec3d &tvec)
{
    const cv::Matx33d toCamera = worldToCamera(camera);
    cv::Rodrigues(toCamera * turn(turnDegrees), rvec);
    tvec = -(toCamera * cameraCentre(camera));
}

cv::Matx33d cameraToBoard(const VirtualCamera &camera, double turnDegrees)
{
    return (worldToCamera(camera) * turn(turnDegrees)).t();
}

namespace {

cv::Mat withNoise(const cv::Mat &picture, double sigma)
{
    if (sigma <= 0)
        return picture;
    cv::Mat noise(picture.size(), CV_16SC3);
    cv::RNG rng(0x5ca11b);
    rng.fill(noise, cv::RNG::NORMAL, 0, sigma);
    cv::Mat noisy;
    cv::add(picture, noise, noisy, cv::noArray(), CV_8U);
    return noisy;
}

std::vector<cv::Point2f> projectAll(const VirtualCamera &camera, double turnDegrees,
                                    const std::vector<cv::Point3f> &points)
{
    cv::Vec3d rvec, tvec;
    boardPose(camera, turnDegrees, rvec, tvec);
    std::vector<cv::Point2f> pictured;
    cv::projectPoints(points, rvec, tvec, camera.cameraMatrix(), cv::noArray(), pictured);
    return pictured;
}

}

cv::Point2f project(const VirtualCamera &camera, double turnDegrees, const cv::Point3f &boardPoint)
{
    return projectAll(camera, turnDegrees, {boardPoint}).front();
}

cv::Mat renderView(const VirtualCamera &camera, double turnDegrees, double noise, double blur)
{
    // About one texel per picture pixel where the board is farthest: finer
    // texels would alias, coarser ones only blur the edges a little.
    const int perSquare = std::max(6, int(Square * camera.fx / (camera.distance + Width / 2)));
    const cv::Mat texture = boardTexture(perSquare);
    const double perUnit = perSquare / Square;
    // Texel centres of the texture's four corner texels, and the board points
    // they show (texel i covers [i, i + 1) texel widths from the edge).
    const float w = float(texture.cols - 1), h = float(texture.rows - 1);
    const std::vector<cv::Point2f> texels{{0, 0}, {w, 0}, {w, h}, {0, h}};
    std::vector<cv::Point3f> board;
    for (const cv::Point2f &t : texels)
        board.emplace_back(float(LeftX + (t.x + 0.5) / perUnit), float(TopY - (t.y + 0.5) / perUnit), 0.0f);
    const cv::Mat warp = cv::getPerspectiveTransform(texels, projectAll(camera, turnDegrees, board));
    cv::Mat picture;
    cv::warpPerspective(texture, picture, warp, camera.size, cv::INTER_LINEAR, cv::BORDER_CONSTANT, Backboard);
    if (blur > 0)
        cv::GaussianBlur(picture, picture, cv::Size(), blur);
    return withNoise(picture, noise);
}

cv::Mat renderEmpty(const VirtualCamera &camera, double noise)
{
    return withNoise(cv::Mat(camera.size, CV_8UC3, Backboard), noise);
}

cv::Mat asCameraFrame(const cv::Mat &portrait)
{
    cv::Mat frame;
    cv::rotate(portrait, frame, cv::ROTATE_90_COUNTERCLOCKWISE);
    return frame;
}

bool writePicture(const QString &path, const cv::Mat &picture)
{
    const QImage image(picture.data, picture.cols, picture.rows, int(picture.step), QImage::Format_BGR888);
    return image.save(path, nullptr, 95);
}

QStringList writeCalibrationPictures(const QString &folder, const VirtualCamera &bottom, const VirtualCamera &top,
                                     const QString &suffix, double noise, const std::vector<int> &withoutBoard,
                                     double blur)
{
    QStringList written;
    const std::vector<double> angles = wizardAngles();
    for (int n = 0; n < int(angles.size()); ++n) {
        for (const auto &[prefix, camera] : {std::make_pair("B_", &bottom), std::make_pair("T_", &top)}) {
            const QString path = QDir(folder).filePath(QLatin1String(prefix) + QString::number(n) + '.' + suffix);
            const bool board = std::find(withoutBoard.begin(), withoutBoard.end(), n) == withoutBoard.end();
            if (!writePicture(path, board ? renderView(*camera, angles[n], noise, blur) : renderEmpty(*camera, noise)))
                return {};
            written << path;
        }
    }
    return written;
}

QStringList writeCameraFrames(const QString &folder, const VirtualCamera &camera, const QString &namePattern)
{
    QStringList written;
    const std::vector<double> angles = wizardAngles();
    for (int n = 0; n < int(angles.size()); ++n) {
        const QString path = QDir(folder).filePath(namePattern.arg(n, 2, 10, QLatin1Char('0')));
        if (!writePicture(path, asCameraFrame(renderView(camera, angles[n]))))
            return {};
        written << path;
    }
    return written;
}

}
