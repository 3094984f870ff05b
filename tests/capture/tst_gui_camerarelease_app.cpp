// Cameras let go of, through the application binary against the printer
// simulator and two picture-folder cameras. The printer leaves scanner mode
// while the previews run (its panel used), so the window lets go of both
// cameras, puts the printer back and opens them again after the new
// hand-shake.
//  - The bottom camera stopped answering: its read never returns. Opened
//    again, it waits for the release of the one let go of; the window
//    closed right then ends the program within about a second, with status
//    0, without opening the camera let go of.
//  - Both cameras take half a second to close: the window answers its
//    events meanwhile, as a display's ping shows.
// And the printer leaves scanner mode while the window asks for its light
// (the "Home 1" road), with cameras that take seconds to close: each camera
// opened again opens only once the one it replaces has closed. The program
// closed while a camera closes that slowly ends at once, and no camera line
// follows its last.
#include "app/constants.h"
#include "app/deployment.h"
#include "support/appinstallation.h"
#include "support/printerpanel.h"
#include "support/printersimulator.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "support/windowpings.h"
#include "support/x11windows.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A picture-folder camera with the scanner camera's identifiers and the
// given extra keys of device.ini; whether it was written.
bool addCamera(const QString &root, const QString &folder, const QString &name, const QString &productIdDec,
               const QVariantMap &keys)
{
    if (!QDir(root).mkpath(folder))
        return false;
    {
        QSettings ini(root + "/" + folder + "/device.ini", QSettings::IniFormat);
        ini.setValue("name", name);
        ini.setValue("vendorId", CameraVidDec);
        ini.setValue("productId", productIdDec);
        ini.setValue("uniqueId", folder);
        for (auto it = keys.begin(); it != keys.end(); ++it)
            ini.setValue(it.key(), it.value());
    }
    QImage picture(648, 486, QImage::Format_RGB32);
    picture.fill(QColor(60, 60, 180));
    return picture.save(root + "/" + folder + "/0001.jpg", "JPEG", 90);
}

// The lines of the camera layer written after the program's last line,
// while it tore down what a camera thread may use; or that it has none.
QByteArray cameraLinesAfterTheEnd(const QByteArray &log)
{
    const int end = log.lastIndexOf("velasca.app: the program ends");
    if (end < 0)
        return "the program's last line is missing";
    QByteArray after;
    for (const QByteArray &line : log.mid(end).split('\n')) {
        if (line.contains("velasca.camera"))
            after += line + '\n';
    }
    return after;
}

// One run of the binary, its cameras and its printer.
struct Run {
    PrinterSimulator printer;
    QTemporaryDir cameras;
    AppInstallation install;
    QProcess app;
    // The log's end, for failure messages.
    QByteArray tail() const { return install.log().right(3000); }
};

}

class TestGuiCameraReleaseApp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void closedWhileACameraWaitsToOpenEndsAtOnce();
    void slowCloseLeavesTheWindowAnswering();
    void camerasOpenedAgainOnceTheOnesTheyReplaceClosed_data();
    void camerasOpenedAgainOnceTheOnesTheyReplaceClosed();
    void endsWithoutWaitingForACameraStillClosing();

private:
    // Starts the binary against the run's printer and its two cameras, each
    // with its extra keys of device.ini, the printer's pauses scaled by
    // `pace`; the log kept as the artefact `logName`.
    static bool start(Run &run, const QVariantMap &bottomKeys, const QVariantMap &topKeys, const QString &logName,
                      const QString &pace = QStringLiteral("0.05"));
    // The main window once the live previews run and the light has been
    // chosen (the window waits for the printer's status); 0 otherwise.
    static quint32 previewsRunning(Run &run);
    // Closes the window as a user does and checks the end: within `boundMs`
    // of the close taken, with status 0, no camera line after the program's
    // last; the end's time, -1 when it did not end.
    static qint64 closeAndCheckTheEnd(Run &run, quint32 main, qint64 boundMs);
    // The printer leaves scanner mode (a person at its panel): at its next
    // status poll the window lets go of both cameras and starts again.
    static void leaveScannerMode(PrinterSimulator &printer) { printer.state().scannerMode = false; }
};

void TestGuiCameraReleaseApp::initTestCase()
{
    X11_REQUIRE_DISPLAY_FOR_PROGRAMS();
    QVERIFY(testenv::loadBuildDeployment());
}

