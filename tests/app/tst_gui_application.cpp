// The application binary itself, started as a user would start it, each time
// with a fresh home folder and no cameras or network: without a printer it
// asks for a scanner while the window is still being built; with a printer
// port that never answers it opens the port and asks for the status. Either
// way it shows the window at its golden size, writes its settings and ends
// with status 0 when the window is closed, also when closed at once. Modal
// windows are answered through the application's modal log
// (VELASCA_MODAL_LOG). Against the printer simulator and two picture-folder
// cameras it runs the hand-shake and the lights, opens both cameras and
// shows their live previews; it goes on into a ready scan session with the
// automatic light and the middle quality chosen.
#include "app/constants.h"
#include "app/deployment.h"
#include "mainwindow/layoutmath.h"
#include "support/capturelog.h"
#include "support/printerscenarios.h"
#include "support/printersimulator.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "support/x11windows.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sched.h>
#include <vector>
#include <stdlib.h>
#include <unistd.h>

namespace {

const QString Title = QStringLiteral("Velasca Color");

// One end of a pseudo-terminal, listed as the printer's port: it takes what
// the application writes and never answers.
class SilentPrinter
{
public:
    SilentPrinter()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0)
            m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
    }
    ~SilentPrinter()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    QString slavePath() const { return m_slavePath; }

    // Everything written to the port so far, waiting up to `ms` for the first byte.
    QByteArray received(int ms)
    {
        QByteArray data;
        pollfd p{m_master, POLLIN, 0};
        int wait = ms;
        while (::poll(&p, 1, wait) > 0 && (p.revents & POLLIN)) {
            char buf[256];
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n <= 0)
                break;
            data.append(buf, int(n));
            wait = 200;
        }
        return data;
    }

private:
    int m_master = -1;
    QString m_slavePath;
};

// One run of the application in a home folder of its own.
class AppRun
{
public:
    AppRun(const QString &locale, const QString &serialPorts, bool blockDataFolder,
           const QProcessEnvironment &extra = QProcessEnvironment())
    {
        const QString home = m_home.path();
        if (blockDataFolder) {
            // A file where the data folder's parent should be.
            QDir().mkpath(home + QStringLiteral("/.local"));
            QFile blocker(dataHome());
            blocker.open(QIODevice::WriteOnly);
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("LC_ALL"), locale);
        env.insert(QStringLiteral("LANG"), locale);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("VELASCA_NETWORK_ONLINE"), QStringLiteral("0"));
        env.insert(QStringLiteral("VELASCA_SERIAL_PORTS"), serialPorts);
        env.insert(QStringLiteral("VELASCA_CAMERA_PICTURES"), home + QStringLiteral("/no-cameras"));
        env.insert(QStringLiteral("VELASCA_HANDOVER_LOG"), handoverLogPath());
        env.insert(QStringLiteral("VELASCA_MODAL_LOG"), modalLogPath());
        env.insert(extra);
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(home);
        // A file, not a pipe: the log is long and must never hold the run up.
        m_process.setStandardErrorFile(errorLogPath());
        m_process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/VelascaColor"));
    }

    ~AppRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    QProcess &process() { return m_process; }
    QString home() const { return m_home.path(); }
    QString dataHome() const { return m_home.path() + QStringLiteral("/.local/share"); }
    QString modalLogPath() const { return m_home.path() + QStringLiteral("/modal.log"); }
    QString handoverLogPath() const { return m_home.path() + QStringLiteral("/handover.log"); }
    QString errorLogPath() const { return m_home.path() + QStringLiteral("/stderr.log"); }

    QStringList modalLog() const
    {
        QFile f(modalLogPath());
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // What the run wrote on its error stream (its debug lines among it).
    bool errorLogMentions(const QByteArray &text) const
    {
        QFile f(errorLogPath());
        return f.open(QIODevice::ReadOnly) && f.readAll().contains(text);
    }

    QByteArray errorTail() const
    {
        QFile f(errorLogPath());
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        f.seek(qMax<qint64>(0, f.size() - 900));
        return f.readAll();
    }

private:
    QTemporaryDir m_home;
    QProcess m_process;
};

// The process's viewable main window, or 0.
quint32 mainWindowOf(const QProcess &process)
{
    const auto windows = x11::windowsOfProcess(process.processId());
    for (const auto &w : windows) {
        if (w.viewable && w.title == Title)
            return w.id;
    }
    return 0;
}

quint32 waitForMainWindow(AppRun &run)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000 && run.process().state() == QProcess::Running) {
        if (const quint32 id = mainWindowOf(run.process()))
            return id;
        QTest::qWait(50);
    }
    return 0;
}

