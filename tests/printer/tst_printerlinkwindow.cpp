// The main window's printer link against printer simulators: the port is
// chosen by its identifiers among several (without a printer port that opens
// no hand-shake starts: an incompatible printer, a dead port or a printer's
// port that does not open is told, the last with its cause, and its box looks
// again or goes on without a printer), the first status query goes out,
// replies reach the state machine whole whatever their shape, and a lost port
// (an error the port reports, or the device vanishing) closes the link with
// one message, at bounded cost, stops the waiting pictures and the hints,
// takes SCAN away, ends a capture under way without a camera's message but
// lets one whose pictures are all taken go on to the reconstruction, after
// which a new scan finds the printer.
#include "app/constants.h"
#include "app/deployment.h"
#include "app/messages.h"
#include "app/settings.h"
#include "capture/camerabackend.h"
#include "capture/turntablemotion.h"
#include "dialogs/errordialog.h"
#include "mainwindow/mainwindow.h"
#include "support/windowparts.h"
#include "support/windowprobe.h"
#include "printer/linkmachine.h"
#include "printer/portchoice.h"
#include "printer/printerlink.h"
#include "printer/printerpace.h"
#include "printer/serialportcatalogue.h"
#include "scan/buildcloud.h"
#include "scan/scanprogress.h"
#include "scan/scansession.h"
#include "support/modaldialogcloser.h"
#include "support/modalwatch.h"
#include "support/printersimulator.h"
#include "support/processcost.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QPushButton>
#include <QSerialPort>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QTemporaryDir>
#include <QSettings>
#include <QWaitCondition>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <poll.h>

namespace {

using Reply = PrinterSimulator::Reply;

// The printer as the catalogue lists it.
void listPorts(const QList<SerialPortEntry> &ports)
{
    installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(ports));
}

// The printer answers nothing, so the window stays where the first query left it.
void silence(PrinterSimulator &printer)
{
    printer.onCommand(CmdQueryStatus, [](PrinterSimulator &, const QString &) { return QList<Reply>{}; });
}

// A printer that goes on answering while this thread is kept busy: the
// simulator lives on a thread of its own.
class PrinterThread : public QThread
{
public:
    PrinterThread()
    {
        QMutexLocker lock(&m_lock);
        start();
        while (!m_printer)
            m_ready.wait(&m_lock);
    }
    ~PrinterThread() override
    {
        quit();
        wait();
    }
    SerialPortEntry portEntry() const { return m_entry; }
    QStringList receivedTexts() const
    {
        QStringList texts;
        QMetaObject::invokeMethod(m_printer, [&]() { texts = m_printer->receivedTexts(); },
                                  Qt::BlockingQueuedConnection);
        return texts;
    }

protected:
    void run() override
    {
        PrinterSimulator printer;
        {
            QMutexLocker lock(&m_lock);
            m_entry = printer.portEntry(PrinterVidLower, PrinterPidColor);
            m_printer = &printer;
            m_ready.wakeAll();
        }
        exec();
    }

private:
    mutable QMutex m_lock;
    QWaitCondition m_ready;
    PrinterSimulator *m_printer = nullptr;
    SerialPortEntry m_entry;
};

// Keeps this thread from the event loop for `ms` at least, and on until
// `until` holds (for ten seconds at most): a window busy with other work.
void keepBusy(int ms, const std::function<bool()> &until = [] { return true; })
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms || (!until() && clock.elapsed() < 10000)) {
    }
}

// The clock of picture-folder cameras, read on each camera's own thread at
// every read: closed, it holds those reads there until it is opened, so a
// test can have a read under way at the moment it chooses.
class ReadGate
{
public:
    qint64 now()
    {
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
            QMutexLocker lock(&m_lock);
            if (m_closed) {
                ++m_held;
                while (m_closed)
                    m_opened.wait(&m_lock);
                --m_held;
            }
        }
        return turntableClockMs();
    }
    void close()
    {
        QMutexLocker lock(&m_lock);
        m_closed = true;
    }
    void open()
    {
        QMutexLocker lock(&m_lock);
        m_closed = false;
        m_opened.wakeAll();
    }
    // Reads held now.
    int held()
    {
        QMutexLocker lock(&m_lock);
        return m_held;
    }

private:
    QMutex m_lock;
    QWaitCondition m_opened;
    bool m_closed = false;
    int m_held = 0;
};

// A picture-folder camera with one small picture, known by the deployment's ids.
bool addCamera(const QString &root, const QString &folder, const QString &productId, QColor colour)
{
    if (!QDir(root).mkpath(folder))
        return false;
    {
        QSettings ini(root + "/" + folder + "/device.ini", QSettings::IniFormat);
        ini.setValue("name", folder);
        ini.setValue("vendorId", CameraVidDec);
        ini.setValue("productId", productId);
    }
    QImage picture(96, 72, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(root + "/" + folder + "/0001.png");
}

// Whether the line of `port` holds bytes the port has not taken yet.
bool lineHoldsBytes(QSerialPort *port)
{
    pollfd line{int(port->handle()), POLLIN, 0};
    return ::poll(&line, 1, 0) > 0 && (line.revents & POLLIN);
}

// A label's text as read: without the breaks a long word is given to fit.
QString asRead(const QString &text)
{
    return QString(text).remove(QChar(0x200B));
}

// The first box text that starts as the port-not-opened message for `device`.
QString portBoxText(const QList<ClosedDialog> &closed, const QString &device)
{
    const QString head = QStringLiteral("ERROR: The printer's port %1 cannot be opened.\n").arg(device);
    for (const ClosedDialog &d : closed)
        for (const QString &text : d.texts)
            if (asRead(text).startsWith(head))
                return asRead(text);
    return QString();
}

const QString FirstHint = QStringLiteral("Do not unplug the USB cable.");
const QString SecondHint = QStringLiteral("Remove any objects on the turntable.");
const QString InUse = QStringLiteral("Another program is using it, perhaps VelascaColor started a second time.");

}

class TestPrinterLinkWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void printerIsChosenByItsIdentifiersAmongSeveralPorts();
    void withoutAnOpenPrinterNoHandshakeStarts_data();
    void withoutAnOpenPrinterNoHandshakeStarts();
    void pollsAreOnThePrinterPace();
    void repliesReachTheMachineWhole_data();
    void repliesReachTheMachineWhole();
    void busyWindowTakesNoAnswerForLost_data();
    void busyWindowTakesNoAnswerForLost();
    void portErrorsThatAreNotALossOnlyClearTheAboutTexts();
    void reportedLossClosesTheLinkWithOneMessage();
    void vanishedDeviceClosesTheLinkOnceAtBoundedCost();
    void printerLostDuringCaptureIsToldOnce();
    void portThatDoesNotOpenIsLookedAtAgainOrLeft_data();
    void portThatDoesNotOpenIsLookedAtAgainOrLeft();
    void lostPrinterTakesScanAndHintsAway_data();
    void lostPrinterTakesScanAndHintsAway();
    void printerLostOnceThePicturesAreTakenKeepsTheScan_data();
    void printerLostOnceThePicturesAreTakenKeepsTheScan();
    void floodCostsLittleAndNewScanRecovers_data();
    void floodCostsLittleAndNewScanRecovers();
    void turnAnsweredTooLateIsRefusedAndTheWindowScansAgain();

private:
    std::unique_ptr<MainWindow> makeWindow();
    int printerMessages() const;
    // Two picture-folder cameras; the capture's clock and theirs move on a
    // step only when no read is under way, so every step of a turn is read.
    void installSteppedCameras(QTemporaryDir &root);
    void stepTheCapture(MainWindow &window);
    // The hand-shake, the previews and the automatic light: SCAN offered.
    bool reachScan(MainWindow &window);

    ModalDialogCloser *m_closer = nullptr;
    QTemporaryDir m_noCameras;
    std::shared_ptr<std::atomic<qint64>> m_now = std::make_shared<std::atomic<qint64>>(1000000);
};

void TestPrinterLinkWindow::initTestCase()
{
    testenv::keepWorkerThreadMessagesOffTheTestLog();
    // Before anything reads it: the printer road at a twentieth of its pace.
    qputenv("VELASCA_PRINTER_PACE", "0.05");
    openAppSettings();
    // No cameras: discovery after the lights finds none and says so in its log only.
    installCameraBackend(std::make_unique<PictureFolderCameraBackend>(m_noCameras.path()));
    QVERIFY(testenv::loadBuildDeployment());
    QVERIFY(!PrinterPidColor.isEmpty());
    m_closer = new ModalDialogCloser(this);
}

void TestPrinterLinkWindow::cleanup()
{
    m_closer->clear();
    listPorts({});
    installCameraBackend(std::make_unique<PictureFolderCameraBackend>(m_noCameras.path()));
}

std::unique_ptr<MainWindow> TestPrinterLinkWindow::makeWindow()
{
    auto window = std::make_unique<MainWindow>();
    m_closer->clear();
    return window;
}

int TestPrinterLinkWindow::printerMessages() const
{
    int count = 0;
    for (const ClosedDialog &d : m_closer->closed())
        count += d.texts.contains(MsgPrinterDisconnected) ? 1 : 0;
    return count;
}

void TestPrinterLinkWindow::printerIsChosenByItsIdentifiersAmongSeveralPorts()
{
    PrinterSimulator unrelated;
    PrinterSimulator otherModel;
    PrinterSimulator served;
    silence(served);
    listPorts({unrelated.portEntry("1a86", "7523"), otherModel.portEntry(PrinterVidLower, PrinterPidOther1),
               served.portEntry(PrinterVidUpper, PrinterPidColor)});
    auto window = makeWindow();

    QVERIFY(served.waitForCommands(1, 10000));
    QCOMPARE(served.receivedBytes(), CmdQueryStatus.toLatin1());
    QCOMPARE(QStringLiteral("/dev/") + peek(window).serial()->portName(), served.slavePath());
    QCOMPARE(peek(window).scannerPID(), int(PortKind::ServedPrinter));
    QCOMPARE(peek(window).linkMachine()->state(), LinkState::AwaitReady);
    QTest::qWait(100);
    QVERIFY(unrelated.receivedBytes().isEmpty());
    QVERIFY(otherModel.receivedBytes().isEmpty());
    QVERIFY(m_closer->closed().isEmpty());
}

void TestPrinterLinkWindow::withoutAnOpenPrinterNoHandshakeStarts_data()
{
    QTest::addColumn<QString>("ports");
    // What the user is shown: a dialog's class, and a message or the start
    // of what the port's box says beneath its first line.
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("message");
    QTest::newRow("only an incompatible printer") << "incompatible" << "OpenVelascaDialog" << QString();
    QTest::newRow("a dead port and no printer") << "dead" << "ErrorDialog" << MsgSignalError;
    // A second open of the port, as a second start of the program makes.
    QTest::newRow("the printer's port held by another program") << "held" << "ErrorDialog" << InUse;
    QTest::newRow("the printer's port is no serial line") << "file" << "ErrorDialog"
                                                          << QStringLiteral("It is not a serial port.");
}

