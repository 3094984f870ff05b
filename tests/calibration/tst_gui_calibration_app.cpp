// The calibration through the application binary, as a user makes it: the
// Settings menu's Calibration, the printer simulator playing the printer's
// calibration mode (the panel confirming each step) with a turntable that
// turns as the wizard tells it, and two picture cameras that follow the
// turntable, showing the calibration board as each scan camera sees it at
// the turntable's angle of the moment. The user presses CALIBRATE once the
// preview runs; the wizard takes its thirteen shots, computes both cameras
// and writes the record into the printer, which must describe the virtual
// cameras within 1 %. A printer unplugged during the shots ends the
// calibration with the printer's message. The wizard's cameras are let go
// of without holding up the window: closed while both take half a second to
// close, the window answers its events meanwhile; closed while a read never
// returns, the program then ends at once. Screenshots of the wizard and of
// the window after it go to the test artefacts.
#include "app/constants.h"
#include "app/deployment.h"
#include "calibration/calibrationrecord.h"
#include "support/appinstallation.h"
#include "support/appwindows.h"
#include "support/calibrationprinter.h"
#include "support/printersimulator.h"
#include "support/processcost.h"
#include "support/syntheticchessboard.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "support/turntablecameras.h"
#include "support/windowpings.h"
#include "support/x11windows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace appwindows;
using namespace calibrationrecord;

namespace {

// The wizard's window, its CALIBRATE button and its Close, in window
// coordinates.
const QSize kWizardSize(600, 429);
const QPoint kCalibrateButton(523, 354);
const QPoint kCloseButton(580, 18);
// The preview: white with a purple spinner until the camera's first picture,
// then the board with its black squares.
const QRect kPreview(352, 72, 158, 211);

bool previewShowsBoard(const QImage &wizard)
{
    return countPixels(wizard.copy(kPreview), [](const QColor &c) {
               return c.red() < 60 && c.green() < 60 && c.blue() < 60;
           }) > 500;
}

// The board pictures of both cameras at every angle the wizard's turns
// reach: from -12 to 12 degrees in steps of 2, home (0) among them.
void addBoardCameras(const QString &root)
{
    std::vector<double> angles = synthboard::wizardAngles();
    const synthboard::VirtualCamera cameras[2] = {synthboard::bottomCamera(), synthboard::topCamera()};
    for (int camera = 0; camera < 2; ++camera) {
        const QString folder = turntablecameras::addCamera(root, camera);
        QVERIFY(!folder.isEmpty());
        QVERIFY(turntablecameras::writeBoard(folder, cameras[camera], angles));
    }
}

// Sets keys of both cameras' device.ini: a camera opened after reads them.
void setCameraKeys(const QString &root, const QVariantMap &keys)
{
    for (const char *folder : {"cam-b", "cam-t"}) {
        QSettings ini(root + "/" + folder + "/device.ini", QSettings::IniFormat);
        for (auto it = keys.begin(); it != keys.end(); ++it)
            ini.setValue(it.key(), it.value());
        ini.sync();
        QCOMPARE(ini.status(), QSettings::NoError);
    }
}

double relativeError(double value, double truth)
{
    return std::abs(value - truth) / std::abs(truth);
}

}

class TestGuiCalibrationApp : public QObject
{
    Q_OBJECT

    // The program with the simulator playing the printer's calibration mode
    // and the board cameras, from its start to the wizard's shots.
    struct Run {
        QTemporaryDir cameras;
        PrinterSimulator printer;
        std::unique_ptr<CalibrationPrinter> calibration;
        AppInstallation install;
        QProcess app;
        quint32 main = 0;
        quint32 wizard = 0;
        // Keys of both cameras' device.ini besides the board's: from the
        // start, and for the cameras the wizard opens (the window's opened
        // before).
        QVariantMap cameraKeys, wizardCameraKeys;
        QByteArray tail() const { return install.log().right(3000); }
    };
    // Starts the program, closes its scan tips and chooses Settings >
    // Calibration. The log is kept under `name`.
    void openWizard(Run &run, double pace, const QString &name);
    // The same, until the preview shows the board, whose picture is kept.
    void startPreview(Run &run, double pace, const QString &name);
    // The same, then presses CALIBRATE.
    void startShots(Run &run, double pace, const QString &name);

private slots:
    void initTestCase();
    void calibratesThroughTheSettingsMenu();
    void printerUnpluggedDuringTheShotsEndsTheCalibration();
    void closedWhileItsCamerasCloseSlowlyLeavesTheWindowAnswering();
    void aCalibrationCameraThatStoppedAnsweringLetsTheProgramEnd();
    void printerUnpluggedWhileTheCamerasWaitToOpenOpensNone();
};