// Closes the window as a window manager would; the process ends with status 0.
void closeAndExpectStatusZero(AppRun &run, quint32 main)
{
    // Without a window manager a request that lands while the window is
    // still being mapped can be dropped; a user would click again.
    QVERIFY(x11::requestClose(main));
    for (int i = 0; i < 10 && !run.process().waitForFinished(2000); ++i)
        x11::requestClose(main);
    if (run.process().state() != QProcess::NotRunning)
        QVERIFY2(run.process().waitForFinished(30000), run.errorTail().constData());
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QVERIFY2(run.process().exitCode() == 0, run.errorTail().constData());
}

// Pixels of the started window that show its camera page with the start
// choices: the left panel's rows keep their design rectangles whatever the
// window's size, right of their texts.
struct Probe {
    const char *what;
    QPoint at;
    QColor colour;
};
const Probe CameraPageProbes[] = {
    {"menu bar", {10, 18}, QColor(136, 68, 135)},
    {"environment header", {150, 54}, QColor(171, 171, 171)},
    {"Auto, selected", {150, 90}, QColor(136, 68, 135)},
    {"Dark, not selected", {150, 126}, QColor(242, 242, 242)},
    {"quality header", {150, 308}, QColor(171, 171, 171)},
    {"middle quality, selected", {150, 380}, QColor(136, 68, 135)},
    {"high quality, not selected", {150, 416}, QColor(242, 242, 242)},
};

// A picture-folder camera with the given identifiers (the camera vendor's),
// whose one landscape picture has `first` on its left half and `second` on
// its right half. Small pictures by default: the preview is scaled to its
// panel either way.
void addPictureCamera(const QString &root, const QString &folder, const QString &name, const QString &productIdDec,
                      QColor first, QColor second, QSize size = QSize(648, 486))
{
    QDir(root).mkpath(folder);
    {
        QSettings ini(root + "/" + folder + "/device.ini", QSettings::IniFormat);
        ini.setValue("name", name);
        ini.setValue("vendorId", CameraVidDec);
        ini.setValue("productId", productIdDec);
        ini.setValue("uniqueId", folder);
    }
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(second);
    QPainter p(&picture);
    p.fillRect(QRect(0, 0, size.width() / 2, size.height()), first);
    p.end();
    QVERIFY(picture.save(root + "/" + folder + "/0001.jpg", "JPEG", 90));
}

// Where a colour shows in a picture: how many pixels come near it and their
// mean position.
struct ColourArea {
    int pixels = 0;
    double meanX = 0;
    double meanY = 0;
};

// Reads the pixels straight from the lines: the printer simulator answers
// from this test's thread, and on a busy processor a slow look at every
// screenshot kept it from answering for longer than the link waits.
ColourArea colourArea(const QImage &shot, QColor colour)
{
    const QImage picture = shot.convertToFormat(QImage::Format_RGB32);
    ColourArea area;
    double sumX = 0, sumY = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = line[x];
            if (qAbs(qRed(c) - colour.red()) < 24 && qAbs(qGreen(c) - colour.green()) < 24
                && qAbs(qBlue(c) - colour.blue()) < 24) {
                ++area.pixels;
                sumX += x;
                sumY += y;
            }
        }
    }
    if (area.pixels > 0) {
        area.meanX = sumX / area.pixels;
        area.meanY = sumY / area.pixels;
    }
    return area;
}

// One processor shared by this test's thread (where the printer simulator
// answers), the programs it starts from now on and three busy loops, for as
// long as it lives: a computer kept busy by other work. The loops end and the
// thread gets its processors back when it goes.
class OneBusyProcessor
{
public:
    OneBusyProcessor()
    {
        CPU_ZERO(&m_before);
        if (sched_getaffinity(0, sizeof m_before, &m_before) != 0)
            return;
        int cpu = 0;
        while (cpu < CPU_SETSIZE && !CPU_ISSET(cpu, &m_before))
            ++cpu;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        if (cpu == CPU_SETSIZE || sched_setaffinity(0, sizeof one, &one) != 0)
            return;
        m_pinned = true;
        for (int i = 0; i < 3; ++i) {
            auto loop = std::make_unique<QProcess>();
            loop->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            if (loop->waitForStarted())
                m_loops.push_back(std::move(loop));
        }
    }
    ~OneBusyProcessor()
    {
        for (auto &loop : m_loops) {
            loop->kill();
            loop->waitForFinished(5000);
        }
        if (m_pinned)
            sched_setaffinity(0, sizeof m_before, &m_before);
    }
    OneBusyProcessor(const OneBusyProcessor &) = delete;
    OneBusyProcessor &operator=(const OneBusyProcessor &) = delete;

