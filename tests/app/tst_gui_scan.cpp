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
// to the test artefacts. A printer that answers the turn late, its turntable
// starting on the command or on that answer, scans with every picture within
// half the delay's turn of its angle, or is refused with its own message,
// whose OK brings the window back ready to scan (lateTurnAnswer, run by CTest
// as tst_gui_scan_late beside the whole scans).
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

// One run of the application binary against the printer simulator and two
// cameras that follow its turntable, with a home folder of its own.
struct ScanRun {
    QString tag;
    bool builtIn = false;
    // The recording stand-in's calls are short: both may be done before the
    // coloured cloud's slower poll first looks.
    bool quickCalls = false;
    double pace = 1.0;
    synthscan::Scene scene;
    QTemporaryDir cameras;
    PrinterSimulator printer;
    QTemporaryDir recording;
    AppInstallation install;
    QProcess app;
    quint32 main = 0;
    QRect window;
    QString workingFolder;
    QElapsedTimer total;

    QByteArray tail() const { return install.log().right(3000); }
};

// What a scan's turn came to, from the log after `from`.
struct TurnEnd {
    QString line;     // the turn's end as the log tells it
    bool printerLate = false; // refused for the printer's late answer
    capturelog::Angles capture;
    bool model() const { return line == QLatin1String("whiteCloudStart"); }
};

class TestGuiScan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeScan_data();
    void wholeScan();
    void lateTurnAnswer_data();
    void lateTurnAnswer();

private:
    // The cameras (the box of the synthetic renderer or the independently
    // projected one), the printer holding their calibration, and the
    // recording stand-in's calls of `recordingMs` each.
    void prepare(ScanRun &run, bool projectedPictures, int recordingMs);
    // The binary started against them, the hand-shake, the cameras and the
    // automatic light, the scan tips closed: a window ready to scan. Modal
    // windows of the classes `spare` names are left to the test.
    void startToReady(ScanRun &run, const QString &spare);
    // The scan tips that each hand-shake brings, closed.
    void closeTips(ScanRun &run);
    // Quality "Normal": 30 pictures per camera.
    void chooseNormal(ScanRun &run);
    // SCAN: the turntable turns once, clockwise, and the turn ends, from the
    // log after `from`: the cloud page, or a message (the pictures leave too
    // much of the turn uncovered, or its start is not known).
    TurnEnd scanTurn(ScanRun &run, int from);
    // Every picture kept placed at the angle it shows, all alike off by the
    // error of the turn's start, no more than the program says its start may
    // be off, and a degree; a turn ended for its gaps only where the pictures
    // leave one.
    void checkPlacement(ScanRun &run, const TurnEnd &end);
    // A turn whose start was refused, and the run ended. Only for a printer
    // that answered more than a step late as the program saw it (the
    // simulator in this process, starved beside the program on a loaded
    // processor, answered that late); or, for a program stopped `stoppedSteps`
    // over the turn's answer, where the stop came inside the command's own
    // sending, for more than a step: the busy computer's message, as for the
    // steps the stop left without pictures.
    void endRefusedStart(ScanRun &run, const TurnEnd &end, double stoppedSteps);
    // From the turn's end to the model page: the white cloud, the coloured
    // cloud and the model in turn, the bar climbing to its end; the model
    // saved as OBJ and opened again when `saveAndOpen`.
    void followToTheModel(ScanRun &run, const TurnEnd &end, int from, bool saveAndOpen);
};

void TestGuiScan::initTestCase()
{
    X11_REQUIRE_DISPLAY_FOR_PROGRAMS();
    QVERIFY(testenv::loadBuildDeployment());
}

