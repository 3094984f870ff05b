// The application binary itself, started as a user would start it, with a
// fresh home folder: without a printer it asks for a scanner while the window
// is still being built, then shows the window at its golden size and ends
// with status 0 when the window is closed; with a printer port that never
// answers it still comes up and closes cleanly. Modal windows are answered
// through the application's modal log (VELASCA_MODAL_LOG).
#include "app/constants.h"
#include "app/deployment.h"
#include "mainwindow/layoutmath.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "support/x11windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

const QString Title = QStringLiteral("Velasca Color");

// One run of the application in a home folder of its own.
class AppRun
{
public:
    explicit AppRun(const QString &serialPorts)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString home = m_home.path();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("VELASCA_NETWORK_ONLINE"), QStringLiteral("0"));
        env.insert(QStringLiteral("VELASCA_SERIAL_PORTS"), serialPorts);
        env.insert(QStringLiteral("VELASCA_MODAL_LOG"), modalLogPath());
        env.remove(QStringLiteral("VELASCA_CAMERA_PICTURES"));
        env.remove(QStringLiteral("VELASCA_HANDOVER_LOG"));
        m_process.setProcessEnvironment(env);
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
    QString modalLogPath() const { return m_home.path() + QStringLiteral("/modal.log"); }
    QString errorLogPath() const { return m_home.path() + QStringLiteral("/stderr.log"); }

    QStringList modalLog() const
    {
        QFile f(modalLogPath());
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // What the run wrote on its error stream, for failure messages.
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
        const qint64 size = f.size();
        f.seek(qMax<qint64>(0, size - 900));
        return f.readAll();
    }

private:
    QTemporaryDir m_home;
    QProcess m_process;
};

// Closes the window as a window manager would and waits for the process end.
void closeAndExpectCleanEnd(AppRun &run, quint32 window)
{
    QVERIFY(x11::requestClose(window));
    // Without a window manager a request that lands while the window is
    // still being mapped can be dropped; a user would click again.
    for (int i = 0; i < 10 && !run.process().waitForFinished(2000); ++i)
        x11::requestClose(window);
    if (run.process().state() != QProcess::NotRunning)
        QVERIFY2(run.process().waitForFinished(30000), run.errorTail().constData());
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QVERIFY2(run.process().exitCode() == 0, run.errorTail().constData());
    QVERIFY(run.errorLogMentions("Close button event...."));
    QVERIFY2(!run.errorLogMentions("Sanitizer"), run.errorTail().constData());
}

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

}

class TestGuiApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void withoutPrinterAsksForScannerThenShowsWindowAtGoldenSize();
    void silentPrinterPortStillOpensAndCloses();
};

void TestGuiApplication::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display");
    QVERIFY(x11::holdDisplayOpen());
    QVERIFY(QFileInfo(QCoreApplication::applicationDirPath() + "/VelascaColor").isExecutable());
    // The identifiers the application will read from beside its executable.
    QVERIFY(loadDeploymentSettings(QCoreApplication::applicationDirPath() + "/usbids.ini").ok);
}

void TestGuiApplication::withoutPrinterAsksForScannerThenShowsWindowAtGoldenSize()
{
    AppRun run{QString()};
    run.process().start();
    QVERIFY(run.process().waitForStarted());

    // The message comes while the window is being built, before it is shown.
    QElapsedTimer clock;
    clock.start();
    bool windowShownAtMessage = true;
    while (clock.elapsed() < 60000 && run.modalLog().isEmpty() && run.process().state() == QProcess::Running)
        QTest::qWait(20);
    windowShownAtMessage = mainWindowOf(run.process()) != 0;
    const QStringList messages = run.modalLog();
    QVERIFY2(messages.size() == 1, qPrintable(messages.join('\n') + '\n' + run.errorTail()));
    QVERIFY2(messages.first().startsWith("ErrorDialog |"), qPrintable(messages.first()));
    QVERIFY2(messages.first().contains("Please connect a scanner. Then press OK button."), qPrintable(messages.first()));
    QVERIFY(!windowShownAtMessage);

    const quint32 main = waitForMainWindow(run);
    QVERIFY2(main, run.errorTail().constData());
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize golden = layoutmath::goldenWindowSize(avail.width(), avail.height()).size;

    // Let the window paint before it is photographed; the picture of a
    // window is exactly as large as the window.
    QTest::qWait(1000);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(main).toImage();
    QCOMPARE(shot.size(), golden);
    QVERIFY(shot.save(testenv::artefactDir() + "/application-no-printer.png"));
    // Something is drawn: the picture is not one flat colour.
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height() && colours.size() < 20; y += 7)
        for (int x = 0; x < shot.width() && colours.size() < 20; x += 7)
            colours.insert(shot.pixel(x, y));
    QVERIFY(colours.size() >= 20);

    closeAndExpectCleanEnd(run, main);
    QCOMPARE(run.modalLog().size(), 1);
}

void TestGuiApplication::silentPrinterPortStillOpensAndCloses()
{
    SilentPrinter printer;
    QVERIFY(!printer.slavePath().isEmpty());
    AppRun run(QStringLiteral("%1,%2,%3,SN-SILENT").arg(printer.slavePath(), PrinterVidLower, PrinterPidColor));
    run.process().start();
    QVERIFY(run.process().waitForStarted());

    const quint32 main = waitForMainWindow(run);
    QVERIFY2(main, run.errorTail().constData());
    // The session opened the port and asked for the printer's status.
    QCOMPARE(printer.received(5000), CmdQueryStatus.toLatin1());
    QVERIFY2(run.modalLog().isEmpty(), qPrintable(run.modalLog().join('\n')));

    closeAndExpectCleanEnd(run, main);
    QVERIFY(run.modalLog().isEmpty());
}

TEMP_HOME_TEST_MAIN(TestGuiApplication)
#include "tst_gui_application.moc"
