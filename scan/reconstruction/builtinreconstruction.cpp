#include "scan/reconstruction/builtinreconstruction.h"

#include "formats/fileaccess.h"
#include "formats/jpegdecode.h"
#include "scan/reconstruction/colourise.h"
#include "scan/reconstruction/jpegpicture.h"
#include "scan/reconstruction/largeblocks.h"
#include "scan/reconstruction/parallel.h"
#include "scan/reconstruction/pictureangles.h"
#include "scan/reconstruction/plyout.h"
#include "scan/reconstruction/seriesangles.h"
#include "app/logging.h"
#include "scan/reconstruction/silhouette.h"
#include "scan/reconstruction/surfacemesh.h"
#include "scan/reconstruction/turntablelook.h"
#include "scan/reconstruction/turntablerig.h"
#include "scan/reconstruction/voxelcarver.h"
#include "scan/scanpicturename.h"

#include <QThreadPool>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace recon {

struct BuiltinReconstruction::GeometryRequest {
    std::string pictureFolder;
    std::string resultFolder;
    int imageCount = 0;
    CameraPlacement placement[2]; // 0 bottom, 1 top
    int pictureStep = 1;
    int maxThreads = 0;
    bool writeWhiteCloud = true;
    double silhouetteTolerance = 0.0;
    double startAngle = 0.0;
    // The angles the pictures were taken at, from the series' angle file;
    // empty: a whole series at the nominal angles.
    std::vector<PictureAngle> measuredAngles;
};

namespace {

constexpr int CoarseCells = 96;
// The coarse pass's box around the axis, in shares of the nearer camera's
// distance: wide enough for anything both cameras can see whole.
constexpr double CoarseHalfWidth = 0.8;
constexpr double CoarseHeight = 1.5;
constexpr double SmallPartShare = 0.02;
constexpr int HalfDecodeFrom = 2400;
constexpr int CoarseDistanceShrink = 4;
// Around the silhouette, the picture is kept for the colours this far (the
// larger of the two): the smoothed mesh strays a little beyond the hull.
constexpr int ColourMargin = 8;
constexpr double ColourMarginShare = 0.02;
constexpr const char *WhiteCloud = WhiteCloudFileName;
constexpr const char *ColourCloud = ColourCloudFileName;
constexpr const char *Model = ModelFileName;

// Clears a stop flag when a call ends, so that a stop asked for during one
// call never reaches the next.
class StopScope
{
public:
    explicit StopScope(std::atomic<bool> &flag) : m_flag(flag) {}
    ~StopScope() { m_flag = false; }

private:
    std::atomic<bool> &m_flag;
};

// The call's progress on the caller's counter, 0 to 1000, never backwards
// (the workers of a stage report from several threads).
class ProgressTrack
{
public:
    explicit ProgressTrack(int *counter) : m_counter(counter) { storeProgress(m_counter, 0); }
    void set(double value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const int v = std::clamp(int(value), 0, 1000);
        if (v > m_last) {
            m_last = v;
            storeProgress(m_counter, v);
        }
    }
    // A stage's reporter: its fraction done maps onto [from, to].
    std::function<void(double)> span(double from, double to)
    {
        return [this, from, to](double fraction) { set(from + (to - from) * fraction); };
    }

private:
    int *m_counter;
    int m_last = 0;
    std::mutex m_mutex;
};

double processCpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// This process's resident memory and its peak so far, in MiB ("VmRSS" and
// "VmHWM" of Linux's status file), or -1 where it cannot be read.
void residentMemory(double &now, double &peak)
{
    now = peak = -1.0;
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        long kb = 0;
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1)
            now = kb / 1024.0;
        else if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
            peak = kb / 1024.0;
    }
    std::fclose(status);
}

class StageClock
{
public:
    explicit StageClock(std::vector<StageTime> &times) : m_times(times) {}
    void done(const char *stage)
    {
        const auto now = std::chrono::steady_clock::now();
        const double cpu = processCpuMilliseconds();
        const double ms = std::chrono::duration<double, std::milli>(now - m_start).count();
        m_times.push_back({stage, ms, cpu - m_cpuStart});
        double resident = 0.0, peak = 0.0;
        residentMemory(resident, peak);
        qCDebug(lcReconstruction, "%s: %.0f ms (processor %.0f ms), resident %.0f MiB, peak %.0f MiB", stage, ms,
                cpu - m_cpuStart, resident, peak);
        m_start = now;
        m_cpuStart = cpu;
    }

private:
    std::vector<StageTime> &m_times;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    double m_cpuStart = processCpuMilliseconds();
};

struct PictureJob {
    int camera = 0;
    int number = 0;
    double angle = 0.0;
    std::string path;
    int result = ResultOk;
    std::string cause; // why the picture failed, when it did
};

// Undistortion of one camera's pictures: where each pixel of the corrected
// picture comes from in the saved one.
struct LensCorrection {
    cv::Mat mapX;
    cv::Mat mapY;
    bool needed() const { return !mapX.empty(); }
};