void TestGuiScan::prepare(ScanRun &run, bool projectedPictures, int recordingMs)
{
    run.total.start();
    // The cameras, and the calibration record that describes them.
    const projected::Solid solid;
    run.scene = projectedPictures ? sceneOf(solid) : synthscan::sceneOf(synthscan::Shape::TurnedBox, kTurntableGrey);
    const CalibrationRecord record = projectedPictures ? projected::pitchedRecord() : scanRig().calibrationRecord();
    if (projectedPictures) {
        const QString written =
            projected::writeCameras(run.cameras.path(), solid, record, turntablecameras::scanAngles(kPicturesPerTurn));
        QVERIFY2(written.isEmpty(), qPrintable(written));
    } else {
        addTurntableCameras(run.cameras.path(), run.scene);
    }
    qInfo("the cameras' pictures were made in %lld ms", run.total.elapsed());
    QVERIFY(run.printer.isOpen());
    run.printer.state().turnPace = run.pace;
    run.printer.state().calibration = printerprotocol::calibrationPayloadText(record);
    run.printer.setTurntableFile(run.cameras.filePath("turntable"));
    run.quickCalls = !run.builtIn && recordingMs < 6000;
    if (!run.builtIn) {
        QFile script(run.recording.filePath("script.ini"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("durationMs=%1\n").arg(recordingMs).toUtf8());
    }
}

void TestGuiScan::startToReady(ScanRun &run, const QString &spare)
{
    QVERIFY(run.install.isValid());
    QProcessEnvironment env = run.install.environment();
    env.insert("LC_ALL", "C.UTF-8");
    env.insert("LANG", "C.UTF-8");
    env.insert("VELASCA_SERIAL_PORTS", run.printer.portListEntry(PrinterVidLower, PrinterPidColor));
    env.insert("VELASCA_PRINTER_PACE", QString::number(run.pace));
    env.insert("VELASCA_CAMERA_PICTURES", run.cameras.path());
    env.insert("VELASCA_TURNTABLE_FILE", run.cameras.filePath("turntable"));
    env.insert("VELASCA_RECONSTRUCTION", run.builtIn ? QStringLiteral("builtin") : "recording:" + run.recording.path());
    env.insert("VELASCA_MODAL_LOG_SPARE", spare);
    run.workingFolder = run.install.home() + QStringLiteral("/.local/share/VelascaColor/temp");
    QVERIFY(run.install.start(run.app, env));
    // The run's whole log is kept beside the screenshots, passed or failed.
    run.install.keepLogAs(run.tag + "-process.log");

    // A ready scan session: hand-shake, cameras, automatic light.
    QVERIFY2(run.printer.waitForCommand(CmdLightAuto, 90000), run.tail().constData());
    QVERIFY2(run.install.waitForLog(run.app, "Open light ok", 20000).hasMatch(), run.tail().constData());
    run.main = run.install.waitForMainWindow(run.app, 30000);
    QVERIFY2(run.main, run.tail().constData());
    run.window = x11::geometry(run.main);
    closeTips(run);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!keepShot(run.main, run.tag + "-1-ready.png").isNull());
}

void TestGuiScan::closeTips(ScanRun &run)
{
    // The scan tips come up; the user closes them with their close button,
    // and clicks again when a click that came as they appeared was lost.
    // Shown again in a later session, they come up where they were in the
    // stack of windows: raised first, as a window manager raises a dialog.
    const auto tipsBox = [](const QRect &r) { return r.width() == 680; };
    const quint32 tips = appwindows::waitForWindow(run.app, run.main, tipsBox, 60000);
    QVERIFY2(tips, run.install.logLines("ScanTip").constData());
    const qint64 pid = run.app.processId();
    const auto shown = [pid, tips] {
        for (const x11::TopLevelWindow &w : x11::windowsOfProcess(pid))
            if (w.id == tips && w.viewable)
                return true;
        return false;
    };
    for (int attempt = 0; attempt < 5 && shown(); ++attempt) {
        QVERIFY(x11::raise(tips));
        QVERIFY(x11::click(x11::geometry(tips).topLeft() + QPoint(660, 20)));
        if (QTest::qWaitFor([&shown] { return !shown(); }, 2000))
            break;
    }
    QVERIFY2(!shown(), run.install.logLines("ScanTip").constData());
}