void TestGuiCalibrationApp::initTestCase()
{
    X11_REQUIRE_DISPLAY_FOR_PROGRAMS();
    QVERIFY(testenv::loadBuildDeployment());
}

void TestGuiCalibrationApp::openWizard(Run &run, double pace, const QString &name)
{
    addBoardCameras(run.cameras.path());
    setCameraKeys(run.cameras.path(), run.cameraKeys);
    const QString turntableFile = run.cameras.filePath("turntable");
    QVERIFY(run.printer.isOpen());
    run.printer.state().turnPace = pace;
    run.printer.setTurntableFile(turntableFile);
    run.calibration = std::make_unique<CalibrationPrinter>(run.printer);

    QVERIFY(run.install.isValid());
    QProcessEnvironment env = run.install.environment();
    env.insert("LC_ALL", "C.UTF-8");
    env.insert("LANG", "C.UTF-8");
    env.insert("VELASCA_SERIAL_PORTS", run.printer.portListEntry(PrinterVidLower, PrinterPidColor));
    env.insert("VELASCA_PRINTER_PACE", QString::number(pace));
    env.insert("VELASCA_CAMERA_PICTURES", run.cameras.path());
    env.insert("VELASCA_TURNTABLE_FILE", turntableFile);
    // The tips and the wizard are answered on the display.
    env.insert("VELASCA_MODAL_LOG_SPARE", "ScanTipDialog,CalibrationDialog");
    QVERIFY(run.install.start(run.app, env));
    run.install.keepLogAs(name + "-process.log");

    // A ready scan session, its tips closed.
    QVERIFY2(run.install.waitForLog(run.app, "Open light ok", 90000).hasMatch(), run.tail().constData());
    run.main = run.install.waitForMainWindow(run.app, 30000);
    QVERIFY2(run.main, run.tail().constData());
    const quint32 tips = waitForWindow(run.app, run.main, [](const QRect &r) { return r.width() == 680; }, 20000);
    QVERIFY2(tips, run.install.logLines("ScanTip").constData());
    QVERIFY(x11::click(x11::geometry(tips).topLeft() + QPoint(660, 20)));
    QTRY_VERIFY_WITH_TIMEOUT(!waitForWindow(run.app, run.main, [](const QRect &r) { return r.width() == 680; }, 0), 10000);
    setCameraKeys(run.cameras.path(), run.wizardCameraKeys);

    // Settings > Calibration: the second of the menu's two items.
    const quint32 menu = openMenu(run.app, run.main, 1, 20000);
    QVERIFY2(menu, "the Settings menu did not open");
    const QRect items = x11::geometry(menu);
    QVERIFY(x11::click(QPoint(items.center().x(), items.top() + items.height() * 3 / 4)));
    run.wizard = waitForWindow(run.app, run.main, [](const QRect &r) { return r.size() == kWizardSize; }, 30000);
    QVERIFY2(run.wizard, run.tail().constData());
    QVERIFY(run.printer.waitForCommand("HLVv3/config=scancalibprepare", 20000));
}

void TestGuiCalibrationApp::startPreview(Run &run, double pace, const QString &name)
{
    openWizard(run, pace, name);
    if (QTest::currentTestFailed())
        return;

    // The panel confirms the cleared turntable and the placed board; the
    // preview then runs.
    QVERIFY2(run.install.waitForLog(run.app, "Change_Status 4", 60000).hasMatch(), run.tail().constData());
    QElapsedTimer waited;
    waited.start();
    while (!previewShowsBoard(grab(run.wizard)) && waited.elapsed() < 30000)
        QTest::qWait(200);
    QVERIFY2(previewShowsBoard(grab(run.wizard)), run.tail().constData());
    QVERIFY(!keepShot(run.wizard, name + "-1-preview.png").isNull());
}

