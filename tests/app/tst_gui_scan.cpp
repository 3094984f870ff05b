// A whole scan through the application binary, as a user makes it: the
// printer simulator as the printer, whose turntable turns in real time once
// it acknowledges the scan's start, and two picture cameras that follow it,
// each showing at every read the picture made for the turntable's angle at
// that moment. They look at a box turned on itself and standing off the
// turntable's axis, on a turntable well darker than the backdrop, through
// cameras pitched away from the built-in orientation; the calibration record
// in the printer describes them. The reconstruction is the recording
// stand-in or the built-in one. The test closes the scan tips, chooses the
// quality, presses SCAN and waits: the pictures are written, the progress
// climbs to 100 %, the white cloud, the coloured cloud and the model are
// shown in turn and the model page takes over; the model is then saved as
// OBJ through the File menu and opened again through it, with the same
// counts. The built-in reconstruction's saved model is compared with the
// box: its volume, and the share of volume both hold after the best turn
// about the turntable's axis. One of its scans looks at pictures projected
// by the tests' own code (support/projectedturntable.h) instead of the
// synthetic renderer that shares the reconstruction's camera model. The file
// dialogs are answered by typing on the display. Screenshots of each stage go
// to the test artefacts.
#include "app/constants.h"
#include "app/deployment.h"
#include "formats/simple_obj.h"
#include "printer/printerprotocol.h"
#include "support/appinstallation.h"
#include "support/appwindows.h"
#include "scan/capturetick.h"
#include "support/capturelog.h"
#include "support/printersimulator.h"
#include "support/projectedturntable.h"
#include "support/shapecompare.h"
#include "support/syntheticscan.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "support/turntablecameras.h"
#include "support/x11windows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>

#include <signal.h>

#include <opencv2/core.hpp>

using namespace appwindows;

namespace {

// A Normal scan: 30 pictures per camera, one camera at each capture tick.
constexpr int kTicks = 60;
// The cameras have a picture for every other degree of the turn, so that a
// read shows the turntable within a degree of where it stood, on time or
// late.
constexpr int kPicturesPerTurn = 180;
// The turntable: grey 110, where the backdrop is 236 to 250.
constexpr int kTurntableGrey = 110;

// Both cameras pitched 4 degrees from the built-in orientation, with lenses
// as a calibration measures them.
synthscan::Rig scanRig()
{
    synthscan::Rig rig = synthscan::Rig::pitched(4.0);
    rig.lens[0].fx = 2480.0;
    rig.lens[0].fy = 2476.0;
    rig.lens[1].fx = 2455.0;
    rig.lens[1].fy = 2460.0;
    for (recon::CameraLens &lens : rig.lens) {
        lens.distortion[0] = 0.03;
        lens.distortion[1] = -0.08;
    }
    return rig;
}

// The two cameras under root, each with its pictures of the scene all round
// a turn.
void addTurntableCameras(const QString &root, const synthscan::Scene &scene)
{
    synthscan::ScanOptions options;
    options.scale = 0.25;
    options.jpegQuality = 95;
    for (int camera = 0; camera < 2; ++camera) {
        const QString folder = turntablecameras::addCamera(root, camera);
        QVERIFY(!folder.isEmpty());
        QVERIFY(turntablecameras::writeScene(folder, scene, scanRig(), options, camera,
                                             turntablecameras::scanAngles(kPicturesPerTurn)));
    }
}

// The projected pictures' box, as the shape comparison takes it.
synthscan::Scene sceneOf(const projected::Solid &solid)
{
    synthscan::Scene scene;
    scene.turntableTop = solid.turntableTop;
    scene.turntableRadius = solid.turntableRadius;
    synthscan::Box box;
    box.x = solid.x;
    box.z = solid.z;
    box.width = solid.width;
    box.depth = solid.depth;
    box.height = solid.height;
    box.yawDegrees = solid.yawDegrees;
    scene.boxes.push_back(box);
    return scene;
}

// The white cloud's points: light and without hue. The box's painted faces
// as the mesh shows them: strongly coloured, lit or in shade.
bool whitish(const QColor &c)
{
    return c.red() > 190 && c.green() > 190 && c.blue() > 170 && qAbs(c.red() - c.blue()) < 40;
}
bool painted(const QColor &c)
{
    return std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 100;
}

int countFiles(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files).size();
}

