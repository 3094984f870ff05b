// Cameras let go of, through the application binary against the printer
// simulator (in this process) and two picture-folder cameras. In each run
// the printer leaves scanner mode while the previews run, so the window lets
// go of both cameras and opens them again after a new hand-shake.
//  - Slow close: both cameras take M ms to close (closeMs). Reported: the
//    window's longest wait to answer a display's ping (support/windowpings.h)
//    from the printer leaving scanner mode until the cameras are open again.
//  - Hung read: the bottom camera stops answering (hangAfter); the window is
//    closed right after the cameras open again, while the new bottom camera
//    waits for the release of the one let go of. Reported: the time from the
//    close taken (its log line) to the process's end, its exit status and
//    whether a camera let go of was opened all the same.
//  - Opened again on the "Home 1" road: the printer leaves scanner mode as
//    the window asks for its light's status (support/printerpanel.h), both
//    cameras closing in H ms (default 3000).
//    Reported: for each camera, how long after the one it replaces had
//    closed it opened again (negative: before), on the monotonic clock of
//    the log's lines.
//  - The end with a slow close: both cameras close in E ms (default 5000);
//    the window is closed once the previews run. Reported: the time from the close taken
//    to the process's end, its exit status, and the camera lines written
//    after the program's last line of another kind.
// With --wizard, the calibration wizard's cameras instead: the printer plays
// its calibration mode, Settings > Calibration opens the wizard and, once
// its preview shows the cameras' picture, its Close ends the calibration,
// so the wizard lets go of both cameras. The same two runs: both of the
// wizard's cameras take M ms to close (the window's longest wait to answer
// from Close until both have closed), and the wizard's reads stop answering
// after 40 frames (Close once one hangs, then the window closed: the time
// from the close taken to the process's end, and its exit status). The keys
// are given to the cameras once the window has opened its own. And a third:
// the window's cameras take 20 s to close, so the wizard's wait for them to
// open; the printer is unplugged meanwhile, which lets go of the wizard's
// cameras (the time from the loss to their release, and whether they opened
// all the same first), then the wizard and the window are closed (the
// exit status).
// Usage: bench_camera_release [--wizard] [--runs R] [--close-ms M] [--home-close-ms H] [--end-close-ms E]
//                             [--app FOLDER]
// FOLDER holds the VelascaColor to run and its usbids.ini (default: the
// bench's own folder). Needs an X display (DISPLAY).
#include "app/constants.h"
#include "app/deployment.h"
#include "support/appinstallation.h"
#include "support/appwindows.h"
#include "support/calibrationprinter.h"
#include "support/printerpanel.h"
#include "support/printersimulator.h"
#include "support/windowpings.h"
#include "support/x11windows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct Options {
    int runs = 3;
    int closeMs = 500;
    int homeCloseMs = 3000;
    int endCloseMs = 5000;
    bool wizard = false;
    QString app;
};

// The calibration wizard's window, its Close in window coordinates, and its
// preview, white with a purple spinner until the camera's first picture.
const QSize kWizardSize(600, 429);
const QPoint kWizardClose(580, 18);
const QRect kWizardPreview(352, 72, 158, 211);

// Sets `key` in both cameras' device.ini: a camera opened after reads it.
void setCameraKey(const QString &root, const QString &key, int value)
{
    for (const char *folder : {"cam-b", "cam-t"}) {
        QSettings ini(root + "/" + folder + "/device.ini", QSettings::IniFormat);
        ini.setValue(key, value);
    }
}

void addCamera(const QString &root, const QString &folder, const QString &name, const QString &productIdDec,
               const QString &key, int value)
{
    QDir(root).mkpath(folder);
    {
        QSettings ini(root + "/" + folder + "/device.ini", QSettings::IniFormat);
        ini.setValue("name", name);
        ini.setValue("vendorId", CameraVidDec);
        ini.setValue("productId", productIdDec);
        ini.setValue("uniqueId", folder);
        if (!key.isEmpty())
            ini.setValue(key, value);
    }
    QImage picture(648, 486, QImage::Format_RGB32);
    picture.fill(QColor(60, 60, 180));
    picture.save(root + "/" + folder + "/0001.jpg", "JPEG", 90);
}