void TestPrinterLinkWindow::withoutAnOpenPrinterNoHandshakeStarts()
{
    QFETCH(QString, ports);
    QFETCH(QString, dialog);
    QFETCH(QString, message);

    PrinterSimulator printer;
    QSerialPort holder;
    QTemporaryDir dir;
    QString device = printer.slavePath();
    if (ports == QLatin1String("incompatible")) {
        listPorts({printer.portEntry(PrinterVidLower, PrinterPidOther2)});
    } else if (ports == QLatin1String("dead")) {
        // A port the system lists with nothing about it.
        SerialPortEntry dead;
        dead.portName = QStringLiteral("COM3");
        listPorts({dead});
    } else if (ports == QLatin1String("file")) {
        SerialPortEntry entry = printer.portEntry(PrinterVidLower, PrinterPidColor);
        device = dir.filePath(QStringLiteral("ttyVexa0"));
        QFile file(device);
        QVERIFY(file.open(QIODevice::WriteOnly));
        entry.portName = device;
        listPorts({entry});
    } else {
        listPorts({printer.portEntry(PrinterVidLower, PrinterPidColor)});
        holder.setPortName(printer.slavePath());
        QVERIFY(holder.open(QIODevice::ReadWrite));
    }
    m_closer->clear();
    // The first session runs inside the window's construction.
    auto window = std::make_unique<MainWindow>();
    QTest::qWait(100);

    QVERIFY(!peek(window).serial()->isOpen());
    QCOMPARE(peek(window).linkMachine()->state(), LinkState::NoLink);
    QVERIFY(printer.receivedBytes().isEmpty());
    QStringList shown;
    for (const ClosedDialog &d : m_closer->closed())
        shown << d.className + QLatin1Char(':') + d.texts.join(QLatin1Char('|'));
    QVERIFY2(shown.size() == 1 && shown.first().startsWith(dialog + QLatin1Char(':')), qPrintable(shown.join('\n')));
    if (ports == QLatin1String("held") || ports == QLatin1String("file")) {
        // The port by its device, the cause, and the system's words beneath.
        const QStringList lines = portBoxText(m_closer->closed(), device).split(QLatin1Char('\n'));
        QVERIFY2(lines.size() == 3, qPrintable(shown.join('\n')));
        QVERIFY2(lines.at(1).startsWith(message), qPrintable(lines.at(1)));
        QVERIFY(!lines.at(2).isEmpty());
    } else if (!message.isEmpty()) {
        QVERIFY(m_closer->sawText(message));
    }
    // Nothing is waited for: the waiting pictures and hints have stopped,
    // and models can be opened.
    QVERIFY(peek(window).ui()->label_CameraLoading1->isHidden());
    QVERIFY(peek(window).ui()->label_CameraLoading2->isHidden());
    QVERIFY(!window->session().timerHint()->isActive());
    if (ports != QLatin1String("incompatible"))
        QVERIFY(peek(window).ui()->actionImport_Mesh->isEnabled());
}

void TestPrinterLinkWindow::pollsAreOnThePrinterPace()
{
    QCOMPARE(printerpace::factor(), 0.05);
    PrinterSimulator printer;
    silence(printer);
    listPorts({printer.portEntry(PrinterVidLower, PrinterPidColor)});
    auto window = makeWindow();
    QCOMPARE(windowPart<QTimer>(window, "timerCheckStatus")->interval(), 100);
    QCOMPARE(windowPart<QTimer>(window, "timerCheckStatus5s")->interval(), 250);

    // Each tick of the fast poll asks for the status.
    QVERIFY(printer.waitForCommands(1, 10000));
    windowPart<QTimer>(window, "timerCheckStatus")->start();
    QVERIFY(printer.waitForCommands(4, 10000));
    QCOMPARE(printer.receivedTexts().count(CmdQueryStatus), printer.received().size());
    const auto &got = printer.received();
    // Two ticks apart: not sooner than about 200 ms (a coarse timer may run
    // a little early); how much later is the machine's load, and the ticks'
    // interval above is the pace.
    const double twoTicks = got.at(3).atMs - got.at(1).atMs;
    QVERIFY2(twoTicks >= 150, qPrintable(QString::number(twoTicks)));
}

void TestPrinterLinkWindow::repliesReachTheMachineWhole_data()
{
    QTest::addColumn<QList<Reply>>("sent");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("error");
    auto inPieces = [](const char *text, int gapMs) {
        Reply r = Reply::text(text).cutAfter({1});
        r.pieceGapMs = gapMs;
        return r;
    };
    QTest::newRow("acknowledgement in one piece") << QList<Reply>{Reply::text("ok")} << true << false;
    QTest::newRow("acknowledgement in two pieces") << QList<Reply>{Reply::text("ok").cutAfter({1})} << true << false;
    QTest::newRow("error reply in two pieces") << QList<Reply>{Reply::text("E0").cutAfter({1})} << false << true;
    // A busy printer or hub: the pieces come far apart.
    QTest::newRow("acknowledgement in pieces 150 ms apart") << QList<Reply>{inPieces("ok", 150)} << true << false;
    QTest::newRow("error reply in pieces 500 ms apart") << QList<Reply>{inPieces("E0", 500)} << false << true;
    QTest::newRow("noise before an error reply")
        << QList<Reply>{Reply::raw(QByteArray("\x13\xfe\0" "E0\r\n", 7))} << false << true;
    QTest::newRow("error then acknowledgement merged") << QList<Reply>{Reply::raw("E0\r\nok\r\n")} << true << false;
    QTest::newRow("acknowledgement then error merged") << QList<Reply>{Reply::raw("okE0")} << false << true;
}

void TestPrinterLinkWindow::repliesReachTheMachineWhole()
{
    QFETCH(QList<Reply>, sent);
    QFETCH(bool, ok);
    QFETCH(bool, error);
    PrinterSimulator printer;
    silence(printer);
    listPorts({printer.portEntry(PrinterVidLower, PrinterPidColor)});
    auto window = makeWindow();
    QVERIFY(printer.waitForCommands(1, 10000));
    // Outside the hand-shake's states and with nothing asked, only the flags
    // show what was read.
    peek(window).linkMachine()->stop();
    QSignalSpy read(peek(window).serial(), &QSerialPort::readyRead);
    for (const Reply &r : sent)
        printer.send(r);
    QTRY_VERIFY(!read.isEmpty());
    const LinkFields &f = peek(window).linkMachine()->fields();
    QTRY_VERIFY_WITH_TIMEOUT(f.ok == ok && f.error == error, 10000);
    // A piece left over would be read as a reply of its own.
    QTest::qWait(PrinterLink::PieceGapMs + 200);
    QCOMPARE(f.ok, ok);
    QCOMPARE(f.error, error);
}