// Stops the process and waits, for five seconds at most, until the system
// shows it stopped.
bool stopProcess(qint64 pid)
{
    if (::kill(pid_t(pid), SIGSTOP) != 0)
        return false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        // "pid (name) state ...": the name may hold anything but the last ')'.
        const QByteArray text = stat.readAll();
        const int nameEnd = text.lastIndexOf(')');
        if (nameEnd > 0 && text.mid(nameEnd + 2, 1) == "T")
            return true;
    }
    return false;
}

// The percentages the bar showed, in order.
QList<int> progressShown(const QByteArray &log)
{
    QList<int> shown;
    auto it = QRegularExpression(QStringLiteral("velasca\\.scan: progress (\\d+)")).globalMatch(QString::fromUtf8(log));
    while (it.hasNext())
        shown << it.next().captured(1).toInt();
    return shown;
}

}

class TestGuiScan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeScan_data();
    void wholeScan();
};

void TestGuiScan::initTestCase()
{
    X11_REQUIRE_DISPLAY_FOR_PROGRAMS();
    QVERIFY(testenv::loadBuildDeployment());
}

void TestGuiScan::wholeScan_data()
{
    QTest::addColumn<bool>("builtIn");
    QTest::addColumn<double>("pace");
    QTest::addColumn<bool>("projectedPictures");
    // The program is stopped when the turn command reaches the printer, so
    // that the answer comes while it stands still, for this many turn steps.
    QTest::addColumn<double>("stoppedSteps");
    // The recording stand-in looks at no picture: the printer's pace can be
    // quicker, a step every quarter second, which a computer that is not
    // too busy still follows. The built-in reconstruction scans at the
    // printer's own pace, a step every second.
    QTest::newRow("recording reconstruction") << false << 0.25 << false << 0.0;
    QTest::newRow("built-in reconstruction") << true << 1.0 << false << 0.0;
    QTest::newRow("built-in reconstruction, projected pictures") << true << 1.0 << true << 0.0;
    // Stopped before it handles the answer: the turn's start stays where the
    // turn command left. Half a step late, the first picture is taken late
    // at its own angle; three or ten steps late, the pictures cannot cover
    // the turn, and the user is told so. Never a picture off its angle.
    QTest::newRow("recording reconstruction, stopped half a step over the turn's answer")
        << false << 0.25 << false << 0.5;
    QTest::newRow("recording reconstruction, stopped three steps over the turn's answer")
        << false << 0.25 << false << 3.0;
    QTest::newRow("recording reconstruction, stopped ten steps over the turn's answer")
        << false << 0.25 << false << 10.0;
}