bool TestGuiCameraReleaseApp::start(Run &run, const QVariantMap &bottomKeys, const QVariantMap &topKeys,
                                    const QString &logName, const QString &pace)
{
    if (!run.printer.isOpen() || !run.cameras.isValid() || !run.install.isValid()
        || !addCamera(run.cameras.path(), "cam-b", BottomCameraName, BottomCameraPidDec, bottomKeys)
        || !addCamera(run.cameras.path(), "cam-t", TopCameraName, TopCameraPidDec, topKeys))
        return false;
    run.install.keepLogAs(logName);
    QProcessEnvironment env = run.install.environment();
    env.insert("LC_ALL", "C.UTF-8");
    env.insert("LANG", "C.UTF-8");
    env.insert("VELASCA_NETWORK_ONLINE", "0");
    env.insert("VELASCA_SERIAL_PORTS", run.printer.portListEntry(PrinterVidLower, PrinterPidColor));
    env.insert("VELASCA_PRINTER_PACE", pace);
    env.insert("VELASCA_CAMERA_PICTURES", run.cameras.path());
    return run.install.start(run.app, env);
}

quint32 TestGuiCameraReleaseApp::previewsRunning(Run &run)
{
    if (!run.install.waitForLog(run.app, "Open light ok", 90000).hasMatch())
        return 0;
    return run.install.waitForMainWindow(run.app, 30000);
}

qint64 TestGuiCameraReleaseApp::closeAndCheckTheEnd(Run &run, quint32 main, qint64 boundMs)
{
    // A request that comes while a box is up is not taken (the modal log
    // answers it within a tenth of a second): a user asks again.
    const AppInstallation::TimedClose close = run.install.closeTimed(run.app, main, 20000);
    [&] {
        QVERIFY(close.delivered);
        QVERIFY2(run.app.state() == QProcess::NotRunning, run.tail().constData());
        QVERIFY2(close.takenMs >= 0, run.tail().constData());
        QCOMPARE(run.app.exitStatus(), QProcess::NormalExit);
        QVERIFY2(run.app.exitCode() == 0, run.tail().constData());
        QVERIFY2(close.endedMs - close.takenMs < boundMs, qPrintable(QString::number(close.endedMs - close.takenMs)));
        const QByteArray log = run.install.log();
        QVERIFY(log.contains("~MainWindow1"));
        QVERIFY2(cameraLinesAfterTheEnd(log).isEmpty(), cameraLinesAfterTheEnd(log).constData());
    }();
    return close.takenMs >= 0 ? close.endedMs - close.takenMs : -1;
}

void TestGuiCameraReleaseApp::closedWhileACameraWaitsToOpenEndsAtOnce()
{
    Run run;
    // The bottom camera stops answering once the warm-up (51 frames and at
    // most two read ahead) has handed over to the live previews, and before
    // these have seen the 16 frames after which the light is chosen: the
    // window waits for the printer's status then, with one preview stuck.
    QVERIFY(start(run, {{"hangAfter", 60}}, {}, "camera-release-hung-read.log"));

    QVERIFY2(run.install.waitForLog(run.app, "cam-b: read 61 hangs for good", 90000).hasMatch(),
             run.tail().constData());
    const quint32 main = run.install.waitForMainWindow(run.app, 30000);
    QVERIFY2(main, run.tail().constData());
    leaveScannerMode(run.printer);
    // Let go of with its read under way, then opened again after the new
    // hand-shake (the mode command puts the printer back).
    QVERIFY2(run.install.waitForLog(run.app, "release camB[\\s\\S]*Find top camera", 60000).hasMatch(),
             run.tail().constData());
    QVERIFY(run.printer.state().scannerMode);

    // Closed right away, while the new bottom camera waits for the release
    // of the one let go of. Half a second at most for the cameras' release,
    // and the rest of the end: well within two seconds on a busy machine (a
    // wait for the camera's own release took three, then the program
    // crashed); the hung read's thread does not run on under the program's
    // teardown.
    const qint64 endMs = closeAndCheckTheEnd(run, main, 2000);
    if (QTest::currentTestFailed())
        return;
    qInfo("the program ended %lld ms after the close was taken", endMs);
    const QByteArray log = run.install.log();
    QVERIFY2(log.contains("a camera still being released is left to the process's end"), run.tail().constData());
    // The camera let go of before it opened was never opened.
    QVERIFY2(!log.contains("opening all the same"), run.install.logLines("camera feed").constData());
}

void TestGuiCameraReleaseApp::slowCloseLeavesTheWindowAnswering()
{
    Run run;
    QVERIFY(start(run, {{"closeMs", 500}}, {{"closeMs", 500}}, "camera-release-slow-close.log"));
    const quint32 main = previewsRunning(run);
    QVERIFY2(main, run.tail().constData());
    WindowPings pings(main);
    QVERIFY(pings.running());
    QTRY_VERIFY_WITH_TIMEOUT(pings.answers() > 0, 20000);
    // Watched from the printer leaving scanner mode until both cameras have
    // closed and been opened again after the new hand-shake.
    pings.restart();
    leaveScannerMode(run.printer);
    QVERIFY2(run.install.waitForLog(run.app, "cam-b: closed[\\s\\S]*Find top camera", 60000).hasMatch(),
             run.tail().constData());
    QVERIFY(run.install.log().contains("cam-t: closed"));
    const double longest = pings.longestMs();
    qInfo("the window's longest wait to answer while both cameras closed: %.0f ms (%d answers)", longest,
          pings.answers());
    // Each close takes 500 ms on its camera's thread; the window's own work
    // meanwhile (the start look, the new hand-shake) takes a fraction of it.
    QVERIFY2(longest < 300, qPrintable(QString::number(longest)));

    QVERIFY(run.install.closeAndWait(run.app, main));
    QCOMPARE(run.app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.app.exitCode(), 0);
}