    bool running() const { return m_pinned && m_loops.size() == 3; }

private:
    cpu_set_t m_before;
    bool m_pinned = false;
    std::vector<std::unique_ptr<QProcess>> m_loops;
};

bool waitForLog(const AppRun &run, const QByteArray &text, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!run.errorLogMentions(text) && clock.elapsed() < timeoutMs)
        QTest::qWait(20);
    return run.errorLogMentions(text);
}

// The moments at which the close tests ask the window to close.
enum class Moment {
    StatusUnanswered,      // the hand-shake's first status query goes unanswered
    InkUnanswered,         // the ink query goes unanswered
    CalibrationUnanswered, // the calibration read goes unanswered
    LightUnanswered,       // the first light command goes unanswered
    CameraWarmUp,          // both cameras opened, the warm-up previews run
    LivePreviews,          // the live previews have run for a while
    EnvironmentLight,      // the automatic light was chosen
    TurntableStarted,      // SCAN pressed, the turntable command sent
    PicturesSaved,         // the capture has saved some pictures
    FirstCall,             // the reconstruction's first call runs
    WhiteCloudShown,       // the white cloud is shown while the first call ends
    ModelPage,             // the model is shown on the model page
};

}
Q_DECLARE_METATYPE(Moment)

class TestGuiApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsShowsAndEndsCleanly_data();
    void startsShowsAndEndsCleanly();
    void handshakeLightsAndBothCameraPreviews();
    void handshakeLeadsIntoAReadyScanSession_data();
    void handshakeLeadsIntoAReadyScanSession();
    void closedAtAnyMomentEndsWithStatusZero_data();
    void closedAtAnyMomentEndsWithStatusZero();
};

void TestGuiApplication::initTestCase()
{
    X11_REQUIRE_DISPLAY_FOR_PROGRAMS();
    QVERIFY(QFileInfo(QCoreApplication::applicationDirPath() + "/VelascaColor").isExecutable());
    // The identifiers the application will read from beside its executable.
    QVERIFY(testenv::loadBuildDeployment());
}

void TestGuiApplication::startsShowsAndEndsCleanly_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("silentPrinter");
    QTest::addColumn<bool>("blockDataFolder");
    // The language row written to the settings file; -1 when no file can be written.
    QTest::addColumn<int>("languageIndex");
    // How long the window stays before it is closed; from one second on its
    // picture is taken first.
    QTest::addColumn<int>("closeDelayMs");
    QTest::addColumn<QString>("screenshot");
    // The no-printer message in the desktop's language; none with a printer.
    QTest::addColumn<QString>("message");

    const QString connect = QStringLiteral("Please connect a scanner. Then press OK button.");
    QTest::newRow("no printer") << "C.UTF-8" << false << false << 0 << 1000 << "application-no-printer.png"
                                << connect;
    QTest::newRow("no printer, German desktop")
        << "de_DE.UTF-8" << false << false << 6 << 2000 << "application-no-printer-german.png"
        << QStringLiteral("Bitte schließen Sie einen Scanner an. Drücken Sie dann die Schaltfläche OK.");
    QTest::newRow("no printer, closed at once") << "C.UTF-8" << false << false << 0 << 0 << "" << connect;
    QTest::newRow("data folder cannot be created") << "C.UTF-8" << false << true << -1 << 1500 << "" << connect;
    QTest::newRow("printer port that never answers")
        << "C.UTF-8" << true << false << 0 << 1000 << "application-silent-printer.png" << QString();
}

