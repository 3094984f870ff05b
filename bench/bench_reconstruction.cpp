// Built-in reconstruction benchmark: renders a synthetic turntable scan at
// the cameras' full resolution (a box and a cylinder on a dark turntable,
// 1944 x 2592 portrait pictures as the savers write them), runs the layer's
// two calls with the driver's arguments at the default grid, and reports the
// wall time of each stage and the peak memory of each call. Beside them it
// reports the decode floor: the time to decode the same pictures at the size
// the reconstruction decodes them, on as many threads as it uses (with the
// picture library's decoder, and again with the reconstruction's own JPEG
// reader, which is faster). Run it on two cores:
//   taskset -c 0,1 build/bin/bench_reconstruction [pictures per camera ...] [--grid N] [--keep folder] [--stops]
//   taskset -c 0,1 build/bin/bench_reconstruction --series folder
// Without counts it runs 30 and 45 pictures per camera. --keep writes the
// pictures into the folder, or takes those already there. --series runs a
// series the application saved (its crop region taken as the pictures'
// size at the top left, so the figures hold, not the model's placement). With --stops it
// then stops each call at ten moments spread over its run and reports the
// longest time from a stop request to the call's return.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QLoggingCategory>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <thread>

#include <opencv2/imgcodecs.hpp>

#include "bench/procmemory.h"
#include "reconstruction/driverargs.h"
#include "scan/reconstruction/builtinreconstruction.h"
#include "scan/reconstruction/jpegpicture.h"
#include "scan/reconstruction/parallel.h"
#include "scan/scanpicturename.h"
#include "support/syntheticscan.h"

namespace {

synthscan::Scene benchScene()
{
    synthscan::Scene scene;
    synthscan::Box box;
    box.x = 14.0;
    box.z = -10.0;
    box.width = 40.0;
    box.depth = 30.0;
    box.height = 75.0;
    box.yawDegrees = 20.0;
    scene.boxes.push_back(box);
    synthscan::Cylinder cylinder;
    cylinder.x = -22.0;
    cylinder.z = 18.0;
    cylinder.radius = 16.0;
    cylinder.height = 60.0;
    scene.cylinders.push_back(cylinder);
    scene.setTurntableGrey(60);
    return scene;
}

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Processor time of the whole process so far: on a machine that others
// share, it varies less than the wall time.
double processorMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

bool picturesPresent(const QString &folder, int perCamera)
{
    for (ScanCamera camera : {ScanCamera::Bottom, ScanCamera::Top})
        for (int number = 0; number < perCamera; ++number)
            if (!QFile::exists(folder + QLatin1Char('/') + QString::fromStdString(scanPictureFileName(camera, number))))
                return false;
    return true;
}

std::string seriesPicturePath(const std::string &folder, int index)
{
    return folder + "/" + scanPictureFileName(index % 2 ? ScanCamera::Top : ScanCamera::Bottom, index / 2);
}

// Each camera's decode flag: the size the reconstruction decodes that
// camera's pictures at (the two may differ); false when one cannot be read.
bool seriesDecodeFlags(const std::string &folder, int flags[2])
{
    for (int camera = 0; camera < 2; ++camera) {
        const cv::Mat probe = cv::imread(seriesPicturePath(folder, camera), cv::IMREAD_REDUCED_GRAYSCALE_8);
        if (probe.empty())
            return false;
        flags[camera] = recon::pictureDecodeFlag(8 * std::max(probe.cols, probe.rows));
    }
    return true;
}

// Milliseconds for decode(index) over every picture of the series, on as
// many threads as the reconstruction uses; negative when one cannot be
// decoded.
double timedDecodes(int perCamera, double &processorMs, const std::function<bool(int)> &decode)
{
    std::atomic<bool> failed{false};
    std::atomic<int> next{0};
    const auto start = Clock::now();
    const double processorStart = processorMilliseconds();
    const auto worker = [&]() {
        for (int index = next++; index < 2 * perCamera; index = next++)
            if (!decode(index))
                failed = true;
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < recon::workerThreads(0); ++t)
        threads.emplace_back(worker);
    worker();
    for (std::thread &t : threads)
        t.join();
    processorMs = processorMilliseconds() - processorStart;
    return failed ? -1.0 : millisecondsSince(start);
}

// Milliseconds to decode every picture of the series at the size the
// reconstruction decodes it, on the threads it uses; negative when one
// cannot be read. The size given back is the bottom camera's.
double decodeFloor(const std::string &folder, int perCamera, int &decodedWidth, int &decodedHeight, double &processorMs)
{
    int flags[2];
    if (!seriesDecodeFlags(folder, flags))
        return -1.0;
    return timedDecodes(perCamera, processorMs, [&](int index) {
        const cv::Mat picture = cv::imread(seriesPicturePath(folder, index), flags[index % 2]);
        if (index == 0) {
            decodedWidth = picture.cols;
            decodedHeight = picture.rows;
        }
        return !picture.empty();
    });
}

// The same with the reconstruction's own JPEG reader, whole pictures: that
// reader is faster than the picture library's, so the first call measured
// against it shows what is left beyond decoding more strictly.
double ownReaderFloor(const std::string &folder, int perCamera, double &processorMs)
{
    int flags[2];
    if (!seriesDecodeFlags(folder, flags))
        return -1.0;
    return timedDecodes(perCamera, processorMs, [&](int index) {
        QFile file(QString::fromStdString(seriesPicturePath(folder, index)));
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.constData());
        const int reduction = recon::jpegReduction(flags[index % 2]);
        cv::Size size;
        cv::Mat picture;
        return recon::jpegPictureSize(data, size_t(bytes.size()), reduction, size) == recon::JpegOutcome::Decoded
            && recon::decodeJpegPart(data, size_t(bytes.size()), reduction, size, cv::Rect(cv::Point(0, 0), size),
                                     picture)
            == recon::JpegOutcome::Decoded;
    });
}