void TestGuiScan::chooseNormal(ScanRun &run)
{
    // Without a window manager the first click can go to activating the
    // window; a user clicks again.
    const int from = run.install.logLength();
    const QString chosen = QStringLiteral("qualityMode =  0");
    for (int attempt = 0; attempt < 5 && !run.install.waitForLog(run.app, chosen, 0, from).hasMatch(); ++attempt) {
        QVERIFY(x11::click(run.window.topLeft() + QPoint(150, 344)));
        run.install.waitForLog(run.app, chosen, 1000, from);
    }
    QVERIFY2(run.install.waitForLog(run.app, chosen, 0, from).hasMatch(), run.tail().constData());
}

TurnEnd TestGuiScan::scanTurn(ScanRun &run, int from)
{
    TurnEnd end;
    const int turns = run.printer.receivedTexts().count(CmdTurnStart60);
    [&] {
        QVERIFY(!run.printer.turntableTurning());
        QVERIFY(x11::click(run.window.topLeft() + QPoint(run.window.width() - 114, run.window.height() - 80)));
        QVERIFY2(run.printer.waitForCommand(CmdTurnStart60, 20000, turns + 1), run.tail().constData());
        // A printer that turns on its answer turns once that answer is out.
        QTRY_COMPARE_WITH_TIMEOUT(run.printer.turntable().toDegrees - run.printer.turntable().fromDegrees, -360.0,
                                  20000);
        const QString gapsLine = QLatin1String(capturelog::GapsLine);
        const QString startUnknownLine = QLatin1String(capturelog::StartUnknownLine);
        const QRegularExpressionMatch turnEnd =
            run.install.waitForLog(run.app, "whiteCloudStart|" + gapsLine + "|" + startUnknownLine, 240000, from);
        QVERIFY2(turnEnd.hasMatch(), run.tail().constData());
        end.line = turnEnd.captured(0);
        if (end.line != startUnknownLine)
            QVERIFY(!keepShot(run.main, run.tag + "-2-capturing.png").isNull());
        const QByteArray log = QString::fromUtf8(run.install.log()).mid(from).toUtf8();
        end.capture = capturelog::anglesOf(log);
        end.printerLate = end.line == startUnknownLine && log.contains(capturelog::PrinterLateRefusal);
    }();
    return end;
}

void TestGuiScan::endRefusedStart(ScanRun &run, const TurnEnd &end, double stoppedSteps)
{
    const QByteArray captureLines = run.install.logLines("capture:");
    const double stepMs = 1000.0 * run.pace;
    if (end.printerLate) {
        QVERIFY2(stoppedSteps == 0.0 && end.capture.answerDelayMs > stepMs, captureLines.constData());
        qWarning("the printer's answer came %d ms after the turn command, more than a step late: refused",
                 end.capture.answerDelayMs);
    } else {
        QVERIFY2(stoppedSteps >= 3.0 && end.capture.leavingMs > stepMs, captureLines.constData());
        QTRY_VERIFY_WITH_TIMEOUT(fileText(run.install.modalLogPath()).contains(capturelog::GapsMessage), 20000);
        qWarning("stopped as its turn command left: it took %d ms to leave, refused", end.capture.leavingMs);
    }
    QCOMPARE(end.capture.pictures[0] + end.capture.pictures[1], 0);
    QVERIFY(run.install.closeAndWait(run.app, run.main));
    QCOMPARE(run.app.exitStatus(), QProcess::NormalExit);
}

