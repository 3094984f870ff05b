// How soon the application binary handles a close request and a click while
// a scan's capture runs at the scanner cameras' size, with the application
// pinned to one processor that it shares with three busy loops.
//
// Each run starts the printer simulator, the busy loops and the binary
// against two picture-folder cameras that follow the simulator's turntable
// and give 2592 x 1944 frames (what bin/scan_cameras writes), presses SCAN
// and, at its own moment of the turn (the runs' moments are spread over it),
// asks the main window to close as a window manager does. Before that it
// opens and closes the File menu with clicks, one every few seconds of the
// turn. A request counts as handled when the application logs its close
// event; a click when its menu is mapped or unmapped on the display. Times
// are on the monotonic clock: the application's log lines carry it
// (QT_MESSAGE_PATTERN's "time boot"). Prints every request and click, then
// the count, median and worst of each.
//
// Usage: bench_close_during_capture [--core N] [--runs R] [--pace P] [--folder F] [--no-clicks]
// Needs an X display (DISPLAY) and the binaries beside it (VelascaColor,
// printer_simulator, scan_cameras). Run it on other processors than N.
#include "support/appwindows.h"
#include "support/x11windows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Milliseconds on the monotonic clock, as the application's log lines give them.
qint64 nowMs()
{
    QElapsedTimer t;
    t.start();
    return t.msecsSinceReference();
}

// Lets the bench's own events run for `ms` without a nested pause of the
// application being measured.
void pause(int ms)
{
    QTest::qWait(ms);
}

// Whether the process has ended, looking for up to 2 ms.
bool ended(QProcess &p)
{
    return p.state() == QProcess::NotRunning || p.waitForFinished(2);
}

QByteArray textOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A log line's monotonic time, with its match.
struct LogLine {
    qint64 ms = -1;
    QRegularExpressionMatch match;
};

// The application's log as it grows, read from where the last look ended.
class LogTail
{
public:
    explicit LogTail(const QString &path)
        : m_file(path)
    {
    }

    // The first line since the last call that matches `pattern`; the lines
    // before it are passed over.
    std::optional<LogLine> next(const QRegularExpression &pattern)
    {
        if (!m_file.isOpen() && !m_file.open(QIODevice::ReadOnly))
            return std::nullopt;
        m_pending += m_file.readAll();
        static const QRegularExpression stamp(QStringLiteral("^\\s*(\\d+)\\.(\\d{3}) "));
        int start = 0;
        for (int end; (end = m_pending.indexOf('\n', start)) >= 0; start = end + 1) {
            const QString line = QString::fromUtf8(m_pending.constData() + start, end - start);
            const QRegularExpressionMatch m = pattern.match(line);
            const QRegularExpressionMatch s = stamp.match(line);
            if (m.hasMatch() && s.hasMatch()) {
                m_pending.remove(0, end + 1);
                return LogLine{s.captured(1).toLongLong() * 1000 + s.captured(2).toLongLong(), m};
            }
        }
        m_pending.remove(0, start);
        return std::nullopt;
    }

private:
    QFile m_file;
    QByteArray m_pending;
};

std::optional<LogLine> waitForLine(QProcess &app, LogTail &log, const QRegularExpression &pattern, int ms)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (auto found = log.next(pattern))
            return found;
        if (clock.elapsed() > ms || app.state() != QProcess::Running)
            return std::nullopt;
        pause(20);
    }
}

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
        const long over = std::count_if(v.begin(), v.end(), [](double x) { return x > 500.0; });
        std::printf("%s: %zu, median %.0f ms, worst %.0f ms, %ld over 500 ms\n", what, n, median, v.back(), over);
    }
};

