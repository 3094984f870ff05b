#include "calibration/chessboardcalibration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStringList>
#include <QSysInfo>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <ctime>
#include <new>
#include <vector>

const QString CalibrationLoadingByVector = QStringLiteral("loading by vector");

namespace hlvcal {

std::atomic<bool> calbreak{false};

int version()
{
    const QString line = QStringLiteral("Calibration 1.0.2.8, 20180731 by Rulan (Add logs)");
    qCInfo(lcCalibration).noquote() << line;
    return line.size() + 1;
}

Utf8::Utf8(const QString &path)
    : m_bytes(QFile::encodeName(path))
{
}

}

void HLVDLL_BREAK(bool cancel)
{
    hlvcal::calbreak = cancel;
}

namespace {

constexpr int Views = 13;
constexpr int MaxFailures = 3;
constexpr int FirstReferenceView = 6;
const cv::Size Pattern(7, 10);

void log(const QString &line)
{
    qCInfo(lcCalibration).noquote() << line;
}

bool cancelRequested()
{
    return hlvcal::calbreak.load();
}

int cancellationExit()
{
    log(QStringLiteral("Calibration canceled"));
    hlvcal::calbreak = false;
    return CalibrationCancelled;
}

std::vector<cv::Point3f> boardModel()
{
    std::vector<cv::Point3f> model;
    for (int k = 0; k < Pattern.width * Pattern.height; ++k) {
        const int r = k / Pattern.width, c = k % Pattern.width;
        model.emplace_back(36.0f - 12.0f * c, 12.0f * r, 0.0f);
    }
    return model;
}

// Everything one camera gathers during a call.
struct CameraRun {
    // Grey pictures, converted from blue-green-red as the board search and the
    // corner refinement would do anyway; a third of the memory of colour ones.
    std::vector<cv::Mat> pictures = std::vector<cv::Mat>(Views);
    std::vector<std::vector<cv::Point2f>> corners;  // per accepted view, model order
    cv::Mat cameraMatrix, distortion;
    std::vector<cv::Mat> rotations, translations;
    double distanceSum = 0, heightSum = 0;
    double distance = 0, height = 0;
    cv::Matx33d orientation = cv::Matx33d::eye();
    cv::Point2f reference;

    // The picture size to calibrate with: picture 0's, or the first picture
    // there is when picture 0 could not be read.
    cv::Size pictureSize() const
    {
        for (const cv::Mat &p : pictures)
            if (!p.empty())
                return p.size();
        return {};
    }
};

// Blue-green-red to grey, as the board search does it.
cv::Mat toGrey(const cv::Mat &colour, int code = cv::COLOR_BGR2GRAY)
{
    cv::Mat grey;
    cv::cvtColor(colour, grey, code);
    return grey;
}

// Pictures are decoded by the toolkit's image reader (JPEG and PNG), turned as
// their orientation tag says. The decoding buffer is reused from picture to
// picture: fresh buffers of this size cost more in page faults than decoding.
class PictureReader
{
public:
    // An empty picture when the file cannot be read or decoded; the board
    // search then counts the view as one without a board.
    cv::Mat read(const QString &path)
    {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        if (!reader.read(&m_decoded)) {
            log(QStringLiteral("Error: Cannot read image:") + path + QStringLiteral(" (") + reader.errorString()
                + QLatin1Char(')'));
            return {};
        }
        // Colour JPEG and PNG decode to 32-bit pixels 0xAARRGGBB, which lie in
        // memory as blue, green, red, alpha on little-endian machines.
        const QImage::Format format = m_decoded.format();
        if (QSysInfo::ByteOrder == QSysInfo::LittleEndian
            && (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32))
            return toGrey(wrap(m_decoded, CV_8UC4), cv::COLOR_BGRA2GRAY);
        return toGrey(wrap(m_decoded.convertToFormat(QImage::Format_BGR888), CV_8UC3));
    }

private:
    // A header over the image's pixels; valid while the image is.
    static cv::Mat wrap(const QImage &image, int type)
    {
        return cv::Mat(image.height(), image.width(), type, const_cast<uchar *>(image.constBits()),
                       size_t(image.bytesPerLine()));
    }