void TestGuiCalibrationApp::startShots(Run &run, double pace, const QString &name)
{
    startPreview(run, pace, name);
    if (QTest::currentTestFailed())
        return;
    // CALIBRATE, again if the first click only activated the window.
    for (int attempt = 0; attempt < 20 && !run.install.log().contains("Change_Status 5"); ++attempt) {
        QVERIFY(x11::click(x11::geometry(run.wizard).topLeft() + kCalibrateButton));
        run.install.waitForLog(run.app, "Change_Status 5", 1000);
    }
    QVERIFY2(run.install.log().contains("Change_Status 5"), run.tail().constData());
}

void TestGuiCalibrationApp::calibratesThroughTheSettingsMenu()
{
    // The wizard's shots come every 3 s at this pace, its turns take 0.7 s
    // at the most: each shot finds the turntable at rest.
    Run run;
    startShots(run, 0.5, "calibration");
    if (QTest::currentTestFailed())
        return;
    CalibrationPrinter &calibration = *run.calibration;
    PrinterSimulator &printer = run.printer;
    AppInstallation &install = run.install;
    QProcess &app = run.app;
    const quint32 main = run.main;
    const quint32 wizard = run.wizard;
    auto tail = [&run] { return run.tail(); };
    QTRY_VERIFY_WITH_TIMEOUT(calibration.turnCount() >= 6, 30000);
    QVERIFY(!keepShot(wizard, "calibration-2-photographing.png").isNull());

    // Thirteen shots, each with the turntable at rest at its angle, then
    // the computation and the record written into the printer.
    QTRY_VERIFY_WITH_TIMEOUT(calibration.recordWritten(), 240000);
    QCOMPARE(calibration.reportedResult(), QString("ok"));
    QCOMPARE(calibration.turnCount(), 14);
    QCOMPARE(printer.turntableAngle(), 14.0);
    const QString log = QString::fromUtf8(install.log());
    for (int n = 0; n < 13; ++n)
        for (const char *camera : {"T_", "B_"})
            QVERIFY2(log.contains(QRegularExpression(QStringLiteral("%1%2\\.jpg isSuccessful = +true").arg(camera).arg(n))),
                     qPrintable(QStringLiteral("shot %1%2 missing").arg(camera).arg(n)));

    const CalibrationRecord record = calibration.writtenRecord();
    const struct {
        synthboard::VirtualCamera camera;
        int matrix, distance, height;
    } cameras_[] = {{synthboard::bottomCamera(), BottomCameraMatrix, BottomDistance, BottomHeight},
                    {synthboard::topCamera(), TopCameraMatrix, TopDistance, TopHeight}};
    double worst = 0.0;
    for (const auto &c : cameras_) {
        const double truth[9] = {c.camera.fx, 0, c.camera.cx, 0, c.camera.fy, c.camera.cy, 0, 0, 1};
        const struct {
            int entry;
            double truth;
        } checks[] = {{c.matrix + 0, truth[0]},       {c.matrix + 2, truth[2]},         {c.matrix + 4, truth[4]},
                      {c.matrix + 5, truth[5]},       {c.distance, c.camera.distance}, {c.height, c.camera.height}};
        for (const auto &check : checks) {
            const double error = relativeError(record[size_t(check.entry)], check.truth);
            worst = std::max(worst, error);
            QVERIFY2(error < 0.01, qPrintable(QStringLiteral("entry %1: %2 for %3")
                                                  .arg(check.entry)
                                                  .arg(record[size_t(check.entry)])
                                                  .arg(check.truth)));
        }
    }
    qInfo("the record describes the virtual cameras within %.3f %%", 100.0 * worst);

    // The printer leaves its calibration mode: the wizard closes and the
    // window tells that the calibration is done.
    QTRY_VERIFY_WITH_TIMEOUT(!waitForWindow(app, main, [](const QRect &r) { return r.size() == kWizardSize; }, 0),
                             30000);
    QVERIFY2(install.waitForLog(app, "CLOSE", 20000).hasMatch(), tail().constData());
    QTest::qWait(500);
    QVERIFY(!keepShot(main, "calibration-3-done.png").isNull());

    const QString modals = QString::fromUtf8(fileText(install.modalLogPath()));
    QVERIFY2(modals.trimmed().isEmpty(), qPrintable(modals));
    QVERIFY(install.closeAndWait(app, main));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
}