void TestGuiScan::checkPlacement(ScanRun &run, const TurnEnd &end)
{
    const capturelog::Angles &capture = end.capture;
    const double widestGap = capture.widestGap();
    const double cameraStep = 720.0 / kTicks;
    qInfo("capture: %d bottom and %d top pictures, %d re-timed, the widest gap %.1f degrees (%.2f of a camera's steps); "
          "start off by %.2f degrees (spread %.2f over %d reads); pictures placed within %.2f degrees of what they show",
          capture.pictures[0], capture.pictures[1], capture.retimed, widestGap, widestGap / cameraStep,
          capture.startOffset, capture.offsetSpread, capture.timedReads, capture.worstPlacement);
    const QByteArray captureLines = run.install.logLines("capture:");
    // Every picture kept was placed at the angle it shows: within a degree
    // of it (the cameras' pictures are two degrees apart), all alike off by
    // the error of the turn's start as the application took it.
    QVERIFY2(capture.timedReads >= 10, captureLines.constData());
    QVERIFY2(capture.offsetSpread <= 0.5, captureLines.constData());
    QVERIFY2(capture.worstPlacement <= 1.1, captureLines.constData());
    // No picture is placed off the turntable's angle at its read by more
    // than the program says its start may be off (half the time between the
    // turn command and its answer, when it saw that answer come), and a
    // degree; nor does it take a start that may be off by more than half a
    // step.
    QVERIFY2(capture.startErrorMs >= 0 && capture.stepMs > 0
                 && capture.startErrorMs <= capturetick::AngleToleranceTurnSteps * capture.stepMs,
             captureLines.constData());
    QVERIFY2(std::fabs(capture.startOffset) <= 1.0 + capture.startErrorDegrees(), captureLines.constData());
    QVERIFY2(std::fabs(capture.verdictGap - widestGap) < 0.02, run.install.logLines("the turn is over").constData());
    if (end.line == QLatin1String(capturelog::GapsLine)) {
        // Only a turn that the pictures do not cover ends so: a gap wider
        // than the capture allows (the log's angles are rounded to 0.01).
        QVERIFY2(widestGap > capturetick::MaxGapTurnSteps / 2.0 * cameraStep - 0.02
                     || std::min(capture.pictures[0], capture.pictures[1]) < kTicks / 4,
                 captureLines.constData());
        QTRY_VERIFY_WITH_TIMEOUT(fileText(run.install.modalLogPath()).contains(capturelog::GapsMessage), 20000);
        QVERIFY(!QFileInfo::exists(run.workingFolder + "/model_color.ply"));
        return;
    }
    // A turn with a gap this wide must not become a model.
    QVERIFY2(widestGap <= 2.5 * cameraStep, captureLines.constData());
    QCOMPARE(countFiles(run.workingFolder, "0_*.jpg"), capture.pictures[0]);
    QCOMPARE(countFiles(run.workingFolder, "1_*.jpg"), capture.pictures[1]);
}