    QImage m_decoded;
};

bool readable(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

// Folder mode: pairs B_n / T_n, JPEG first, then PNG, until the first pair
// missing in both.
int loadFolder(const QString &folder, CameraRun &bottom, CameraRun &top)
{
    log(QStringLiteral("Loading image path: ") + folder);
    if (!QDir(folder).isReadable()) {
        log(QStringLiteral("Error: No folder exist"));
        return CalibrationBadInput;
    }
    const QString prefix = folder + QLatin1Char('/');
    PictureReader reader;
    int loaded = 0;
    for (int n = 0; n < Views; ++n) {
        bool taken = false;
        for (const char *suffix : {".jpg", ".png"}) {
            const QString b = prefix + QStringLiteral("B_") + QString::number(n) + QLatin1String(suffix);
            const QString t = prefix + QStringLiteral("T_") + QString::number(n) + QLatin1String(suffix);
            log(QStringLiteral("Loading bottom image:") + b);
            log(QStringLiteral("Loading top image:") + t);
            if (readable(b) && readable(t)) {
                bottom.pictures[n] = reader.read(b);
                top.pictures[n] = reader.read(t);
                taken = true;
                break;
            }
        }
        if (!taken)
            break;
        ++loaded;
    }
    if (loaded == 0) {
        log(QStringLiteral("Error: Wrong file name or format."));
        return CalibrationNoPictures;
    }
    return CalibrationOk;
}

// Picture-list mode: every entry becomes a picture of its own; an entry too
// short for rows x cols x 3 bytes leaves its slot empty.
int loadLists(int rows, int cols, const QList<QByteArray> &bottomPictures, const QList<QByteArray> &topPictures,
              CameraRun &bottom, CameraRun &top)
{
    if (bottomPictures.size() != Views || topPictures.size() != Views) {
        log(QStringLiteral("Error: Numbers of images."));
        return CalibrationBadInput;
    }
    if (rows <= 0 || cols <= 0) {
        log(QStringLiteral("Error: Image size."));
        return CalibrationBadInput;
    }
    const qint64 bytes = qint64(rows) * cols * 3;
    auto copy = [&](const QByteArray &data, cv::Mat &slot, int i) {
        if (data.size() < bytes) {
            log(QStringLiteral("Error: Short image data:%1").arg(i));
            return;
        }
        slot = toGrey(cv::Mat(rows, cols, CV_8UC3, const_cast<char *>(data.constData())));
    };
    for (int i = 0; i < Views; ++i) {
        copy(bottomPictures[i], bottom.pictures[i], i);
        copy(topPictures[i], top.pictures[i], i);
    }
    return CalibrationOk;
}

// Adaptive thresholding, and the fast check first: without it the search runs
// for minutes on a full-size picture of a plain, slightly noisy background
// with no board in it, while the user waits; where the check passes, the
// corners are those of the full search.
bool findBoard(const cv::Mat &picture, std::vector<cv::Point2f> &corners)
{
    return !picture.empty()
           && cv::findChessboardCorners(picture, Pattern, corners,
                                        cv::CALIB_CB_ADAPTIVE_THRESH | cv::CALIB_CB_FAST_CHECK);
}

// The lower end of the list (larger y) comes first, so that row 0 of the
// model is the board's bottom row whichever way the search numbered it.
void lowEndFirst(std::vector<cv::Point2f> &corners)
{
    if (!corners.empty() && corners.back().y > corners.front().y)
        std::reverse(corners.begin(), corners.end());
}

void refine(const cv::Mat &grey, std::vector<cv::Point2f> &corners)
{
    cv::cornerSubPix(grey, corners, cv::Size(7, 10), cv::Size(-1, -1),
                     cv::TermCriteria(cv::TermCriteria::COUNT + cv::TermCriteria::EPS, 10, 0.03));
}

enum class SearchEnd { Complete, Cancelled, TooManyFailures };

SearchEnd searchBoards(CameraRun &bottom, CameraRun &top)
{
    int reference = FirstReferenceView;
    int failures = 0;
    for (int i = 0; i < Views; ++i) {
        log(QString::asprintf("Finding Chessboard:%d", i));
        if (cancelRequested())
            return SearchEnd::Cancelled;
        std::vector<cv::Point2f> b, t;
        const bool foundB = findBoard(bottom.pictures[i], b);
        const bool foundT = findBoard(top.pictures[i], t);
        if (foundB && foundT) {
            lowEndFirst(b);
            lowEndFirst(t);
            refine(bottom.pictures[i], b);
            refine(top.pictures[i], t);
            // The reference point is the refined board origin: the search's
            // own corners lie a few tenths of a pixel off.
            if (i == reference) {
                bottom.reference = b[3];
                top.reference = t[3];
            }
            bottom.corners.push_back(std::move(b));
            top.corners.push_back(std::move(t));
            continue;
        }
        log(QString::asprintf("found=0,Bot:%d,Top:%d,Img:%d", int(foundB), int(foundT), i));
        if (i == reference)
            reference = i + 1;
        if (++failures == MaxFailures) {
            log(QStringLiteral("Error: Chessboard could not found."));
            return SearchEnd::TooManyFailures;
        }
    }
    return SearchEnd::Complete;
}

void calibrate(CameraRun &camera, const std::vector<cv::Point3f> &model)
{
    const std::vector<std::vector<cv::Point3f>> models(camera.corners.size(), model);
    cv::calibrateCamera(models, camera.corners, camera.pictureSize(), camera.cameraMatrix, camera.distortion,
                        camera.rotations, camera.translations, cv::CALIB_FIX_K3,
                        cv::TermCriteria(cv::TermCriteria::COUNT + cv::TermCriteria::EPS, 30, DBL_EPSILON));
}

// Sums where the camera stands in board coordinates over the accepted views;
// false when a cancel request ended the loop.
bool locate(CameraRun &camera)
{
    const int n = int(camera.rotations.size());
    for (int j = 0; j < n; ++j) {
        cv::Matx33d r;
        cv::Rodrigues(camera.rotations[j], r);
        r = r.t();
        const cv::Vec3d centre = -(r * cv::Vec3d(camera.translations[j]));
        camera.distanceSum += std::sqrt(centre[0] * centre[0] + centre[2] * centre[2]);
        camera.heightSum += std::abs(centre[1]);
        if (j == n / 2)
            camera.orientation = r;
        if (cancelRequested())
            return false;
    }
    return true;
}

QString sixDecimals(double v)
{
    return QString::number(v, 'f', 6);
}

void writeXml(cv::FileStorage &fs, const CameraRun &bottom, const CameraRun &top)
{
    fs << "Camera_Matrix_bot" << bottom.cameraMatrix;
    fs << "Distortion_Coefficients_bot" << bottom.distortion;
    fs << "Camera_Matrix_top" << top.cameraMatrix;
    fs << "Distortion_Coefficients_top" << top.distortion;
    fs << "dist2center_bot" << bottom.distance;
    fs << "dist2center_top" << top.distance;
    fs << "botcamhigh" << bottom.height;
    fs << "topcamhigh" << top.height;
    fs << "ppbot" << "[" << bottom.reference.x << bottom.reference.y << "]";
    fs << "pptop" << "[" << top.reference.x << top.reference.y << "]";
    fs << "RR0" << cv::Mat(bottom.orientation);
    fs << "RR1" << cv::Mat(top.orientation);
}

// One line, no line end: 1, bottom distance and height, top distance and
// height, 1, both reference points, both orientations row by row.
QByteArray parameterLine(const CameraRun &bottom, const CameraRun &top)
{
    QStringList values{QStringLiteral("1"), sixDecimals(bottom.distance), sixDecimals(bottom.height),
                       sixDecimals(top.distance), sixDecimals(top.height), QStringLiteral("1"),
                       sixDecimals(bottom.reference.x), sixDecimals(bottom.reference.y),
                       sixDecimals(top.reference.x), sixDecimals(top.reference.y)};
    for (const CameraRun *camera : {&bottom, &top})
        for (int k = 0; k < 9; ++k)
            values << sixDecimals(camera->orientation.val[k]);
    return values.join(QLatin1Char(' ')).toLatin1();
}

void writeParameters(const QString &path, const CameraRun &bottom, const CameraRun &top)
{
    QFile file(path);
    const QByteArray line = parameterLine(bottom, top);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(line) != line.size())
        log(QStringLiteral("Error: Cannot write ") + path);
}

template <typename T>
void put(CalibrationRecord &record, int at, const cv::Mat &values)
{
    const cv::Mat flat = values.reshape(1, 1);
    for (int k = 0; k < flat.cols; ++k)
        record[at + k] = float(flat.at<T>(0, k));
}

void fillRecord(CalibrationRecord &record, const CameraRun &bottom, const CameraRun &top)
{
    using namespace calibrationrecord;
    CalibrationRecord filled{};
    put<double>(filled, BottomCameraMatrix, bottom.cameraMatrix);
    put<double>(filled, BottomDistortion, bottom.distortion.reshape(1, 1).colRange(0, 5));
    put<double>(filled, TopCameraMatrix, top.cameraMatrix);
    put<double>(filled, TopDistortion, top.distortion.reshape(1, 1).colRange(0, 5));
    filled[BottomDistance] = float(bottom.distance);
    filled[TopDistance] = float(top.distance);
    filled[BottomHeight] = float(bottom.height);
    filled[TopHeight] = float(top.height);
    put<double>(filled, BottomOrientation, cv::Mat(bottom.orientation));
    put<double>(filled, TopOrientation, cv::Mat(top.orientation));
    filled[BottomReferenceX] = bottom.reference.x;
    filled[BottomReferenceY] = bottom.reference.y;
    filled[TopReferenceX] = top.reference.x;
    filled[TopReferenceY] = top.reference.y;
    record = filled;
}

int calibrateAll(const QString &folder, CalibrationRecord &record, int rows, int cols,
                 const QList<QByteArray> &bottomPictures, const QList<QByteArray> &topPictures,
                 const QString &resultFolder)
{
    hlvcal::version();
    const std::clock_t started = std::clock();
    const std::vector<cv::Point3f> model = boardModel();
    CameraRun bottom, top;

    const bool listMode = folder == CalibrationLoadingByVector;
    const int loaded = listMode ? loadLists(rows, cols, bottomPictures, topPictures, bottom, top)
                                : loadFolder(folder, bottom, top);
    if (loaded != CalibrationOk)
        return loaded;
    if (cancelRequested())
        return cancellationExit();

    const SearchEnd search = searchBoards(bottom, top);
    if (search == SearchEnd::TooManyFailures)
        return CalibrationNoBoard;
    if (search == SearchEnd::Cancelled && bottom.corners.empty())
        return cancellationExit();

    log(QStringLiteral("Calibrating Camera"));
    calibrate(bottom, model);
    calibrate(top, model);
    log(QStringLiteral("Calibration finished! Start writing calibtarion parameters."));

    // Result files go where the call says; picture-list mode has no folder of
    // its own to fall back on.
    const QString targetFolder = !resultFolder.isEmpty() ? resultFolder : listMode ? QString() : folder;
    const QString prefix = targetFolder.isEmpty() ? QString() : targetFolder + QLatin1Char('/');
    cv::FileStorage xml;
    if (!prefix.isEmpty()) {
        try {
            xml.open(hlvcal::Utf8(prefix + QStringLiteral("CAL.xml")).c_str(), cv::FileStorage::WRITE);
        } catch (const cv::Exception &) {
            // An uncreatable CAL.xml only loses its entries, as documented.
        }
    }
    log(QStringLiteral("Init finished."));
    if (cancelRequested())
        return cancellationExit();
    log(QStringLiteral("Found Chessboard:%1").arg(bottom.corners.size()));

    log(QStringLiteral("Start computing."));
    for (CameraRun *camera : {&bottom, &top})
        if (cancelRequested() || !locate(*camera))
            break;
    log(QStringLiteral("Computing finished."));
    if (cancelRequested())
        return cancellationExit();
    for (CameraRun *camera : {&bottom, &top}) {
        const double n = double(camera->rotations.size());
        camera->distance = camera->distanceSum / n;
        camera->height = camera->heightSum / n;
        camera->reference.y -= float(rows / 3);
    }

    log(QStringLiteral("Generting files."));
    if (xml.isOpened())
        writeXml(xml, bottom, top);
    if (!prefix.isEmpty())
        writeParameters(prefix + QStringLiteral("CAL_PAR_.txt"), bottom, top);
    else
        log(QStringLiteral("No result folder: CAL.xml and CAL_PAR_.txt not written."));
    log(QStringLiteral("files saved."));
    xml.release();

    fillRecord(record, bottom, top);
    log(QString::asprintf("Computing time = %f sec.", double(std::clock() - started) / CLOCKS_PER_SEC));
    return CalibrationOk;
}

}

int HLVDLL_CALIBRATION(const QString &folder, CalibrationRecord &record, int rows, int cols,
                       QList<QByteArray> bottomPictures, QList<QByteArray> topPictures, const QString &resultFolder)
{
    if (cancelRequested())
        return cancellationExit();
    // The vision library reports degenerate input by exceptions; the wizard
    // only knows result codes, and an escaping exception would end the program.
    try {
        return calibrateAll(folder, record, rows, cols, bottomPictures, topPictures, resultFolder);
    } catch (const cv::Exception &e) {
        log(QStringLiteral("Error: ") + QString::fromLocal8Bit(e.what()));
    } catch (const std::bad_alloc &) {
        log(QStringLiteral("Error: Out of memory."));
    }
    return cancelRequested() ? cancellationExit() : CalibrationNoBoard;
}