void TestGuiCalibrationApp::printerUnpluggedDuringTheShotsEndsTheCalibration()
{
    Run run;
    startShots(run, 0.5, "calibration-lost");
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(run.calibration->turnCount() >= 4, 30000);
    run.printer.vanish();

    // The printer's message, answered through the modal log; the wizard's
    // cameras are let go of.
    QVERIFY2(waitForFileText(run.app, run.install.modalLogPath(), "Printer Disconnected", 20000).hasMatch(),
             run.tail().constData());
    QVERIFY2(run.install.waitForLog(run.app, "Close CameraThread", 20000).hasMatch(), run.tail().constData());
    QVERIFY(run.install.log().contains("the printer is lost: the calibration ends in state 5"));
    QVERIFY(!keepShot(run.wizard, "calibration-lost-2-wizard.png").isNull());
    // Nothing is read or shown any more: the program spends what an idle
    // one does (1.5 % of a processor), where these cameras left running
    // took 15 %.
    const double before = processcost::cpuMsOf(run.app.processId());
    QElapsedTimer stretch;
    stretch.start();
    QTest::qWait(4000);
    const double percent = 100.0 * (processcost::cpuMsOf(run.app.processId()) - before) / double(stretch.elapsed());
    QVERIFY(before >= 0);
    qInfo("after the loss: %.2f %% of a processor", percent);
    QVERIFY2(percent < 5, qPrintable(QStringLiteral("%1 %").arg(percent)));
    const int shots = run.install.log().count("isSuccessful");

    // Its Close ends the calibration, and the window is left as after any
    // loss of the printer, its message told once.
    QVERIFY(x11::click(x11::geometry(run.wizard).topLeft() + kCloseButton));
    QTRY_VERIFY_WITH_TIMEOUT(
        !waitForWindow(run.app, run.main, [](const QRect &r) { return r.size() == kWizardSize; }, 0), 10000);
    QVERIFY2(run.install.waitForLog(run.app, "CLOSE", 20000).hasMatch(), run.tail().constData());
    QVERIFY(!keepShot(run.main, "calibration-lost-3-window.png").isNull());
    QCOMPARE(run.install.log().count("isSuccessful"), shots);
    const QList<QByteArray> modals = fileText(run.install.modalLogPath()).trimmed().split('\n');
    QVERIFY2(modals.size() == 1 && modals.first().contains("Printer Disconnected"), modals.join('\n').constData());
    QVERIFY(run.install.closeAndWait(run.app, run.main));
    QCOMPARE(run.app.exitStatus(), QProcess::NormalExit);
}

void TestGuiCalibrationApp::closedWhileItsCamerasCloseSlowlyLeavesTheWindowAnswering()
{
    Run run;
    run.wizardCameraKeys = {{"closeMs", 500}};
    startPreview(run, 0.5, "calibration-slow-close");
    if (QTest::currentTestFailed())
        return;
    WindowPings pings(run.main);
    QVERIFY(pings.running());
    QTRY_VERIFY_WITH_TIMEOUT(pings.answers() > 0, 20000);
    // Watched from Close (the printer leaves its calibration mode and the
    // wizard closes) until both cameras have closed, each in half a second
    // on the cameras' thread.
    pings.restart();
    QVERIFY(x11::click(x11::geometry(run.wizard).topLeft() + kCloseButton));
    QVERIFY2(run.install.waitForLog(run.app, "CLOSE", 30000).hasMatch(), run.tail().constData());
    QVERIFY2(run.install.waitForLog(run.app, "cam-t: closed[\\s\\S]*cam-b: closed", 30000).hasMatch(),
             run.tail().constData());
    const double longest = pings.longestMs();
    qInfo("the window's longest wait to answer while the wizard's cameras closed: %.0f ms (%d answers)", longest,
          pings.answers());
    // The window's own work meanwhile (the wizard's end, the done panel)
    // takes a fraction of one close.
    QVERIFY2(longest < 300, qPrintable(QString::number(longest)));
    QVERIFY(run.install.closeAndWait(run.app, run.main));
    QCOMPARE(run.app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.app.exitCode(), 0);
}