// Both cameras, the same key (if any) given to each.
void addCameras(const QString &root, const QString &key, int value)
{
    addCamera(root, "cam-b", BottomCameraName, BottomCameraPidDec, key, value);
    addCamera(root, "cam-t", TopCameraName, TopCameraPidDec, key, value);
}

// Once the window has answered a first ping (within 20 s), the figures
// start afresh.
void watchFromNow(WindowPings &pings)
{
    QElapsedTimer clock;
    clock.start();
    while (pings.answers() == 0 && clock.elapsed() < 20000)
        QTest::qWait(20);
    pings.restart();
}

// One run of the binary in a home folder of its own.
class Run
{
public:
    // `spared`: the modal windows the modal log leaves to the display.
    Run(const Options &o, PrinterSimulator &printer, const QString &cameras, const QString &spared = QString())
        : m_install(o.app)
    {
        QProcessEnvironment env = m_install.environment();
        // Each line with its time on the monotonic clock.
        env.insert("QT_MESSAGE_PATTERN", "%{time boot} %{if-category}%{category}: %{endif}%{message}");
        env.insert("LC_ALL", "C.UTF-8");
        env.insert("LANG", "C.UTF-8");
        env.insert("VELASCA_NETWORK_ONLINE", "0");
        env.insert("VELASCA_SERIAL_PORTS", printer.portListEntry(PrinterVidLower, PrinterPidColor));
        env.insert("VELASCA_PRINTER_PACE", "0.05");
        env.insert("VELASCA_CAMERA_PICTURES", cameras);
        if (!spared.isEmpty())
            env.insert("VELASCA_MODAL_LOG_SPARE", spared);
        m_install.start(m_process, env);
    }
    ~Run()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    QProcess &process() { return m_process; }
    const AppInstallation &install() const { return m_install; }
    QByteArray log() const { return m_install.log(); }
    bool waitForLog(const QString &pattern, int ms) { return m_install.waitForLog(m_process, pattern, ms).hasMatch(); }
    void fail(const char *what) const
    {
        std::fprintf(stderr, "%s; the log's end:\n%s\n", what, log().right(2000).constData());
    }

private:
    AppInstallation m_install;
    QProcess m_process;
};

struct Figures {
    std::vector<double> values;
    void add(double v) { values.push_back(v); }
    void print(const char *what) const
    {
        if (values.empty()) {
            std::printf("%s: none\n", what);
            return;
        }
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
        std::printf("%s: %zu runs, median %.0f ms, best %.0f ms, worst %.0f ms\n", what, n, median, v.front(),
                    v.back());
    }
};

// The window once the live previews run and its light is on; 0 on failure.
quint32 previewsRunning(Run &run)
{
    if (!run.waitForLog("Open light ok", 120000)) {
        run.fail("no ready scan session");
        return 0;
    }
    const quint32 main = appwindows::waitForMainWindow(run.process(), 30000);
    if (!main)
        run.fail("no window");
    return main;
}

// The longest wait to answer a ping while both cameras close slowly; -1 on
// failure.
double slowClose(const Options &o)
{
    PrinterSimulator printer;
    QTemporaryDir cameras;
    addCameras(cameras.path(), "closeMs", o.closeMs);
    Run run(o, printer, cameras.path());
    const quint32 main = previewsRunning(run);
    if (!main)
        return -1;
    WindowPings pings(main);
    watchFromNow(pings);
    printer.state().scannerMode = false;
    if (!run.waitForLog("cam-b: closed[\\s\\S]*Find top camera", 60000)) {
        run.fail("the cameras were not let go of and opened again");
        return -1;
    }
    const double longest = pings.longestMs();
    std::printf("  slow close: the window's longest wait to answer %.0f ms (%d answers)\n", longest, pings.answers());
    std::fflush(stdout);
    appwindows::closeAndWait(run.process(), main);
    return longest;
}

