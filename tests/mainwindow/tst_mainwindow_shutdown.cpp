#include "app/settings.h"
#include "capture/camerabackend.h"
#include "capture/camerafeed.h"
#include "capture/camerapages.h"
#include "capture/picturesavers.h"
#include "capture/saveimgb.h"
#include "capture/saveimgt.h"
#include "capture/setcameradialog.h"
#include "mainwindow/mainwindow.h"
#include "support/windowparts.h"
#include "support/windowprobe.h"
#include "printer/serialportcatalogue.h"
#include "scan/buildcloud.h"
#include "scan/scansession.h"
#include "support/modaldialogcloser.h"
#include "support/temphome.h"
#include "support/testenv.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTemporaryFile>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// Ending worker threads append here as well as the main thread, and there is no lock. The order is
// meaningful only as long as the destructor waits for a thread before it goes on.
QStringList shutdownLog;
QtMessageHandler previousHandler = nullptr;

void logDestructorLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Only these two exact texts are noted, so other debug output cannot disturb the comparison.
    // Every message still goes on to the earlier handler.
    if (message == QLatin1String("~MainWindow") || message == QLatin1String("~MainWindow1"))
        shutdownLog.append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

// A capture that notes when it is released.
class NotingCapture : public CameraCapture
{
public:
    explicit NotingCapture(QString name) : m_name(std::move(name)) {}
    // The capture is held by a unique_ptr, so this entry marks the moment its owner lets go of it.
    ~NotingCapture() override { shutdownLog.append(QStringLiteral("release ") + m_name); }
    cv::Mat grabFrame() override { return cv::Mat(); }
    bool setProperty(int, double) override { return true; }
    double property(int) const override { return 0.0; }

private:
    QString m_name;
};

// A reconstruction that runs until it is asked to stop.
class RunningReconstruction : public BuildCloud
{
public:
    // Set in one thread and read in the other, hence atomic.
    std::atomic<bool> started{false};
    std::atomic<bool> stopRequested{false};

protected:
    void run() override
    {
        started = true;
        QElapsedTimer guard;
        guard.start();
        // The 10 second limit keeps a missing stop request from hanging the test: the loop ends
        // and a different line is logged, which fails the comparison.
        while (!stopRequested && guard.elapsed() < 10000)
            QThread::msleep(5);
        // The delay exposes a destructor that asks for the stop but does not wait: "release camB"
        // would then come before "reconstruction ended".
        QThread::msleep(50);  // a library that takes a moment to break off
        shutdownLog.append(stopRequested ? QStringLiteral("reconstruction ended") : QStringLiteral("reconstruction timed out"));
    }
};

// One end of a pseudo-terminal, as a serial port the window can open.
class PseudoTerminal
{
public:
    PseudoTerminal()
    {
        // The other end can be opened only after grantpt() and unlockpt(). If a step fails the
        // path stays empty, which the test checks before using it. O_NOCTTY keeps the terminal
        // from becoming the process's controlling one.
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0)
            m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
    }
    ~PseudoTerminal()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    QString slavePath() const { return m_slavePath; }

private:
    int m_master = -1;
    QString m_slavePath;
};

// Nine timers that must be stopped by the time the port closes. The order of the list decides
// which digit in timerStates() stands for which timer.
QList<QTimer *> firstGroupTimers(MainWindow *w)
{
    return {w->session().timerCatchT(), w->session().timerCatchB(), w->session().timerCatchT_Temp(), w->session().timerCatchB_Temp(), w->session().timerSaveFrame(),
            windowPart<QTimer>(w, "timerCheckStatus"), windowPart<QTimer>(w, "timerCheckStatus5s"), windowPart<QTimer>(w, "timerStartInit"), w->session().timerProgress()};
}

// Five timers that are still running when the port closes and stopped by the time the top saver
// thread ends.
QList<QTimer *> secondGroupTimers(MainWindow *w)
{
    return {w->session().timerWhiteCloud(), w->session().timerColorCloud(), w->session().timerColorModel(), windowPart<QTimer>(w, "timerBanner"), w->session().timerHint()};
}

// One digit for each timer, 1 for running: five timers with only the second running give "01000".
QString timerStates(const QList<QTimer *> &timers)
{
    QString s;
    for (QTimer *t : timers)
        s += t->isActive() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

}

class TestMainWindowShutdown : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowHasItsMembersAndTimers();
    void destructorStopsEverythingInItsOrder();
    void destructorLeavesUnusedPartsAlone();
    void closeAlwaysClosesAndWritesTheCloseLine();
    // Ends the event loop through the application; keep it last.
    void closeWithCameraDialogOpenQuitsTheApplication();
};

void TestMainWindowShutdown::initTestCase()
{
    testenv::keepWorkerThreadMessagesOffTheTestLog();
    openAppSettings();
    // Each window starts a scan session, which finds no printer and says so.
    installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{}));
    // Owned by the test object, so it serves the windows of all the tests.
    new ModalDialogCloser(this);
}