void TestPrinterLinkWindow::busyWindowTakesNoAnswerForLost_data()
{
    QTest::addColumn<bool>("beforeItLeaves");
    // The first status query is written, and put on the line, while the
    // window is being built; the window stays busy past the answer's wait
    // from then on, before the port has even told that it left.
    QTest::newRow("busy once the query is written") << true;
    // The query has left; the printer answers while the window is busy, so
    // the end of the wait and the answer wait together in the event queue.
    QTest::newRow("busy while the answer comes") << false;
}

void TestPrinterLinkWindow::busyWindowTakesNoAnswerForLost()
{
    QFETCH(bool, beforeItLeaves);
    PrinterThread printer;
    listPorts({printer.portEntry()});
    const int waitMs = PrinterLink::PieceGapMs + printerpace::scaled(LinkMachine::ReplyTimeoutMs);
    std::unique_ptr<MainWindow> window;
    if (beforeItLeaves) {
        window = makeWindow();
        QCOMPARE(peek(window).linkMachine()->state(), LinkState::AwaitReady);
        QCOMPARE(peek(window).serial()->bytesToWrite(), qint64(0));
        keepBusy(waitMs + 200);
    } else {
        // Busy from the port's notice that the query left.
        bool busied = false;
        auto busy = std::make_shared<QMetaObject::Connection>();
        QSerialPort *port = nullptr;
        window = std::make_unique<MainWindow>();
        port = peek(window).serial();
        *busy = connect(port, &QSerialPort::bytesWritten, this, [&busied, busy, port, waitMs]() {
            disconnect(*busy);
            busied = true;
            keepBusy(waitMs + 200, [port]() { return lineHoldsBytes(port); });
        });
        m_closer->clear();
        QTRY_VERIFY_WITH_TIMEOUT(busied, 5000);
    }
    // The hand-shake goes on from the answer: the ink query follows the
    // status query, which was not asked again.
    QElapsedTimer clock;
    clock.start();
    while (!printer.receivedTexts().contains(CmdQueryInk) && clock.elapsed() < 10000)
        QTest::qWait(10);
    QCOMPARE(printer.receivedTexts().mid(0, 2), (QStringList{CmdQueryStatus, CmdQueryInk}));
    QVERIFY(m_closer->closed().isEmpty());
}

void TestPrinterLinkWindow::portErrorsThatAreNotALossOnlyClearTheAboutTexts()
{
    PrinterSimulator printer;
    listPorts({printer.portEntry(PrinterVidLower, PrinterPidColor)});
    auto window = makeWindow();
    QTRY_VERIFY_WITH_TIMEOUT(peek(window).linkMachine()->state() == LinkState::CamerasOpening, 10000);
    QCOMPARE(peek(window).linkMachine()->fields().serialNumber, printer.state().serialNumber);
    QCOMPARE(peek(window).linkMachine()->fields().firmwareVersion, printer.state().firmware);
    windowPart<QTimer>(window, "timerCheckStatus")->start();
    emit peek(window).serial()->errorOccurred(QSerialPort::ParityError);
    QVERIFY(peek(window).linkMachine()->fields().serialNumber.isEmpty());
    QVERIFY(peek(window).linkMachine()->fields().firmwareVersion.isEmpty());
    QTest::qWait(50);
    QVERIFY(peek(window).serial()->isOpen());
    QVERIFY(windowPart<QTimer>(window, "timerCheckStatus")->isActive());
    QCOMPARE(printerMessages(), 0);
}

void TestPrinterLinkWindow::reportedLossClosesTheLinkWithOneMessage()
{
    PrinterSimulator printer;
    silence(printer);
    listPorts({printer.portEntry(PrinterVidLower, PrinterPidColor)});
    auto window = makeWindow();
    QVERIFY(printer.waitForCommands(1, 10000));
    windowPart<QTimer>(window, "timerCheckStatus")->start();
    windowPart<QTimer>(window, "timerCheckStatus5s")->start();
    window->session().timerSaveFrame()->start();

    // The port reports its loss several times before it is closed.
    for (int i = 0; i < 3; ++i)
        emit peek(window).serial()->errorOccurred(QSerialPort::ResourceError);
    emit peek(window).serial()->errorOccurred(QSerialPort::ReadError);
    QCOMPARE(peek(window).linkMachine()->state(), LinkState::NoLink);
    for (QTimer *timer : {windowPart<QTimer>(window, "timerCheckStatus"), windowPart<QTimer>(window, "timerCheckStatus5s"), window->session().timerSaveFrame()})
        QVERIFY(!timer->isActive());
    QTRY_VERIFY(!peek(window).serial()->isOpen());
    QTRY_COMPARE(printerMessages(), 1);
    QCOMPARE(m_closer->closed().size(), 1);
    QCOMPARE(m_closer->closed().first().className, QStringLiteral("MiddleErrorDialog"));

    // A later loss in the same session is not told again; a new session tells it.
    window->openUSB();
    QVERIFY(peek(window).serial()->isOpen());
    emit peek(window).serial()->errorOccurred(QSerialPort::ResourceError);
    QTRY_VERIFY(!peek(window).serial()->isOpen());
    QTest::qWait(100);
    QCOMPARE(printerMessages(), 1);
}