// The result of the first picture that failed (logged), with its cause in
// `cause`, or ResultOk.
int firstFailure(const std::vector<PictureJob> &jobs, std::string &cause)
{
    for (const PictureJob &job : jobs)
        if (job.result != ResultOk) {
            qCWarning(lcReconstruction) << "picture" << job.path.c_str() << ":" << resultText(job.result)
                                        << job.cause.c_str();
            cause = job.cause;
            return job.result;
        }
    return ResultOk;
}

LensCorrection lensCorrection(const SeriesCamera &cam, cv::Size size)
{
    LensCorrection c;
    if (!cam.distorted())
        return c;
    c.mapX.create(size, CV_32F);
    c.mapY.create(size, CV_32F);
    const cv::Matx33d Kinv = cam.K.inv();
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const cv::Vec3d n = Kinv * cv::Vec3d(x + 0.5, y + 0.5, 1.0);
            const cv::Vec2d d = distortNormalised(cam.distortion, n[0], n[1]);
            const cv::Vec3d p = cam.K * cv::Vec3d(d[0], d[1], 1.0);
            // remap addresses pixel centres at integers.
            c.mapX.at<float>(y, x) = float(p[0] - 0.5);
            c.mapY.at<float>(y, x) = float(p[1] - 0.5);
        }
    return c;
}

// A saved picture larger than this is refused before it is read.
constexpr long MaxPictureFileBytes = 64L << 20;
// A picture that claims a longer side than this is refused before anything
// of that size is allocated (its header alone is read).
constexpr int MaxPictureSide = 4 * FullPictureHeight;
// No camera's picture, however small its crop region, has a shorter side.
constexpr int MinPictureSide = 32;

// The whole regular file at `path` into `file` (a pipe at the name is
// refused, never waited on); false with the cause in `why` when it cannot be
// read, is empty or is larger than a picture may be.
bool readPictureFile(const std::string &path, std::vector<uchar> &file, std::string &why)
{
    QString cause;
    if (!fileaccess::readRegularFile(QString::fromStdString(path), MaxPictureFileBytes, file, &cause)) {
        why = cause.toStdString();
        return false;
    }
    if (file.empty()) {
        why = "cannot read " + path + ": it is empty";
        return false;
    }
    return true;
}

// A picture that cannot be decoded, in the JPEG library's words where it
// said any.
std::string undecodable(const std::string &path, const std::string &words = std::string())
{
    return words.empty() ? "cannot decode " + path : path + " cannot be decoded: " + words;
}

// The scan limit's cause, in the texture decoder's words.
std::string tooManyScans(const std::string &path, const std::vector<uchar> &file)
{
    jpegdecode::Result counted;
    counted.outcome = jpegdecode::Outcome::TooManyScans;
    counted.scans = jpegdecode::countScans(
        QByteArray::fromRawData(reinterpret_cast<const char *>(file.data()), int(file.size())));
    return path + ' ' + jpegdecode::describe(counted, 0).toStdString();
}

