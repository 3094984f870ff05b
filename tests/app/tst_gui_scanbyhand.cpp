// The README's scan by hand, as a newcomer runs it: scripts/scan-by-hand.sh
// against the built binaries, with the home folder the test gives it. The
// script makes the cameras, starts the printer simulator and becomes the
// application; the test then does what the README tells the person to do
// (close the tips, choose Normal, press SCAN) and waits for the finished
// model, which must be the box the cameras show. Closing the application ends the script and the simulator.
// Once in the C locale and once in a German one, whose C library writes
// decimals with a comma, as on a German desktop.
#include "formats/simple_ply.h"
#include "scan/capturetick.h"
#include "support/appwindows.h"
#include "support/capturelog.h"
#include "support/scancameras.h"
#include "support/shapecompare.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "support/x11windows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <locale.h>

using namespace appwindows;

namespace {

QByteArray textOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The box's painted faces as the view shows them: strongly coloured.
bool painted(const QColor &c)
{
    return std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 100;
}

}

class TestGuiScanByHand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void scanByHandReachesAFinishedModel_data();
    void scanByHandReachesAFinishedModel();
};

void TestGuiScanByHand::initTestCase()
{
    X11_REQUIRE_DISPLAY_FOR_PROGRAMS();
}

void TestGuiScanByHand::scanByHandReachesAFinishedModel_data()
{
    // The locale of the script and all it starts, the words of the message
    // that the pictures do not cover the turn in its language, and the name
    // the row's artefacts begin with.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("gapsMessage");
    QTest::addColumn<QString>("artefacts");
    QTest::newRow("C.UTF-8") << "C.UTF-8" << capturelog::GapsMessage << "scanbyhand";
    QTest::newRow("de_DE.UTF-8") << "de_DE.UTF-8" << "decken nicht die ganze Drehung ab" << "scanbyhand-de";
}

