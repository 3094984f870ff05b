/*
 * Deletes and copies folder trees by recursion, converts colours between RGB and HSV, and passes
 * pictures between QImage and cv::Mat. The functions keep no state between calls; folder failures
 * come back as false and an unsupported picture format as an empty matrix. For pictures the point
 * to watch is ownership: some results own their pixels, others only borrow those of the argument.
 */
#include "app/utils.h"

#include "app/logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <opencv2/imgproc.hpp>

bool removeDir(const QString &dirName)
{
    // A link named as the folder itself is removed as a link: what it points
    // to is never entered.
    const QFileInfo self(dirName);
    // Tested before exists(), which follows links: a link to a missing folder would otherwise
    // count as already gone and stay behind.
    if (self.isSymLink())
        return QFile::remove(dirName);
    QDir dir(dirName);
    if (!dir.exists())
        return true;

    // Hidden and system entries, broken links among them, must be listed too, because rmdir() at
    // the end removes only an empty folder.
    const QFileInfoList entries = dir.entryInfoList(
        QDir::NoDotAndDotDot | QDir::System | QDir::Hidden | QDir::AllDirs | QDir::Files,
        QDir::DirsFirst | QDir::Name);
    for (const QFileInfo &info : entries) {
        bool removed;
        // A link is removed as a link: never descend into what it points to.
        if (info.isDir() && !info.isSymLink())
            removed = removeDir(info.absoluteFilePath());
        else
            removed = QFile::remove(info.absoluteFilePath());
        if (!removed)
            return false;
    }
    return dir.rmdir(dirName);
}

// The target folder must exist already: only subfolders are created here. QFile::copy() does not
// overwrite, so a file of the same name in the target ends the copy with false, and what was
// copied before stays. Hidden entries are not listed, hence not copied.
bool copyDir(QString source, QString target, bool flag)
{
    qCDebug(lcApp) << "copyDir";
    source += QLatin1Char('/');
    target += QLatin1Char('/');

    QDir sourceDir(source);
    const QStringList files = sourceDir.entryList(QDir::Files, QDir::Unsorted);
    for (const QString &name : files) {
        if (!QFile::copy(source + name, target + name))
            return false;
    }
    const QStringList dirs = sourceDir.entryList(QDir::AllDirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &name : dirs) {
        if (!QDir().mkpath(target + name))
            return false;
        if (!copyDir(source + name, target + name, flag))
            return false;
    }
    return true;
}

double _Min(double a, double b)
{
    return a <= b ? a : b;
}

double _Max(double a, double b)
{
    return b <= a ? a : b;
}

// Takes channels of 0 to 255 and gives h in degrees from 0 up to 360, s and v from 0 to 1. For
// (200, 100, 50), delta is 150, so s = 0.75, h = 50 / 150 * 60 = 20 and v = 0.784.
_HSV RGBToHSV(_RGB rgb)
{
    _HSV hsv{0.0, 0.0, 0.0};
    const double r = rgb.r, g = rgb.g, b = rgb.b;
    const double max = _Max(_Max(r, g), b);
    // Black leaves here because the saturation below divides by max.
    if (max == 0.0)
        return hsv;
    const double min = _Min(_Min(r, g), b);
    const double delta = max - min;
    hsv.s = delta / max;
    if (hsv.s == 0.0) {
        hsv.h = 0.0;
    } else if (r == max) {
        hsv.h = double(rgb.g - rgb.b) / delta;
    } else if (g == max) {
        hsv.h = double(rgb.b - rgb.r) / delta + 2.0;
    } else if (b == max) {
        hsv.h = double(rgb.r - rgb.g) / delta + 4.0;
    } else {
        hsv.h = 0.0;
    }
    hsv.h *= 60.0;
    // Red as the largest channel with more blue than green gives a negative hue: (200, 50, 100)
    // yields -20, which becomes 340.
    if (hsv.h < 0.0)
        hsv.h += 360.0;
    hsv.v = max / 255.0;
    return hsv;
}

_RGB HSVToRGB(_HSV hsv)
{
    double r, g, b;
    if (hsv.s == 0.0) {
        r = g = b = hsv.v;
    } else {
        // A hue of 360 must fold to 0: as sector 6 it would reach the default branch with f = 0,
        // turning pure red into magenta.
        const double hh = hsv.h == 360.0 ? 0.0 : hsv.h / 60.0;
        const int i = int(hh);
        const double f = hh - i;
        const double p = (1.0 - hsv.s) * hsv.v;
        const double q = (1.0 - hsv.s * f) * hsv.v;
        const double t = (1.0 - hsv.s * (1.0 - f)) * hsv.v;
        switch (i) {
        case 0: r = hsv.v; g = t; b = p; break;
        case 1: r = q; g = hsv.v; b = p; break;
        case 2: r = p; g = hsv.v; b = t; break;
        case 3: r = p; g = q; b = hsv.v; break;
        case 4: r = t; g = p; b = hsv.v; break;
        default: r = hsv.v; g = p; b = q; break;
        }
    }
    // Truncation, not rounding: callers rely on grey levels surviving a round trip.
    return _RGB{float(static_cast<unsigned char>(r * 255.0)), float(static_cast<unsigned char>(g * 255.0)),
                float(static_cast<unsigned char>(b * 255.0))};
}