std::string sizeText(cv::Size size)
{
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

// A picture whose size is not its series': `full` is its size where its
// header tells it. A size no camera makes is told as such.
std::string otherSize(const std::string &path, cv::Size full)
{
    if (full.empty())
        return path + " is not of its series' size";
    if (std::max(full.width, full.height) > MaxPictureSide)
        return path + " is larger than any camera's picture (" + sizeText(full) + ")";
    if (std::min(full.width, full.height) < MinPictureSide)
        return path + " is smaller than any camera's picture (" + sizeText(full) + ")";
    return path + " is not of its series' size (" + sizeText(full) + ")";
}

// The size of the picture in `file` decoded with `flag` (from a JPEG's
// header alone); empty, with the cause in `why`, when it cannot be decoded.
cv::Size decodedSize(const std::string &path, const std::vector<uchar> &file, int flag, std::string &why)
{
    cv::Size size;
    std::string words;
    switch (jpegPictureSize(file.data(), file.size(), jpegReduction(flag), size, &words)) {
    case JpegOutcome::Decoded:
        return size;
    case JpegOutcome::Refused:
        why = undecodable(path, words);
        return cv::Size();
    case JpegOutcome::TooManyScans:
        why = tooManyScans(path, file);
        return cv::Size();
    case JpegOutcome::NotHandled:
        break;
    }
    size = cv::imdecode(file, flag).size();
    if (size.empty())
        why = undecodable(path);
    return size;
}

// The part of a picture of size `whole` that the lens correction of `part`
// reads: each corrected pixel blends the two saved ones either side of where
// it comes from (the decode's own edge stands in for no saved pixel).
cv::Rect correctionSource(const LensCorrection &correction, const cv::Rect &part, cv::Size whole)
{
    double x0, x1, y0, y1;
    cv::minMaxLoc(correction.mapX(part), &x0, &x1);
    cv::minMaxLoc(correction.mapY(part), &y0, &y1);
    const cv::Rect reach(cv::Point(int(std::floor(x0)) - 1, int(std::floor(y0)) - 1),
                         cv::Point(int(std::floor(x1)) + 3, int(std::floor(y1)) + 3));
    const cv::Rect source = reach & cv::Rect(cv::Point(0, 0), whole);
    return source.empty() ? cv::Rect(cv::Point(0, 0), whole) : source;
}

// The part `part` (within `expected`) of one saved picture decoded with
// `flag` and lens-corrected, in the calling thread's buffers, which the
// thread's next picture overwrites (a series' pictures all have one size,
// and fresh memory is slow to come by). A JPEG picture is decoded only as
// far as the part reaches: one cut short below it is refused by the first
// look, which decodes it whole. Empty, with the cause in `why`, when the
// picture cannot be read or has not the size `expected`.
cv::Mat readPicture(const std::string &path, int flag, cv::Size expected, const LensCorrection &correction,
                    const cv::Rect &part, std::string &why)
{
    struct Buffers {
        std::vector<uchar> file;
        cv::Mat decoded;
        cv::Mat mapX, mapY;
        cv::Mat corrected;
    };
    thread_local Buffers buffers;
    if (!readPictureFile(path, buffers.file, why))
        return cv::Mat();
    const cv::Rect source = correction.needed() ? correctionSource(correction, part, expected) : part;
    cv::Mat decoded;
    std::string words;
    switch (decodeJpegPart(buffers.file.data(), buffers.file.size(), jpegReduction(flag), expected, source, decoded,
                           &words)) {
    case JpegOutcome::Decoded:
        break;
    case JpegOutcome::Refused: {
        cv::Size reduced, full;
        const bool sized =
            jpegPictureSize(buffers.file.data(), buffers.file.size(), jpegReduction(flag), reduced)
                == JpegOutcome::Decoded
            && jpegPictureSize(buffers.file.data(), buffers.file.size(), 1, full) == JpegOutcome::Decoded;
        why = sized && reduced != expected ? otherSize(path, full) : undecodable(path, words);
        return cv::Mat();
    }
    case JpegOutcome::TooManyScans:
        why = tooManyScans(path, buffers.file);
        return cv::Mat();
    case JpegOutcome::NotHandled:
        // A picture that fails leaves the output as it was: it must start
        // empty. The decoder's output is freed and allocated again, which
        // the allocator serves from the memory just freed.
        buffers.decoded.release();
        cv::imdecode(buffers.file, flag, &buffers.decoded);
        if (buffers.decoded.empty() || buffers.decoded.type() != CV_8UC3) {
            why = undecodable(path);
            return cv::Mat();
        }
        if (buffers.decoded.size() != expected) {
            why = otherSize(path, cv::Size());
            return cv::Mat();
        }
        decoded = buffers.decoded(source);
        break;
    }
    if (!correction.needed())
        return decoded;
    // The maps address the whole picture; the decode starts at `source`
    // (whole pixels apart, so the shifted maps are exact).
    cv::Mat mapX = correction.mapX(part), mapY = correction.mapY(part);
    if (source.x != 0 || source.y != 0) {
        cv::subtract(mapX, cv::Scalar(source.x), buffers.mapX);
        cv::subtract(mapY, cv::Scalar(source.y), buffers.mapY);
        mapX = buffers.mapX;
        mapY = buffers.mapY;
    }
    // Where the corrected picture reaches past the saved one (a crop's
    // edge where the lens bends outwards), the nearest saved pixel stands
    // in: a black border would be taken for an object at the edge.
    cv::remap(decoded, buffers.corrected, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    return buffers.corrected;
}

// Copies of the parts of the pictures that a scene keeps, in large blocks
// (largeblocks.h: fresh memory is slow to come by in small pages). Blocks
// use memory only as they fill.
class PictureStore
{
public:
    ~PictureStore()
    {
        for (const Block &b : m_blocks)
            freeLargeBlock(b.base, b.size);
    }
    // A copy of `part` in the store (thread-safe); it lives as long as the
    // store does.
    cv::Mat copy(const cv::Mat &part)
    {
        const size_t rowBytes = part.cols * part.elemSize();
        const size_t bytes = (rowBytes * part.rows + 63) & ~size_t(63);
        std::uint8_t *at = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_blocks.empty() || m_blocks.back().used + bytes > m_blocks.back().size) {
                const size_t size = std::max(BlockBytes, bytes);
                void *base = allocateLargeBlock(size);
                if (!base)
                    throw std::bad_alloc();
                m_blocks.push_back({static_cast<std::uint8_t *>(base), size, 0});
            }
            Block &b = m_blocks.back();
            at = b.base + b.used;
            b.used += bytes;
        }
        cv::Mat out(part.size(), part.type(), at, rowBytes);
        part.copyTo(out);
        return out;
    }

private:
    static constexpr size_t BlockBytes = size_t(64) << 20;
    struct Block {
        std::uint8_t *base;
        size_t size;
        size_t used;
    };
    std::mutex m_mutex;
    std::vector<Block> m_blocks;
};

cv::Matx34d projection(const ViewCamera &v)
{
    cv::Matx34d Rt;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            Rt(r, c) = v.R(r, c);
        Rt(r, 3) = v.t[r];
    }
    return v.K * Rt;
}

