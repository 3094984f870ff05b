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
#include "app/constants.h"
#include "app/deployment.h"
#include "support/appinstallation.h"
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
// given extra keys of device.ini.
void addCamera(const QString &root, const QString &folder, const QString &name, const QString &productIdDec,
               const QVariantMap &keys)
{
    QVERIFY(QDir(root).mkpath(folder));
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
    QVERIFY(picture.save(root + "/" + folder + "/0001.jpg", "JPEG", 90));
}

}

class TestGuiCameraReleaseApp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void closedWhileACameraWaitsToOpenEndsAtOnce();
    void slowCloseLeavesTheWindowAnswering();

private:
    // Starts the binary against `printer` and the cameras in `cameras`.
    bool start(AppInstallation &install, QProcess &app, PrinterSimulator &printer, const QString &cameras);
    // The printer leaves scanner mode (a person at its panel): at its next
    // status poll the window lets go of both cameras and starts again.
    static void leaveScannerMode(PrinterSimulator &printer) { printer.state().scannerMode = false; }
};

void TestGuiCameraReleaseApp::initTestCase()
{
    X11_REQUIRE_DISPLAY_FOR_PROGRAMS();
    QVERIFY(testenv::loadBuildDeployment());
}

bool TestGuiCameraReleaseApp::start(AppInstallation &install, QProcess &app, PrinterSimulator &printer,
                                    const QString &cameras)
{
    QProcessEnvironment env = install.environment();
    env.insert("LC_ALL", "C.UTF-8");
    env.insert("LANG", "C.UTF-8");
    env.insert("VELASCA_NETWORK_ONLINE", "0");
    env.insert("VELASCA_SERIAL_PORTS", printer.portListEntry(PrinterVidLower, PrinterPidColor));
    env.insert("VELASCA_PRINTER_PACE", "0.05");
    env.insert("VELASCA_CAMERA_PICTURES", cameras);
    return install.start(app, env);
}

void TestGuiCameraReleaseApp::closedWhileACameraWaitsToOpenEndsAtOnce()
{
    PrinterSimulator printer;
    QVERIFY(printer.isOpen());
    QTemporaryDir cameras;
    QVERIFY(cameras.isValid());
    // The bottom camera stops answering once the warm-up (51 frames and at
    // most two read ahead) has handed over to the live previews, and before
    // these have seen the 16 frames after which the light is chosen: the
    // window waits for the printer's status then, with one preview stuck.
    addCamera(cameras.path(), "cam-b", BottomCameraName, BottomCameraPidDec, {{"hangAfter", 60}});
    addCamera(cameras.path(), "cam-t", TopCameraName, TopCameraPidDec, {});
    AppInstallation install;
    QVERIFY(install.isValid());
    install.keepLogAs("camera-release-hung-read.log");
    QProcess app;
    QVERIFY(start(install, app, printer, cameras.path()));
    auto tail = [&install] { return install.log().right(3000).constData(); };

    QVERIFY2(install.waitForLog(app, "cam-b: read 61 hangs for good", 90000).hasMatch(), tail());
    const quint32 main = install.waitForMainWindow(app, 30000);
    QVERIFY2(main, tail());
    leaveScannerMode(printer);
    // Let go of with its read under way, then opened again after the new
    // hand-shake (the mode command puts the printer back).
    QVERIFY2(install.waitForLog(app, "release camB[\\s\\S]*Find top camera", 60000).hasMatch(), tail());
    QVERIFY(printer.state().scannerMode);

    // Closed right away, while the new bottom camera waits for the release
    // of the one let go of. A request that comes while a box is up is not
    // taken (the modal log answers it within a tenth of a second): a user
    // asks again.
    const AppInstallation::TimedClose close = install.closeTimed(app, main, 20000);
    QVERIFY(close.delivered);
    QVERIFY2(app.state() == QProcess::NotRunning, tail());
    QVERIFY2(close.takenMs >= 0, tail());
    qInfo("close handled %lld ms after the cameras opened again, the program ended %lld ms after that", close.takenMs,
          close.endedMs - close.takenMs);
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QVERIFY2(app.exitCode() == 0, tail());
    const QByteArray log = install.log();
    QVERIFY(log.contains("~MainWindow1"));
    // The camera let go of before it opened was never opened.
    QVERIFY2(!log.contains("opening all the same"), install.logLines("camera feed").constData());
    // Half a second at most for the cameras' release, and the rest of the
    // end: well within two seconds on a busy machine (a wait for the
    // camera's own release took three, then the program crashed).
    QVERIFY2(close.endedMs - close.takenMs < 2000, qPrintable(QString::number(close.endedMs - close.takenMs)));
}

void TestGuiCameraReleaseApp::slowCloseLeavesTheWindowAnswering()
{
    PrinterSimulator printer;
    QVERIFY(printer.isOpen());
    QTemporaryDir cameras;
    QVERIFY(cameras.isValid());
    addCamera(cameras.path(), "cam-b", BottomCameraName, BottomCameraPidDec, {{"closeMs", 500}});
    addCamera(cameras.path(), "cam-t", TopCameraName, TopCameraPidDec, {{"closeMs", 500}});
    AppInstallation install;
    QVERIFY(install.isValid());
    install.keepLogAs("camera-release-slow-close.log");
    QProcess app;
    QVERIFY(start(install, app, printer, cameras.path()));
    auto tail = [&install] { return install.log().right(3000).constData(); };

    // The live previews run and the light has been chosen: the window waits
    // for the printer's status.
    QVERIFY2(install.waitForLog(app, "Open light ok", 90000).hasMatch(), tail());
    const quint32 main = install.waitForMainWindow(app, 30000);
    QVERIFY2(main, tail());
    WindowPings pings(main);
    QVERIFY(pings.running());
    QTRY_VERIFY_WITH_TIMEOUT(pings.answers() > 0, 20000);
    // Watched from the printer leaving scanner mode until both cameras have
    // closed and been opened again after the new hand-shake.
    pings.restart();
    leaveScannerMode(printer);
    QVERIFY2(install.waitForLog(app, "cam-b: closed[\\s\\S]*Find top camera", 60000).hasMatch(), tail());
    QVERIFY(install.log().contains("cam-t: closed"));
    const double longest = pings.longestMs();
    qInfo("the window's longest wait to answer while both cameras closed: %.0f ms (%d answers)", longest,
          pings.answers());
    // Each close takes 500 ms on its camera's thread; the window's own work
    // meanwhile (the start look, the new hand-shake) takes a fraction of it.
    QVERIFY2(longest < 300, qPrintable(QString::number(longest)));

    QVERIFY(install.closeAndWait(app, main));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
}

TEMP_HOME_TEST_MAIN(TestGuiCameraReleaseApp)
#include "tst_gui_camerarelease_app.moc"