void report(const char *call, int result, double ms, double processorMs, const recon::BuiltinReconstruction &layer)
{
    std::printf("  %s: result %d, %.2f s (processor %.2f s), peak memory %.0f MiB\n", call, result, ms / 1000.0,
                processorMs / 1000.0, statusKb("VmHWM") / 1024.0);
    for (const recon::StageTime &s : layer.stageTimes())
        std::printf("    %-26s %8.0f ms  (processor %6.0f ms)\n", s.stage.c_str(), s.milliseconds, s.cpuMilliseconds);
}

void reportStops(const char *call, const std::function<int()> &run, const std::function<void()> &stop, double runMs)
{
    double longest = 0.0;
    int stopped = 0;
    for (int i = 0; i < 10; ++i) {
        double latency = 0.0;
        const int result = driverargs::runAndStop(run, stop, runMs * (i + 0.5) / 10.0, latency);
        if (result == recon::ResultStopped) {
            ++stopped;
            longest = std::max(longest, latency);
        }
    }
    std::printf("  %s stopped %d of 10 times, longest %.0f ms from the stop to the return\n", call, stopped, longest);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("velasca.reconstruction.debug=false\nvelasca.reconstruction.warning=false"));
    QList<int> counts;
    int grid = 0;
    QString keep;
    QString series;
    bool stops = false;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--grid") && i + 1 < args.size())
            grid = args[++i].toInt();
        else if (args[i] == QLatin1String("--keep") && i + 1 < args.size())
            keep = args[++i];
        else if (args[i] == QLatin1String("--series") && i + 1 < args.size())
            series = args[++i];
        else if (args[i] == QLatin1String("--stops"))
            stops = true;
        else if (args[i].toInt() > 2)
            counts << args[i].toInt();
    }
    recon::PictureRegion seriesRegion[2]; // bottom, top
    if (!series.isEmpty()) {
        counts = {int(QDir(series).entryList({QStringLiteral("0_*.jpg")}, QDir::Files).size())};
        for (int camera = 0; camera < 2; ++camera) {
            const cv::Mat first = cv::imread((series + QStringLiteral("/%1_0000.jpg").arg(camera)).toStdString(),
                                             cv::IMREAD_GRAYSCALE);
            if (first.empty() || counts.front() < 3) {
                std::fprintf(stderr, "no picture series in %s\n", qPrintable(series));
                return 1;
            }
            seriesRegion[camera] = {0, 0, first.cols, first.rows};
        }
    }
    if (counts.isEmpty())
        counts << 30 << 45;

    // The application warms up at start, on a pool thread, while the user
    // scans; here before the calls, timed apart.
    const auto warmStart = Clock::now();
    recon::warmUpPictureConversions();
    std::printf("start-up warm-up (the application's, at start on a pool thread): %.0f ms\n",
                millisecondsSince(warmStart));

    const synthscan::Rig rig = synthscan::Rig::builtIn();
    for (int perCamera : counts) {
        QTemporaryDir temp;
        const QString folder = !series.isEmpty() ? series
            : keep.isEmpty()                     ? temp.path()
                                                 : keep + QStringLiteral("/scan%1").arg(perCamera);
        QDir().mkpath(folder);
        synthscan::ScanOptions options;
        options.picturesPerCamera = perCamera;
        options.scale = 1.0;
        const auto renderStart = Clock::now();
        const bool reused = (!keep.isEmpty() || !series.isEmpty()) && picturesPresent(folder, perCamera);
        if (!reused && !synthscan::writeScan(benchScene(), rig, options, folder.toStdString())) {
            std::fprintf(stderr, "cannot write the pictures into %s\n", qPrintable(folder));
            return 1;
        }
        const double renderMs = millisecondsSince(renderStart);
        std::printf("2 x %d pictures of %d x %d (%s in %.1f s), grid %d, %d threads:\n", perCamera,
                    series.isEmpty() ? recon::FullPictureWidth : seriesRegion[0].width,
                    series.isEmpty() ? recon::FullPictureHeight : seriesRegion[0].height, reused ? "found" : "rendered", renderMs / 1000.0, grid > 0 ? grid : recon::DefaultGridCells,
                    recon::workerThreads(0));
        int decodedWidth = 0, decodedHeight = 0;
        double floorProcessorMs = 0.0;
        const double floorMs =
            decodeFloor(folder.toStdString(), perCamera, decodedWidth, decodedHeight, floorProcessorMs);
        if (floorMs < 0.0) {
            std::fprintf(stderr, "cannot read the pictures in %s\n", qPrintable(folder));
            return 1;
        }
        std::printf("  decode floor: %.2f s (processor %.2f s; the pictures decoded at %d x %d)\n", floorMs / 1000.0,
                    floorProcessorMs / 1000.0, decodedWidth, decodedHeight);
        double ownProcessorMs = 0.0;
        const double ownMs = ownReaderFloor(folder.toStdString(), perCamera, ownProcessorMs);
        if (ownMs >= 0.0)
            std::printf("  the same with the reconstruction's own JPEG reader: %.2f s (processor %.2f s)\n",
                        ownMs / 1000.0, ownProcessorMs / 1000.0);

        recon::BuiltinReconstruction layer;
        recon::CaptureSetup setup = rig.captureSetup(grid);
        if (!series.isEmpty()) {
            setup.bottomRegion = seriesRegion[0];
            setup.topRegion = seriesRegion[1];
        }
        layer.setCaptureSetup(setup);
        recon::SceneRecord scene;
        int progress = 0;
        resetPeak();
        auto start = Clock::now();
        double processorStart = processorMilliseconds();
        const int geometry = driverargs::runGeometry(layer, &progress, scene, folder.toStdString(), 2 * perCamera, rig);
        const double geometryMs = millisecondsSince(start);
        const double geometryProcessorMs = processorMilliseconds() - processorStart;
        report("HLV_MVG_ALL", geometry, geometryMs, geometryProcessorMs, layer);
        if (geometry != 0)
            return 1;
        // Kept for the stops only: the copy would count in the second call's peak.
        recon::SceneRecord geometryScene;
        if (stops)
            geometryScene = scene;
        resetPeak();
        start = Clock::now();
        processorStart = processorMilliseconds();
        const int mesh = driverargs::runMesh(layer, &progress, scene, folder.toStdString());
        const double meshMs = millisecondsSince(start);
        report("MVSfunction", mesh, meshMs, processorMilliseconds() - processorStart, layer);
        std::printf("  total %.1f s; first call %.1f times the decode floor (processor %.1f times), second call %.2f s\n",
                    (geometryMs + meshMs) / 1000.0, geometryMs / floorMs, geometryProcessorMs / floorProcessorMs,
                    meshMs / 1000.0);
        if (ownMs > 0.0)
            std::printf("  (first call %.1f times the own reader's decode, processor %.1f times)\n", geometryMs / ownMs,
                        geometryProcessorMs / ownProcessorMs);
        if (mesh != 0)
            return 1;
        if (!stops)
            continue;
        recon::SceneRecord stopScene;
        reportStops(
            "HLV_MVG_ALL",
            [&]() { return driverargs::runGeometry(layer, &progress, stopScene, folder.toStdString(), 2 * perCamera, rig); },
            [&]() { layer.breakHere_MVG(); }, geometryMs);
        reportStops(
            "MVSfunction",
            [&]() {
                stopScene = geometryScene;
                return driverargs::runMesh(layer, &progress, stopScene, folder.toStdString());
            },
            [&]() { layer.breakHere_MVS(); }, meshMs);
    }
    return 0;
}