void TestGuiScan::followToTheModel(ScanRun &run, const TurnEnd &end, int from, bool saveAndOpen)
{
    const bool builtIn = run.builtIn;
    const bool colouredMayPass = builtIn || run.quickCalls;
    const QString &tag = run.tag;
    AppInstallation &install = run.install;
    QProcess &app = run.app;
    const quint32 main = run.main;
    const capturelog::Angles &capture = end.capture;
    auto tail = [&run] { return run.tail(); };
    // The first picture of each camera as saved, beside the screenshots.
    for (const QString &picture : {QStringLiteral("0_0000.jpg"), QStringLiteral("1_0000.jpg")}) {
        QFile::remove(testenv::artefactDir() + "/" + tag + "-picture-" + picture);
        QVERIFY(QFile::copy(run.workingFolder + "/" + picture,
                            testenv::artefactDir() + "/" + tag + "-picture-" + picture));
    }

    // The white cloud, then the coloured cloud, then the mesh, each loaded
    // into the view in turn. The built-in reconstruction, and quick calls of
    // the recording stand-in, can be done with both calls before the
    // coloured cloud's slower poll first looks: that cloud is then passed
    // over, never shown over the mesh.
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
        return install.waitForLog(app, pattern, 30000, from).hasMatch() ? keepShot(main, name) : QImage();
    };
    const auto whiteBox = [](const QImage &shot) { return countPixels(shot, whitish) > 20000; };
    const auto paintedBox = [](const QImage &shot) { return countPixels(shot, painted) > 20000; };
    QVERIFY2(install.waitForLog(app, "loaded finalCloud.ply with", resultWait, from).hasMatch(), tail().constData());
    const QImage whiteShot = shotOf("loaded finalCloud.ply with", tag + "-3-white-cloud.png", whiteBox);
    QVERIFY2(!whiteShot.isNull(), tail().constData());
    const QString colouredShown = QStringLiteral("loaded finalColorized.ply with");
    const QString colouredPassed = QStringLiteral("passed over, a later result is shown: .*finalColorized\\.ply");
    const QRegularExpressionMatch colouredEnd =
        install.waitForLog(app, colouredMayPass ? colouredShown + "|" + colouredPassed : colouredShown, resultWait, from);
    QVERIFY2(colouredEnd.hasMatch(), tail().constData());
    if (colouredEnd.captured(0) == colouredShown)
        QVERIFY2(!shotOf(colouredShown, tag + "-4-coloured-cloud.png", paintedBox).isNull(), tail().constData());
    QVERIFY2(install.waitForLog(app, "loaded model_color.ply with", resultWait, from).hasMatch(), tail().constData());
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

    const QByteArray log = QString::fromUtf8(install.log()).mid(from).toUtf8();
    const int white = log.indexOf("loaded finalCloud.ply with");
    const int coloured = log.indexOf("loaded finalColorized.ply with");
    const int model = log.indexOf("loaded model_color.ply with");
    QVERIFY(white >= 0 && model > white);
    if (coloured >= 0 || !colouredMayPass) {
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

    if (!builtIn) {
        // The recording stand-in was called for a Normal series and found
        // the angle of every picture kept beside the pictures.
        QFile calls(run.recording.filePath("calls.log"));
        QVERIFY(calls.open(QIODevice::ReadOnly));
        const QString calls_ = QString::fromUtf8(calls.readAll());
        const int lastCall = calls_.lastIndexOf("call HLV_MVG_ALL");
        QVERIFY2(lastCall >= 0 && calls_.indexOf("call MVSfunction", lastCall) > 0, qPrintable(calls_));
        const QString thisCall = calls_.mid(lastCall);
        QVERIFY2(thisCall.contains("imageCount=60"), qPrintable(thisCall.left(2000)));
        const QRegularExpressionMatch angles = QRegularExpression(QStringLiteral("pictureAngles=([^\\n]*)")).match(thisCall);
        QVERIFY2(angles.hasMatch(), qPrintable(thisCall.left(2000)));
        QCOMPARE(angles.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts).size(),
                 capture.pictures[0] + capture.pictures[1]);
    }
    if (!saveAndOpen)
        return;
    // The recording's calls are slow enough for the bar to be seen in both.
    QVERIFY(builtIn || shown.first() < 40);

    // The model page saves the model as OBJ.
    const QString saved = install.home() + QStringLiteral("/models/scan.obj");
    QVERIFY(QDir().mkpath(install.home() + QStringLiteral("/models")));
    QVERIFY2(chooseFile(app, main, 1, 3, saved).isEmpty(), "the file dialog was not answered");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(saved).size() > 0, 30000);
    // The page is given back once the writing has ended.
    QVERIFY2(install.waitForLog(app, "Export fileName[\\s\\S]*movieStop_View", 30000, from).hasMatch(),
             tail().constData());

    if (builtIn) {
        // The saved model is the box: its volume, and after the best turn
        // about the turntable's axis the volume both hold.
        Simple_OBJ obj;
        obj.ImportFilePath = QFileInfo(saved);
        obj.load();
        QVERIFY2(!obj.failed(), qPrintable(obj.errorText()));
        const shapecompare::Mesh mesh = shapecompare::sceneMesh(obj);
        const double volume = shapecompare::enclosedVolume(mesh);
        const double trueVolume = synthscan::sceneVolume(run.scene);
        const shapecompare::Fit fit = shapecompare::bestFit(mesh, run.scene, 1.0, 180.0);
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
    QVERIFY2(install.waitForLog(app, "loaded scan.obj with", 30000, from).hasMatch(), tail().constData());
    const LoadedCounts reopened = loadedCounts(install.log(), "scan.obj");
    QCOMPARE(reopened.vertices, scanned.vertices);
    QCOMPARE(reopened.triangles, scanned.triangles);
    const QImage reopenedShot = shotOf("loaded scan.obj with", tag + "-6-reopened.png", paintedBox);
    QVERIFY2(!reopenedShot.isNull(), tail().constData());
    if (builtIn)
        QVERIFY(countPixels(reopenedShot, painted) > 20000);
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
    ScanRun run;
    run.builtIn = builtIn;
    run.pace = pace;
    run.tag = (projectedPictures ? QStringLiteral("projected")
               : builtIn         ? QStringLiteral("builtin")
                                 : QStringLiteral("recording"))
              + (stoppedSteps > 0 ? QStringLiteral("-stopped-%1").arg(stoppedSteps) : QString());
    // Each call of the recording stand-in takes long enough for the bar to
    // be seen moving.
    prepare(run, projectedPictures, 6000);
    if (QTest::currentTestFailed())
        return;
    startToReady(run, QStringLiteral("ScanTipDialog,QFileDialog"));
    if (QTest::currentTestFailed())
        return;
    chooseNormal(run);
    if (QTest::currentTestFailed())
        return;

    // The program stopped when the turn command has come, before the
    // printer's answer goes out, so that the answer comes while it stands
    // still, and let go on after the steps of the row; let go on, too,
    // whatever ends the test.
    const qint64 pid = run.app.processId();
    const auto letGo = qScopeGuard([pid] { ::kill(pid_t(pid), SIGCONT); });
    if (stoppedSteps > 0) {
        const int stoppedMs = int(std::lround(stoppedSteps * 1000.0 * pace));
        run.printer.onCommand(CmdTurnStart60, [pid, stoppedMs](PrinterSimulator &sim, const QString &command) {
            if (stopProcess(pid))
                QTimer::singleShot(stoppedMs, [pid] { ::kill(pid_t(pid), SIGCONT); });
            else
                qWarning("the program could not be stopped");
            return sim.defaultAnswer(command);
        });
    }

    // SCAN; the turn ends: the cloud page, or where the pictures leave too
    // much of the turn uncovered (a busy computer reads the cameras late), a
    // message and no model.
    const TurnEnd end = scanTurn(run, 0);
    if (QTest::currentTestFailed())
        return;
    // The printer answered at once: the start is known however long the
    // program was stopped over its answer, and where the turntable started,
    // within a degree; a stop that came inside the command's own sending is
    // the program's stall, and is told as such.
    if (end.line == QLatin1String(capturelog::StartUnknownLine)) {
        endRefusedStart(run, end, stoppedSteps);
        return;
    }
    checkPlacement(run, end);
    if (QTest::currentTestFailed())
        return;
    // Stopped for three steps or more, the steps it slept through leave too
    // much of the turn without pictures.
    if (stoppedSteps >= 3.0)
        QVERIFY2(end.line == QLatin1String(capturelog::GapsLine), run.install.logLines("capture:").constData());
    if (!end.model()) {
        QVERIFY(run.install.closeAndWait(run.app, run.main));
        QCOMPARE(run.app.exitStatus(), QProcess::NormalExit);
        qInfo("whole scan (%s) ended with its message in %lld ms", qPrintable(run.tag), run.total.elapsed());
        return;
    }
    followToTheModel(run, end, 0, true);
    if (QTest::currentTestFailed())
        return;

    // No message came up.
    const QString modals = QString::fromUtf8(fileText(run.install.modalLogPath()));
    QVERIFY2(modals.trimmed().isEmpty(), qPrintable(modals));

    QVERIFY(run.install.closeAndWait(run.app, run.main));
    QCOMPARE(run.app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.app.exitCode(), 0);
    qInfo("whole scan (%s) took %lld ms", qPrintable(run.tag), run.total.elapsed());
}