// Asks the window to close, again each second until the close is taken (a
// request that comes while a box is up is not), and waits for the process
// to end: the time from the close taken (its log line) to the end, -1 on
// failure; `status` the exit status (128 + signal for a crash).
double closeAndTime(Run &run, quint32 main, int *status)
{
    QProcess &app = run.process();
    const AppInstallation::TimedClose close = run.install().closeTimed(app, main, 30000);
    if (app.state() != QProcess::NotRunning || close.takenMs < 0) {
        run.fail("the program did not end");
        return -1;
    }
    *status = app.exitStatus() == QProcess::NormalExit ? app.exitCode() : 128 + app.exitCode();
    return double(close.endedMs - close.takenMs);
}

// From the close taken to the process's end with a read that never returns;
// -1 on failure.
double hungEnd(const Options &o, int *status, bool *openedAllTheSame)
{
    PrinterSimulator printer;
    QTemporaryDir cameras;
    addCamera(cameras.path(), "cam-b", BottomCameraName, BottomCameraPidDec, "hangAfter", 60);
    addCamera(cameras.path(), "cam-t", TopCameraName, TopCameraPidDec, QString(), 0);
    Run run(o, printer, cameras.path());
    if (!run.waitForLog("cam-b: read 61 hangs for good", 120000)) {
        run.fail("the bottom camera's read did not hang");
        return -1;
    }
    const quint32 main = appwindows::waitForMainWindow(run.process(), 30000);
    printer.state().scannerMode = false;
    if (!main || !run.waitForLog("release camB[\\s\\S]*Find top camera", 60000)) {
        run.fail("the cameras were not let go of and opened again");
        return -1;
    }
    const double endMs = closeAndTime(run, main, status);
    if (endMs < 0)
        return -1;
    *openedAllTheSame = run.log().contains("opening all the same");
    std::printf("  hung read: the program ended %.0f ms after the close was taken, status %d%s\n", endMs, *status,
                *openedAllTheSame ? "; a camera let go of was opened all the same" : "");
    std::fflush(stdout);
    return endMs;
}

// The monotonic time of the first line at or after `from` that holds
// `text`, in milliseconds, and where that line starts; nothing when there is
// none.
struct LineTime {
    qint64 ms;
    int at;
};
std::optional<LineTime> lineTime(const QByteArray &log, const QByteArray &text, int from)
{
    const int found = log.indexOf(text, qMax(0, from));
    if (found < 0)
        return std::nullopt;
    const int start = log.lastIndexOf('\n', found) + 1;
    const QByteArray stamp = log.mid(start, found - start).trimmed();
    const int dot = stamp.indexOf('.');
    qint64 seconds = 0, millis = 0;
    if (dot < 0 || std::from_chars(stamp.constData(), stamp.constData() + dot, seconds).ec != std::errc()
        || std::from_chars(stamp.constData() + dot + 1, stamp.constData() + qMin(dot + 4, int(stamp.size())), millis).ec
               != std::errc())
        return std::nullopt;
    return LineTime{seconds * 1000 + millis, start};
}

// For each camera, how long after the one it replaces had closed it opened
// again on the "Home 1" road; false on failure.
bool homeRoad(const Options &o, Figures &order)
{
    PrinterSimulator printer;
    QTemporaryDir cameras;
    addCameras(cameras.path(), "closeMs", o.homeCloseMs);
    Run run(o, printer, cameras.path());
    QString missing;
    if (!leaveScannerModeAsTheLightIsAsked(run.install(), run.process(), printer, 120000, &missing)) {
        run.fail(qPrintable(missing));
        return false;
    }
    if (!run.waitForLog("Home 1[\\s\\S]*cam-b: opened[\\s\\S]*cam-t: opened|Home 1[\\s\\S]*cam-t: opened[\\s\\S]*cam-b: opened",
                        120000)) {
        run.fail("the cameras were not opened again after the printer left scanner mode");
        return false;
    }
    // Before the order was kept, the cameras let go of closed after the new
    // ones had opened.
    if (!run.waitForLog("Home 1[\\s\\S]*cam-b: closed", 60000) || !run.waitForLog("Home 1[\\s\\S]*cam-t: closed", 60000)) {
        run.fail("the cameras let go of did not close");
        return false;
    }
    const QByteArray log = run.log();
    const int home = log.indexOf("Home 1");
    std::printf("  Home 1 road, %d ms closes:", o.homeCloseMs);
    for (const char *camera : {"cam-b", "cam-t"}) {
        const std::optional<LineTime> opened = lineTime(log, QByteArray(camera) + ": opened", home);
        const std::optional<LineTime> closed = lineTime(log, QByteArray(camera) + ": closed", home);
        if (!opened || !closed) {
            run.fail("a camera's close or open again has no timed line");
            return false;
        }
        const double after = double(opened->ms - closed->ms);
        order.add(after);
        std::printf(" %s opened again %.0f ms after the one it replaces closed;", camera, after);
    }
    std::printf("\n");
    std::fflush(stdout);
    const quint32 main = appwindows::waitForMainWindow(run.process(), 30000);
    if (main)
        appwindows::closeAndWait(run.process(), main);
    return true;
}