void TestGuiCalibrationApp::aCalibrationCameraThatStoppedAnsweringLetsTheProgramEnd()
{
    // The wizard's cameras stop answering after four seconds of preview:
    // the read under way never returns.
    Run run;
    run.wizardCameraKeys = {{"hangAfter", 40}};
    startPreview(run, 0.5, "calibration-hung-read");
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(run.install.waitForLog(run.app, "read 41 hangs for good", 60000).hasMatch(), run.tail().constData());
    QVERIFY(x11::click(x11::geometry(run.wizard).topLeft() + kCloseButton));
    QVERIFY2(run.install.waitForLog(run.app, "CLOSE", 30000).hasMatch(), run.tail().constData());

    // The window closed: a request that comes while a box is up is not
    // taken (the modal log answers it within a tenth of a second), so it
    // is asked again each second.
    const AppInstallation::TimedClose close = run.install.closeTimed(run.app, run.main, 20000);
    QVERIFY(close.delivered);
    QVERIFY2(run.app.state() == QProcess::NotRunning, run.tail().constData());
    QVERIFY2(close.takenMs >= 0, run.tail().constData());
    qInfo("the program ended %lld ms after the close was taken", close.endedMs - close.takenMs);
    QCOMPARE(run.app.exitStatus(), QProcess::NormalExit);
    QVERIFY2(run.app.exitCode() == 0, run.tail().constData());
    QVERIFY(run.install.log().contains("~MainWindow1"));
    // Half a second at most for the cameras' release, and the rest of the
    // end: well within two seconds on a busy machine.
    QVERIFY2(close.endedMs - close.takenMs < 2000, qPrintable(QString::number(close.endedMs - close.takenMs)));
}

void TestGuiCalibrationApp::printerUnpluggedWhileTheCamerasWaitToOpenOpensNone()
{
    // The window's cameras take 20 s to close: the wizard's cameras wait
    // for them to open (up to their bound), and the printer goes meanwhile.
    Run run;
    run.cameraKeys = {{"closeMs", 20000}};
    openWizard(run, 0.5, "calibration-lost-before-cameras");
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(run.install.waitForLog(run.app, "velasca.calibration: hello", 60000).hasMatch(), run.tail().constData());
    run.printer.vanish();
    QVERIFY2(waitForFileText(run.app, run.install.modalLogPath(), "Printer Disconnected", 20000).hasMatch(),
             run.tail().constData());
    // Let go of before they opened, they are released without waiting out
    // their bound, and never open: a board camera would tell the picture
    // its first read gives.
    QVERIFY2(run.install.waitForLog(run.app, "Close CameraThread", 20000).hasMatch(), run.tail().constData());
    const QByteArray log = run.install.log();
    const QByteArray sinceStart = log.mid(log.indexOf("velasca.calibration: hello"));
    QVERIFY2(!sinceStart.contains("opening all the same"), run.install.logLines("velasca.calibration").constData());
    QVERIFY2(!sinceStart.contains(": turntable at"), run.install.logLines("velasca.camera").constData());
    QVERIFY(x11::click(x11::geometry(run.wizard).topLeft() + kCloseButton));
    QVERIFY2(run.install.waitForLog(run.app, "CLOSE", 20000).hasMatch(), run.tail().constData());
    QVERIFY(run.install.closeAndWait(run.app, run.main));
    QCOMPARE(run.app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.app.exitCode(), 0);
}

TEMP_HOME_TEST_MAIN(TestGuiCalibrationApp)
#include "tst_gui_calibration_app.moc"
