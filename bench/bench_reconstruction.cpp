// Built-in reconstruction benchmark: renders a synthetic turntable scan at
// the cameras' full resolution (a box and a cylinder, 1944 x 2592 portrait
// pictures as the savers write them), runs the layer's two calls with the
// driver's arguments at the default grid, and reports the wall time of each
// stage and the peak memory of each call. Run it on two cores:
//   taskset -c 0,1 build/bin/bench_reconstruction [pictures per camera ...] [--grid N] [--keep folder] [--stops]
// Without counts it runs 30 and 45 pictures per camera. With --stops it then
// stops each call at ten moments spread over its run and reports the longest
// time from a stop request to the call's return.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QLoggingCategory>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench/procmemory.h"
#include <functional>

#include "reconstruction/driverargs.h"
#include "scan/reconstruction/builtinreconstruction.h"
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
    return scene;
}

void report(const char *call, int result, double ms, const recon::BuiltinReconstruction &layer)
{
    std::printf("  %s: result %d, %.1f s, peak memory %.0f MiB\n", call, result, ms / 1000.0,
                statusKb("VmHWM") / 1024.0);
    for (const recon::StageTime &s : layer.stageTimes())
        std::printf("    %-26s %8.0f ms\n", s.stage.c_str(), s.milliseconds);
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
    bool stops = false;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--grid") && i + 1 < args.size())
            grid = args[++i].toInt();
        else if (args[i] == QLatin1String("--keep") && i + 1 < args.size())
            keep = args[++i];
        else if (args[i] == QLatin1String("--stops"))
            stops = true;
        else if (args[i].toInt() > 2)
            counts << args[i].toInt();
    }
    if (counts.isEmpty())
        counts << 30 << 45;

    using Clock = std::chrono::steady_clock;
    const synthscan::Rig rig = synthscan::Rig::builtIn();
    for (int perCamera : counts) {
        QTemporaryDir temp;
        const QString folder = keep.isEmpty() ? temp.path() : keep + QStringLiteral("/scan%1").arg(perCamera);
        QDir().mkpath(folder);
        synthscan::ScanOptions options;
        options.picturesPerCamera = perCamera;
        options.scale = 1.0;
        const auto renderStart = Clock::now();
        if (!synthscan::writeScan(benchScene(), rig, options, folder.toStdString())) {
            std::fprintf(stderr, "cannot write the pictures into %s\n", qPrintable(folder));
            return 1;
        }
        const double renderMs = std::chrono::duration<double, std::milli>(Clock::now() - renderStart).count();
        std::printf("2 x %d pictures of 1944 x 2592 (rendered in %.1f s), grid %d:\n", perCamera, renderMs / 1000.0,
                    grid > 0 ? grid : recon::kDefaultGridCells);

        recon::BuiltinReconstruction layer;
        layer.setCaptureSetup(rig.captureSetup(grid));
        recon::SceneRecord scene;
        int progress = 0;
        resetPeak();
        auto start = Clock::now();
        const int geometry = driverargs::runGeometry(layer, &progress, scene, folder.toStdString(), 2 * perCamera, rig);
        const double geometryMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        report("HLV_MVG_ALL", geometry, geometryMs, layer);
        if (geometry != 0)
            return 1;
        const recon::SceneRecord geometryScene = scene;
        resetPeak();
        start = Clock::now();
        const int mesh = driverargs::runMesh(layer, &progress, scene, folder.toStdString());
        const double meshMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        report("MVSfunction", mesh, meshMs, layer);
        std::printf("  total %.1f s\n", (geometryMs + meshMs) / 1000.0);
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