// The camera lines at the log's end, after the last line of another kind.
int cameraLinesAtTheEnd(const QByteArray &log)
{
    const QList<QByteArray> lines = log.trimmed().split('\n');
    int count = 0;
    for (auto it = lines.crbegin(); it != lines.crend() && it->contains("velasca.camera"); ++it)
        ++count;
    return count;
}

// From the close taken to the process's end with both cameras closing
// slowly; -1 on failure.
double slowCloseEnd(const Options &o, int *status, int *lateLines)
{
    PrinterSimulator printer;
    QTemporaryDir cameras;
    addCameras(cameras.path(), "closeMs", o.endCloseMs);
    Run run(o, printer, cameras.path());
    const quint32 main = previewsRunning(run);
    if (!main)
        return -1;
    const double endMs = closeAndTime(run, main, status);
    if (endMs < 0)
        return -1;
    *lateLines = cameraLinesAtTheEnd(run.log());
    std::printf("  slow close at the end: the program ended %.0f ms after the close was taken, status %d, %d camera "
                "lines after its last\n",
                endMs, *status, *lateLines);
    std::fflush(stdout);
    return endMs;
}

// The program with the printer in its calibration mode and both cameras
// given `key` (if any) once the window has opened its own, until the
// wizard's preview shows the cameras' picture (or, without `picture`, its
// preview step); the wizard's window, 0 on failure.
quint32 openWizard(Run &run, const QString &cameras, const QString &key, int value, quint32 *main, bool picture = true)
{
    *main = previewsRunning(run);
    if (!*main)
        return 0;
    if (!key.isEmpty())
        setCameraKey(cameras, key, value);
    // Settings > Calibration: the second of the menu's two items.
    const quint32 menu = appwindows::openMenu(run.process(), *main, 1, 20000);
    if (!menu) {
        run.fail("the Settings menu did not open");
        return 0;
    }
    const QRect items = x11::geometry(menu);
    x11::click(QPoint(items.center().x(), items.top() + items.height() * 3 / 4));
    const quint32 wizard = appwindows::waitForWindow(
        run.process(), *main, [](const QRect &r) { return r.size() == kWizardSize; }, 30000);
    if (!wizard || !run.waitForLog("Change_Status 4", 60000)) {
        run.fail("the wizard did not reach its preview");
        return 0;
    }
    if (!picture)
        return wizard;
    auto showsPicture = [wizard] {
        return appwindows::countPixels(appwindows::grab(wizard).copy(kWizardPreview), [](const QColor &c) {
                   return c.blue() > 140 && c.red() < 100 && c.green() < 100;
               }) > 500;
    };
    QElapsedTimer waited;
    waited.start();
    while (!showsPicture() && waited.elapsed() < 30000)
        QTest::qWait(100);
    if (!showsPicture()) {
        run.fail("the wizard's preview shows no picture");
        return 0;
    }
    return wizard;
}