void TestGuiApplication::startsShowsAndEndsCleanly()
{
    QFETCH(QString, locale);
    QFETCH(bool, silentPrinter);
    QFETCH(bool, blockDataFolder);
    QFETCH(int, languageIndex);
    QFETCH(int, closeDelayMs);
    QFETCH(QString, screenshot);
    QFETCH(QString, message);

    SilentPrinter printer;
    QString ports;
    if (silentPrinter) {
        QVERIFY(!printer.slavePath().isEmpty());
        ports = QStringLiteral("%1,%2,%3,SN-SILENT").arg(printer.slavePath(), PrinterVidLower, PrinterPidColor);
    }
    AppRun run(locale, ports, blockDataFolder);
    run.process().start();
    QVERIFY(run.process().waitForStarted());

    if (silentPrinter) {
        QVERIFY2(waitForMainWindow(run), run.errorTail().constData());
        // The session opened the port and asked for the printer's status.
        QCOMPARE(printer.received(5000), CmdQueryStatus.toLatin1());
        QVERIFY2(run.modalLog().isEmpty(), qPrintable(run.modalLog().join('\n')));
    } else {
        // The message comes while the window is being built, before it is shown.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000 && run.modalLog().isEmpty() && run.process().state() == QProcess::Running)
            QTest::qWait(20);
        const bool windowShownAtMessage = mainWindowOf(run.process()) != 0;
        const QStringList messages = run.modalLog();
        QVERIFY2(messages.size() == 1, qPrintable(messages.join('\n') + '\n' + run.errorTail()));
        QVERIFY2(messages.first().startsWith("ErrorDialog |"), qPrintable(messages.first()));
        QVERIFY2(messages.first().contains(message), qPrintable(messages.first()));
        QVERIFY(!windowShownAtMessage);
    }
    const quint32 main = waitForMainWindow(run);
    QVERIFY2(main, run.errorTail().constData());

    // Closing right away (while the start picture finishes) and closing later
    // from the event loop must both end the application.
    QTest::qWait(closeDelayMs);
    if (!screenshot.isEmpty()) {
        // The picture of a window is exactly as large as the window.
        const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        const QSize golden = layoutmath::goldenWindowSize(avail.width(), avail.height()).size;
        // A loaded machine can take a while to paint the shown window.
        QImage shot;
        QString wrong;
        QElapsedTimer clock;
        clock.start();
        do {
            QTest::qWait(wrong.isEmpty() ? 0 : 200);
            shot = QGuiApplication::primaryScreen()->grabWindow(main).toImage();
            wrong.clear();
            for (const Probe &probe : CameraPageProbes) {
                const QColor seen = shot.valid(probe.at) ? QColor(shot.pixel(probe.at)) : QColor();
                if (seen != probe.colour)
                    wrong += QStringLiteral("%1 at %2,%3 is %4; ").arg(QLatin1String(probe.what)).arg(probe.at.x())
                                 .arg(probe.at.y()).arg(seen.name());
            }
        } while (!wrong.isEmpty() && clock.elapsed() < 20000);
        QVERIFY(shot.save(testenv::artefactDir() + QLatin1Char('/') + screenshot));
        QCOMPARE(shot.size(), golden);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    closeAndExpectStatusZero(run, main);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(run.errorLogMentions("Close button event...."));
    QVERIFY(run.errorLogMentions("~MainWindow1"));
    QVERIFY(!run.process().readAllStandardOutput().contains("Close button event...."));
    QVERIFY2(!run.errorLogMentions("Sanitizer"), run.errorTail().constData());
    QVERIFY(!QFile::exists(run.handoverLogPath()));
    QCOMPARE(run.modalLog().size(), silentPrinter ? 0 : 1);

    const QString ini = run.dataHome() + QStringLiteral("/VelascaColor/config.ini");
    if (blockDataFolder) {
        QVERIFY(!QFile::exists(ini));
        return;
    }
    QVERIFY2(QFile::exists(ini), qPrintable(ini));
    QSettings config(ini, QSettings::IniFormat);
    QCOMPARE(config.value("LanguageIndex").toInt(), languageIndex);
    QCOMPARE(config.value("BackgroundColorR").toInt(), 140);
    QCOMPARE(config.value("BackgroundColorG").toInt(), 140);
    QCOMPARE(config.value("BackgroundColorB").toInt(), 140);
    QCOMPARE(config.value("BottomCameraFocus").toInt(), 240);
    QCOMPARE(config.value("TopCameraFocus").toInt(), 240);
    QCOMPARE(config.value("FormalStatus").toInt(), 1);
    QSettings platformStore(run.home() + "/.config/VelascaColor/hlvsetting.conf", QSettings::IniFormat);
    QCOMPARE(platformStore.value("currentVersion").toString(), QString("1.2.0 (7Q40516)"));
}

void TestGuiApplication::handshakeLightsAndBothCameraPreviews()
{
    // The printer simulator answers from this process while the binary runs;
    // two picture-folder cameras with the scanner's identifiers, each picture
    // split into two colours, stand for the module's cameras.
    PrinterSimulator printer;
    QVERIFY(printer.isOpen());
    QTemporaryDir cameras;
    QVERIFY(cameras.isValid());
    const QColor red(220, 40, 40), green(40, 190, 60), blue(40, 40, 220), yellow(240, 220, 40);
    addPictureCamera(cameras.path(), "cam-b", BottomCameraName, BottomCameraPidDec, red, green);
    addPictureCamera(cameras.path(), "cam-t", TopCameraName, TopCameraPidDec, blue, yellow);
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("VELASCA_PRINTER_PACE"), QStringLiteral("0.05"));
    extra.insert(QStringLiteral("VELASCA_CAMERA_PICTURES"), cameras.path());
    AppRun run(QStringLiteral("C.UTF-8"), printer.portListEntry(PrinterVidLower, PrinterPidColor), false, extra);
    run.process().start();
    QVERIFY(run.process().waitForStarted());

    // The hand-shake and the three lights, then camera discovery.
    QVERIFY2(printer.waitForCommand(CmdCameraLightOn, 60000), run.errorTail().constData());
    const QStringList wire{CmdQueryStatus, CmdQueryInk,    CmdQueryFirmware,     CmdQuerySerial,  CmdReadCalibration,
                           CmdQueryStatus, CmdUpLightOn, CmdBackgroundLightOn, CmdCameraLightOn};
    QVERIFY2(printer.receivedTexts() == wire, qPrintable(printer.receivedTexts().join('\n') + '\n' + run.errorTail()));
    // The stored calibration went to the reconstruction, the scan tips came
    // up after the serial number.
    QVERIFY(waitForLog(run, "calibParaFW = ", 5000));
    QVERIFY(run.errorLogMentions(printer.state().serialNumber.toLatin1()));
    QVERIFY2(!run.modalLog().filter(QRegularExpression("^ScanTipDialog")).isEmpty(), qPrintable(run.modalLog().join('\n')));

    // Both cameras found by their identifiers and opened; after the warm-up
    // the live previews take over and the slow status poll watches the
    // printer from the idle state.
    QVERIFY2(waitForLog(run, "Find bottom camera", 10000), run.errorTail().constData());
    QVERIFY(run.errorLogMentions("Find top camera"));
    QVERIFY2(waitForLog(run, "timerCatchT->start", 20000), run.errorTail().constData());
    QVERIFY2(printer.waitForCommand(CmdQueryStatus, 10000, 3), run.errorTail().constData());
    // The camera controls went to both devices.
    QFile controls(cameras.path() + QStringLiteral("/controls.log"));
    QVERIFY(controls.open(QIODevice::ReadOnly));
    const QByteArray controlLines = controls.readAll();
    QVERIFY(controlLines.contains("cam-b ") && controlLines.contains("cam-t "));
    // No camera went missing and no light failed.
    QVERIFY2(run.modalLog().filter(QRegularExpression("^ErrorDialog")).isEmpty(), qPrintable(run.modalLog().join('\n')));

    const quint32 main = waitForMainWindow(run);
    QVERIFY2(main, run.errorTail().constData());
    // Each preview shows its camera: the bottom one (red and green) on the
    // left, the top one (blue and yellow) on the right, both at a size that
    // fills much of their panel. A picture taken while a preview is flushed
    // part way shows it half drawn, so the wait is for all four colours.
    QImage shot;
    ColourArea areas[4];
    QElapsedTimer clock;
    clock.start();
    do {
        QTest::qWait(shot.isNull() ? 0 : 200);
        shot = QGuiApplication::primaryScreen()->grabWindow(main).toImage();
        const QColor colours[4] = {red, green, blue, yellow};
        for (int i = 0; i < 4; ++i)
            areas[i] = colourArea(shot, colours[i]);
    } while (!std::all_of(areas, areas + 4, [](const ColourArea &a) { return a.pixels > 20000; })
             && clock.elapsed() < 20000);
    QVERIFY(shot.save(testenv::artefactDir() + QStringLiteral("/application-camera-previews.png")));
    const char *names[4] = {"red", "green", "blue", "yellow"};
    for (int i = 0; i < 4; ++i)
        QVERIFY2(areas[i].pixels > 20000, qPrintable(QStringLiteral("%1: %2 pixels").arg(names[i]).arg(areas[i].pixels)));
    QVERIFY(areas[0].meanX < shot.width() / 2 && areas[1].meanX < shot.width() / 2);
    QVERIFY(areas[2].meanX > shot.width() / 2 && areas[3].meanX > shot.width() / 2);
    // The cameras lie on their side: turned clockwise, each picture's left
    // half is the top of its preview.
    QVERIFY(areas[0].meanY < areas[1].meanY);
    QVERIFY(areas[2].meanY < areas[3].meanY);

    // Closed while both cameras run.
    closeAndExpectStatusZero(run, main);
}

