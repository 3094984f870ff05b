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
// Usage: bench_camera_release [--runs R] [--close-ms M] [--app FOLDER]
// FOLDER holds the VelascaColor to run and its usbids.ini (default: the
// bench's own folder). Needs an X display (DISPLAY).
#include "app/constants.h"
#include "app/deployment.h"
#include "support/appwindows.h"
#include "support/printersimulator.h"
#include "support/windowpings.h"
#include "support/x11windows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Options {
    int runs = 3;
    int closeMs = 500;
    QString app;
};

QByteArray textOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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

// One run of the binary in a home folder of its own.
class Run
{
public:
    Run(const Options &o, PrinterSimulator &printer, const QString &cameras)
    {
        QDir().mkpath(m_home.filePath("bin"));
        QFile::copy(o.app + "/VelascaColor", m_home.filePath("bin/VelascaColor"));
        QFile::copy(o.app + "/usbids.ini", m_home.filePath("bin/usbids.ini"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_home.path());
        env.insert("XDG_CONFIG_HOME", m_home.filePath(".config"));
        env.insert("XDG_DATA_HOME", m_home.filePath(".local/share"));
        env.insert("XDG_CACHE_HOME", m_home.filePath(".cache"));
        env.insert("LC_ALL", "C.UTF-8");
        env.insert("LANG", "C.UTF-8");
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("QT_LOGGING_RULES", "*.debug=true");
        env.insert("VELASCA_NETWORK_ONLINE", "0");
        env.insert("VELASCA_SERIAL_PORTS", printer.portListEntry(PrinterVidLower, PrinterPidColor));
        env.insert("VELASCA_PRINTER_PACE", "0.05");
        env.insert("VELASCA_CAMERA_PICTURES", cameras);
        env.insert("VELASCA_MODAL_LOG", m_home.filePath("modal.log"));
        env.remove("VELASCA_MODAL_LOG_SPARE");
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(m_home.path());
        m_process.setStandardOutputFile(logPath());
        m_process.setStandardErrorFile(logPath(), QIODevice::Append);
        m_process.start(m_home.filePath("bin/VelascaColor"), QStringList());
        m_process.waitForStarted();
    }
    ~Run()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    QProcess &process() { return m_process; }
    QString logPath() const { return m_home.filePath("app.log"); }
    QByteArray log() const { return textOf(logPath()); }
    bool waitForLog(const QString &pattern, int ms)
    {
        return appwindows::waitForFileText(m_process, logPath(), pattern, ms).hasMatch();
    }
    void fail(const char *what) const
    {
        std::fprintf(stderr, "%s; the log's end:\n%s\n", what, log().right(2000).constData());
    }

private:
    QTemporaryDir m_home;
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

// The longest wait to answer a ping while both cameras close slowly; -1 on
// failure.
double slowClose(const Options &o)
{
    PrinterSimulator printer;
    QTemporaryDir cameras;
    addCamera(cameras.path(), "cam-b", BottomCameraName, BottomCameraPidDec, "closeMs", o.closeMs);
    addCamera(cameras.path(), "cam-t", TopCameraName, TopCameraPidDec, "closeMs", o.closeMs);
    Run run(o, printer, cameras.path());
    if (!run.waitForLog("Open light ok", 120000)) {
        run.fail("no ready scan session");
        return -1;
    }
    const quint32 main = appwindows::waitForMainWindow(run.process(), 30000);
    if (!main) {
        run.fail("no window");
        return -1;
    }
    WindowPings pings(main);
    QElapsedTimer clock;
    clock.start();
    while (pings.answers() == 0 && clock.elapsed() < 20000)
        QTest::qWait(20);
    pings.restart();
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
    QElapsedTimer clock;
    clock.start();
    qint64 handledMs = -1;
    int requests = 0;
    QProcess &app = run.process();
    while (clock.elapsed() < 30000 && app.state() != QProcess::NotRunning) {
        if (handledMs < 0 && clock.elapsed() >= requests * 1000) {
            x11::requestClose(main);
            ++requests;
        }
        if (handledMs < 0 && run.log().contains("Close button event...."))
            handledMs = clock.elapsed();
        app.waitForFinished(5);
    }
    if (app.state() != QProcess::NotRunning || handledMs < 0) {
        run.fail("the program did not end");
        return -1;
    }
    const double endMs = double(clock.elapsed() - handledMs);
    *status = app.exitStatus() == QProcess::NormalExit ? app.exitCode() : 128 + app.exitCode();
    *openedAllTheSame = run.log().contains("opening all the same");
    std::printf("  hung read: the program ended %.0f ms after the close was taken, status %d%s\n", endMs, *status,
                *openedAllTheSame ? "; a camera let go of was opened all the same" : "");
    std::fflush(stdout);
    return endMs;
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
        else if (a == QLatin1String("--app") && i + 1 < args.size())
            o.app = args.at(++i);
        else {
            std::fprintf(stderr, "usage: bench_camera_release [--runs R] [--close-ms M] [--app FOLDER]\n");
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

    Figures turns, ends;
    int badEnds = 0;
    for (int i = 0; i < o.runs; ++i) {
        std::printf("run %d\n", i + 1);
        const double longest = slowClose(o);
        if (longest < 0)
            return 1;
        turns.add(longest);
        int status = 0;
        bool openedAllTheSame = false;
        const double end = hungEnd(o, &status, &openedAllTheSame);
        if (end < 0)
            return 1;
        ends.add(end);
        badEnds += status != 0 || openedAllTheSame ? 1 : 0;
    }
    std::printf("\n");
    turns.print(qPrintable(QStringLiteral("the window's longest wait to answer while both cameras close in %1 ms")
                               .arg(o.closeMs)));
    ends.print("the program's end with a read that never returns, from the close taken");
    std::printf("ends with a status other than 0 or a camera let go of opened all the same: %d of %d\n", badEnds,
                o.runs);
    return 0;
}