// The window's longest wait to answer a ping from the wizard's Close until
// both of its cameras have closed slowly; -1 on failure.
double wizardSlowClose(const Options &o)
{
    PrinterSimulator printer;
    CalibrationPrinter calibration(printer);
    QTemporaryDir cameras;
    addCameras(cameras.path(), QString(), 0);
    Run run(o, printer, cameras.path(), QStringLiteral("CalibrationDialog"));
    quint32 main = 0;
    const quint32 wizard = openWizard(run, cameras.path(), QStringLiteral("closeMs"), o.closeMs, &main);
    if (!wizard)
        return -1;
    WindowPings pings(main);
    watchFromNow(pings);
    x11::click(x11::geometry(wizard).topLeft() + kWizardClose);
    if (!run.waitForLog("CLOSE[\\s\\S]*cam-t: closed[\\s\\S]*cam-b: closed|cam-t: closed[\\s\\S]*cam-b: closed[\\s\\S]*CLOSE",
                        60000)) {
        run.fail("the wizard did not close and let go of its cameras");
        return -1;
    }
    const double longest = pings.longestMs();
    std::printf("  wizard's slow close: the window's longest wait to answer %.0f ms (%d answers)\n", longest,
                pings.answers());
    std::fflush(stdout);
    appwindows::closeAndWait(run.process(), main);
    return longest;
}

// From the close taken to the process's end after the wizard was closed
// with a read of its cameras that never returns; -1 on failure.
double wizardHungEnd(const Options &o, int *status)
{
    PrinterSimulator printer;
    CalibrationPrinter calibration(printer);
    QTemporaryDir cameras;
    addCameras(cameras.path(), QString(), 0);
    Run run(o, printer, cameras.path(), QStringLiteral("CalibrationDialog"));
    quint32 main = 0;
    const quint32 wizard = openWizard(run, cameras.path(), QStringLiteral("hangAfter"), 40, &main);
    if (!wizard)
        return -1;
    if (!run.waitForLog("read 41 hangs for good", 60000)) {
        run.fail("the wizard's read did not hang");
        return -1;
    }
    x11::click(x11::geometry(wizard).topLeft() + kWizardClose);
    if (!run.waitForLog("CLOSE", 60000)) {
        run.fail("the wizard did not close");
        return -1;
    }
    const double endMs = closeAndTime(run, main, status);
    if (endMs >= 0)
        std::printf("  wizard's hung read: the program ended %.0f ms after the close was taken, status %d\n", endMs,
                    *status);
    std::fflush(stdout);
    return endMs;
}