void TestGuiApplication::handshakeLeadsIntoAReadyScanSession_data()
{
    QTest::addColumn<bool>("starved");
    QTest::newRow("a computer of its own") << false;
    // The printer simulator, the application and its display's work on one
    // processor beside three busy loops: answers come late and are read
    // late, and the printer is still never taken for missing.
    QTest::newRow("one processor beside three busy loops") << true;
}

void TestGuiApplication::handshakeLeadsIntoAReadyScanSession()
{
    QFETCH(bool, starved);
    std::unique_ptr<OneBusyProcessor> busy;
    if (starved) {
        busy = std::make_unique<OneBusyProcessor>();
        QVERIFY(busy->running());
    }
    PrinterSimulator printer;
    QVERIFY(printer.isOpen());
    // Each environment light is refused once and taken on the retry.
    QVERIFY(applyPrinterScenario(printer, QStringLiteral("light-e0=1")));
    QTemporaryDir cameras;
    const QColor bottomColour(30, 30, 200), topColour(30, 200, 30);
    addPictureCamera(cameras.path(), "cam-b", BottomCameraName, BottomCameraPidDec, bottomColour, bottomColour);
    addPictureCamera(cameras.path(), "cam-t", TopCameraName, TopCameraPidDec, topColour, topColour);
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("VELASCA_PRINTER_PACE"), QStringLiteral("0.05"));
    extra.insert(QStringLiteral("VELASCA_CAMERA_PICTURES"), cameras.path());
    AppRun run(QStringLiteral("C.UTF-8"), printer.portListEntry(PrinterVidLower, PrinterPidColor), false, extra);
    // An earlier run's result in the working folder.
    const QString workingFolder = run.dataHome() + QStringLiteral("/VelascaColor/temp");
    QDir().mkpath(workingFolder);
    {
        QFile old(workingFolder + QStringLiteral("/model_color.ply"));
        QVERIFY(old.open(QIODevice::WriteOnly));
    }
    run.process().start();
    QVERIFY(run.process().waitForStarted());

    // Hand-shake, cameras, then the automatic light (refused once) and the
    // middle quality: a ready scan.
    QVERIFY2(printer.waitForCommand(CmdLightAuto, 90000, 2), run.errorTail().constData());
    QVERIFY2(waitForLog(run, "Open light ok", 30000), run.errorTail().constData());
    QVERIFY(run.errorLogMentions("qualityMode =  1"));
    QCOMPARE(printer.state().ledLevel, 9000);
    QVERIFY(!QFileInfo::exists(workingFolder + QStringLiteral("/model_color.ply")));
    QVERIFY(QFileInfo(workingFolder).isDir());
    const QStringList firstSession = printer.receivedTexts();
    QCOMPARE(firstSession.mid(0, 9), (QStringList{CmdQueryStatus, CmdQueryInk, CmdQueryFirmware, CmdQuerySerial,
                                                  CmdReadCalibration, CmdQueryStatus, CmdUpLightOn,
                                                  CmdBackgroundLightOn, CmdCameraLightOn}));
    // Then status polls and the Auto command, refused and sent again.
    const QStringList lights = firstSession.mid(9).filter(QRegularExpression("^(?!HLVv3/query=j$)"));
    QCOMPARE(lights.mid(0, 2), (QStringList{CmdLightAuto, CmdLightAuto}));

    const quint32 main = waitForMainWindow(run);
    QVERIFY2(main, run.errorTail().constData());
    // Both previews run with their camera's pictures.
    QImage shot;
    QElapsedTimer clock;
    clock.start();
    auto previewsShown = [&shot, bottomColour, topColour] {
        return colourArea(shot, bottomColour).pixels > 20000 && colourArea(shot, topColour).pixels > 20000;
    };
    // Auto and High chosen (purple), Dim and Excellent not (grey).
    auto purple = [&shot](QPoint at) {
        const QColor c(shot.pixel(at));
        return c.hsvHue() >= 285 && c.hsvHue() <= 315 && c.hsvSaturation() > 60;
    };
    auto choicesShown = [&purple] {
        return purple({150, 90}) && purple({150, 380}) && !purple({150, 126}) && !purple({150, 416});
    };
    // A loaded machine can take a while to paint.
    do {
        QTest::qWait(200);
        shot = QGuiApplication::primaryScreen()->grabWindow(main).toImage();
    } while (!(previewsShown() && choicesShown()) && clock.elapsed() < 60000);
    QVERIFY(shot.save(testenv::artefactDir() + QStringLiteral("/application-scan-ready.png")));
    QVERIFY2(previewsShown(), qPrintable(QStringLiteral("%1 %2").arg(colourArea(shot, bottomColour).pixels)
                                             .arg(colourArea(shot, topColour).pixels)));
    QVERIFY(choicesShown());

    // Nothing was scanned: no turntable command.
    QCOMPARE(printer.state().turntableStarts, 0);
    // No message came up; the scan tips are no modal window.
    const QStringList modals = run.modalLog().filter(QRegularExpression("^(?!ScanTipDialog)"));
    QVERIFY2(modals.isEmpty(), qPrintable(modals.join('\n')));
    closeAndExpectStatusZero(run, main);
}