void TestGuiCameraReleaseApp::camerasOpenedAgainOnceTheOnesTheyReplaceClosed_data()
{
    QTest::addColumn<int>("closeMs");
    QTest::addColumn<QString>("pace");
    // The cameras let go of close while the hand-shake runs again (about a
    // second at the faster pace, four at the slower); the new ones wait for
    // them at most three seconds more.
    QTest::newRow("3 s close") << 3000 << "0.05";
    QTest::newRow("5 s close") << 5000 << "0.2";
}

void TestGuiCameraReleaseApp::camerasOpenedAgainOnceTheOnesTheyReplaceClosed()
{
    QFETCH(int, closeMs);
    QFETCH(QString, pace);
    Run run;
    const QVariantMap slow{{"closeMs", closeMs}};
    QVERIFY(start(run, slow, slow, QStringLiteral("camera-release-home-%1ms.log").arg(closeMs), pace));

    // The printer leaves scanner mode as the window asks for its light's
    // status; the hand-shake runs again and opens both cameras again.
    QString missing;
    QVERIFY2(leaveScannerModeAsTheLightIsAsked(run.install, run.app, run.printer, 90000, &missing),
             qPrintable(missing + "\n" + run.tail()));
    auto openedAgain = [&run] {
        const QByteArray log = run.install.log();
        const int home = log.indexOf("Home 1");
        return home >= 0 && log.indexOf("cam-b: opened", home) >= 0 && log.indexOf("cam-t: opened", home) >= 0;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(openedAgain() || run.app.state() == QProcess::NotRunning, run.tail().constData(),
                              60000);
    QVERIFY2(openedAgain(), run.tail().constData());
    const QByteArray log = run.install.log();
    const int home = log.indexOf("Home 1");
    QVERIFY2(log.lastIndexOf("cam-b: opened", home) >= 0 && log.lastIndexOf("cam-t: opened", home) >= 0,
             run.tail().constData());
    // The old cameras were let go of at once, as from idle, and each new
    // one opened only after the one it replaces had closed.
    const int letGo = log.indexOf("closeWebcam", home);
    for (const char *camera : {"cam-b", "cam-t"}) {
        const int closing = log.indexOf(QByteArray(camera) + ": closing takes", home);
        const int closed = log.indexOf(QByteArray(camera) + ": closed", home);
        const int opened = log.indexOf(QByteArray(camera) + ": opened", home);
        QVERIFY2(letGo >= 0 && letGo < closing, run.install.logLines("camera").constData());
        QVERIFY2(closing < closed && closed < opened, run.install.logLines("camera").constData());
    }
    QVERIFY2(!log.contains("opening all the same"), run.install.logLines("camera feed").constData());

    const quint32 main = run.install.waitForMainWindow(run.app, 30000);
    QVERIFY2(main, run.tail().constData());
    QVERIFY(run.install.closeAndWait(run.app, main));
    QCOMPARE(run.app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.app.exitCode(), 0);
}

void TestGuiCameraReleaseApp::endsWithoutWaitingForACameraStillClosing()
{
    Run run;
    const int closeMs = 5000;
    const QVariantMap slow{{"closeMs", closeMs}};
    QVERIFY(start(run, slow, slow, "camera-release-end.log"));
    const quint32 main = previewsRunning(run);
    QVERIFY2(main, run.tail().constData());

    // Half a second for the cameras, then the rest of the end, far from the
    // close's five.
    const qint64 endMs = closeAndCheckTheEnd(run, main, closeMs / 2);
    if (QTest::currentTestFailed())
        return;
    qInfo("the program ended %lld ms after the close was taken, both cameras closing in %d ms", endMs, closeMs);
    // The closes began and were not waited for.
    const QByteArray log = run.install.log();
    QVERIFY2(log.contains("cam-b: closing takes") && log.contains("cam-t: closing takes"), run.tail().constData());
    QVERIFY2(!log.contains("cam-b: closed") && !log.contains("cam-t: closed"), run.tail().constData());
}

TEMP_HOME_TEST_MAIN(TestGuiCameraReleaseApp)
#include "tst_gui_camerarelease_app.moc"
