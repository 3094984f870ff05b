// Chessboard calibration benchmark: the wizard's 13 picture pairs at full size
// (portrait 1944 x 2592 JPEG, rendered by the synthetic board of the tests),
// calibrated as the wizard does. Reports the wall time of the routine (what the
// user waits for) split into its phases, its processor time, and how far the
// results lie from the virtual cameras.
// Usage: bench_calibration [--noise SIGMA] [--blur SIGMA] [--no-board VIEW,...] [folder [repeats]]
//   --noise: sensor noise in grey levels; --blur: lens blur in pixels;
//   --no-board: views whose pictures show only the backboard (at most two, or
//   the calibration fails).
// Pin it to two cores: taskset -c 0,1. The pictures are rendered into folder
// (a temporary one by default) unless it holds T_12.jpg already.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "calibration/chessboardcalibration.h"
#include "support/syntheticchessboard.h"

namespace {

// Phase boundaries, found by the routine's own log lines.
QElapsedTimer runClock;
qint64 searchStart = 0, calibrationStart = 0;

void phases(QtMsgType, const QMessageLogContext &, const QString &line)
{
    if (line == QLatin1String("Finding Chessboard:0"))
        searchStart = runClock.nsecsElapsed();
    else if (line == QLatin1String("Calibrating Camera"))
        calibrationStart = runClock.nsecsElapsed();
}

double percentOff(double value, double truth)
{
    return 100.0 * std::abs(value - truth) / std::abs(truth);
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    double noise = 0;
    double blur = 0;
    std::vector<int> withoutBoard;
    while (args.size() >= 2 && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst(), value = args.takeFirst();
        if (option == QLatin1String("--noise")) {
            noise = value.toDouble();
        } else if (option == QLatin1String("--blur")) {
            blur = value.toDouble();
        } else if (option == QLatin1String("--no-board")) {
            for (const QString &view : value.split(QLatin1Char(',')))
                withoutBoard.push_back(view.toInt());
        } else {
            std::fprintf(stderr, "unknown option %s\n", qPrintable(option));
            return 1;
        }
    }
    QTemporaryDir temporary;
    const QString folder = !args.isEmpty() ? args[0] : temporary.path();
    const int repeats = args.size() > 1 ? std::max(1, args[1].toInt()) : 3;
    QDir().mkpath(folder);

    const synthboard::VirtualCamera bottom = synthboard::bottomCamera();
    const synthboard::VirtualCamera top = synthboard::topCamera();
    if (!QFile::exists(QDir(folder).filePath(QStringLiteral("T_12.jpg")))) {
        std::printf("rendering 13 pairs of %d x %d into %s\n", bottom.size.width, bottom.size.height,
                    qPrintable(folder));
        if (synthboard::writeCalibrationPictures(folder, bottom, top, QStringLiteral("jpg"), noise, withoutBoard, blur)
                .isEmpty()) {
            std::fprintf(stderr, "cannot write pictures into %s\n", qPrintable(folder));
            return 1;
        }
    }

    qInstallMessageHandler(phases);
    QVector<double> wall;
    CalibrationRecord record{};
    for (int k = 0; k < repeats; ++k) {
        const std::clock_t cpu = std::clock();
        runClock.start();
        const int result = HLVDLL_CALIBRATION(folder, record, bottom.size.height, bottom.size.width, {}, {});
        const double ms = runClock.nsecsElapsed() / 1e6;
        std::printf("run %d: result %d, wall %.0f ms (loading %.0f, board search %.0f, calibration and files %.0f), "
                    "processor %.0f ms\n",
                    k + 1, result, ms, searchStart / 1e6, (calibrationStart - searchStart) / 1e6,
                    ms - calibrationStart / 1e6, 1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC);
        if (result != CalibrationOk)
            return 2;
        wall << ms;
    }
    std::sort(wall.begin(), wall.end());
    std::printf("calibration of 13 pairs: median wall %.0f ms, best %.0f ms\n", wall[wall.size() / 2], wall.front());

    using namespace calibrationrecord;
    // The reference point: the board origin in the reference view (view 6
    // when every view is accepted), its y reduced by a third of the rows.
    const double referenceAngle = synthboard::wizardAngles()[6];
    const auto report = [&](const char *name, const synthboard::VirtualCamera &camera, int matrix, int distance,
                            int height, int reference) {
        const cv::Point2f origin = synthboard::project(camera, referenceAngle, {0, 0, 0});
        const double referenceOff = std::hypot(record[reference] - origin.x,
                                               record[reference + 1] - (origin.y - camera.size.height / 3));
        std::printf("%s: fx %.2f%% fy %.2f%% cx %.2f%% cy %.2f%% off, distance %.2f%%, height %.2f%%, "
                    "reference point %.2f px\n", name,
                    percentOff(record[matrix], camera.fx), percentOff(record[matrix + 4], camera.fy),
                    percentOff(record[matrix + 2], camera.cx), percentOff(record[matrix + 5], camera.cy),
                    percentOff(record[distance], camera.distance), percentOff(record[height], camera.height),
                    referenceOff);
    };
    report("bottom", bottom, BottomCameraMatrix, BottomDistance, BottomHeight, BottomReferenceX);
    report("top", top, TopCameraMatrix, TopDistance, TopHeight, TopReferenceX);
    return 0;
}