void TestGuiApplication::closedAtAnyMomentEndsWithStatusZero_data()
{
    QTest::addColumn<Moment>("moment");
    // The cameras' pictures at the scan cameras' full size, as the previews
    // of real cameras take them; small ones elsewhere, to keep the run short.
    QTest::addColumn<bool>("fullSize");
    QTest::newRow("hand-shake, status unanswered") << Moment::StatusUnanswered << false;
    QTest::newRow("hand-shake, ink unanswered") << Moment::InkUnanswered << false;
    QTest::newRow("hand-shake, calibration unanswered") << Moment::CalibrationUnanswered << false;
    QTest::newRow("hand-shake, light unanswered") << Moment::LightUnanswered << false;
    QTest::newRow("camera warm-up") << Moment::CameraWarmUp << true;
    QTest::newRow("live previews") << Moment::LivePreviews << true;
    QTest::newRow("environment light chosen, a quality clicked") << Moment::EnvironmentLight << true;
    QTest::newRow("capture, turntable started") << Moment::TurntableStarted << false;
    QTest::newRow("capture, pictures saved") << Moment::PicturesSaved << false;
    QTest::newRow("reconstruction, first call") << Moment::FirstCall << false;
    QTest::newRow("reconstruction, white cloud shown") << Moment::WhiteCloudShown << false;
    QTest::newRow("model page") << Moment::ModelPage << false;
}