void TestGuiScanByHand::scanByHandReachesAFinishedModel()
{
    QFETCH(QString, locale);
    QFETCH(QString, gapsMessage);
    QFETCH(QString, artefacts);
    // A locale the system lacks would leave the C library in C while the
    // program still speaks its language: the row would prove nothing.
    const locale_t installed = newlocale(LC_ALL_MASK, locale.toLatin1().constData(), locale_t(nullptr));
    QVERIFY2(installed, qPrintable(locale + " is not installed (scripts/setup.sh generates it)"));
    freelocale(installed);

    QElapsedTimer total;
    total.start();
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString logPath = work.filePath("script.log");
    const QString modalLog = work.filePath("modal.log");
    // A home of the row's own: the settings and the working folder of one
    // row never meet the other's.
    const QString home = work.filePath("home");
    QVERIFY(QDir().mkpath(home + "/Downloads"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("BUILD_DIR", QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath());
    env.insert("LC_ALL", locale);
    env.insert("LANG", locale);
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("XDG_DOWNLOAD_DIR", home + "/Downloads");
    env.remove("QT_LOGGING_RULES");
    // A message box would wait for a person: it is logged and cancelled
    // instead. The tips and the file dialogs are answered on the display.
    env.insert("VELASCA_MODAL_LOG", modalLog);
    env.insert("VELASCA_MODAL_LOG_SPARE", "ScanTipDialog");
    for (const char *name : {"VELASCA_SERIAL_PORTS", "VELASCA_CAMERA_PICTURES", "VELASCA_PRINTER_PACE",
                             "VELASCA_RECONSTRUCTION", "VELASCA_HANDOVER_LOG"})
        env.remove(name);

    QProcess script;
    script.setProcessEnvironment(env);
    script.setStandardOutputFile(logPath);
    script.setStandardErrorFile(logPath, QIODevice::Append);
    script.start("bash", {QStringLiteral(VELASCA_SOURCE_DIR "/scripts/scan-by-hand.sh"), work.filePath("scan")});
    QVERIFY(script.waitForStarted());
    auto tail = [&logPath] { return textOf(logPath).right(3000); };
    const QString keptLog = testenv::artefactDir() + "/" + artefacts + "-process.log";
    struct KeepLog {
        QString from;
        QString to;
        ~KeepLog() { QFile::copy(from, to); }
    } keep{logPath, keptLog};
    QFile::remove(keptLog);

    // The script draws the cameras' pictures first: a while on a busy
    // processor.
    const QRegularExpressionMatch simulator =
        waitForFileText(script, logPath, QStringLiteral("printer simulator \\(process (\\d+)\\)"), 300000);
    QVERIFY2(simulator.hasMatch(), tail().constData());
    const QString simulatorProc = QStringLiteral("/proc/") + simulator.captured(1);

    // The script became the application: its windows are the script's.
    const quint32 main = waitForMainWindow(script, 120000);
    QVERIFY2(main, tail().constData());
    const QRect window = x11::geometry(main);

    // The tips come up once the printer is ready; closed with their close
    // button.
    const auto isTips = [](const QRect &r) { return r.width() == 680; };
    const quint32 tips = waitForWindow(script, main, isTips, 60000);
    QVERIFY2(tips, tail().constData());
    QVERIFY(x11::click(x11::geometry(tips).topLeft() + QPoint(660, 20)));
    QTRY_VERIFY_WITH_TIMEOUT(!waitForWindow(script, main, isTips, 0), 10000);
    QVERIFY2(waitForFileText(script, logPath, "Open light ok", 60000).hasMatch(), tail().constData());

    // Once both cameras show and the light is set, quality Normal. Without a window manager the first click can go to
    // activating the window; a person clicks again.
    for (int attempt = 0; attempt < 5 && !textOf(logPath).contains("qualityMode =  0"); ++attempt) {
        QVERIFY(x11::click(window.topLeft() + QPoint(150, 344)));
        waitForFileText(script, logPath, "qualityMode =  0", 1000);
    }
    QVERIFY2(textOf(logPath).contains("qualityMode =  0"), tail().constData());

    // SCAN, then the finished model on the model page (the reconstruction
    // may have a small share of one busy processor); or, where a busy
    // computer read the cameras too late to cover the turn, a message and no
    // model.
    QVERIFY(x11::click(window.topLeft() + QPoint(window.width() - 114, window.height() - 80)));
    const QString gapsLine = QLatin1String(capturelog::GapsLine);
    const QString model = home + "/.local/share/VelascaColor/temp/model_color.ply";
    // A reconstruction that fails ends the wait at once, with its cause.
    const QString startUnknownLine = QLatin1String(capturelog::StartUnknownLine);
    const QRegularExpressionMatch end = waitForFileText(
        script, logPath, "loaded model_color.ply with|" + gapsLine + "|" + startUnknownLine + "|ERROR: MV[GS] fail", 900000);
    QVERIFY2(end.hasMatch(), tail().constData());
    QVERIFY2(!end.captured(0).startsWith("ERROR"), tail().constData());
    // The printer answers the turn at once: its start is known.
    QVERIFY2(end.captured(0) != startUnknownLine, tail().constData());
    // Every picture kept was placed at the angle it shows, within a degree
    // (the cameras' pictures are two degrees apart), all alike off by the
    // error of the turn's start as the program took it.
    const capturelog::Angles capture = capturelog::anglesOf(textOf(logPath));
    const double cameraStep = 12.0;
    qInfo("capture: %d bottom and %d top pictures, %d re-timed, the widest gap %.1f degrees (%.2f of a camera's steps); "
          "start off by %.2f degrees (spread %.2f over %d reads); pictures placed within %.2f degrees of what they show",
          capture.pictures[0], capture.pictures[1], capture.retimed, capture.widestGap(),
          capture.widestGap() / cameraStep, capture.startOffset, capture.offsetSpread, capture.timedReads,
          capture.worstPlacement);
    QVERIFY2(capture.timedReads >= 10, tail().constData());
    QVERIFY2(capture.offsetSpread <= 0.5, tail().constData());
    QVERIFY2(capture.worstPlacement <= 1.1, tail().constData());
    // The turn's start as the program took it is where the turntable
    // started, within a degree, however late it handled the answer.
    QVERIFY2(std::fabs(capture.startOffset) <= 1.0, tail().constData());
    if (end.captured(0) == gapsLine) {
        // Only a turn that the pictures do not cover ends so: a gap wider
        // than the capture allows (the log's angles are rounded to 0.01).
        QVERIFY2(capture.widestGap() > capturetick::MaxGapTurnSteps / 2.0 * cameraStep - 0.02
                     || std::min(capture.pictures[0], capture.pictures[1]) < 15,
                 tail().constData());
        QTRY_VERIFY_WITH_TIMEOUT(QString::fromUtf8(textOf(modalLog)).contains(gapsMessage), 20000);
        QVERIFY(!QFileInfo::exists(model));
        QVERIFY(closeAndWait(script, main));
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(simulatorProc), 10000);
        qInfo("scan by hand ended with its message in %lld ms", total.elapsed());
        return;
    }
    // A turn with a gap this wide must not become a model.
    QVERIFY2(capture.widestGap() <= 2.5 * cameraStep, tail().constData());
    QVERIFY2(QFileInfo(model).size() > 0, qPrintable(model));
    QVERIFY(loadedCounts(textOf(logPath), "model_color.ply").triangles > 0);
    // The cameras followed the turntable: the model is their box.
    Simple_PLY ply;
    ply.ImportFilePath = QFileInfo(model);
    ply.load();
    QVERIFY2(!ply.failed(), qPrintable(ply.errorText()));
    const shapecompare::Mesh mesh = shapecompare::sceneMesh(ply);
    const synthscan::Scene scene = scanCamerasScene();
    const double volume = shapecompare::enclosedVolume(mesh);
    const double trueVolume = synthscan::sceneVolume(scene);
    const shapecompare::Fit fit = shapecompare::bestFit(mesh, scene, 1.0, 180.0);
    qInfo("model: volume %.0f (true %.0f, %+.1f %%), overlap %.3f at a turn of %.2f degrees", volume, trueVolume,
          100.0 * (volume - trueVolume) / trueVolume, fit.iou, fit.turnDegrees);
    QVERIFY2(std::fabs(volume - trueVolume) <= 0.1 * trueVolume,
             qPrintable(QStringLiteral("volume %1, true %2").arg(volume).arg(trueVolume)));
    QVERIFY2(fit.iou >= 0.95, qPrintable(QStringLiteral("overlap %1").arg(fit.iou)));
    // The model stands as the box did at the turn's start: turned by no more
    // than the error of the start, and a degree.
    QVERIFY2(std::fabs(fit.turnDegrees) <= 1.0 + std::fabs(capture.startOffset),
             qPrintable(QStringLiteral("turned by %1 degrees").arg(fit.turnDegrees)));
    // The pictures' angles went to the reconstruction with their decimal
    // point, one line for each picture kept.
    const QList<QByteArray> angleLines = textOf(home + "/.local/share/VelascaColor/temp/pictureangles.txt").split('\n');
    int angles = 0;
    for (const QByteArray &line : angleLines) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> words = line.split(' ');
        bool number = false;
        if (words.size() == 2)
            words.at(1).toDouble(&number);
        QVERIFY2(number && !line.contains(','), line.constData());
        ++angles;
    }
    QCOMPARE(angles, capture.pictures[0] + capture.pictures[1]);
    // The box in its paint fills the view once the model is drawn.
    const QImage shot = keepShotWhen(
        main, artefacts + "-model.png", [](const QImage &picture) { return countPixels(picture, painted) > 20000; }, 30000);
    QVERIFY(!shot.isNull());
    QVERIFY2(countPixels(shot, painted) > 20000, qPrintable(QString::number(countPixels(shot, painted))));

    // No message came up.
    const QString modals = QString::fromUtf8(textOf(modalLog));
    QVERIFY2(modals.trimmed().isEmpty(), qPrintable(modals));

    // Closing the application ends the script, and the simulator with it.
    QVERIFY(closeAndWait(script, main));
    QCOMPARE(script.exitStatus(), QProcess::NormalExit);
    QCOMPARE(script.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(simulatorProc), 10000);
    qInfo("scan by hand took %lld ms", total.elapsed());
}

TEMP_HOME_TEST_MAIN(TestGuiScanByHand)
#include "tst_gui_scanbyhand.moc"