std::string joinPath(const std::string &folder, const std::string &name)
{
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

bool finitePositive(double v)
{
    return std::isfinite(v) && v > 0.0;
}

} // namespace

int pictureDecodeFlag(int longSide)
{
    if (longSide >= 2 * HalfDecodeFrom)
        return cv::IMREAD_REDUCED_COLOR_4;
    if (longSide >= HalfDecodeFrom)
        return cv::IMREAD_REDUCED_COLOR_2;
    return cv::IMREAD_COLOR;
}

int firstLookDecodeFlag(int decodeFlag)
{
    switch (decodeFlag) {
    case cv::IMREAD_COLOR:
        return cv::IMREAD_REDUCED_COLOR_4;
    default:
        return cv::IMREAD_REDUCED_COLOR_8;
    }
}

void warmUpPictureConversions()
{
    const cv::Mat bgr(1, 1, CV_8UC3, cv::Scalar::all(0));
    cv::Mat lab;
    cv::cvtColor(bgr, lab, cv::COLOR_BGR2Lab);
}

void registerBuiltinReconstruction()
{
    registerReconstructionLibrary("builtin", [](const std::string &) {
        return std::unique_ptr<ReconstructionLibrary>(new BuiltinReconstruction);
    });
    // Long before the first scan ends; the pool waits for it at exit.
    QThreadPool::globalInstance()->start(warmUpPictureConversions);
}

void BuiltinReconstruction::setCaptureSetup(const CaptureSetup &setup)
{
    m_setup = setup;
}

void BuiltinReconstruction::breakHere_MVG()
{
    m_stopMvg = true;
}

void BuiltinReconstruction::breakHere_MVS()
{
    m_stopMvs = true;
}

int BuiltinReconstruction::HLV_MVG_ALL(int *progress, SceneRecord &scene, std::string pictureFolder,
                                       std::string, std::string, std::string resultFolder, std::string,
                                       int imageCount, float bottomCameraRadius, float topCameraRadius,
                                       float bottomCameraHeight, float topCameraHeight, int pictureStep,
                                       int maxThreads, bool writeWhiteCloud, std::string describerMethod,
                                       double *matrixA, double *matrixB, double botppx, double botppy,
                                       double topppx, double topppy, float silhouetteTolerance,
                                       std::string alternation, double startAngle)
{
    StopScope stopScope(m_stopMvg);
    m_stageTimes.clear();
    m_failureCause.clear();
    // The record may still hold an earlier scan's scene.
    scene.clear();
    int localProgress = 0;
    if (!progress)
        progress = &localProgress;
    storeProgress(progress, 0);
    qCDebug(lcReconstruction) << "geometry: pictures" << imageCount << "in" << pictureFolder.c_str()
                              << "describer" << describerMethod.c_str() << "alternation" << alternation.c_str();

    if (imageCount < 6 || imageCount % 2 != 0 || pictureStep < 1 || !matrixA || !matrixB
        || alternation != "ALTERNATE2" || !finitePositive(bottomCameraRadius) || !finitePositive(topCameraRadius)
        || !std::isfinite(bottomCameraHeight) || !std::isfinite(topCameraHeight) || !std::isfinite(startAngle)
        || !std::isfinite(silhouetteTolerance) || silhouetteTolerance < 0.0f) {
        qCWarning(lcReconstruction) << "geometry: arguments refused";
        return ResultBadArguments;
    }

    GeometryRequest request;
    request.pictureFolder = pictureFolder;
    request.resultFolder = resultFolder;
    request.imageCount = imageCount;
    request.placement[0] = {bottomCameraRadius, bottomCameraHeight, botppx, botppy, {}};
    request.placement[1] = {topCameraRadius, topCameraHeight, topppx, topppy, {}};
    // Each camera's orientation as the calibration measured it; the
    // driver's matrices only where the calibration holds none.
    const CameraOrientation *measured[2] = {&m_setup.bottomOrientation, &m_setup.topOrientation};
    const double *given[2] = {matrixA, matrixB};
    for (int camera = 0; camera < 2; ++camera) {
        const double *rotation = measured[camera]->measured ? measured[camera]->rotation : given[camera];
        std::copy(rotation, rotation + 9, request.placement[camera].rotation);
    }
    qCDebug(lcReconstruction) << "geometry: orientation of the bottom camera"
                              << (measured[0]->measured ? "measured" : "given") << ", of the top camera"
                              << (measured[1]->measured ? "measured" : "given");
    request.pictureStep = pictureStep;
    request.maxThreads = maxThreads;
    request.writeWhiteCloud = writeWhiteCloud;
    request.silhouetteTolerance = silhouetteTolerance;
    request.startAngle = startAngle;

    int result = ResultInternalError;
    try {
        result = readAngles(request);
        if (result == ResultOk)
            result = runGeometry(request, progress, scene);
    } catch (const std::bad_alloc &) {
        m_failureCause = "out of memory";
        qCWarning(lcReconstruction) << "geometry: out of memory";
    } catch (const cv::Exception &e) {
        m_failureCause = std::string("picture library error: ") + e.what();
        qCWarning(lcReconstruction) << "geometry: picture library error" << e.what();
    } catch (const std::exception &e) {
        m_failureCause = std::string("error: ") + e.what();
        qCWarning(lcReconstruction) << "geometry: error" << e.what();
    }
    if (result != ResultOk) {
        scene.clear();
        qCWarning(lcReconstruction) << "geometry failed:" << resultText(result);
    }
    return result;
}