void TestGuiApplication::closedAtAnyMomentEndsWithStatusZero()
{
    // However busy the application is (the hand-shake waiting for an answer,
    // both previews running, the capture, the reconstruction's calls), a
    // close request ends it with status 0 within a few seconds. Run on one
    // processor shared with other work and a software renderer, the window
    // must handle it between its preview frames.
    QFETCH(Moment, moment);
    QFETCH(bool, fullSize);
    PrinterSimulator printer;
    QVERIFY(printer.isOpen());
    const QMap<Moment, QString> unanswered{{Moment::StatusUnanswered, CmdQueryStatus},
                                           {Moment::InkUnanswered, CmdQueryInk},
                                           {Moment::CalibrationUnanswered, CmdReadCalibration},
                                           {Moment::LightUnanswered, CmdUpLightOn}};
    if (unanswered.contains(moment))
        printer.onCommand(unanswered.value(moment), [](PrinterSimulator &, const QString &) {
            return QList<PrinterSimulator::Reply>{PrinterSimulator::Reply::silence()};
        });
    QTemporaryDir cameras;
    const QColor bottomColour(30, 30, 200), topColour(30, 200, 30);
    const QSize pictureSize = fullSize ? QSize(2592, 1944) : QSize(648, 486);
    addPictureCamera(cameras.path(), "cam-b", BottomCameraName, BottomCameraPidDec, bottomColour, topColour,
                     pictureSize);
    addPictureCamera(cameras.path(), "cam-t", TopCameraName, TopCameraPidDec, topColour, bottomColour, pictureSize);
    // The reconstruction's calls last long enough to be closed in.
    QTemporaryDir recording;
    {
        QFile script(recording.filePath("script.ini"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("durationMs=8000\n");
    }
    // The moments past the capture need a whole one: at a twentieth of the
    // printer's pace a step is 50 ms, which a processor shared with other
    // work cannot always follow, and the capture then rightly ends with its
    // message instead of a model. A quarter of the pace, a step every 250 ms,
    // it follows.
    const bool wholeCapture = moment == Moment::FirstCall || moment == Moment::WhiteCloudShown ||
                              moment == Moment::ModelPage;
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("VELASCA_PRINTER_PACE"), wholeCapture ? QStringLiteral("0.25") : QStringLiteral("0.05"));
    extra.insert(QStringLiteral("VELASCA_CAMERA_PICTURES"), cameras.path());
    extra.insert(QStringLiteral("VELASCA_RECONSTRUCTION"), "recording:" + recording.path());
    AppRun run(QStringLiteral("C.UTF-8"), printer.portListEntry(PrinterVidLower, PrinterPidColor), false, extra);
    // A failure of any kind takes the whole log with it.
    struct KeepLogOnFailure {
        const AppRun &run;
        ~KeepLogOnFailure()
        {
            if (!QTest::currentTestFailed())
                return;
            const QString kept = testenv::artefactDir() + QStringLiteral("/closing-%1.log")
                                     .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
            QFile::remove(kept);
            QFile::copy(run.errorLogPath(), kept);
        }
    } keepLog{run};
    run.process().start();
    QVERIFY(run.process().waitForStarted());
    const quint32 main = waitForMainWindow(run);
    QVERIFY2(main, run.errorTail().constData());

    // Each moment, reached as the application gets there on its own or
    // after SCAN is pressed.
    const QString workingFolder = run.dataHome() + QStringLiteral("/VelascaColor/temp");
    auto pressScan = [&]() -> bool {
        if (!printer.waitForCommand(CmdLightAuto, 90000) || !waitForLog(run, "Open light ok", 20000))
            return false;
        // Without a window manager a click can go to activating the window;
        // a user clicks again.
        const QRect window = x11::geometry(main);
        for (int attempt = 0; attempt < 5; ++attempt) {
            x11::click(window.topLeft() + QPoint(window.width() - 114, window.height() - 80));
            if (printer.waitForCommand(CmdTurnStart60, 3000))
                return true;
        }
        return false;
    };
    // A log line after the capture, or the capture's end without a model.
    auto waitPastCapture = [&run](const QByteArray &text, int timeoutMs) {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            QFile log(run.errorLogPath());
            const QByteArray seen = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
            if (seen.contains(text))
                return true;
            if (seen.contains(capturelog::GapsLine) || clock.elapsed() > timeoutMs)
                return false;
            QTest::qWait(20);
        }
    };
    bool reached = false;
    switch (moment) {
    case Moment::StatusUnanswered:
    case Moment::InkUnanswered:
    case Moment::CalibrationUnanswered:
    case Moment::LightUnanswered:
        reached = printer.waitForCommand(unanswered.value(moment), 60000);
        break;
    case Moment::CameraWarmUp:
        reached = waitForLog(run, "Find top camera", 60000);
        break;
    case Moment::LivePreviews:
        reached = waitForLog(run, "timerCatchT->start", 60000);
        QTest::qWait(2000);
        break;
    case Moment::EnvironmentLight: {
        reached = printer.waitForCommand(CmdLightAuto, 90000) && waitForLog(run, "Open light ok", 20000);
        // A click on the "Normal" quality is taken between preview frames.
        // Without a window manager the first click can go to activating the
        // window; a user clicks again.
        QElapsedTimer clickClock;
        qint64 takenMs = -1;
        for (int attempt = 0; reached && attempt < 3 && takenMs < 0; ++attempt) {
            clickClock.start();
            QVERIFY(x11::click(x11::geometry(main).topLeft() + QPoint(150, 344)));
            if (waitForLog(run, "qualityMode =  0", 5000))
                takenMs = clickClock.elapsed();
        }
        QVERIFY2(takenMs >= 0, run.errorTail().constData());
        qInfo("quality click taken after %lld ms", takenMs);
        break;
    }
    case Moment::TurntableStarted:
        reached = pressScan();
        break;
    case Moment::PicturesSaved:
        reached = pressScan();
        QTRY_VERIFY_WITH_TIMEOUT(QDir(workingFolder).entryList({"0_*.jpg"}, QDir::Files).size() >= 5, 30000);
        break;
    case Moment::FirstCall:
        reached = pressScan() && waitPastCapture("whiteCloudStart", 120000);
        break;
    case Moment::WhiteCloudShown:
        reached = pressScan() && waitPastCapture("loaded finalCloud.ply with", 120000);
        break;
    case Moment::ModelPage:
        reached = pressScan() && waitPastCapture("loaded model_color.ply with", 180000);
        break;
    }
    if (!reached && run.errorLogMentions(capturelog::GapsLine))
        QFAIL("the capture ended with its message that the pictures do not cover the turn");
    QVERIFY2(reached, run.errorTail().constData());

    // A close request that comes while a box is up is not taken (the box
    // blocks the window; the modal log answers it within a tenth of a
    // second), and without a window manager a request can be lost on its way
    // (the application's own event log then shows none): a user clicks
    // again. The printer keeps answering meanwhile.
    QElapsedTimer clock;
    clock.start();
    qint64 handledMs = -1;
    int requests = 0;
    while (clock.elapsed() < 5000 && run.process().state() != QProcess::NotRunning) {
        if (handledMs < 0 && clock.elapsed() >= requests * 1000) {
            QVERIFY(x11::requestClose(main));
            ++requests;
        }
        if (handledMs < 0 && run.errorLogMentions("Close button event...."))
            handledMs = clock.elapsed();
        QTest::qWait(10);
    }
    const qint64 endedMs = clock.elapsed();
    if (run.process().state() != QProcess::NotRunning) {
        QFAIL(qPrintable(QStringLiteral("still running %1 ms after the first of %2 close requests (handled after %3 "
                                        "ms); boxes: %4")
                             .arg(endedMs).arg(requests).arg(handledMs).arg(run.modalLog().join(" / "))));
    }
    qInfo("close handled %lld ms after its request (request %d), ended %lld ms after it", handledMs - (requests - 1) * 1000,
          requests, endedMs - (requests - 1) * 1000);
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QVERIFY2(run.process().exitCode() == 0, run.errorTail().constData());
    QVERIFY(run.errorLogMentions("~MainWindow1"));
}

TEMP_HOME_TEST_MAIN(TestGuiApplication)
#include "tst_gui_application.moc"