class BusyLoops
{
public:
    explicit BusyLoops(int core)
    {
        for (int i = 0; i < 3; ++i) {
            auto loop = std::make_unique<QProcess>();
            loop->start(QStringLiteral("taskset"), {QStringLiteral("-c"), QString::number(core), QStringLiteral("sh"),
                                                    QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            if (loop->waitForStarted())
                m_loops.push_back(std::move(loop));
        }
    }
    ~BusyLoops()
    {
        for (auto &loop : m_loops) {
            loop->kill();
            loop->waitForFinished(5000);
        }
    }
    bool running() const { return m_loops.size() == 3; }

private:
    std::vector<std::unique_ptr<QProcess>> m_loops;
};

void endProcess(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

struct Options {
    int core = 5;
    int runs = 8;
    QString pace = QStringLiteral("1");
    QString folder = QStringLiteral("/tmp/closecapture");
    bool clicks = true;
};

// Opens the File menu with a click on its title and closes it with a click
// beside it, again and again until shortly before `until` (monotonic ms);
// each click's time to its menu mapped or unmapped goes to `clicks` (an upper
// bound: it includes the display's round trips of sending the click and
// looking for the menu).
void clickMenu(QProcess &app, quint32 main, QPoint title, QPoint beside, qint64 until, Figures &clicks)
{
    auto menuWindow = [&app, main]() -> quint32 {
        for (const auto &w : x11::windowsOfProcess(app.processId()))
            if (w.viewable && w.id != main) {
                const QRect r = x11::geometry(w.id);
                if (r.height() > 20 && r.height() < 300 && r.width() < 600)
                    return w.id;
            }
        return 0;
    };
    while (nowMs() < until - 1500 && app.state() == QProcess::Running) {
        const qint64 opened = nowMs();
        x11::click(title);
        quint32 menu = 0;
        while (!(menu = menuWindow()) && nowMs() - opened < 10000 && !ended(app))
            ;
        if (!menu) {
            std::printf("  click: no menu within 10 s\n");
            return;
        }
        clicks.add(double(nowMs() - opened));
        std::printf("  click on the File menu: open after %lld ms\n", nowMs() - opened);
        pause(300);
        const qint64 closed = nowMs();
        x11::click(beside);
        while (menuWindow() && nowMs() - closed < 10000 && !ended(app))
            ;
        clicks.add(double(nowMs() - closed));
        std::printf("  click beside the menu: closed after %lld ms\n", nowMs() - closed);
        pause(2500);
    }
}

}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    Options o;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args.at(i);
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--core") && hasValue)
            o.core = args.at(++i).toInt();
        else if (a == QLatin1String("--runs") && hasValue)
            o.runs = std::max(1, args.at(++i).toInt());
        else if (a == QLatin1String("--pace") && hasValue)
            o.pace = args.at(++i);
        else if (a == QLatin1String("--folder") && hasValue)
            o.folder = args.at(++i);
        else if (a == QLatin1String("--no-clicks"))
            o.clicks = false;
        else {
            std::fprintf(stderr,
                         "usage: bench_close_during_capture [--core N] [--runs R] [--pace P] [--folder F] [--no-clicks]\n");
            return 2;
        }
    }
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "needs an X display\n");
        return 2;
    }
    x11::holdDisplayOpen();
    const QString bin = QCoreApplication::applicationDirPath();
    const QString cameras = o.folder + QStringLiteral("/cameras");
    if (!QFileInfo::exists(cameras + QStringLiteral("/calibration.txt"))) {
        std::printf("drawing the cameras' pictures in %s\n", qPrintable(cameras));
        std::fflush(stdout);
        if (QProcess::execute(bin + QStringLiteral("/scan_cameras"), {cameras}) != 0) {
            std::fprintf(stderr, "scan_cameras failed\n");
            return 1;
        }
    }

    Figures requests, firstRequests, ends, clicks;
    int notInCapture = 0;
    for (int run = 0; run < o.runs; ++run) {
        QTemporaryDir home;
        const QString logPath = home.filePath(QStringLiteral("app.log"));
        LogTail log(logPath);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELASCA_TURNTABLE_FILE"), home.filePath(QStringLiteral("turntable")));
        env.insert(QStringLiteral("VELASCA_PRINTER_PACE"), o.pace);

        QProcess printer;
        printer.setProcessEnvironment(env);
        printer.setStandardErrorFile(home.filePath(QStringLiteral("printer.log")));
        printer.start(bin + QStringLiteral("/printer_simulator"),
                      {QStringLiteral("normal"), cameras + QStringLiteral("/calibration.txt")});
        QByteArray printed;
        QElapsedTimer started;
        started.start();
        while (printed.count('\n') < 2 && started.elapsed() < 30000 && printer.state() != QProcess::NotRunning) {
            printer.waitForReadyRead(200);
            printed += printer.readAllStandardOutput();
        }
        if (printed.count('\n') < 2) {
            std::fprintf(stderr, "the printer simulator did not start\n");
            return 1;
        }
        const QString port = QString::fromUtf8(printed.split('\n').value(1)).trimmed();

        QDir(home.path()).mkpath(QStringLiteral("recording"));
        {
            // The reconstruction is not what is measured: its calls wait.
            QFile script(home.filePath(QStringLiteral("recording/script.ini")));
            script.open(QIODevice::WriteOnly);
            script.write("durationMs=60000\n");
        }
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("VELASCA_NETWORK_ONLINE"), QStringLiteral("0"));
        env.insert(QStringLiteral("VELASCA_SERIAL_PORTS"), port);
        env.insert(QStringLiteral("VELASCA_CAMERA_PICTURES"), cameras);
        env.insert(QStringLiteral("VELASCA_MODAL_LOG"), home.filePath(QStringLiteral("modal.log")));
        env.insert(QStringLiteral("VELASCA_RECONSTRUCTION"), "recording:" + home.filePath(QStringLiteral("recording")));
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"),
                   QStringLiteral("%{time boot} %{if-category}%{category}: %{endif}%{message}"));

        BusyLoops busy(o.core);
        if (!busy.running()) {
            std::fprintf(stderr, "the busy loops did not start\n");
            return 1;
        }
        QProcess velasca;
        velasca.setProcessEnvironment(env);
        velasca.setWorkingDirectory(home.path());
        velasca.setStandardOutputFile(QProcess::nullDevice());
        velasca.setStandardErrorFile(logPath);
        velasca.start(QStringLiteral("taskset"),
                      {QStringLiteral("-c"), QString::number(o.core), bin + QStringLiteral("/VelascaColor")});
        velasca.waitForStarted();
        auto fail = [&](const char *what) {
            std::fprintf(stderr, "run %d: %s; the log's end:\n%s\n", run + 1, what, textOf(logPath).right(2000).constData());
            endProcess(velasca);
            endProcess(printer);
        };
        const quint32 main = appwindows::waitForMainWindow(velasca, 180000);
        if (!main || !waitForLine(velasca, log, QRegularExpression(QStringLiteral("Open light ok")), 180000)) {
            fail("no ready scan session");
            return 1;
        }
        const QRect window = x11::geometry(main);
        QPoint menuTitle = window.topLeft() + QPoint(30, 14);
        if (o.clicks) {
            const QList<int> titles = appwindows::menuTitleCentres(appwindows::grab(main));
            if (!titles.isEmpty())
                menuTitle = window.topLeft() + QPoint(titles.first(), 14);
        }
        // Beside the menu: the bottom camera's preview, which takes no clicks.
        const QPoint besideMenu = window.topLeft() + QPoint(window.width() / 2, window.height() / 2);

        // SCAN; without a window manager the first click can go to
        // activating the window.
        const QRegularExpression turnBegins(
            QStringLiteral("capture: the turn begins, (\\d+) pictures per camera, a step every (\\d+) ms"));
        std::optional<LogLine> begun;
        for (int attempt = 0; attempt < 5 && !begun; ++attempt) {
            x11::click(window.topLeft() + QPoint(window.width() - 114, window.height() - 80));
            begun = waitForLine(velasca, log, turnBegins, 30000);
        }
        if (!begun) {
            fail("the turn did not begin");
            return 1;
        }
        const qint64 stepMs = begun->match.captured(2).toLongLong();
        const qint64 turnMs = 2 * begun->match.captured(1).toLongLong() * stepMs;
        // The runs' moments are spread over the turn, and over the phase of
        // a step: just after a read is asked for, and between reads.
        const qint64 moment = begun->ms + turnMs * run / o.runs + stepMs * ((3 * run) % 10) / 10;
        std::printf("run %d: turn of %lld ms began; close request at %.1f s of it\n", run + 1, turnMs,
                    (moment - begun->ms) / 1000.0);
        if (o.clicks)
            clickMenu(velasca, main, menuTitle, besideMenu, moment, clicks);
        while (nowMs() < moment)
            pause(5);

        const QRegularExpression closeEvent(QStringLiteral("Close button event"));
        qint64 firstRequest = -1, lastRequest = -1;
        int sent = 0;
        std::optional<LogLine> handled;
        while (!handled && velasca.state() == QProcess::Running && sent < 30) {
            lastRequest = nowMs();
            if (firstRequest < 0)
                firstRequest = lastRequest;
            x11::requestClose(main);
            ++sent;
            // A request lost on its way to a window without a window
            // manager is sent again after a second, as a person clicks again.
            while (!(handled = log.next(closeEvent)) && nowMs() - lastRequest < 1000 &&
                   !ended(velasca))
                ;
        }
        while (velasca.state() == QProcess::Running && nowMs() - firstRequest < 60000)
            velasca.waitForFinished(2);
        const qint64 endedMs = nowMs();
        if (!handled) {
            fail("the close event was never logged");
            return 1;
        }
        // The turn's end, when it came before the close.
        const QByteArray whole = textOf(logPath);
        const int turnOver = whole.indexOf("capture: the turn is over");
        const bool inCapture = turnOver < 0 || turnOver > whole.indexOf("Close button event");
        notInCapture += inCapture ? 0 : 1;
        const double latency = double(handled->ms - lastRequest);
        requests.add(latency);
        firstRequests.add(double(handled->ms - firstRequest));
        ends.add(double(endedMs - lastRequest));
        std::printf("  close: %d request(s), handled %.0f ms after the last (%.0f ms after the first), process "
                    "ended after %lld ms, status %d%s\n",
                    sent, latency, double(handled->ms - firstRequest), endedMs - lastRequest, velasca.exitCode(),
                    inCapture ? "" : "; the capture had ended");
        std::fflush(stdout);
        endProcess(velasca);
        endProcess(printer);
        QFile::copy(logPath, QStringLiteral("%1/run-%2.log").arg(o.folder).arg(run + 1));
    }
    std::printf("\nat %s of the printer's pace, the application on processor %d beside three busy loops:\n",
                qPrintable(o.pace), o.core);
    requests.print("close requests handled (from the request taken)");
    firstRequests.print("close requests handled (from the first request of the run)");
    ends.print("process ended (from the request taken)");
    if (o.clicks)
        clicks.print("clicks handled (the File menu opened or closed)");
    if (notInCapture)
        std::printf("%d of the closes came after the capture had ended\n", notInCapture);
    return 0;
}