// From the printer's loss to the release of the wizard's cameras, let go of
// while they wait for the window's cameras to close (in 20 s), and then
// the program's end; -1 on failure.
double wizardLetGoWhileWaiting(const Options &o, bool *opened, int *status)
{
    PrinterSimulator printer;
    CalibrationPrinter calibration(printer);
    QTemporaryDir cameras;
    addCameras(cameras.path(), "closeMs", 20000);
    Run run(o, printer, cameras.path(), QStringLiteral("CalibrationDialog"));
    quint32 main = 0;
    const quint32 wizard = openWizard(run, cameras.path(), QString(), 0, &main, false);
    if (!wizard)
        return -1;
    if (!run.waitForLog("velasca.calibration: hello", 60000)) {
        run.fail("the wizard's cameras did not start");
        return -1;
    }
    QElapsedTimer clock;
    clock.start();
    printer.vanish();
    if (!run.waitForLog("Close CameraThread", 60000)) {
        run.fail("the wizard's cameras were not released");
        return -1;
    }
    const double releasedMs = double(clock.elapsed());
    const QByteArray log = run.log();
    *opened = log.mid(log.indexOf("velasca.calibration: hello")).contains("opening all the same");
    x11::click(x11::geometry(wizard).topLeft() + kWizardClose);
    if (!run.waitForLog("CLOSE", 60000)) {
        run.fail("the wizard did not close");
        return -1;
    }
    const double endMs = closeAndTime(run, main, status);
    if (endMs < 0)
        return -1;
    std::printf("  wizard let go of while waiting: its cameras released %.0f ms after the printer's loss%s; the "
                "program ended %.0f ms after the close was taken, status %d\n",
                releasedMs, *opened ? ", opened all the same first" : "", endMs, *status);
    std::fflush(stdout);
    return releasedMs;
}

}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Options o;
    o.app = QCoreApplication::applicationDirPath();
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--runs") && i + 1 < args.size())
            o.runs = qMax(1, args.at(++i).toInt());
        else if (a == QLatin1String("--close-ms") && i + 1 < args.size())
            o.closeMs = qMax(0, args.at(++i).toInt());
        else if (a == QLatin1String("--home-close-ms") && i + 1 < args.size())
            o.homeCloseMs = qMax(0, args.at(++i).toInt());
        else if (a == QLatin1String("--end-close-ms") && i + 1 < args.size())
            o.endCloseMs = qMax(0, args.at(++i).toInt());
        else if (a == QLatin1String("--app") && i + 1 < args.size())
            o.app = args.at(++i);
        else if (a == QLatin1String("--wizard"))
            o.wizard = true;
        else {
            std::fprintf(stderr, "usage: bench_camera_release [--wizard] [--runs R] [--close-ms M] [--home-close-ms H] "
                                 "[--end-close-ms E] [--app FOLDER]\n");
            return 2;
        }
    }
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "needs an X display\n");
        return 2;
    }
    x11::holdDisplayOpen();
    if (!loadDeploymentSettings(o.app + QStringLiteral("/usbids.ini")).ok) {
        std::fprintf(stderr, "no usbids.ini in %s\n", qPrintable(o.app));
        return 2;
    }

    Figures turns, ends, waits, order, slowEnds;
    int badEnds = 0;
    int openedLetGo = 0;
    int lateLines = 0;
    for (int i = 0; i < o.runs; ++i) {
        std::printf("run %d\n", i + 1);
        const double longest = o.wizard ? wizardSlowClose(o) : slowClose(o);
        if (longest < 0)
            return 1;
        turns.add(longest);
        int status = 0;
        bool openedAllTheSame = false;
        const double end = o.wizard ? wizardHungEnd(o, &status) : hungEnd(o, &status, &openedAllTheSame);
        if (end < 0)
            return 1;
        ends.add(end);
        badEnds += status != 0 || openedAllTheSame ? 1 : 0;
        if (o.wizard) {
            bool opened = false;
            const double released = wizardLetGoWhileWaiting(o, &opened, &status);
            if (released < 0)
                return 1;
            waits.add(released);
            openedLetGo += opened ? 1 : 0;
            badEnds += status != 0 ? 1 : 0;
        } else {
            if (!homeRoad(o, order))
                return 1;
            int late = 0;
            const double slowEnd = slowCloseEnd(o, &status, &late);
            if (slowEnd < 0)
                return 1;
            slowEnds.add(slowEnd);
            badEnds += status != 0 ? 1 : 0;
            lateLines += late;
        }
    }
    std::printf("\n");
    const char *whose = o.wizard ? "the wizard's" : "both";
    turns.print(qPrintable(QStringLiteral("the window's longest wait to answer while %1 cameras close in %2 ms")
                               .arg(QLatin1String(whose))
                               .arg(o.closeMs)));
    ends.print(o.wizard ? "the program's end after the wizard's read that never returns, from the close taken"
                        : "the program's end with a read that never returns, from the close taken");
    if (o.wizard) {
        waits.print("the wizard's cameras let go of while they wait to open, released after the printer's loss");
        std::printf("of which opened all the same first: %d of %d\n", openedLetGo, o.runs);
    } else {
        order.print(qPrintable(QStringLiteral("on the Home 1 road with %1 ms closes, a camera opened again after the "
                                              "one it replaces closed")
                                   .arg(o.homeCloseMs)));
        slowEnds.print(qPrintable(QStringLiteral("the program's end with both cameras closing in %1 ms, from the close "
                                                 "taken")
                                      .arg(o.endCloseMs)));
        std::printf("camera lines after the program's last line: %d\n", lateLines);
    }
    std::printf("ends with a status other than 0%s: %d of %d\n",
                o.wizard ? "" : " (or, with a read that never returns, a camera let go of opened all the same)", badEnds,
                2 * o.runs);
    return 0;
}