void TestGuiScan::wholeScan()
{
    QFETCH(bool, builtIn);
    QFETCH(double, pace);
    QFETCH(bool, projectedPictures);
    QFETCH(double, stoppedSteps);
    const QString tag = (projectedPictures ? QStringLiteral("projected")
                         : builtIn         ? QStringLiteral("builtin")
                                           : QStringLiteral("recording"))
                        + (stoppedSteps > 0 ? QStringLiteral("-stopped-%1").arg(stoppedSteps) : QString());
    QElapsedTimer total;
    total.start();

    // The cameras, and the calibration record that describes them.
    const projected::Solid solid;
    const synthscan::Scene scene =
        projectedPictures ? sceneOf(solid) : synthscan::sceneOf(synthscan::Shape::TurnedBox, kTurntableGrey);
    const CalibrationRecord record = projectedPictures ? projected::pitchedRecord() : scanRig().calibrationRecord();
    QTemporaryDir cameras;
    if (projectedPictures) {
        const QString written =
            projected::writeCameras(cameras.path(), solid, record, turntablecameras::scanAngles(kPicturesPerTurn));
        QVERIFY2(written.isEmpty(), qPrintable(written));
    } else {
        addTurntableCameras(cameras.path(), scene);
    }
    qInfo("the cameras' pictures were made in %lld ms", total.elapsed());
    const QString turntableFile = cameras.filePath("turntable");
    PrinterSimulator printer;
    QVERIFY(printer.isOpen());
    printer.state().turnPace = pace;
    printer.state().calibration = printerprotocol::calibrationPayloadText(record);
    printer.setTurntableFile(turntableFile);
    QTemporaryDir recording;
    if (!builtIn) {
        // Each call takes long enough for the bar to be seen moving.
        QFile script(recording.filePath("script.ini"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("durationMs=6000\n");
    }

    AppInstallation install;
    QVERIFY(install.isValid());
    QProcessEnvironment env = install.environment();
    env.insert("LC_ALL", "C.UTF-8");
    env.insert("LANG", "C.UTF-8");
    env.insert("VELASCA_SERIAL_PORTS", printer.portListEntry(PrinterVidLower, PrinterPidColor));
    env.insert("VELASCA_PRINTER_PACE", QString::number(pace));
    env.insert("VELASCA_CAMERA_PICTURES", cameras.path());
    env.insert("VELASCA_TURNTABLE_FILE", turntableFile);
    env.insert("VELASCA_RECONSTRUCTION", builtIn ? QStringLiteral("builtin") : "recording:" + recording.path());
    // The tips and the file dialogs are answered on the display, as a user
    // answers them.
    env.insert("VELASCA_MODAL_LOG_SPARE", "ScanTipDialog,QFileDialog");
    const QString workingFolder = install.home() + QStringLiteral("/.local/share/VelascaColor/temp");
    QProcess app;
    QVERIFY(install.start(app, env));
    auto tail = [&install] { return install.log().right(3000); };
    // The run's whole log is kept beside the screenshots, passed or failed.
    install.keepLogAs(tag + "-process.log");

    // A ready scan session: hand-shake, cameras, automatic light.
    QVERIFY2(printer.waitForCommand(CmdLightAuto, 90000), tail().constData());
    QVERIFY2(install.waitForLog(app, "Open light ok", 20000).hasMatch(), tail().constData());
    const quint32 main = install.waitForMainWindow(app, 30000);
    QVERIFY2(main, tail().constData());
    const QRect window = x11::geometry(main);

    // The scan tips come up; the user closes them with their close button.
    const quint32 tips = appwindows::waitForWindow(app, main, [](const QRect &r) { return r.width() == 680; }, 20000);
    QVERIFY2(tips, install.logLines("ScanTip").constData());
    QVERIFY(x11::click(x11::geometry(tips).topLeft() + QPoint(660, 20)));
    QTRY_VERIFY_WITH_TIMEOUT(!appwindows::waitForWindow(app, main, [](const QRect &r) { return r.width() == 680; }, 0),
                             10000);
    QVERIFY(!keepShot(main, tag + "-1-ready.png").isNull());

    // Quality "Normal": 30 pictures per camera. Without a window manager the
    // first click can go to activating the window; a user clicks again.
    for (int attempt = 0; attempt < 5 && !install.log().contains("qualityMode =  0"); ++attempt) {
        QVERIFY(x11::click(window.topLeft() + QPoint(150, 344)));
        install.waitForLog(app, "qualityMode =  0", 1000);
    }
    QVERIFY2(install.log().contains("qualityMode =  0"), tail().constData());

    // The program stopped when the turn command has come, before the
    // printer's answer goes out, so that the answer comes while it stands
    // still, and let go on after the steps of the row; let go on, too,
    // whatever ends the test.
    const qint64 pid = app.processId();
    const auto letGo = qScopeGuard([pid] { ::kill(pid_t(pid), SIGCONT); });
    if (stoppedSteps > 0) {
        const int stoppedMs = int(std::lround(stoppedSteps * 1000.0 * pace));
        printer.onCommand(CmdTurnStart60, [pid, stoppedMs](PrinterSimulator &sim, const QString &command) {
            if (stopProcess(pid))
                QTimer::singleShot(stoppedMs, [pid] { ::kill(pid_t(pid), SIGCONT); });
            else
                qWarning("the program could not be stopped");
            return sim.defaultAnswer(command);
        });
    }

    // SCAN: the turntable turns once, clockwise.
    QVERIFY(!printer.turntableTurning());
    QVERIFY(x11::click(window.topLeft() + QPoint(window.width() - 114, window.height() - 80)));
    QVERIFY2(printer.waitForCommand(CmdTurnStart60, 20000), tail().constData());
    QVERIFY(printer.turntableTurning());
    QCOMPARE(printer.turntable().toDegrees - printer.turntable().fromDegrees, -360.0);
    QTRY_VERIFY_WITH_TIMEOUT(countFiles(workingFolder, "1_*.jpg") >= 1, 60000);
    QVERIFY(!keepShot(main, tag + "-2-capturing.png").isNull());

    // The turn ends: the cloud page, or where the pictures leave too much of
    // the turn uncovered (a busy computer reads the cameras late), a message
    // and no model.
    const QString gapsLine = QLatin1String(capturelog::GapsLine);
    const QString startUnknownLine = QLatin1String(capturelog::StartUnknownLine);
    const QRegularExpressionMatch turnEnd =
        install.waitForLog(app, "whiteCloudStart|" + gapsLine + "|" + startUnknownLine, 240000);
    QVERIFY2(turnEnd.hasMatch(), tail().constData());
    // The printer answered at once: the start is known however long the
    // program was stopped.
    QVERIFY2(turnEnd.captured(0) != startUnknownLine, install.logLines("capture:").constData());
    // Every picture kept was placed at the angle it shows: within a degree
    // of it (the cameras' pictures are two degrees apart), all alike off by
    // the error of the turn's start as the application took it.
    const capturelog::Angles capture = capturelog::anglesOf(install.log());
    const double widestGap = capture.widestGap();
    const double cameraStep = 720.0 / kTicks;
    qInfo("capture: %d bottom and %d top pictures, %d re-timed, the widest gap %.1f degrees (%.2f of a camera's steps); "
          "start off by %.2f degrees (spread %.2f over %d reads); pictures placed within %.2f degrees of what they show",
          capture.pictures[0], capture.pictures[1], capture.retimed, widestGap, widestGap / cameraStep,
          capture.startOffset, capture.offsetSpread, capture.timedReads, capture.worstPlacement);
    QVERIFY2(capture.timedReads >= 10, install.logLines("capture:").constData());
    QVERIFY2(capture.offsetSpread <= 0.5, install.logLines("capture:").constData());
    QVERIFY2(capture.worstPlacement <= 1.1, install.logLines("capture:").constData());
    // The turn's start as the application took it is where the turntable
    // started, within a degree, however late the program handled the
    // answer: no picture is placed off the turntable's angle at its read by
    // more than that.
    QVERIFY2(std::fabs(capture.startOffset) <= 1.0, install.logLines("capture:").constData());
    // Stopped for three steps or more, the steps it slept through leave too
    // much of the turn without pictures.
    if (stoppedSteps >= 3.0)
        QVERIFY2(turnEnd.captured(0) == gapsLine, install.logLines("capture:").constData());
    QVERIFY2(std::fabs(capture.verdictGap - widestGap) < 0.02, install.logLines("the turn is over").constData());
    if (turnEnd.captured(0) == gapsLine) {
        // Only a turn that the pictures do not cover ends so: a gap wider
        // than the capture allows (the log's angles are rounded to 0.01).
        QVERIFY2(widestGap > capturetick::MaxGapTurnSteps / 2.0 * cameraStep - 0.02
                     || std::min(capture.pictures[0], capture.pictures[1]) < kTicks / 4,
                 install.logLines("capture:").constData());
        QTRY_VERIFY_WITH_TIMEOUT(fileText(install.modalLogPath()).contains(capturelog::GapsMessage), 20000);
        QVERIFY(!QFileInfo::exists(workingFolder + "/model_color.ply"));
        QVERIFY(install.closeAndWait(app, main));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        qInfo("whole scan (%s) ended with its message in %lld ms", qPrintable(tag), total.elapsed());
        return;
    }
    // A turn with a gap this wide must not become a model.
    QVERIFY2(widestGap <= 2.5 * cameraStep, install.logLines("capture:").constData());
    QCOMPARE(countFiles(workingFolder, "0_*.jpg"), capture.pictures[0]);
    QCOMPARE(countFiles(workingFolder, "1_*.jpg"), capture.pictures[1]);
    // The first picture of each camera as saved, beside the screenshots.
    for (const QString &picture : {QStringLiteral("0_0000.jpg"), QStringLiteral("1_0000.jpg")}) {
        QFile::remove(testenv::artefactDir() + "/" + tag + "-picture-" + picture);
        QVERIFY(QFile::copy(workingFolder + "/" + picture, testenv::artefactDir() + "/" + tag + "-picture-" + picture));
    }

    // The white cloud, then the coloured cloud, then the mesh, each loaded
    // into the view in turn. The built-in reconstruction can be done with
    // both calls before the coloured cloud's slower poll first looks: that
    // cloud is then passed over, never shown over the mesh.
    // The built-in reconstruction may have a small share of one busy
    // processor.
    const int resultWait = builtIn ? 900000 : 60000;
    // Each screenshot waits for what it shows: the built-in reconstruction's
    // box painted in the view; the recording's small results once the
    // window has been painted after their load (the toolkit logs each
    // painted frame it puts on the screen).
    const auto shotOf = [&](const QString &loaded, const QString &name, const std::function<bool(const QImage &)> &ready) {
        if (builtIn)
            return keepShotWhen(main, name, ready, 30000);
        const QString pattern = QRegularExpression::escape(loaded) + QStringLiteral("[^\\n]*\\n[\\s\\S]*Composing and flushing");
        return install.waitForLog(app, pattern, 30000).hasMatch() ? keepShot(main, name) : QImage();
    };
    const auto whiteBox = [](const QImage &shot) { return countPixels(shot, whitish) > 20000; };
    const auto paintedBox = [](const QImage &shot) { return countPixels(shot, painted) > 20000; };
    QVERIFY2(install.waitForLog(app, "loaded finalCloud.ply with", resultWait).hasMatch(), tail().constData());
    const QImage whiteShot = shotOf("loaded finalCloud.ply with", tag + "-3-white-cloud.png", whiteBox);
    QVERIFY2(!whiteShot.isNull(), tail().constData());
    const QString colouredShown = QStringLiteral("loaded finalColorized.ply with");
    const QString colouredPassed = QStringLiteral("passed over, a later result is shown: .*finalColorized\\.ply");
    QVERIFY2(install.waitForLog(app, builtIn ? colouredShown + "|" + colouredPassed : colouredShown, resultWait)
                 .hasMatch(),
             tail().constData());
    QVERIFY2(!shotOf(colouredShown, tag + "-4-coloured-cloud.png", paintedBox).isNull(), tail().constData());
    QVERIFY2(install.waitForLog(app, "loaded model_color.ply with", resultWait).hasMatch(), tail().constData());
    const QImage modelShot = shotOf("loaded model_color.ply with", tag + "-5-model.png", paintedBox);
    QVERIFY2(!modelShot.isNull(), tail().constData());
    if (builtIn) {
        // The reconstruction took each camera's orientation from the record.
        QVERIFY2(install.log().contains("orientation of the bottom camera measured , of the top camera measured"),
                 install.logLines("orientation of the").constData());
        // The box stands in the view: first white, then in its paint.
        QVERIFY2(countPixels(whiteShot, whitish) > 20000, qPrintable(QString::number(countPixels(whiteShot, whitish))));
        QVERIFY2(countPixels(modelShot, painted) > 20000, qPrintable(QString::number(countPixels(modelShot, painted))));
        QVERIFY2(countPixels(whiteShot, painted) < 2000, qPrintable(QString::number(countPixels(whiteShot, painted))));
    }

    const QByteArray log = install.log();
    const int white = log.indexOf("loaded finalCloud.ply with");
    const int coloured = log.indexOf("loaded finalColorized.ply with");
    const int model = log.indexOf("loaded model_color.ply with");
    QVERIFY(white >= 0 && model > white);
    if (coloured >= 0 || !builtIn) {
        QVERIFY(coloured > white && coloured < model);
        QVERIFY(loadedCounts(log, "finalColorized.ply").vertices > 0);
    }
    QVERIFY(loadedCounts(log, "finalCloud.ply").vertices > 0);
    const LoadedCounts scanned = loadedCounts(log, "model_color.ply");
    QVERIFY2(scanned.triangles > 0, log.mid(model, 200).constData());
    // The bar only ever climbed, and reached its end before the mesh came.
    const QList<int> shown = progressShown(log.left(model));
    QVERIFY2(!shown.isEmpty() && shown.last() == 100, qPrintable(install.logLines("progress").constData()));
    QVERIFY(std::is_sorted(shown.begin(), shown.end()));
    // The recording's calls are slow enough for the bar to be seen in both.
    QVERIFY(builtIn || shown.first() < 40);

    if (!builtIn) {
        // The recording stand-in was called for a Normal series and found
        // the angle of every picture kept beside the pictures.
        QFile calls(recording.filePath("calls.log"));
        QVERIFY(calls.open(QIODevice::ReadOnly));
        const QString calls_ = QString::fromUtf8(calls.readAll());
        QVERIFY2(calls_.contains("call HLV_MVG_ALL") && calls_.contains("call MVSfunction"), qPrintable(calls_));
        QVERIFY2(calls_.contains("imageCount=60"), qPrintable(calls_.left(2000)));
        const QRegularExpressionMatch angles = QRegularExpression(QStringLiteral("pictureAngles=([^\\n]*)")).match(calls_);
        QVERIFY2(angles.hasMatch(), qPrintable(calls_.left(2000)));
        QCOMPARE(angles.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts).size(),
                 capture.pictures[0] + capture.pictures[1]);
    }

    // The model page saves the model as OBJ.
    const QString saved = install.home() + QStringLiteral("/models/scan.obj");
    QVERIFY(QDir().mkpath(install.home() + QStringLiteral("/models")));
    QVERIFY2(chooseFile(app, main, 1, 3, saved).isEmpty(), "the file dialog was not answered");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(saved).size() > 0, 30000);
    // The page is given back once the writing has ended.
    QVERIFY2(install.waitForLog(app, "Export fileName[\\s\\S]*movieStop_View", 30000).hasMatch(), tail().constData());

    if (builtIn) {
        // The saved model is the box: its volume, and after the best turn
        // about the turntable's axis the volume both hold.
        Simple_OBJ obj;
        obj.ImportFilePath = QFileInfo(saved);
        obj.load();
        QVERIFY2(!obj.failed(), qPrintable(obj.errorText()));
        const shapecompare::Mesh mesh = shapecompare::sceneMesh(obj);
        const double volume = shapecompare::enclosedVolume(mesh);
        const double trueVolume = synthscan::sceneVolume(scene);
        const shapecompare::Fit fit = shapecompare::bestFit(mesh, scene, 1.0, 180.0);
        qInfo("saved model: volume %.0f (true %.0f, %+.1f %%), overlap %.3f at a turn of %.2f degrees",
              volume, trueVolume, 100.0 * (volume - trueVolume) / trueVolume, fit.iou, fit.turnDegrees);
        QVERIFY2(std::fabs(volume - trueVolume) <= 0.1 * trueVolume,
                 qPrintable(QStringLiteral("volume %1, true %2").arg(volume).arg(trueVolume)));
        QVERIFY2(fit.iou >= 0.95, qPrintable(QStringLiteral("overlap %1").arg(fit.iou)));
        // The model stands as the box did at the turn's start: turned by no
        // more than the error of the start, and a degree.
        QVERIFY2(std::fabs(fit.turnDegrees) <= 1.0 + std::fabs(capture.startOffset),
                 qPrintable(QStringLiteral("turned by %1 degrees").arg(fit.turnDegrees)));
    }

    // Opened again through the File menu, it shows the same counts.
    QVERIFY2(chooseFile(app, main, 0, 3, saved).isEmpty(), "the file dialog was not answered");
    QVERIFY2(install.waitForLog(app, "loaded scan.obj with", 30000).hasMatch(), tail().constData());
    const LoadedCounts reopened = loadedCounts(install.log(), "scan.obj");
    QCOMPARE(reopened.vertices, scanned.vertices);
    QCOMPARE(reopened.triangles, scanned.triangles);
    const QImage reopenedShot = shotOf("loaded scan.obj with", tag + "-6-reopened.png", paintedBox);
    QVERIFY2(!reopenedShot.isNull(), tail().constData());
    if (builtIn)
        QVERIFY(countPixels(reopenedShot, painted) > 20000);

    // No message came up.
    const QString modals = QString::fromUtf8(fileText(install.modalLogPath()));
    QVERIFY2(modals.trimmed().isEmpty(), qPrintable(modals));

    QVERIFY(install.closeAndWait(app, main));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
    qInfo("whole scan (%s) took %lld ms", qPrintable(tag), total.elapsed());
}

TEMP_HOME_TEST_MAIN(TestGuiScan)
#include "tst_gui_scan.moc"
