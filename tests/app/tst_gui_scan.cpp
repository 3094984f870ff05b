// A whole scan through the application binary, as a user makes it: the
// printer simulator as the printer, two picture-folder cameras looking at a
// synthetic turntable, and as the reconstruction the recording stand-in or
// the built-in one. The test closes the scan tips, chooses the quality,
// presses SCAN and waits: the pictures are written, the progress climbs to
// 100 %, the white cloud, the coloured cloud and the model are shown in turn
// and the model page takes over; the model is then saved as OBJ through the
// File menu and opened again through it, with the same counts. The file
// dialogs are answered by typing on the display. Screenshots of each stage
// go to the test artefacts.
#include "app/constants.h"
#include "app/deployment.h"
#include "support/appinstallation.h"
#include "support/appwindows.h"
#include "support/printersimulator.h"
#include "support/scancameras.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "support/x11windows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace appwindows;

namespace {

// The white cloud's points: light and without hue. The cylinder's side as the
// coloured cloud and the mesh show it: orange, lit or in shade.
bool whitish(const QColor &c)
{
    return c.red() > 190 && c.green() > 190 && c.blue() > 170 && qAbs(c.red() - c.blue()) < 40;
}
bool orange(const QColor &c)
{
    return c.red() > 90 && c.red() > c.green() + 40 && c.green() > c.blue() + 20;
}

int countFiles(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files).size();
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
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display");
    QVERIFY(x11::holdDisplayOpen());
    QVERIFY(loadDeploymentSettings(QCoreApplication::applicationDirPath() + "/usbids.ini").ok);
}

void TestGuiScan::wholeScan_data()
{
    QTest::addColumn<bool>("builtIn");
    QTest::newRow("recording reconstruction") << false;
    QTest::newRow("built-in reconstruction") << true;
}

void TestGuiScan::wholeScan()
{
    QFETCH(bool, builtIn);
    const QString tag = builtIn ? QStringLiteral("builtin") : QStringLiteral("recording");
    QElapsedTimer total;
    total.start();

    PrinterSimulator printer;
    QVERIFY(printer.isOpen());
    QTemporaryDir cameras;
    // A cylinder on the turntable's axis looks the same at every turntable
    // angle, so whichever frame a tick saves is the right view of it.
    QCOMPARE(writeScanCameras(cameras.path()), QString());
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
    env.insert("VELASCA_PRINTER_PACE", "0.05");
    env.insert("VELASCA_CAMERA_PICTURES", cameras.path());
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

    // SCAN.
    QVERIFY(x11::click(window.topLeft() + QPoint(window.width() - 114, window.height() - 80)));
    QVERIFY2(printer.waitForCommand(CmdTurnStart60, 20000), tail().constData());
    QTRY_VERIFY_WITH_TIMEOUT(countFiles(workingFolder, "0_*.jpg") >= 5, 30000);
    QVERIFY(!keepShot(main, tag + "-2-capturing.png").isNull());

    // The capture ends with the bottom camera's 30th picture: the cloud page.
    QVERIFY2(install.waitForLog(app, "whiteCloudStart", 120000).hasMatch(), tail().constData());
    QCOMPARE(countFiles(workingFolder, "0_*.jpg"), 30);
    QCOMPARE(countFiles(workingFolder, "1_*.jpg"), 30);

    // The white cloud, then the coloured cloud, then the mesh, each loaded
    // into the view in turn. The built-in reconstruction can be done with
    // both calls before the coloured cloud's slower poll first looks: that
    // cloud is then passed over, never shown over the mesh.
    const int resultWait = builtIn ? 90000 : 40000;
    QVERIFY2(install.waitForLog(app, "loaded finalCloud.ply with", resultWait).hasMatch(), tail().constData());
    QTest::qWait(1000);
    const QImage whiteShot = keepShot(main, tag + "-3-white-cloud.png");
    QVERIFY(!whiteShot.isNull());
    const QString colouredShown = QStringLiteral("loaded finalColorized.ply with");
    const QString colouredPassed = QStringLiteral("passed over, a later result is shown: .*finalColorized\\.ply");
    QVERIFY2(install.waitForLog(app, builtIn ? colouredShown + "|" + colouredPassed : colouredShown, resultWait)
                 .hasMatch(),
             tail().constData());
    QTest::qWait(1000);
    QVERIFY(!keepShot(main, tag + "-4-coloured-cloud.png").isNull());
    QVERIFY2(install.waitForLog(app, "loaded model_color.ply with", resultWait).hasMatch(), tail().constData());
    QTest::qWait(1000);
    const QImage modelShot = keepShot(main, tag + "-5-model.png");
    QVERIFY(!modelShot.isNull());
    if (builtIn) {
        // The cylinder stands in the view: first white, then orange.
        QVERIFY2(countPixels(whiteShot, whitish) > 20000, qPrintable(QString::number(countPixels(whiteShot, whitish))));
        QVERIFY2(countPixels(modelShot, orange) > 20000, qPrintable(QString::number(countPixels(modelShot, orange))));
        QCOMPARE(countPixels(whiteShot, orange), 0);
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
        // The recording stand-in got the 60 pictures of both cameras.
        QFile calls(recording.filePath("calls.log"));
        QVERIFY(calls.open(QIODevice::ReadOnly));
        const QString calls_ = QString::fromUtf8(calls.readAll());
        QVERIFY2(calls_.contains("call HLV_MVG_ALL") && calls_.contains("call MVSfunction"), qPrintable(calls_));
        QVERIFY2(calls_.contains("imageCount=60"), qPrintable(calls_.left(2000)));
    }

    // The model page saves the model as OBJ.
    const QString saved = install.home() + QStringLiteral("/models/scan.obj");
    QVERIFY(QDir().mkpath(install.home() + QStringLiteral("/models")));
    QVERIFY2(chooseFile(app, main, 1, 3, saved).isEmpty(), "the file dialog was not answered");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(saved).size() > 0, 30000);
    // The page is given back once the writing has ended.
    QVERIFY2(install.waitForLog(app, "Export fileName[\\s\\S]*movieStop_View", 30000).hasMatch(), tail().constData());

    // Opened again through the File menu, it shows the same counts.
    QVERIFY2(chooseFile(app, main, 0, 3, saved).isEmpty(), "the file dialog was not answered");
    QVERIFY2(install.waitForLog(app, "loaded scan.obj with", 30000).hasMatch(), tail().constData());
    const LoadedCounts reopened = loadedCounts(install.log(), "scan.obj");
    QCOMPARE(reopened.vertices, scanned.vertices);
    QCOMPARE(reopened.triangles, scanned.triangles);
    QTest::qWait(1000);
    const QImage reopenedShot = keepShot(main, tag + "-6-reopened.png");
    QVERIFY(!reopenedShot.isNull());
    if (builtIn)
        QVERIFY(countPixels(reopenedShot, orange) > 20000);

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