void TestMainWindowShutdown::init()
{
    shutdownLog.clear();
    // The earlier handler is kept for two uses: messages are passed on to it, and cleanup() puts
    // it back.
    previousHandler = qInstallMessageHandler(logDestructorLines);
}

void TestMainWindowShutdown::cleanup()
{
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

// Describes a window fresh from its constructor, after a session start that found no printer: the
// parts exist with their owners and intervals, but only the two saver threads are running.
void TestMainWindowShutdown::windowHasItsMembersAndTimers()
{
    MainWindow w;
    // The scan's timers belong to the session, which belongs to the window;
    // the link's, start-up's and banner's to the window itself.
    ScanSession *session = &w.session();
    QCOMPARE(session->parent(), &w);
    struct Owned {
        QTimer *timer;
        int interval;
        QObject *owner;
    };
    const QList<Owned> timers = {
        {session->timerCatchT(), 33, session},          {session->timerCatchB(), 33, session},
        {session->timerCatchT_Temp(), 33, session},     {session->timerCatchB_Temp(), 33, session},
        {session->timerSaveFrame(), 1000, session},     {windowPart<QTimer>(w, "timerCheckStatus"), 2000, &w},
        {windowPart<QTimer>(w, "timerCheckStatus5s"), 5000, &w},     {session->timerWhiteCloud(), 3000, session},
        {session->timerColorCloud(), 6000, session},    {session->timerColorModel(), 5000, session},
        {windowPart<QTimer>(w, "timerStartInit"), 5000, &w},         {session->timerProgress(), 5000, session},
        {windowPart<QTimer>(w, "timerBanner"), 5000, &w},            {session->timerHint(), 4000, session}};
    for (const Owned &t : timers) {
        QVERIFY(t.timer);
        QCOMPARE(t.timer->parent(), t.owner);
        QCOMPARE(t.timer->interval(), t.interval);
        // The capture tick is armed anew for each step's due time.
        QCOMPARE(t.timer->isSingleShot(), t.timer == session->timerSaveFrame());
        QVERIFY(!t.timer->isActive());
    }
    QVERIFY(w.session().savers().saveImgThreadT().isRunning());
    QVERIFY(w.session().savers().saveImgThreadB().isRunning());
    QCOMPARE(w.session().savers().saveImgT()->thread(), &w.session().savers().saveImgThreadT());
    QCOMPARE(w.session().savers().saveImgB()->thread(), &w.session().savers().saveImgThreadB());
    QVERIFY(!peek(w).buildCloud()->isRunning());
    QCOMPARE(peek(w).serial()->parent(), &w);
    QVERIFY(!w.cameraPages().setCameraDialog()->parent());
    QCOMPARE(w.windowTitle(), QString("Velasca Color"));
    QCOMPARE(peek(w).cmdCustomLight(), QString("HLVv3/config=scan:{\"LED_3D\":8000}"));
    QCOMPARE(w.session().tempDirPath(), w.session().appDataPath() + "/temp");
    QCOMPARE(w.session().modelColorPath(), w.session().appDataPath() + "/temp/model_color.ply");
    QCOMPARE(w.session().flag_StandardBrand(), 1);
    // The history starts with one empty entry in each list and the index on it, not with empty
    // lists.
    QCOMPARE(peek(w).historyNames(), QList<QString>{QString()});
    QCOMPARE(peek(w).historyValues().size(), 1);
    QCOMPARE(peek(w).historyIndex(), 0);
}

void TestMainWindowShutdown::destructorStopsEverythingInItsOrder()
{
    auto *w = new MainWindow;
    PseudoTerminal pty;
    QVERIFY(!pty.slavePath().isEmpty());

    // The window's own reconstruction is replaced through the probe's reference. Its connections
    // are gone with the old object, so the stop signal has to be connected again for the new one.
    delete peek(w).buildCloud();
    auto *reconstruction = new RunningReconstruction;
    peek(w).buildCloud() = reconstruction;
    int stopSignals = 0;
    connect(w, &MainWindow::signalStopAlgorithm, reconstruction, [&] {
        ++stopSignals;
        shutdownLog.append("stop requested");
        reconstruction->stopRequested = true;
    }, Qt::DirectConnection);
    reconstruction->start();
    // The thread must really be running before the window is deleted; the next test shows that no
    // stop is requested otherwise.
    QTRY_VERIFY(reconstruction->started);

    w->session().openCamera(ScanCamera::Bottom,
                            std::make_unique<CameraFeed>([] { return std::make_unique<NotingCapture>("camB"); }));
    w->session().openCamera(ScanCamera::Top,
                            std::make_unique<CameraFeed>([] { return std::make_unique<NotingCapture>("camT"); }));
    // Lets both feeds settle first, so that there are open captures for the destructor to release.
    w->session().camB()->waitForIdle();
    w->session().camT()->waitForIdle();

    peek(w).serial()->setPortName(pty.slavePath());
    // The port has to be truly open, since aboutToClose is not emitted for one that was never
    // opened.
    QVERIFY2(peek(w).serial()->open(QIODevice::ReadWrite), qPrintable(peek(w).serial()->errorString()));
    QString timersAtPortClose;
    connect(peek(w).serial(), &QIODevice::aboutToClose, [&] {
        shutdownLog.append("port closed");
        timersAtPortClose = timerStates(firstGroupTimers(w)) + '/' + timerStates(secondGroupTimers(w));
    });

    // The timers are idle after construction, so all fourteen are started here; without that, the
    // zeros looked for later would prove nothing.
    for (QTimer *t : firstGroupTimers(w) + secondGroupTimers(w))
        t->start();

    QString timersAtSaverEnd;
    // With no receiver object given, the lambda runs in the ending thread itself, before a wait on
    // that thread can return.
    connect(&w->session().savers().saveImgThreadT(), &QThread::finished, [&] {
        shutdownLog.append("top saver thread ended");
        timersAtSaverEnd = timerStates(secondGroupTimers(w));
    });
    connect(&w->session().savers().saveImgThreadB(), &QThread::finished, [&] { shutdownLog.append("bottom saver thread ended"); });
    // These turn null when the savers are destroyed, so they can still be asked after the window
    // is gone.
    QPointer<SaveImgT> saverT = w->session().savers().saveImgT();
    QPointer<SaveImgB> saverB = w->session().savers().saveImgB();

    delete w;

    const QStringList expected = {"~MainWindow", "stop requested", "reconstruction ended", "release camB",
                                  "release camT", "port closed", "top saver thread ended",
                                  "bottom saver thread ended", "~MainWindow1"};
    QCOMPARE(shutdownLog, expected);
    QCOMPARE(stopSignals, 1);
    // Captures and the port go after the first timer group stops and before the second.
    QCOMPARE(timersAtPortClose, QString("000000000/11111"));
    QCOMPARE(timersAtSaverEnd, QString("00000"));
    // Deletion goes through deleteLater(), so the check is repeated for a while instead of being
    // made once.
    QTRY_VERIFY(saverT.isNull() && saverB.isNull());
}

// The counterpart to the full shutdown: with no reconstruction running, no camera open and the
// port closed, only the destructor's own two lines may appear. The saver threads run in every
// window, so their objects must still be deleted.
void TestMainWindowShutdown::destructorLeavesUnusedPartsAlone()
{
    auto *w = new MainWindow;
    int stopSignals = 0;
    connect(w, &MainWindow::signalStopAlgorithm, [&] { ++stopSignals; });
    bool portClosed = false;
    connect(peek(w).serial(), &QIODevice::aboutToClose, [&] { portClosed = true; });
    QPointer<SaveImgT> saverT = w->session().savers().saveImgT();

    delete w;

    QCOMPARE(stopSignals, 0);
    QVERIFY(!portClosed);
    QCOMPARE(shutdownLog, QStringList({"~MainWindow", "~MainWindow1"}));
    QTRY_VERIFY(saverT.isNull());
}

void TestMainWindowShutdown::closeAlwaysClosesAndWritesTheCloseLine()
{
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QTemporaryFile capture;
    QVERIFY(capture.open());
    // Empties the buffer before the descriptor is switched, so earlier output does not land in the
    // file. The flush after close() is needed for the opposite reason: the line must be written
    // while the file is still in place.
    std::fflush(stdout);
    const int savedStdout = dup(STDOUT_FILENO);
    dup2(capture.handle(), STDOUT_FILENO);
    // The result is kept and checked only after stdout is restored, because a failing check
    // returns at once and would leave the output redirected.
    const bool closed = w.close();
    std::fflush(stdout);
    dup2(savedStdout, STDOUT_FILENO);
    ::close(savedStdout);

    QVERIFY(closed);
    QVERIFY(!w.isVisible());
    // The file position is shared with the duplicated descriptor and stands behind the written
    // text, so it must go back to the start.
    capture.seek(0);
    QVERIFY(capture.readAll().contains("Close button event....\n"));
}

void TestMainWindowShutdown::closeWithCameraDialogOpenQuitsTheApplication()
{
    // Only the explicit quit may end the loop here, not the last-window rule.
    qApp->setQuitOnLastWindowClosed(false);
    MainWindow w;
    w.show();
    w.cameraPages().setCameraDialog()->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.cameraPages().setCameraDialog()));

    QEventLoop loop;
    bool timedOut = false;
    // Queued, so that the window closes while the loop is running; a quit before exec() would have
    // no loop to end.
    QTimer::singleShot(0, &w, [&] { w.close(); });
    // The way out if the quit never comes: code 2 sets this apart from the 0 of an ordinary quit.
    QTimer::singleShot(5000, &loop, [&] {
        timedOut = true;
        loop.exit(2);
    });
    const int result = loop.exec();

    QVERIFY(!timedOut);
    QCOMPARE(result, 0);
    QVERIFY(w.cameraPages().setCameraDialog()->isHidden());
    QVERIFY(!w.isVisible());
}

TEMP_HOME_TEST_MAIN(TestMainWindowShutdown)
#include "tst_mainwindow_shutdown.moc"