// Without cloneImageData, the Indexed8 and ARGB32 results point into the image's own pixels, so
// the image must outlive them. The line length is passed along because QImage pads its rows: 5
// RGB888 pixels take 15 bytes in a row of 16.
cv::Mat QImageToCvMat(const QImage &image, bool cloneImageData)
{
    switch (image.format()) {
    case QImage::Format_Indexed8: {
        cv::Mat mat(image.height(), image.width(), CV_8UC1, const_cast<uchar *>(image.bits()),
                    static_cast<size_t>(image.bytesPerLine()));
        return cloneImageData ? mat.clone() : mat;
    }
    case QImage::Format_RGB32: {
        if (!cloneImageData)
            qCWarning(lcApp) << "QImageToCvMat() - Conversion requires cloning because we use a temporary QImage";
        cv::Mat mat(image.height(), image.width(), CV_8UC4, const_cast<uchar *>(image.bits()),
                    static_cast<size_t>(image.bytesPerLine()));
        // The conversion fills a buffer of its own, so the three-channel result is independent of
        // the image whatever the flag says.
        cv::Mat noAlpha;
        cv::cvtColor(mat, noAlpha, cv::COLOR_BGRA2BGR);
        return noAlpha;
    }
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: {
        cv::Mat mat(image.height(), image.width(), CV_8UC4, const_cast<uchar *>(image.bits()),
                    static_cast<size_t>(image.bytesPerLine()));
        return cloneImageData ? mat.clone() : mat;
    }
    case QImage::Format_RGB888: {
        if (!cloneImageData)
            qCWarning(lcApp) << "QImageToCvMat() - Conversion requires cloning because we use a temporary QImage";
        // The swapped picture is local, so its pixels must be cloned before it goes out of scope.
        const QImage swapped = image.rgbSwapped();
        return cv::Mat(swapped.height(), swapped.width(), CV_8UC3, const_cast<uchar *>(swapped.bits()),
                       static_cast<size_t>(swapped.bytesPerLine()))
            .clone();
    }
    default:
        qCWarning(lcApp) << "QImageToCvMat() - QImage format not handled: " << image.format();
        return cv::Mat();
    }
}

// The returned image borrows the matrix's pixels, so the caller must keep that buffer alive as
// long as the image is used.
QImage Mat2QImage(cv::Mat mat)
{
    const int bytesPerLine = mat.cols * mat.channels();
    if (mat.channels() == 3) {
        cv::cvtColor(mat, mat, cv::COLOR_BGR2RGB);
        return QImage(mat.data, mat.cols, mat.rows, bytesPerLine, QImage::Format_RGB888);
    }
    if (mat.channels() == 1)
        return QImage(mat.data, mat.cols, mat.rows, bytesPerLine, QImage::Format_Indexed8);
    return QImage(mat.data, mat.cols, mat.rows, bytesPerLine, QImage::Format_RGB888);
}

// Turns about the source centre, then moves that centre to the middle of the new canvas. A picture
// 1944 wide and 2592 high shifts by +324 and -324, taking (972, 1296) to (1296, 972), the centre
// of a 2592 x 1944 canvas.
static cv::Mat rotateImage(const cv::Mat &src, double angle)
{
    cv::Mat rot = cv::getRotationMatrix2D(cv::Point2f(src.cols * 0.5f, src.rows * 0.5f), angle, 1.0);
    // Shift so the turned picture lands in a canvas of swapped size.
    rot.at<double>(0, 2) += std::nearbyint((src.rows - src.cols) * 0.5);
    rot.at<double>(1, 2) += std::nearbyint((src.cols - src.rows) * 0.5);
    cv::Mat dst;
    cv::warpAffine(src, dst, rot, cv::Size(src.rows, src.cols), cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar());
    return dst;
}

// Positive angles turn counter-clockwise in OpenCV, so this is a quarter turn to the left.
cv::Mat rotateImg90(cv::Mat src)
{
    return rotateImage(src, 90.0);
}

// Three quarters counter-clockwise, which equals one quarter turn to the right.
cv::Mat rotateImg270(cv::Mat src)
{
    return rotateImage(src, 270.0);
}