int BuiltinReconstruction::readAngles(GeometryRequest &request)
{
    SeriesAngles angles = readSeriesAngles(request.pictureFolder, request.imageCount);
    if (angles.result != ResultOk) {
        m_failureCause = angles.cause;
        qCWarning(lcReconstruction) << "geometry:" << angles.cause.c_str();
        return angles.result;
    }
    request.measuredAngles = std::move(angles.angles);
    if (angles.present)
        qCDebug(lcReconstruction) << "geometry: the pictures' angles as taken," << request.measuredAngles.size()
                                  << "pictures";
    else
        qCDebug(lcReconstruction) << "geometry: no angle file; the nominal angles of a whole series";
    return ResultOk;
}

std::string BuiltinReconstruction::failureCause() const
{
    return m_failureCause;
}

int BuiltinReconstruction::runGeometry(const GeometryRequest &rq, int *progressCounter, SceneRecord &scene)
{
    ProgressTrack progress(progressCounter);
    StageClock clock(m_stageTimes);
    const auto stopRequested = [this]() { return m_stopMvg.load(); };
    const int threads = workerThreads(rq.maxThreads);
    const int perCamera = rq.imageCount / 2;
    const PictureRegion regions[2] = {m_setup.bottomRegion, m_setup.topRegion};
    const CameraLens lenses[2] = {m_setup.bottomLens, m_setup.topLens};

    // The series in the order the pictures were taken: top first.
    std::vector<PictureJob> jobs;
    if (rq.measuredAngles.empty()) {
        for (int number = 0; number < perCamera; number += rq.pictureStep)
            for (int camera : {1, 0})
                jobs.push_back({camera, number, pictureAngle(camera, number, rq.imageCount, rq.startAngle),
                                joinPath(rq.pictureFolder, scanPictureFileName(ScanCamera(camera), number)), ResultOk, {}});
    } else {
        for (const PictureAngle &a : rq.measuredAngles)
            if (a.number % rq.pictureStep == 0)
                jobs.push_back({a.camera, a.number, a.degrees,
                                joinPath(rq.pictureFolder, scanPictureFileName(ScanCamera(a.camera), a.number)), ResultOk,
                                {}});
    }

    // Each camera's series is of the size most of its pictures have, told
    // from their headers: a picture of another size, the first one too, is
    // then named itself rather than setting the size the others are held to.
    std::vector<cv::Size> headerSizes(jobs.size());
    parallelFor(int(jobs.size()), threads, [&](int index) {
        thread_local std::vector<uchar> file;
        std::string why;
        cv::Size size;
        if (readPictureFile(jobs[size_t(index)].path, file, why)
            && jpegPictureSize(file.data(), file.size(), 1, size) == JpegOutcome::Decoded)
            headerSizes[size_t(index)] = size;
    });
    std::string firstPicture[2];
    for (int camera = 0; camera < 2; ++camera) {
        firstPicture[camera] = joinPath(rq.pictureFolder, scanPictureFileName(ScanCamera(camera), 0));
        std::vector<size_t> byNumber;
        for (size_t i = 0; i < jobs.size(); ++i)
            if (jobs[i].camera == camera && !headerSizes[i].empty())
                byNumber.push_back(i);
        std::stable_sort(byNumber.begin(), byNumber.end(),
                         [&](size_t a, size_t b) { return jobs[a].number < jobs[b].number; });
        // The most frequent size; between sizes as frequent, that of the
        // picture taken first.
        size_t best = 0;
        int bestCount = 0;
        for (size_t k = 0; k < byNumber.size(); ++k) {
            const int count = int(std::count_if(byNumber.begin(), byNumber.end(), [&](size_t i) {
                return headerSizes[i] == headerSizes[byNumber[k]];
            }));
            if (count > bestCount) {
                bestCount = count;
                best = byNumber[k];
            }
        }
        if (bestCount > 0)
            firstPicture[camera] = jobs[best].path;
    }

    // That picture fixes its camera's picture size, scale and lens
    // correction for the rest of its series.
    SeriesCamera series[2];
    LensCorrection correction[2];
    cv::Size pictureSize[2];
    int readFlag[2] = {cv::IMREAD_COLOR, cv::IMREAD_COLOR};
    // The first looks are taken from a smaller decode still.
    LensCorrection lookCorrection[2];
    cv::Size lookDecodeSize[2], lookSize[2];
    int lookFlag[2] = {cv::IMREAD_COLOR, cv::IMREAD_COLOR};
    const auto missing = [this](const std::string &cause) {
        m_failureCause = cause;
        qCWarning(lcReconstruction) << "picture:" << cause.c_str();
        return ResultMissingPicture;
    };
    for (int camera = 0; camera < 2; ++camera) {
        const std::string &first = firstPicture[camera];
        std::vector<uchar> file;
        std::string why;
        const cv::Size probe =
            readPictureFile(first, file, why) ? decodedSize(first, file, cv::IMREAD_REDUCED_COLOR_8, why) : cv::Size();
        if (probe.empty())
            return missing(why);
        if (8 * std::max(probe.width, probe.height) > MaxPictureSide)
            return missing(first + " is larger than any camera's picture (" + std::to_string(8 * probe.width) + " x "
                           + std::to_string(8 * probe.height) + ")");
        readFlag[camera] = pictureDecodeFlag(8 * std::max(probe.width, probe.height));
        const cv::Size picture = decodedSize(first, file, readFlag[camera], why);
        if (picture.empty())
            return missing(why);
        if (std::min(picture.width, picture.height) < MinPictureSide)
            return missing(first + " is smaller than any camera's picture (" + sizeText(picture) + ")");
        pictureSize[camera] = picture;
        const PictureRegion &region = regions[camera];
        const double regionWidth = region.width > 0 ? region.width : FullPictureWidth;
        const double regionHeight = region.height > 0 ? region.height : FullPictureHeight;
        const double scale = picture.width / regionWidth;
        if (std::fabs(picture.height - regionHeight * scale) > std::max(2.0, 0.01 * picture.height))
            return missing(first + " is not of its camera's crop region (" + std::to_string(picture.width) + " x "
                           + std::to_string(picture.height) + " where the region is "
                           + std::to_string(int(regionWidth)) + " x " + std::to_string(int(regionHeight)) + ")");
        series[camera] = makeSeriesCamera(rq.placement[camera], lenses[camera], region, scale);
        correction[camera] = lensCorrection(series[camera], picture);
        lookFlag[camera] = firstLookDecodeFlag(readFlag[camera]);
        const cv::Size small = decodedSize(first, file, lookFlag[camera], why);
        if (small.empty())
            return missing(why);
        lookDecodeSize[camera] = small;
        lookSize[camera] = cv::Size(std::max(1, picture.width / LookShrink), std::max(1, picture.height / LookShrink));
        // The same camera in the smaller decode's pixels (continuous
        // coordinates scale as they are).
        SeriesCamera smallCamera = series[camera];
        const double sx = double(small.width) / picture.width, sy = double(small.height) / picture.height;
        for (int c = 0; c < 3; ++c) {
            smallCamera.K(0, c) *= sx;
            smallCamera.K(1, c) *= sy;
        }
        lookCorrection[camera] = lensCorrection(smallCamera, small);
    }
    if (stopRequested())
        return ResultStopped;

    // The views' cameras and each picture's first look. The pictures are
    // read again once the turntable is known, each then kept only around its
    // silhouette: the whole series is never held.
    scene.views.resize(jobs.size());
    std::vector<PictureLook> looks(jobs.size());
    std::atomic<int> picturesDone{0};
    const auto pictureProgress = progress.span(0, 200);
    parallelFor(int(jobs.size()), threads, [&](int index) {
        if (stopRequested())
            return;
        PictureJob &job = jobs[size_t(index)];
        SceneView &view = scene.views[size_t(index)];
        const int camera = job.camera;
        view.picturePath = job.path;
        view.camera = camera;
        view.number = job.number;
        view.angleDegrees = job.angle;
        view.camera3d = viewCamera(series[camera], view.angleDegrees);

        const cv::Mat small =
            readPicture(job.path, lookFlag[camera], lookDecodeSize[camera], lookCorrection[camera],
                        cv::Rect(cv::Point(0, 0), lookDecodeSize[camera]), job.cause);
        if (small.empty()) {
            job.result = ResultMissingPicture;
            return;
        }
        if (stopRequested())
            return;
        looks[size_t(index)] = lookAtPicture(small, lookSize[camera]);
        pictureProgress(double(++picturesDone) / jobs.size());
    });
    if (stopRequested())
        return ResultStopped;
    if (const int failed = firstFailure(jobs, m_failureCause))
        return failed;
    clock.done("pictures");

    // The turntable as each camera sees it, learnt from its whole series.
    const double floorY = m_setup.turntableTop;
    TurntableLook turntable[2];
    for (int camera = 0; camera < 2; ++camera) {
        std::vector<const PictureLook *> cameraLooks;
        for (size_t i = 0; i < jobs.size(); ++i)
            if (jobs[i].camera == camera)
                cameraLooks.push_back(&looks[i]);
        turntable[camera] = learnTurntableLook(cameraLooks, turntablePlaneRadius(series[camera], floorY));
        qCDebug(lcReconstruction) << "turntable of camera" << camera << (turntable[camera].found() ? "found" : "not seen");
        if (stopRequested())
            return ResultStopped;
    }
    clock.done("turntable");

    // The silhouettes.
    const auto store = std::make_shared<PictureStore>();
    scene.pictureStore = store;
    std::vector<CarveView> carveViews(jobs.size());
    std::atomic<int> silhouettesDone{0};
    const auto silhouetteProgress = progress.span(200, 400);
    parallelFor(int(jobs.size()), threads, [&](int index) {
        if (stopRequested())
            return;
        PictureJob &job = jobs[size_t(index)];
        SceneView &view = scene.views[size_t(index)];
        const int camera = job.camera;
        CarveView &carve = carveViews[size_t(index)];
        const PictureLook &look = looks[size_t(index)];
        // Only the part where the object may stand is corrected and
        // segmented, with room around it for the colours.
        const cv::Rect whole(cv::Point(0, 0), pictureSize[camera]);
        const cv::Rect object = objectRegion(pictureSize[camera], look,
                                             turntable[camera].found() ? &turntable[camera] : nullptr);
        if (object.empty()) {
            job.result = ResultNoSilhouette;
            return;
        }
        const int margin = std::max(ColourMargin, int(ColourMarginShare * std::max(pictureSize[camera].width,
                                                                                        pictureSize[camera].height)));
        const cv::Rect part = (object + cv::Point(-margin, -margin) + cv::Size(2 * margin, 2 * margin)) & whole;
        const cv::Mat picture =
            readPicture(job.path, readFlag[camera], pictureSize[camera], correction[camera], part, job.cause);
        if (picture.empty()) {
            job.result = ResultMissingPicture;
            return;
        }
        const SilhouetteStatus status = segmentSilhouette(picture, part.tl(), pictureSize[camera], object, look,
                                                          turntable[camera], carve.mask, carve.maskOrigin);
        if (status != SilhouetteStatus::Found) {
            job.result = status == SilhouetteStatus::Empty ? ResultNoSilhouette : ResultObjectAtEdge;
            return;
        }
        carve.pictureSize = pictureSize[camera];
        // The colours come from around the silhouette only.
        const cv::Rect around = cv::Rect(carve.maskOrigin - cv::Point(margin, margin),
                                         carve.mask.size() + cv::Size(2 * margin, 2 * margin))
            & part;
        view.picture = store->copy(picture(around - part.tl()));
        view.pictureOrigin = around.tl();
        if (stopRequested())
            return;
        // The coarse pass, which decides where the fine grid lies, gives each
        // silhouette some slack, so that a slightly imperfect calibration
        // loses no thin part there; the fine carving takes the silhouettes as
        // they are (slack there would widen every model by it).
        carve.slack = rq.silhouetteTolerance * series[camera].scale;
        carve.P = projection(view.camera3d);
        carve.focal = std::max(view.camera3d.K(0, 0), view.camera3d.K(1, 1));
        prepareDistances(carve, CoarseDistanceShrink);
        silhouetteProgress(double(++silhouettesDone) / jobs.size());
    });
    looks.clear();
    if (stopRequested())
        return ResultStopped;
    if (const int failed = firstFailure(jobs, m_failureCause))
        return failed;
    clock.done("silhouettes");

    // Coarse pass over everything the cameras might see, conservative so
    // that no thin part is lost; then the fine grid around what is left.
    const double reach = std::min(rq.placement[0].radius, rq.placement[1].radius);
    const cv::Vec3d coarseLo(-CoarseHalfWidth * reach, floorY, -CoarseHalfWidth * reach);
    const cv::Vec3d coarseHi(CoarseHalfWidth * reach, floorY + CoarseHeight * reach, CoarseHalfWidth * reach);
    const double coarseSpacing = 2.0 * CoarseHalfWidth * reach / CoarseCells;
    CarveControl control;
    control.threads = threads;
    control.stopRequested = stopRequested;
    control.progress = progress.span(400, 480);
    VoxelVolume coarse;
    if (!carveVolume(carveViews, coarseLo, coarseHi, coarseSpacing, true, control, coarse))
        return ResultStopped;
    cv::Vec3d lo, hi;
    if (!occupiedBounds(coarse, lo, hi))
        return ResultEmptyVolume;
    coarse = VoxelVolume();
    lo -= cv::Vec3d::all(coarseSpacing);
    hi += cv::Vec3d::all(coarseSpacing);
    lo[1] = std::max(lo[1], floorY);
    clock.done("coarse carving");

    const int cells = m_setup.gridCells > 0 ? m_setup.gridCells : DefaultGridCells;
    const double longest = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
    control.progress = progress.span(480, 800);
    VoxelVolume volume;
    if (!carveVolume(carveViews, lo, hi, longest / cells, false, control, volume))
        return ResultStopped;
    carveViews.clear();
    clock.done("carving");
    if (!removeSmallParts(volume, SmallPartShare, stopRequested))
        return ResultStopped;
    if (!occupiedBounds(volume, lo, hi))
        return ResultEmptyVolume;
    scene.volume = std::move(volume);
    clock.done("small parts");
    qCDebug(lcReconstruction) << "grid" << scene.volume.nx << scene.volume.ny << scene.volume.nz << "cell"
                              << scene.volume.spacing;

    std::vector<cv::Vec3d> points, normals;
    if (!surfaceCells(scene.volume, points, normals, threads, stopRequested))
        return ResultStopped;
    std::vector<cv::Vec3b> colours;
    std::vector<std::uint8_t> seen;
    ColourControl colourControl;
    colourControl.threads = threads;
    colourControl.stopRequested = stopRequested;
    colourControl.progress = progress.span(800, 950);
    if (!colourPoints(scene, points, normals, colourControl, colours, seen))
        return ResultStopped;
    for (size_t i = 0; i < colours.size(); ++i)
        if (!seen[i])
            colours[i] = cv::Vec3b(128, 128, 128);
    clock.done("cloud colours");

    std::vector<PlyTarget> clouds;
    if (rq.writeWhiteCloud)
        clouds.push_back({joinPath(rq.resultFolder, WhiteCloud), nullptr});
    clouds.push_back({joinPath(rq.resultFolder, ColourCloud), &colours});
    if (!writePlyClouds(clouds, points, stopRequested)) {
        if (stopRequested())
            return ResultStopped;
        m_failureCause = "the clouds cannot be written into " + rq.resultFolder;
        return ResultWriteFailed;
    }
    clock.done("cloud files");
    progress.set(1000);
    return ResultOk;
}