void TestPrinterLinkWindow::vanishedDeviceClosesTheLinkOnceAtBoundedCost()
{
    auto printer = std::make_unique<PrinterSimulator>();
    silence(*printer);
    listPorts({printer->portEntry(PrinterVidLower, PrinterPidColor)});
    auto window = makeWindow();
    QVERIFY(printer->waitForCommands(1, 10000));
    windowPart<QTimer>(window, "timerCheckStatus")->start();

    QSignalSpy portErrors(peek(window).serial(), &QSerialPort::errorOccurred);
    auto log = std::make_unique<processcost::LogTally>();
    printer->vanish();
    QTRY_VERIFY_WITH_TIMEOUT(!peek(window).serial()->isOpen(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(printerMessages(), 1, 5000);
    // Anything that would still come of the lost port.
    QTest::qWait(500);
    const qint64 logBytes = log->bytes;
    log.reset();

    QCOMPARE(printerMessages(), 1);
    // Nothing is waited for any more: the waiting pictures are gone (their
    // animations run only while shown), and models can be opened.
    QVERIFY(peek(window).ui()->label_CameraLoading1->isHidden());
    QVERIFY(peek(window).ui()->label_CameraLoading2->isHidden());
    QVERIFY(peek(window).ui()->actionImport_Mesh->isEnabled());
    // The port is closed at its first loss: a port left open on a vanished
    // device reports its loss again at every turn of the event loop. A
    // count, which the machine's load leaves as it is.
    QVERIFY2(portErrors.count() <= 3, qPrintable(QString("%1 errors of the port").arg(portErrors.count())));
    QVERIFY2(logBytes < 4000, qPrintable(QString("%1 bytes of log").arg(logBytes)));
    QVERIFY(!windowPart<QTimer>(window, "timerCheckStatus")->isActive());

    // A new scan finds the printer again once it is back.
    PrinterSimulator back;
    silence(back);
    listPorts({back.portEntry(PrinterVidLower, PrinterPidColor)});
    window->backtoMainWindow();
    QVERIFY(peek(window).serial()->isOpen());
    QVERIFY(back.waitForCommand(CmdQueryStatus, 10000));
    QCOMPARE(peek(window).linkMachine()->state(), LinkState::AwaitReady);
}

void TestPrinterLinkWindow::printerLostDuringCaptureIsToldOnce()
{
    QTemporaryDir cameras;
    QVERIFY(addCamera(cameras.path(), "bottom", BottomCameraPidDec, QColor(200, 30, 30)));
    QVERIFY(addCamera(cameras.path(), "top", TopCameraPidDec, QColor(30, 30, 200)));
    auto gate = std::make_shared<ReadGate>();
    // Whatever happens below, no read is left held.
    const std::shared_ptr<void> letGo(nullptr, [gate](void *) { gate->open(); });
    installCameraBackend(
        std::make_unique<PictureFolderCameraBackend>(cameras.path(), QString(), [gate] { return gate->now(); }));
    auto printer = std::make_unique<PrinterSimulator>();
    listPorts({printer->portEntry(PrinterVidLower, PrinterPidColor)});
    auto window = makeWindow();
    // The hand-shake, the cameras' previews and the automatic light: SCAN can be pressed.
    QTRY_VERIFY_WITH_TIMEOUT(peek(window).ui()->pushButton_Start->isEnabled(), 60000);
    int pictures = 0;
    connect(window.get(), &MainWindow::signalSaveTopImg, this, [&pictures] { ++pictures; });
    connect(window.get(), &MainWindow::signalSaveBottomImg, this, [&pictures] { ++pictures; });
    m_closer->clear();
    peek(window).ui()->pushButton_Start->click();
    QTRY_VERIFY_WITH_TIMEOUT(pictures > 0, 20000);

    // Both cameras' reads are under way when the printer goes: the top
    // camera's, cut short by the cameras' close, is no missing picture.
    gate->close();
    QTRY_COMPARE_WITH_TIMEOUT(gate->held(), 2, 20000);
    QVERIFY(window->session().captureReading());
    printer->vanish();
    QTRY_VERIFY_WITH_TIMEOUT(!peek(window).serial()->isOpen(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(printerMessages(), 1, 10000);
    gate->open();
    // Anything that would still come of the reads let go has come once both
    // cameras are released: they are released after their reads return.
    QTRY_COMPARE_WITH_TIMEOUT(window->session().camerasReleasing(), 0, 10000);
    QCoreApplication::processEvents();

    QStringList told;
    for (const ClosedDialog &d : m_closer->closed()) {
        if (d.className != QLatin1String("ScanTipDialog"))
            told << d.className + QLatin1Char(':') + d.texts.join(QLatin1Char('|'));
    }
    QVERIFY2(told.size() == 1 && told.first().startsWith(QLatin1String("MiddleErrorDialog:")),
             qPrintable(told.join('\n')));
    QVERIFY(m_closer->sawText(MsgPrinterDisconnected));
    // The capture has ended without a reconstruction, and no new session
    // was started: the printer's message says what to do.
    QVERIFY(!window->session().timerSaveFrame()->isActive());
    QVERIFY(!window->session().camB() && !window->session().camT());
    QVERIFY(!peek(window).buildCloud()->isRunning());
    QCOMPARE(peek(window).ui()->stackedWidget->currentIndex(), 0);
    QCOMPARE(peek(window).linkMachine()->state(), LinkState::NoLink);
    QVERIFY(peek(window).ui()->label_CameraLoading1->isHidden());
    QVERIFY(peek(window).ui()->actionImport_Mesh->isEnabled());
    // The scanning hint went with the capture.
    QVERIFY(!window->session().timerHint()->isActive());
    QVERIFY(peek(window).ui()->label_hint->text().isEmpty());
}

void TestPrinterLinkWindow::installSteppedCameras(QTemporaryDir &root)
{
    QVERIFY(addCamera(root.path(), "bottom", BottomCameraPidDec, QColor(200, 30, 30)));
    QVERIFY(addCamera(root.path(), "top", TopCameraPidDec, QColor(30, 30, 200)));
    const auto now = m_now;
    installCameraBackend(
        std::make_unique<PictureFolderCameraBackend>(root.path(), QString(), [now] { return now->load(); }));
}

void TestPrinterLinkWindow::stepTheCapture(MainWindow &window)
{
    ScanSession &session = window.session();
    const auto now = m_now;
    session.setCaptureClock([now] { return now->load(); });
    // The turn is counted from when its command left, on the same clock.
    peek(window).printerLink()->setClock([now] { return now->load(); });
    session.setCaptureStepMs(5);
    // Connected after the window's tick: the time it was armed for passes
    // once the step's read has come back.
    connect(session.timerSaveFrame(), &QTimer::timeout, this, [&session, now] {
        if (!session.captureReading())
            *now += session.timerSaveFrame()->interval();
    });
}

bool TestPrinterLinkWindow::reachScan(MainWindow &window)
{
    return QTest::qWaitFor([&] { return peek(window).ui()->pushButton_Start->isEnabled(); }, 60000);
}

void TestPrinterLinkWindow::portThatDoesNotOpenIsLookedAtAgainOrLeft_data()
{
    QTest::addColumn<bool>("lookAgain");
    QTest::newRow("OK while it is held, OK again once it is free") << true;
    QTest::newRow("CANCEL") << false;
}

void TestPrinterLinkWindow::portThatDoesNotOpenIsLookedAtAgainOrLeft()
{
    QFETCH(bool, lookAgain);
    PrinterSimulator printer;
    silence(printer);
    listPorts({printer.portEntry(PrinterVidLower, PrinterPidColor)});
    auto holder = std::make_unique<QSerialPort>();
    holder->setPortName(printer.slavePath());
    QVERIFY(holder->open(QIODevice::ReadWrite));
    // The boxes are answered here, by their buttons.
    delete m_closer;
    m_closer = nullptr;
    const std::shared_ptr<void> closerBack(nullptr, [this](void *) {
        if (!m_closer)
            m_closer = new ModalDialogCloser(this);
    });

    QStringList texts;
    QList<bool> cancelOffered;
    std::function<void(ErrorDialog *)> answer = [&](ErrorDialog *box) {
        texts << asRead(box->findChild<QLabel *>(QStringLiteral("label_ErrorContent"))->text());
        cancelOffered << box->findChild<QPushButton *>(QStringLiteral("pushButton_CANCEL"))->isVisible();
        if (!lookAgain) {
            box->findChild<QPushButton *>(QStringLiteral("pushButton_CANCEL"))->click();
            return;
        }
        if (texts.size() == 1)
            modalwatch::whenShown<ErrorDialog>(answer, 20000);
        else
            holder->close();
        box->findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
    };
    modalwatch::whenShown<ErrorDialog>(answer, 20000);
    // The first session runs inside the window's construction, and so do the
    // sessions its box's OK starts.
    auto window = std::make_unique<MainWindow>();
    // What comes later (the silent printer's box) is closed again.
    m_closer = new ModalDialogCloser(this);

    QCOMPARE(texts.size(), lookAgain ? 2 : 1);
    for (const QString &text : texts) {
        QVERIFY2(text.startsWith(QStringLiteral("ERROR: The printer's port %1 cannot be opened.\n%2")
                                     .arg(printer.slavePath(), InUse)),
                 qPrintable(text));
    }
    QVERIFY(!cancelOffered.contains(false));
    Ui::MainWindow *ui = peek(window).ui();
    if (lookAgain) {
        // The third look found the port free: the hand-shake has begun, the
        // waiting pictures wait, and the hints begin with their first.
        QVERIFY(peek(window).serial()->isOpen());
        QCOMPARE(peek(window).linkMachine()->state(), LinkState::AwaitReady);
        QVERIFY(printer.waitForCommand(CmdQueryStatus, 10000));
        QVERIFY(!ui->label_CameraLoading1->isHidden());
        QVERIFY(window->session().timerHint()->isActive());
        // At once, not at the rotation's first tick.
        QCoreApplication::processEvents();
        QCOMPARE(ui->label_hint->text(), FirstHint);
        window->showHint();
        QCOMPARE(ui->label_hint->text(), SecondHint);
    } else {
        // As without a printer.
        QVERIFY(!peek(window).serial()->isOpen());
        QCOMPARE(peek(window).linkMachine()->state(), LinkState::NoLink);
        QVERIFY(ui->label_CameraLoading1->isHidden() && ui->label_CameraLoading2->isHidden());
        QVERIFY(ui->actionImport_Mesh->isEnabled());
        QVERIFY(ui->pushButton_Start->isHidden());
        QVERIFY(!window->session().timerHint()->isActive());
        QVERIFY(ui->label_hint->text().isEmpty());
        QVERIFY(printer.receivedBytes().isEmpty());
    }
}

void TestPrinterLinkWindow::lostPrinterTakesScanAndHintsAway_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("the port lost") << false;
    // The idle poll's questions unanswered until the link gives up.
    QTest::newRow("the printer silent") << true;
}

void TestPrinterLinkWindow::lostPrinterTakesScanAndHintsAway()
{
    QFETCH(bool, silent);
    QTemporaryDir cameras;
    installSteppedCameras(cameras);
    auto printer = std::make_unique<PrinterSimulator>();
    listPorts({printer->portEntry(PrinterVidLower, PrinterPidColor)});
    auto window = makeWindow();
    QVERIFY(reachScan(*window));
    Ui::MainWindow *ui = peek(window).ui();
    QVERIFY(window->session().timerHint()->isActive());
    window->showHint();
    QVERIFY(!ui->label_hint->text().isEmpty());
    m_closer->clear();

    if (silent) {
        silence(*printer);
        QTRY_VERIFY_WITH_TIMEOUT(m_closer->sawText(MsgConnectScannerOk), 30000);
    } else {
        emit peek(window).serial()->errorOccurred(QSerialPort::ResourceError);
        QTRY_COMPARE_WITH_TIMEOUT(printerMessages(), 1, 10000);
        QVERIFY(!peek(window).serial()->isOpen());
    }
    QVERIFY(!window->session().camB() && !window->session().camT());
    // Nothing that talks to the printer is offered: SCAN, the lights, the
    // calibration. A click on them asks the printer nothing.
    QVERIFY(ui->pushButton_Start->isHidden());
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
             ui->pushButton_Start, ui->pushButton_Auto, ui->pushButton_Dark, ui->pushButton_Normal,
             ui->pushButton_Bright})
        button->click();
    QVERIFY(!ui->horizontalSlider_CustomLight->isEnabled());
    QVERIFY(!ui->actionCalibration->isEnabled());
    QCOMPARE(peek(window).linkMachine()->state(), LinkState::NoLink);
    QVERIFY(!window->session().timerSaveFrame()->isActive());
    // The hint line says nothing any more, and models can be opened.
    QVERIFY(!window->session().timerHint()->isActive());
    QVERIFY(ui->label_hint->text().isEmpty());
    QVERIFY(ui->actionImport_Mesh->isEnabled());
    QCOMPARE(m_closer->closed().size(), 1);
}

void TestPrinterLinkWindow::printerLostOnceThePicturesAreTakenKeepsTheScan_data()
{
    // When the printer goes, in turn steps of the turn's 60.
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("kept");
    QTest::newRow("the last top picture taken, the last bottom one not") << "before the last picture" << false;
    QTest::newRow("every picture taken, the turn not over") << "after the last picture" << true;
    QTest::newRow("the capture handed over, the savers not answered") << "during the hand-over" << true;
}

void TestPrinterLinkWindow::printerLostOnceThePicturesAreTakenKeepsTheScan()
{
    QFETCH(QString, when);
    QFETCH(bool, kept);
    QTemporaryDir record;
    QFile script(record.filePath(QStringLiteral("script.ini")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("durationMs=50\n");
    script.close();
    qputenv("VELASCA_RECONSTRUCTION", "recording:" + record.path().toUtf8());
    const std::shared_ptr<void> builtinBack(nullptr, [](void *) { qunsetenv("VELASCA_RECONSTRUCTION"); });
    const QString callsLog = record.filePath(QStringLiteral("calls.log"));
    QTemporaryDir cameras;
    installSteppedCameras(cameras);
    auto printer = std::make_unique<PrinterSimulator>();
    listPorts({printer->portEntry(PrinterVidLower, PrinterPidColor)});
    auto window = makeWindow();
    QVERIFY(reachScan(*window));
    stepTheCapture(*window);
    ScanSession &session = window->session();
    const int lastStep = 2 * capturetick::picturesPerCamera(session.qualityMode()) - 1;
    bool lost = false;
    connect(&session, &ScanSession::captureStep, this, [&](const ScanSession::CaptureStep &step) {
        const bool now = when == QLatin1String("during the hand-over")
            ? step.outcome == capturetick::Outcome::Complete && session.handingOver()
            : step.save && step.turnStep == (when == QLatin1String("after the last picture") ? lastStep : lastStep - 1);
        if (lost || !now)
            return;
        lost = true;
        emit peek(window).serial()->errorOccurred(QSerialPort::ResourceError);
    });
    m_closer->clear();
    peek(window).ui()->pushButton_Start->click();
    QTRY_VERIFY_WITH_TIMEOUT(lost, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(printerMessages(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!peek(window).serial()->isOpen(), 10000);

    Ui::MainWindow *ui = peek(window).ui();
    if (kept) {
        // The whole series goes to the reconstruction, which needs no
        // printer; the cloud page shows it and its hints.
        const auto calls = [&callsLog] {
            QFile file(callsLog);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        const QString wholeSeries = QStringLiteral("imageCount=%1").arg(lastStep + 1);
        QTRY_VERIFY2_WITH_TIMEOUT(calls().contains(wholeSeries), qPrintable(wholeSeries + " in: " + calls()), 20000);
        QCOMPARE(ui->stackedWidget->currentIndex(), 1);
        QVERIFY(session.timerHint()->isActive());
        QVERIFY(session.hintPage() == scanhints::Reconstructing || session.hintPage() == scanhints::Meshing);
        QVERIFY(!ui->actionImport_Mesh->isEnabled());
    } else {
        // Ended without a model: nothing is handed over, once the cameras
        // that would have read the last step are released.
        QTRY_COMPARE_WITH_TIMEOUT(session.camerasReleasing(), 0, 10000);
        QCoreApplication::processEvents();
        QVERIFY(!session.timerSaveFrame()->isActive());
        QVERIFY(!session.handingOver());
        QVERIFY(!QFile::exists(callsLog));
        QCOMPARE(ui->stackedWidget->currentIndex(), 0);
        QVERIFY(!session.timerHint()->isActive());
        QVERIFY(ui->actionImport_Mesh->isEnabled());
    }
    // The printer's message, and no other.
    QStringList told;
    for (const ClosedDialog &d : m_closer->closed()) {
        if (d.className != QLatin1String("ScanTipDialog"))
            told << d.className + QLatin1Char(':') + d.texts.join(QLatin1Char('|'));
    }
    QVERIFY2(told.size() == 1 && told.first().startsWith(QLatin1String("MiddleErrorDialog:")),
             qPrintable(told.join('\n')));
}

void TestPrinterLinkWindow::floodCostsLittleAndNewScanRecovers_data()
{
    QTest::addColumn<QByteArray>("flood");
    QTest::addColumn<bool>("idle");
    QTest::addColumn<int>("maxLogBytes");
    QByteArray garbage;
    for (int i = 0; i < 200; ++i)
        garbage += char((i * 53) % 256);
    QTest::newRow("noise and replies of every form") << garbage + "\r\nj:9511\r\nE0\r\nj:77\r\n" << false << 60000;
    // Every reply is read, each one's lines are within the log's budget.
    QTest::newRow("ready status replies while idle") << QByteArray("j:9800\r\n") << true << 20000;
}

void TestPrinterLinkWindow::floodCostsLittleAndNewScanRecovers()
{
    QFETCH(QByteArray, flood);
    QFETCH(bool, idle);
    QFETCH(int, maxLogBytes);
    PrinterSimulator printer;
    listPorts({printer.portEntry(PrinterVidLower, PrinterPidColor)});
    auto window = makeWindow();
    QVERIFY(printer.waitForCommands(1, 10000));
    if (idle) {
        QTRY_VERIFY_WITH_TIMEOUT(peek(window).linkMachine()->state() == LinkState::CamerasOpening, 10000);
        peek(window).linkMachine()->returnToIdle();
    }

    auto log = std::make_unique<processcost::LogTally>();
    const double cpuBefore = processcost::cpuMs();
    QElapsedTimer clock;
    clock.start();
    printer.startFlood(flood);
    QTest::qWait(1500);
    printer.stopFlood();
    const double seconds = clock.elapsed() / 1000.0;
    const double cpuMs = processcost::cpuMs() - cpuBefore;
    const qint64 logBytes = log->bytes;
    log.reset();

    // Processor time for each second of the flood (the simulator writing it
    // runs in this process too): the reading keeps to its budget, so the
    // window has time for everything else, however long a loaded machine
    // lets the flood run. Reading without a budget takes all of it.
    QVERIFY2(cpuMs < 500 * seconds, qPrintable(QString("%1 ms of processor time in %2 s").arg(cpuMs).arg(seconds)));
    QVERIFY2(logBytes < maxLogBytes, qPrintable(QString("%1 bytes of log").arg(logBytes)));
    QVERIFY(peek(window).serial()->isOpen());
    // Every ready status was read in the idle state, which they leave as it is.
    if (idle)
        QCOMPARE(peek(window).linkMachine()->state(), LinkState::Idle);

    printer.clearReceived();
    window->backtoMainWindow();
    QCOMPARE(peek(window).linkMachine()->state(), LinkState::AwaitReady);
    QVERIFY(printer.waitForCommand(CmdQueryStatus, 10000));
}

void TestPrinterLinkWindow::turnAnsweredTooLateIsRefusedAndTheWindowScansAgain()
{
    // Cameras on the machine's clock, as the link's times are: the turn's
    // start is taken from the printer's real answer.
    QTemporaryDir cameras;
    QVERIFY(addCamera(cameras.path(), "bottom", BottomCameraPidDec, QColor(200, 30, 30)));
    QVERIFY(addCamera(cameras.path(), "top", TopCameraPidDec, QColor(30, 30, 200)));
    installCameraBackend(std::make_unique<PictureFolderCameraBackend>(cameras.path()));
    PrinterSimulator printer;
    // Three seconds of its own time: three steps of the turn, whatever the pace.
    printer.state().turnAnswerDelayMs = 3000;
    printer.state().turnsOnAnswer = true;
    listPorts({printer.portEntry(PrinterVidLower, PrinterPidColor)});
    auto window = makeWindow();
    QVERIFY(reachScan(*window));
    Ui::MainWindow *ui = peek(window).ui();
    ScanSession &session = window->session();
    int pictures = 0;
    connect(window.get(), &MainWindow::signalSaveTopImg, this, [&pictures] { ++pictures; });
    connect(window.get(), &MainWindow::signalSaveBottomImg, this, [&pictures] { ++pictures; });
    m_closer->clear();
    printer.clearReceived();

    // The boxes shown, the scan tips of each hand-shake aside.
    const auto told = [this] {
        QList<ClosedDialog> boxes;
        for (const ClosedDialog &d : m_closer->closed()) {
            if (d.className != QLatin1String("ScanTipDialog"))
                boxes << d;
        }
        return boxes;
    };

    // Refused through the printer's answer and the link: the box says the
    // printer answered late, not that the computer was busy, and no picture
    // is taken. Its OK starts a new session, which the link keeps.
    ui->pushButton_Start->click();
    QVERIFY(printer.waitForCommand(CmdTurnStart60, 10000));
    QTRY_VERIFY_WITH_TIMEOUT(!told().isEmpty(), 20000);
    const ClosedDialog box = told().first();
    QCOMPARE(box.className, QStringLiteral("ErrorDialog"));
    QVERIFY2(box.texts.join('|').contains(QStringLiteral("The printer answered the start of the turn only after")),
             qPrintable(box.texts.join('|')));
    QVERIFY(!m_closer->sawText(MsgCaptureIncomplete));
    QCOMPARE(pictures, 0);

    // Ready to scan again: the hand-shake, the lights and the cameras'
    // previews, then SCAN.
    QVERIFY(printer.waitForCommand(CmdQueryInk, 20000));
    QVERIFY(reachScan(*window));
    QVERIFY(!ui->pushButton_Start->isHidden());
    QVERIFY(ui->pushButton_Normal->isEnabled() && ui->horizontalSlider_CustomLight->isEnabled());
    QVERIFY(session.timerCatchB()->isActive() && session.timerCatchT()->isActive());
    QCOMPARE(told().size(), 1);

    // And it scans: the printer answering at once now.
    printer.state().turnAnswerDelayMs = 0;
    ui->pushButton_Start->click();
    QTRY_VERIFY_WITH_TIMEOUT(pictures >= 2, 20000);
    QCOMPARE(peek(window).linkMachine()->state(), LinkState::Capturing);
    QCOMPARE(told().size(), 1);
}

TEMP_HOME_TEST_MAIN(TestPrinterLinkWindow)
#include "tst_printerlinkwindow.moc"