void TestGuiScan::lateTurnAnswer_data()
{
    // The printer answers the turn command this many seconds of its own time
    // late, its turntable starting on the command or on that answer. The
    // recording reconstruction, a step every quarter second; the delays are
    // the printer's, so the same share of a step as at its own pace.
    QTest::addColumn<double>("lateSeconds");
    QTest::addColumn<bool>("onAnswer");
    // Then, after the refusal's OK, a second scan answered this late (0: none).
    QTest::addColumn<double>("thenSeconds");
    QTest::newRow("turning on the command, answered 0.3 s late") << 0.3 << false << 0.0;
    QTest::newRow("turning on the command, answered 0.5 s late") << 0.5 << false << 0.0;
    QTest::newRow("turning on the answer, answered 0.3 s late") << 0.3 << true << 0.0;
    // Three seconds: later than the start can be told (half a step each
    // way), so the printer-late message; its OK brings the window back
    // ready, and the next scan, answered 0.5 s late, makes a model.
    QTest::newRow("turning on the answer, answered 3 s late, then 0.5 s late") << 3.0 << true << 0.5;
}

void TestGuiScan::lateTurnAnswer()
{
    QFETCH(double, lateSeconds);
    QFETCH(bool, onAnswer);
    QFETCH(double, thenSeconds);
    ScanRun run;
    run.pace = 0.25;
    run.tag = QStringLiteral("late-%1-%2").arg(onAnswer ? QStringLiteral("answer") : QStringLiteral("command")).arg(lateSeconds);
    prepare(run, false, 1000);
    if (QTest::currentTestFailed())
        return;
    run.printer.state().turnAnswerDelayMs = int(std::lround(lateSeconds * 1000.0));
    run.printer.state().turnsOnAnswer = onAnswer;
    // The refusal's box is answered here, by its OK.
    startToReady(run, QStringLiteral("ScanTipDialog,QFileDialog,ErrorDialog"));
    if (QTest::currentTestFailed())
        return;
    chooseNormal(run);
    if (QTest::currentTestFailed())
        return;

    int from = 0;
    TurnEnd end = scanTurn(run, from);
    if (QTest::currentTestFailed())
        return;
    if (thenSeconds > 0) {
        // Refused at once, with the printer's own message, no picture taken.
        QVERIFY2(end.printerLate, run.install.logLines("capture:").constData());
        QCOMPARE(end.capture.pictures[0] + end.capture.pictures[1], 0);
        const auto smallBox = [](const QRect &r) { return r.width() == 344 && r.height() >= 172; };
        const quint32 box = appwindows::waitForWindow(run.app, run.main, smallBox, 20000);
        QVERIFY2(box, run.tail().constData());
        QVERIFY(!keepShot(box, run.tag + "-refused-box.png").isNull());
        // OK: the window comes back ready to scan. Its cameras preview, its
        // light is set again and SCAN is offered, in that order.
        from = run.install.logLength();
        const QRect r = x11::geometry(box);
        QVERIFY(x11::click(r.topLeft() + QPoint(102 + 56, r.height() - 42 + 14)));
        closeTips(run);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(run.install.waitForLog(run.app, "setWebcam[\\s\\S]*Open light ok[\\s\\S]*enableAfterOpenCam", 90000, from)
                     .hasMatch(),
                 run.tail().constData());
        QVERIFY(!keepShot(run.main, run.tag + "-refused-ready.png").isNull());
        QVERIFY(fileText(run.install.modalLogPath()).trimmed().isEmpty());
        // And scans once the turntable has stopped: the quality chosen, SCAN
        // pressed, a model.
        QTRY_VERIFY_WITH_TIMEOUT(!run.printer.turntableTurning(), 60000);
        run.printer.state().turnAnswerDelayMs = int(std::lround(thenSeconds * 1000.0));
        chooseNormal(run);
        if (QTest::currentTestFailed())
            return;
        end = scanTurn(run, from);
        if (QTest::currentTestFailed())
            return;
    }
    // A step of the turn is a second of the printer's time: the start, taken
    // halfway between the command and its answer, is off by at most half the
    // delay's turn (and a degree). Taken within half a step each way, never
    // off by more; refused only for an answer more than a step late.
    if (end.line == QLatin1String(capturelog::StartUnknownLine)) {
        endRefusedStart(run, end, 0.0);
        return;
    }
    checkPlacement(run, end);
    if (QTest::currentTestFailed() || !end.model())
        return;
    followToTheModel(run, end, from, false);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(run.install.closeAndWait(run.app, run.main));
    QCOMPARE(run.app.exitStatus(), QProcess::NormalExit);
    qInfo("late answer (%s) took %lld ms", qPrintable(run.tag), run.total.elapsed());
}

TEMP_HOME_TEST_MAIN(TestGuiScan)
#include "tst_gui_scan.moc"