int BuiltinReconstruction::MVSfunction(std::string workingFolder, std::string, unsigned int colourViews,
                                       unsigned int resolutionLevel, unsigned int, int maxFaces,
                                       unsigned int smoothingIterations, std::string outputFormat, int *progress,
                                       SceneRecord *scene)
{
    StopScope stopScope(m_stopMvs);
    m_stageTimes.clear();
    m_failureCause.clear();
    int localProgress = 0;
    if (!progress)
        progress = &localProgress;
    storeProgress(progress, 0);
    if (!scene || scene->volume.empty() || scene->views.empty() || outputFormat != "ply") {
        qCWarning(lcReconstruction) << "mesh: no scene from the geometry call, or output format"
                                    << outputFormat.c_str() << "refused";
        return ResultBadArguments;
    }
    int result = ResultInternalError;
    try {
        result = runMesh(workingFolder, colourViews, resolutionLevel, maxFaces, smoothingIterations, progress, *scene);
    } catch (const std::bad_alloc &) {
        m_failureCause = "out of memory";
        qCWarning(lcReconstruction) << "mesh: out of memory";
    } catch (const cv::Exception &e) {
        m_failureCause = std::string("picture library error: ") + e.what();
        qCWarning(lcReconstruction) << "mesh: picture library error" << e.what();
    } catch (const std::exception &e) {
        m_failureCause = std::string("error: ") + e.what();
        qCWarning(lcReconstruction) << "mesh: error" << e.what();
    }
    // The pictures are needed by no later call.
    scene->releasePictures();
    if (result != ResultOk)
        qCWarning(lcReconstruction) << "mesh failed:" << resultText(result);
    return result;
}

