// The built-in reconstruction's failure paths: bad picture series and
// arguments end in their result codes with no result file and an empty scene
// record, and a series the program itself spoiled (a picture missing,
// unreadable or of another size, named itself; an angle file refused or not
// fitting its pictures) with its cause; a stop at any moment of either call ends it within half a second
// with no half-written file, and the next call runs normally.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <sys/stat.h>

#include "formats/jpegdecode.h"
#include "formats/simple_ply.h"
#include "scan/reconstruction/builtinreconstruction.h"
#include "scan/reconstruction/turntablerig.h"
#include "support/processcost.h"
#include "support/scanbomb.h"
#include "support/syntheticscan.h"
#include "reconstruction/driverargs.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double SmallScale = 0.125;
constexpr int SmallGrid = 48;
// The stop test runs at a finer grid, so that each stage takes long enough to
// be stopped in.
constexpr double StopScale = 0.25;
constexpr int StopGrid = 192;
constexpr int StopPerCamera = 30;
constexpr double StopLimitMs = 500.0;

// Half a second on a machine whose processors are not oversubscribed; the
// same work takes longer in proportion when more threads are ready to run
// than there are processors (other tests running beside this one).
double stopLimitMs()
{
    double load[1] = {0.0};
    const double processors = std::max(1u, std::thread::hardware_concurrency());
    const double crowding = getloadavg(load, 1) == 1 ? load[0] / processors : 1.0;
    return StopLimitMs * std::max(1.0, crowding);
}

const char *const ResultFiles[] = {"finalCloud.ply", "finalColorized.ply", "model_color.ply"};

synthscan::Scene boxScene(double height = 70.0)
{
    synthscan::Scene scene;
    synthscan::Box box;
    box.x = 5.0;
    box.width = 36.0;
    box.depth = 28.0;
    box.height = height;
    box.yawDegrees = 15.0;
    scene.boxes.push_back(box);
    return scene;
}

// A result file is either absent or complete; no temporary file is left.
QString checkFiles(const QString &folder)
{
    if (!QDir(folder).entryList({"*.part"}, QDir::Files).isEmpty())
        return QStringLiteral("a temporary file was left");
    for (const char *name : ResultFiles) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(name);
        if (!QFile::exists(path))
            continue;
        Simple_PLY ply;
        ply.ImportFilePath = QFileInfo(path);
        ply.load();
        if (ply.failed() || ply.vertexList.isEmpty())
            return QStringLiteral("%1 is not a complete model: %2").arg(name, ply.errorText());
    }
    return QString();
}

int resultFileCount(const QString &folder)
{
    int n = 0;
    for (const char *name : ResultFiles)
        n += QFile::exists(folder + QLatin1Char('/') + QLatin1String(name)) ? 1 : 0;
    return n;
}

} // namespace

class TestReconstructionFailures : public QObject
{
    Q_OBJECT

    QTemporaryDir stopScan;
    recon::SceneRecord stopScene;
    double geometryMs = 0.0;
    double meshMs = 0.0;

private slots:
    void initTestCase()
    {
        // One full reconstruction of a finer scan: its durations place the
        // stop requests, its scene record feeds the mesh call's stops.
        synthscan::ScanOptions options;
        options.picturesPerCamera = StopPerCamera;
        options.scale = StopScale;
        const synthscan::Rig rig = synthscan::Rig::builtIn();
        QVERIFY(synthscan::writeScan(boxScene(), rig, options, stopScan.path().toStdString()));
        recon::BuiltinReconstruction layer;
        layer.setCaptureSetup(rig.captureSetup(StopGrid));
        int progress = 0;
        // The second of two runs sets the durations: the first pays for
        // loading and first use of the libraries.
        for (int run = 0; run < 2; ++run) {
            const auto start = Clock::now();
            QCOMPARE(driverargs::runGeometry(layer, &progress, stopScene, stopScan.path().toStdString(),
                                             2 * StopPerCamera, rig), 0);
            const auto middle = Clock::now();
            recon::SceneRecord copy = stopScene;
            QCOMPARE(driverargs::runMesh(layer, &progress, copy, stopScan.path().toStdString()), 0);
            geometryMs = std::chrono::duration<double, std::milli>(middle - start).count();
            meshMs = std::chrono::duration<double, std::milli>(Clock::now() - middle).count();
        }
        qDebug("geometry %.0f ms, mesh %.0f ms", geometryMs, meshMs);
        for (const char *name : ResultFiles)
            QVERIFY(QFile::remove(stopScan.filePath(name)));
    }