int BuiltinReconstruction::runMesh(const std::string &workingFolder, unsigned int colourViews,
                                   unsigned int resolutionLevel, int maxFaces, unsigned int smoothingIterations,
                                   int *progressCounter, SceneRecord &scene)
{
    ProgressTrack progress(progressCounter);
    StageClock clock(m_stageTimes);
    const auto stopRequested = [this]() { return m_stopMvs.load(); };
    const int threads = workerThreads(0);

    // Every resolution level above 2 quarters the faces.
    MeshControl control;
    control.maxFaces = maxFaces > 0 ? maxFaces : 400000;
    if (resolutionLevel > 2)
        control.maxFaces = std::max(1000, control.maxFaces >> std::min(16u, 2 * (resolutionLevel - 2)));
    control.smoothingIterations = int(std::clamp(smoothingIterations, 1u, 200u));
    control.stopRequested = stopRequested;
    control.progress = progress.span(0, 700);
    SurfaceMesh mesh;
    switch (buildSurfaceMesh(scene.volume, control, mesh)) {
    case MeshOutcome::Stopped:
        return ResultStopped;
    case MeshOutcome::Empty:
        return ResultEmptyVolume;
    case MeshOutcome::Done:
        break;
    }
    clock.done("surface");
    qCDebug(lcReconstruction) << "mesh" << mesh.points.size() << "vertices" << mesh.triangles.size() << "faces";

    std::vector<cv::Vec3b> colours;
    std::vector<std::uint8_t> seen;
    ColourControl colourControl;
    colourControl.threads = threads;
    colourControl.bestViews = colourViews > 0 ? int(std::min(colourViews, 64u)) : 5;
    colourControl.stopRequested = stopRequested;
    colourControl.progress = progress.span(700, 920);
    if (!colourPoints(scene, mesh.points, mesh.normals, colourControl, colours, seen))
        return ResultStopped;
    if (!spreadColours(mesh.triangles, colours, seen, stopRequested))
        return ResultStopped;
    clock.done("mesh colours");

    if (!writePly(joinPath(workingFolder, Model), mesh.points, &colours, &mesh.triangles, stopRequested)) {
        if (stopRequested())
            return ResultStopped;
        m_failureCause = joinPath(workingFolder, Model) + " cannot be written";
        return ResultWriteFailed;
    }
    clock.done("mesh file");
    progress.set(1000);
    return ResultOk;
}

} // namespace recon