    void rendersTheSaversSeries()
    {
        QTemporaryDir dir;
        synthscan::ScanOptions options;
        options.picturesPerCamera = 12;
        options.scale = SmallScale;
        QVERIFY(synthscan::writeScan(boxScene(), synthscan::Rig::builtIn(), options, dir.path().toStdString()));
        QStringList expected;
        for (int n = 0; n < 12; ++n)
            expected << QStringLiteral("0_%1.jpg").arg(n, 4, 10, QLatin1Char('0'))
                     << QStringLiteral("1_%1.jpg").arg(n, 4, 10, QLatin1Char('0'));
        expected.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);
        const cv::Mat first = synthscan::renderPicture(boxScene(), synthscan::Rig::builtIn(), options, 1, 0);
        QCOMPARE(first.cols, 243);
        QCOMPARE(first.rows, 324);
    }

    // The cause (%1 the series' folder) is the program's own; a scan that
    // fails on what the pictures show has none.
    void badSeriesFail_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("cause");
        QTest::newRow("a picture missing") << "missing" << int(recon::ResultMissingPicture)
                                           << "cannot read %1/0_0013.jpg: no such file";
        QTest::newRow("a picture undecodable") << "undecodable" << int(recon::ResultMissingPicture)
                                               << "%1/0_0013.jpg cannot be decoded: JPEG datastream contains no image";
        QTest::newRow("a picture empty") << "empty file" << int(recon::ResultMissingPicture)
                                         << "cannot read %1/0_0013.jpg: it is empty";
        QTest::newRow("a picture that is a pipe") << "pipe" << int(recon::ResultMissingPicture)
                                                  << "cannot read %1/0_0013.jpg: not a regular file";
        QTest::newRow("a picture of 2000 scans") << "scans" << int(recon::ResultMissingPicture)
                                                 << "%1/0_0013.jpg is a JPEG of 2000 scans; at most 100 are read";
        QTest::newRow("fewer pictures than announced") << "fewer" << int(recon::ResultMissingPicture)
                                                       << "cannot read %1/1_0030.jpg: no such file";
        QTest::newRow("a picture of another size") << "resized" << int(recon::ResultMissingPicture)
                                                   << "%1/0_0013.jpg is not of its series' size (80 x 100)";
        QTest::newRow("a first picture claiming a huge size")
            << "huge" << int(recon::ResultMissingPicture)
            << "%1/0_0000.jpg is larger than any camera's picture (15552 x 20736)";
        QTest::newRow("pictures not of the crop region")
            << "wrong region" << int(recon::ResultMissingPicture)
            << "%1/0_0000.jpg is not of its camera's crop region (243 x 324 where the region is 1944 x 1500)";
        QTest::newRow("an angle file refused") << "angles comma" << int(recon::ResultBadArguments)
                                               << "the pictures' angle file is refused: line 2: not a picture's name and angle";
        QTest::newRow("angles going back") << "angles back" << int(recon::ResultBadArguments)
                                           << "the pictures' angle file is refused: line 3: the angle of 1_0001.jpg "
                                              "(6.000) goes back from that of 1_0000.jpg (12.000)";
        QTest::newRow("an angle file naming a missing picture")
            << "angles missing" << int(recon::ResultMissingPicture) << "cannot read %1/1_0040.jpg: no such file";
        // A file there is taken only when it fits the pictures: no nominal
        // angles stand in for a file without angles.
        QTest::newRow("an empty angle file") << "angles empty" << int(recon::ResultBadArguments)
                                             << "the pictures' angle file is refused: it names no picture";
        QTest::newRow("an angle file of its remark alone")
            << "angles remark" << int(recon::ResultBadArguments)
            << "the pictures' angle file is refused: it names no picture";
        QTest::newRow("an angle file of carriage returns alone")
            << "angles cr" << int(recon::ResultBadArguments)
            << "the pictures' angle file is refused: line 1: a carriage return without a line feed ends a line";
        QTest::newRow("an angle file naming 2 of the 60 pictures")
            << "angles two" << int(recon::ResultBadArguments)
            << "the pictures' angle file is refused: it gives no angle for 0_0001.jpg";
        QTest::newRow("an angle file of the only 4 pictures there")
            << "angles four" << int(recon::ResultBadArguments)
            << "the pictures' angle file is refused: it names 2 pictures of the bottom camera; a turn of 60 pictures "
               "takes at least 15";
        QTest::newRow("an angle file leaving a gap")
            << "angles gap" << int(recon::ResultBadArguments)
            << "the pictures' angle file is refused: the bottom camera's pictures leave 36.000 degrees of the turn "
               "without a picture, from 0_0009.jpg (114.000) to 0_0012.jpg (150.000); at most 25.500 are taken";
        QTest::newRow("a 0 repeated after the turntable set off")
            << "angles zeros" << int(recon::ResultBadArguments)
            << "the pictures' angle file is refused: line 4: the angle of 1_0002.jpg (0.000) repeats that of "
               "1_0001.jpg (0.000)";
        // The picture at fault is named, the first one too.
        QTest::newRow("a first picture of 1 x 1") << "tiny first" << int(recon::ResultMissingPicture)
                                                  << "%1/0_0000.jpg is smaller than any camera's picture (1 x 1)";
        QTest::newRow("a first picture of another size") << "resized first" << int(recon::ResultMissingPicture)
                                                         << "%1/0_0000.jpg is not of its series' size (80 x 100)";
        QTest::newRow("a picture of corrupt coded data")
            << "corrupt" << int(recon::ResultMissingPicture)
            << "%1/0_0013.jpg cannot be decoded: Corrupt JPEG data: premature end of data segment";
        QTest::newRow("a picture of 100 scans whose data runs out")
            << "empty scans" << int(recon::ResultMissingPicture)
            << "%1/0_0013.jpg cannot be decoded: Corrupt JPEG data: premature end of data segment";
        QTest::newRow("empty turntable") << "empty turntable" << int(recon::ResultNoSilhouette) << "";
        QTest::newRow("object touching the edge") << "too tall" << int(recon::ResultObjectAtEdge) << "";
        QTest::newRow("odd picture count") << "odd count" << int(recon::ResultBadArguments) << "";
        QTest::newRow("unknown alternation") << "alternation" << int(recon::ResultBadArguments) << "";
    }

    void badSeriesFail()
    {
        QFETCH(QString, damage);
        QFETCH(int, expected);
        QFETCH(QString, cause);
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        synthscan::Scene scene = boxScene(damage == "too tall" ? 260.0 : 70.0);
        if (damage == "empty turntable")
            scene.boxes.clear();
        synthscan::ScanOptions options;
        options.scale = SmallScale;
        const synthscan::Rig rig = synthscan::Rig::builtIn();
        QVERIFY(synthscan::writeScan(scene, rig, options, folder));

        recon::CaptureSetup setup = rig.captureSetup(SmallGrid);
        int count = 2 * options.picturesPerCamera;
        const QString victim = QString::fromStdString(synthscan::picturePath(folder, 0, 13));
        if (damage == "missing") {
            QVERIFY(QFile::remove(victim));
        } else if (damage == "undecodable" || damage == "empty file") {
            QFile f(victim);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (damage == "undecodable")
                f.write(QByteArray(5000, 'x').prepend("\xff\xd8\xff\xe0"));
        } else if (damage == "fewer") {
            count = 90;
        } else if (damage == "resized" || damage == "resized first" || damage == "tiny first") {
            const cv::Mat other = damage == "tiny first" ? cv::Mat(1, 1, CV_8UC3, cv::Scalar(240, 240, 240))
                                                         : cv::Mat(100, 80, CV_8UC3, cv::Scalar(240, 240, 240));
            const QString path =
                damage == "resized" ? victim : QString::fromStdString(synthscan::picturePath(folder, 0, 0));
            QVERIFY(synthscan::writePicture(other, path.toStdString()));
        } else if (damage == "corrupt") {
            // Coded data cut off by a marker in the middle of the scan.
            QFile f(victim);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            const int scan = bytes.indexOf("\xff\xda");
            QVERIFY(scan > 0);
            bytes.replace(scan + (bytes.size() - scan) / 2, 2, "\xff\xd9", 2);
            QVERIFY(f.seek(0));
            QCOMPARE(f.write(bytes), qint64(bytes.size()));
        } else if (damage == "empty scans") {
            QFile f(victim);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(scanBombJpeg(243, 324, jpegdecode::MaxScans));
        } else if (damage == "huge") {
            // The header of the camera's first picture says 15552 x 20736
            // (the crop region's shape), its data stays as it was.
            QFile f(QString::fromStdString(synthscan::picturePath(folder, 0, 0)));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            const int sof = bytes.indexOf("\xff\xc0");
            QVERIFY(sof > 0);
            const char size[4] = {char(0x51), char(0x00), char(0x3c), char(0xc0)};
            bytes.replace(sof + 5, 4, size, 4);
            QVERIFY(f.seek(0));
            QCOMPARE(f.write(bytes), qint64(bytes.size()));
        } else if (damage == "wrong region") {
            setup.bottomRegion = {0, 0, 1944, 1500};
        } else if (damage == "pipe") {
            QVERIFY(QFile::remove(victim));
            QCOMPARE(::mkfifo(QFile::encodeName(victim).constData(), 0600), 0);
        } else if (damage == "scans") {
            // A picture of the series' size: only its scans refuse it.
            QFile f(victim);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(scanBombJpeg(243, 324, 2000));
        } else if (damage.startsWith("angles ")) {
            QFile f(dir.filePath("pictureangles.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (damage == "angles comma") {
                f.write("# written in a locale of decimal commas\n1_0000.jpg 0,126\n");
            } else if (damage == "angles back") {
                f.write("1_0000.jpg 12\n0_0000.jpg 18\n1_0001.jpg 6\n");
            } else if (damage == "angles missing") {
                f.write("1_0000.jpg 0\n0_0000.jpg 6\n1_0001.jpg 12\n0_0001.jpg 18\n1_0040.jpg 24\n0_0002.jpg 30\n");
            } else if (damage == "angles remark") {
                f.write("# picture, degrees turned since the turn's start\n");
            } else if (damage == "angles cr") {
                f.write("# picture, degrees turned since the turn's start\r1_0000.jpg 0.000\r0_0000.jpg 6.000\r");
            } else if (damage == "angles two") {
                f.write("1_0000.jpg 0.000\n0_0000.jpg 6.000\n");
            } else if (damage == "angles four") {
                f.write("1_0000.jpg 0.000\n0_0000.jpg 6.000\n1_0001.jpg 12.000\n0_0001.jpg 18.000\n");
                for (int camera = 0; camera < 2; ++camera)
                    for (int n = 2; n < options.picturesPerCamera; ++n)
                        QVERIFY(QFile::remove(QString::fromStdString(synthscan::picturePath(folder, camera, n))));
            } else if (damage == "angles gap") {
                // Every picture at its own angle but two of the bottom
                // camera's, gone with their lines.
                for (int n = 0; n < options.picturesPerCamera; ++n)
                    for (int camera : {1, 0}) {
                        if (camera == 0 && (n == 10 || n == 11)) {
                            QVERIFY(QFile::remove(QString::fromStdString(synthscan::picturePath(folder, camera, n))));
                            continue;
                        }
                        f.write(QStringLiteral("%1_%2.jpg %3\n")
                                    .arg(camera)
                                    .arg(n, 4, 10, QLatin1Char('0'))
                                    .arg(recon::pictureAngle(camera, n, count, 0.0), 0, 'f', 3)
                                    .toUtf8());
                    }
            } else if (damage == "angles zeros") {
                f.write("# a turn begun before the first picture\n1_0000.jpg 348\n1_0001.jpg 0\n1_0002.jpg 0\n");
            }
        }

        recon::BuiltinReconstruction layer;
        layer.setCaptureSetup(setup);
        recon::SceneRecord record;
        int progress = 0;
        int result;
        if (damage == "odd count" || damage == "alternation") {
            double a[9], b[9];
            std::copy(rig.placement[0].rotation, rig.placement[0].rotation + 9, a);
            std::copy(rig.placement[1].rotation, rig.placement[1].rotation + 9, b);
            result = layer.HLV_MVG_ALL(&progress, record, folder, folder, folder, folder, folder + "/undistImages",
                                       damage == "odd count" ? 59 : 60, 230.0f, 210.0f, 70.0f, 160.0f, 1, 8, true,
                                       "SIFT", a, b, 917.0, 767.0, 960.0, 965.0, 4.0f,
                                       damage == "alternation" ? "ALTERNATE3" : "ALTERNATE2", 0.0);
        } else {
            const double before = processcost::cpuMs();
            result = driverargs::runGeometry(layer, &progress, record, folder, count, rig);
            qDebug("%.0f ms of processor time", processcost::cpuMs() - before);
        }
        QCOMPARE(result, expected);
        QCOMPARE(QString::fromStdString(layer.failureCause()), cause.contains("%1") ? cause.arg(dir.path()) : cause);
        QVERIFY(record.empty());
        QCOMPARE(resultFileCount(dir.path()), 0);
        QCOMPARE(checkFiles(dir.path()), QString());
        QVERIFY(progress >= 0 && progress < 1000);
        // The second call has no scene to work on.
        QCOMPARE(driverargs::runMesh(layer, &progress, record, folder), int(recon::ResultBadArguments));
        QCOMPARE(resultFileCount(dir.path()), 0);
    }

    void meshCallRefusesWhatItCannotUse()
    {
        recon::BuiltinReconstruction layer;
        int progress = 0;
        QCOMPARE(layer.MVSfunction(stopScan.path().toStdString(), "", 5, 2, 1, 400000, 20, "ply", &progress, nullptr),
                 int(recon::ResultBadArguments));
        recon::SceneRecord copy = stopScene;
        QCOMPARE(layer.MVSfunction(stopScan.path().toStdString(), "", 5, 2, 1, 400000, 20, "obj", &progress, &copy),
                 int(recon::ResultBadArguments));
        QCOMPARE(resultFileCount(stopScan.path()), 0);
    }

    void unwritableFolderFails()
    {
        recon::BuiltinReconstruction layer;
        int progress = 0;
        recon::SceneRecord copy = stopScene;
        QCOMPARE(driverargs::runMesh(layer, &progress, copy, stopScan.filePath("no such folder").toStdString()),
                 int(recon::ResultWriteFailed));
        QCOMPARE(QString::fromStdString(layer.failureCause()),
                 stopScan.filePath("no such folder/model_color.ply") + " cannot be written");
    }

    void stopEndsTheCallPromptly_data()
    {
        QTest::addColumn<bool>("meshCall");
        QTest::addColumn<double>("share");
        for (bool mesh : {false, true})
            for (double share : {0.0, 0.2, 0.4, 0.6, 0.8})
                QTest::addRow("%s, at %.0f %%", mesh ? "mesh" : "geometry", share * 100) << mesh << share;
    }

    void stopEndsTheCallPromptly()
    {
        QFETCH(bool, meshCall);
        QFETCH(double, share);
        const std::string folder = stopScan.path().toStdString();
        const synthscan::Rig rig = synthscan::Rig::builtIn();
        recon::BuiltinReconstruction layer;
        layer.setCaptureSetup(rig.captureSetup(StopGrid));
        recon::SceneRecord record = stopScene;
        int progress = 0;
        double latency = 0.0;
        int result;
        if (meshCall) {
            result = driverargs::runAndStop([&]() { return driverargs::runMesh(layer, &progress, record, folder); },
                                            [&]() { layer.breakHere_MVS(); }, share * meshMs, latency);
        } else {
            record.clear();
            result = driverargs::runAndStop(
                [&]() { return driverargs::runGeometry(layer, &progress, record, folder, 2 * StopPerCamera, rig); },
                [&]() { layer.breakHere_MVG(); }, share * geometryMs, latency);
        }
        qDebug("result %d, returned %.0f ms after the stop", result, latency);
        // A call may finish just before the stop comes; otherwise it stops.
        QVERIFY(result == recon::ResultOk || result == recon::ResultStopped);
        if (result == recon::ResultStopped) {
            const double limit = stopLimitMs();
            QVERIFY2(latency <= limit, qPrintable(QStringLiteral("%1 ms, limit %2 ms").arg(latency).arg(limit)));
            if (!meshCall)
                QVERIFY(record.empty());
        }
        QCOMPARE(checkFiles(stopScan.path()), QString());
        for (const char *name : ResultFiles)
            QFile::remove(stopScan.filePath(name));
    }

    void stopBeforeTheCallEndsItAndNotTheNext()
    {
        // A stop asked for as the call is about to begin is honoured; the
        // call after it runs to the end.
        const std::string folder = stopScan.path().toStdString();
        const synthscan::Rig rig = synthscan::Rig::builtIn();
        recon::BuiltinReconstruction layer;
        layer.setCaptureSetup(rig.captureSetup(SmallGrid));
        recon::SceneRecord record;
        int progress = 0;
        layer.breakHere_MVG();
        const auto start = Clock::now();
        QCOMPARE(driverargs::runGeometry(layer, &progress, record, folder, 2 * StopPerCamera, rig),
                 int(recon::ResultStopped));
        const double stoppedAfter = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        QVERIFY(stoppedAfter < stopLimitMs());
        QCOMPARE(resultFileCount(stopScan.path()), 0);
        QCOMPARE(driverargs::runGeometry(layer, &progress, record, folder, 2 * StopPerCamera, rig), 0);
        layer.breakHere_MVS();
        QCOMPARE(driverargs::runMesh(layer, &progress, record, folder), int(recon::ResultStopped));
        QCOMPARE(driverargs::runMesh(layer, &progress, record, folder), 0);
        QCOMPARE(resultFileCount(stopScan.path()), 3);
        QCOMPARE(checkFiles(stopScan.path()), QString());
        for (const char *name : ResultFiles)
            QFile::remove(stopScan.filePath(name));
    }
};

QTEST_GUILESS_MAIN(TestReconstructionFailures)
#include "tst_reconstructionfailures.moc"
