// The start-up hand-shake and light bring-up of the main window against the
// printer simulator, at a twentieth of the printer's pace: the exact commands
// on the wire and the pauses between them, replies in pieces far apart, a
// lost, cut or garbled answer at each step asked again, a printer that never
// answers told with the box whose OK starts again, the messages and warning
// boxes, the light retries, the calibration handed on, and what a later
// session does.
#include "app/constants.h"
#include "app/deployment.h"
#include "app/messages.h"
#include "app/settings.h"
#include "capture/camerabackend.h"
#include "dialogs/errordialog.h"
#include "dialogs/middleerrordialog.h"
#include "dialogs/scantipdialog.h"
#include "mainwindow/mainwindow.h"
#include "support/windowparts.h"
#include "support/windowprobe.h"
#include "printer/linkmachine.h"
#include "printer/printerlink.h"
#include "printer/printerpace.h"
#include "printer/printerprotocol.h"
#include "printer/serialportcatalogue.h"
#include "printer/warningdialog.h"
#include "support/modaldialogcloser.h"
#include "support/printerscenarios.h"
#include "support/printersimulator.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Reply = PrinterSimulator::Reply;
const double Pace = 0.05;

const QStringList ReadyPrinterWire{CmdQueryStatus,     CmdQueryInk,    CmdQueryFirmware,
                                   CmdQuerySerial,     CmdReadCalibration, CmdQueryStatus,
                                   CmdUpLightOn,       CmdBackgroundLightOn, CmdCameraLightOn};

// Counts how often a widget is shown.
class ShowCounter : public QObject
{
public:
    explicit ShowCounter(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }
    int shown = 0;
    // Runs at each show, while the widget is up.
    std::function<void()> onShow;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            ++shown;
            if (onShow)
                onShow();
        }
        return false;
    }
};

// The commands from `from` on, as texts.
QStringList textsFrom(const PrinterSimulator &printer, int from)
{
    return printer.receivedTexts().mid(from);
}

}

class TestHandshake : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readyPrinterRunsTheWholeHandshake();
    void repliesInPiecesRunItAlike_data();
    void repliesInPiecesRunItAlike();
    void oneLostOrGarbledAnswerAtEachStep_data();
    void oneLostOrGarbledAnswerAtEachStep();
    void silentPrinterIsToldAndItsBoxStartsAgain();
    void printerNotInScannerModeIsSwitched_data();
    void printerNotInScannerModeIsSwitched();
    void missingScanModuleIsWaitedFor();
    void scanModuleBoxClosesWhenThePrinterIsLost_data();
    void scanModuleBoxClosesWhenThePrinterIsLost();
    void inkCartridgesAreWarnedAbout();
    void lightErrorsAreRetried_data();
    void lightErrorsAreRetried();
    void printerLeavingScannerModeWhileIdleRunsItAgain();
    void everySessionReadsTheCalibration();
    void calibrationReplyWithoutPayloadIsTold();
    void laterSessionSwitchesToScannerModeAgain();

private:
    // A printer listed as the served model, and the window on it.
    void start(const QString &scenario = QStringLiteral("normal"));
    bool reachCameraDiscovery(int timeoutMs = 15000);
    // Checks the pause before command `index` (its gap from the one before).
    void expectPauseBefore(int index, int pauseMs);

    std::unique_ptr<PrinterSimulator> m_printer;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<ModalDialogCloser> m_closer;
    std::unique_ptr<QSignalSpy> m_calibrations;
    QTemporaryDir m_noCameras;
};

void TestHandshake::initTestCase()
{
    testenv::keepWorkerThreadMessagesOffTheTestLog();
    qputenv("VELASCA_PRINTER_PACE", QByteArray::number(Pace));
    openAppSettings();
    // No cameras: discovery after the lights finds none and says so in its log only.
    installCameraBackend(std::make_unique<PictureFolderCameraBackend>(m_noCameras.path()));
    QVERIFY(testenv::loadBuildDeployment());
}

void TestHandshake::init()
{
    QCOMPARE(printerpace::factor(), Pace);
    m_closer = std::make_unique<ModalDialogCloser>();
    m_printer = std::make_unique<PrinterSimulator>();
    QVERIFY(m_printer->isOpen());
    installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(
        QList<SerialPortEntry>{m_printer->portEntry(PrinterVidLower, PrinterPidColor)}));
}

void TestHandshake::cleanup()
{
    m_calibrations.reset();
    m_window.reset();
    m_printer.reset();
    m_closer.reset();
    installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{}));
}

void TestHandshake::start(const QString &scenario)
{
    QVERIFY(applyPrinterScenario(*m_printer, scenario));
    m_window = std::make_unique<MainWindow>();
    m_calibrations = std::make_unique<QSignalSpy>(m_window.get(), &MainWindow::signalSetCalibrationPara);
}

bool TestHandshake::reachCameraDiscovery(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (peek(m_window).linkMachine()->state() != LinkState::CamerasOpening && clock.elapsed() < timeoutMs)
        QTest::qWait(10);
    return peek(m_window).linkMachine()->state() == LinkState::CamerasOpening;
}

void TestHandshake::expectPauseBefore(int index, int pauseMs)
{
    const auto &got = m_printer->received();
    QVERIFY(index > 0 && index < got.size());
    const double gap = got.at(index).atMs - got.at(index - 1).atMs;
    const double paced = pauseMs * Pace;
    // Never shorter than the pause. How much longer is the machine's load;
    // that the pauses are paced at all the whole hand-shake's length shows.
    QVERIFY2(gap >= paced - 1,
             qPrintable(QStringLiteral("%1 before command %2 (%3): %4 ms, %5 ms wanted")
                            .arg(pauseMs).arg(index).arg(got.at(index).text).arg(gap).arg(paced)));
}

void TestHandshake::readyPrinterRunsTheWholeHandshake()
{
    start();
    ShowCounter *tips = nullptr;
    int tipsShownAtCalibration = -1;
    connect(m_printer.get(), &PrinterSimulator::commandReceived, this, [&](const QString &command) {
        if (command == CmdReadCalibration && tips)
            tipsShownAtCalibration = tips->shown;
    });
    tips = new ShowCounter(peek(m_window).scanTipDialog());
    QVERIFY(reachCameraDiscovery());

    QCOMPARE(m_printer->receivedTexts(), ReadyPrinterWire);
    int unpaced = 0;
    const QList<QPair<int, int>> pauses{{1, 2000}, {2, 2000}, {3, 2000}, {4, 2000}, {6, 3000}, {7, 3000}, {8, 3000}};
    for (const auto &pause : pauses) {
        expectPauseBefore(pause.first, pause.second);
        unpaced += pause.second;
    }
    // The pauses are on the printer's pace: the whole hand-shake takes less
    // than its pauses alone at full pace (twenty times what it needs).
    const double span = m_printer->received().last().atMs - m_printer->received().first().atMs;
    QVERIFY2(span < unpaced, qPrintable(QStringLiteral("%1 ms").arg(span)));

    const LinkFields &link = peek(m_window).linkMachine()->fields();
    QCOMPARE(link.firmwareVersion, m_printer->state().firmware);
    QCOMPARE(link.serialNumber, m_printer->state().serialNumber);
    QCOMPARE(m_calibrations->count(), 1);
    QCOMPARE(m_calibrations->at(0).at(0).toString(), m_printer->state().calibration);
    QCOMPARE(link.calibration, m_printer->state().calibration);
    QVERIFY(link.calibrationRead);
    // The scan tips were due a second (paced) after the serial number.
    QCOMPARE(tipsShownAtCalibration, 1);
    // Camera discovery has begun: the loading pictures are gone.
    QVERIFY(!m_window->findChild<QLabel *>("label_CameraLoading1")->isVisible());
    for (const ClosedDialog &d : m_closer->closed())
        QCOMPARE(d.className, QStringLiteral("ScanTipDialog"));

    // Nothing more goes out until the cameras run.
    QTest::qWait(300);
    QCOMPARE(m_printer->received().size(), ReadyPrinterWire.size());
}

void TestHandshake::repliesInPiecesRunItAlike_data()
{
    QTest::addColumn<int>("gapMs");
    // A busy printer or a slow hub leaves pauses between the pieces.
    for (int gap : {5, 100, 250, 500})
        QTest::newRow(qPrintable(QStringLiteral("pieces %1 ms apart").arg(gap))) << gap;
}

void TestHandshake::repliesInPiecesRunItAlike()
{
    QFETCH(int, gapMs);
    // Every answer reaches the window in two pieces ("j:9", "800").
    for (const QString &command : ReadyPrinterWire) {
        m_printer->onCommand(command, [gapMs](PrinterSimulator &printer, const QString &c) {
            QList<Reply> replies = printer.defaultAnswer(c);
            for (Reply &r : replies) {
                r.cutAfter({3});
                r.pieceGapMs = gapMs;
            }
            return replies;
        });
    }
    start();
    QVERIFY(reachCameraDiscovery(30000));
    // Each answer was read whole, once: nothing was asked again.
    QCOMPARE(m_printer->receivedTexts(), ReadyPrinterWire);
    QCOMPARE(m_calibrations->count(), 1);
    QCOMPARE(m_calibrations->at(0).at(0).toString(), m_printer->state().calibration);
    QCOMPARE(peek(m_window).linkMachine()->fields().serialNumber, m_printer->state().serialNumber);
}

void TestHandshake::oneLostOrGarbledAnswerAtEachStep_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<Reply>("fault");
    // Whether the step's command went out again.
    QTest::addColumn<bool>("askedAgain");

    // Every step loses its answer or gets a garbled one, in turn.
    const QStringList names{"status", "ink", "firmware", "serial number", "calibration", "second status",
                            "up light", "background light", "camera light"};
    for (int step = 0; step < ReadyPrinterWire.size(); ++step) {
        if (step % 2 == 0)
            QTest::newRow(qPrintable(names.at(step) + ", lost")) << step << Reply::silence() << true;
        else
            QTest::newRow(qPrintable(names.at(step) + ", garbled")) << step << Reply::text("#?%") << true;
    }
    QTest::newRow("status, cut") << 0 << Reply::text("j:98") << true;
    QTest::newRow("calibration, cut") << 4 << Reply::text("scancalibread:{2021.5,0,97") << true;
    QTest::newRow("up light, cut") << 6 << Reply::text("o") << true;
    // Noise before an answer is dropped; the answer counts.
    QTest::newRow("status after noise") << 0 << Reply::raw(QByteArray("\x13\xfe\x00j:9800\r\n", 11)) << false;
    QTest::newRow("serial number after noise") << 3 << Reply::raw("\xff\xffi:HLV-SIM-000042\r\n") << false;
    QTest::newRow("background light after noise") << 7 << Reply::raw("\x11\x13ok\r\n") << false;
}

void TestHandshake::oneLostOrGarbledAnswerAtEachStep()
{
    QFETCH(int, step);
    QFETCH(Reply, fault);
    QFETCH(bool, askedAgain);
    const QString command = ReadyPrinterWire.at(step);
    // The status is asked twice: the fault goes to this step's query.
    QList<Reply> answers;
    for (int i = 0; i < ReadyPrinterWire.mid(0, step).count(command); ++i)
        answers << m_printer->defaultAnswer(command);
    m_printer->script(command, answers << fault);
    start();
    QVERIFY(reachCameraDiscovery(30000));

    QStringList wire = ReadyPrinterWire;
    if (askedAgain)
        wire.insert(step, command);
    QCOMPARE(m_printer->receivedTexts(), wire);
    QCOMPARE(m_calibrations->count(), 1);
    QCOMPARE(peek(m_window).linkMachine()->fields().serialNumber, m_printer->state().serialNumber);
    QVERIFY(!m_closer->sawText(MsgConnectScannerOk));
}

void TestHandshake::silentPrinterIsToldAndItsBoxStartsAgain()
{
    // The printer answers nothing for as long as the link asks.
    m_closer.reset();
    m_printer->script(CmdQueryStatus, QVector<Reply>(LinkMachine::LightRetryLimit, Reply::silence()).toList());
    start();
    // The box's OK, pressed by the user once it is up. While it is up, the
    // waiting pictures are gone and a model can be opened.
    QTimer user;
    QString told;
    bool loadingHidden = false;
    bool importEnabled = false;
    connect(&user, &QTimer::timeout, this, [&]() {
        auto *box = peek(m_window).errorDialog();
        if (!box->isVisible())
            return;
        told = box->findChild<QLabel *>("label_ErrorContent")->text();
        loadingHidden = peek(m_window).ui()->label_CameraLoading1->isHidden();
        importEnabled = peek(m_window).ui()->actionImport_Mesh->isEnabled();
        user.stop();
        box->findChild<QPushButton *>("pushButton_OK")->click();
    });
    user.start(20);
    QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 20000);
    QCOMPARE(told, MsgConnectScannerOk);
    // Asked as often as the retry limit allows, a reply's wait apart.
    const QStringList wire = m_printer->receivedTexts();
    QCOMPARE(wire.mid(0, LinkMachine::LightRetryLimit),
             QStringList(QVector<QString>(LinkMachine::LightRetryLimit, CmdQueryStatus).toList()));
    const auto &got = m_printer->received();
    const double gap = got.at(1).atMs - got.at(0).atMs;
    QVERIFY2(gap >= PrinterLink::PieceGapMs, qPrintable(QString::number(gap)));
    QVERIFY(loadingHidden);
    QVERIFY(importEnabled);

    // OK started a fresh session, and the printer answers now.
    QVERIFY(reachCameraDiscovery(30000));
    QCOMPARE(m_printer->receivedTexts().mid(LinkMachine::LightRetryLimit), ReadyPrinterWire);
    peek(m_window).scanTipDialog()->close();
}

void TestHandshake::printerNotInScannerModeIsSwitched_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::newRow("status answered at once") << "no-scanner-mode";
    // Each status query answered after six ticks of the fast poll (a
    // printer slow to answer, or a computer too busy to read it): every
    // answer counts, the polls before it do not make the printer missing.
    const int slowMs = int(6 * 2000 * Pace);
    QTest::newRow("status answered slower than the fast poll")
        << QStringLiteral("no-scanner-mode,slow-status=%1").arg(slowMs);
    // Ready straight after the scanner-mode command, never busy between.
    QTest::newRow("ready without a busy status") << "no-scanner-mode,busy-after-mode=0";
}

void TestHandshake::printerNotInScannerModeIsSwitched()
{
    QFETCH(QString, scenario);
    // The install message stays up until the printer reports busy or ready.
    m_closer.reset();
    start(scenario);
    // What the box told: each text it showed, from its show or, for a text
    // put into it while it was up, as the watch saw it. The missing-printer
    // box waits for its user: the watch closes it.
    ErrorDialog *box = peek(m_window).errorDialog();
    QLabel *text = box->findChild<QLabel *>("label_ErrorContent");
    QStringList told;
    auto *shown = new ShowCounter(box);
    shown->onShow = [text, &told]() { told << text->text(); };
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [box, text, &told]() {
        if (!box->isVisible())
            return;
        if (told.isEmpty() || told.last() != text->text())
            told << text->text();
        if (text->text() == MsgConnectScannerOk)
            box->close();
    });
    watch.start(10);
    QVERIFY(m_printer->waitForCommand(CmdModeScanner, 5000));
    expectPauseBefore(1, 2000);
    // By the time the hand-shake goes on, the message is gone: the ready
    // status that sends the ink query closed it, if no busy one did before.
    bool upAtInk = true;
    const QMetaObject::Connection atInk =
        connect(m_printer.get(), &PrinterSimulator::commandReceived, this, [&](const QString &command) {
            if (command == CmdQueryInk)
                upAtInk = box->isVisible();
        });

    const bool reached = reachCameraDiscovery();
    disconnect(atInk);
    // The install message, and no other: the printer was never taken for
    // missing.
    QCOMPARE(told, QStringList{MsgInstallScanModule});
    QVERIFY(reached);
    QVERIFY(!upAtInk);
    QVERIFY(!peek(m_window).errorDialog()->isVisible());
    const QStringList wire = m_printer->receivedTexts();
    QCOMPARE(wire.mid(0, 2), (QStringList{CmdQueryStatus, CmdModeScanner}));
    // The fast poll asked until the printer was ready, then the hand-shake
    // went on from the ink query.
    const int ink = wire.indexOf(CmdQueryInk);
    QVERIFY(ink >= 3);
    for (int i = 2; i < ink; ++i)
        QCOMPARE(wire.at(i), CmdQueryStatus);
    QCOMPARE(wire.mid(ink), ReadyPrinterWire.mid(1));
    QCOMPARE(wire.count(CmdModeScanner), 1);
    peek(m_window).scanTipDialog()->close();
}

void TestHandshake::missingScanModuleIsWaitedFor()
{
    m_closer.reset();
    start(QStringLiteral("no-scan-module"));
    auto *shown = new ShowCounter(peek(m_window).warningDialogModule());
    QTRY_VERIFY(peek(m_window).warningDialogModule()->isVisible());
    QCOMPARE(peek(m_window).warningDialogModule()->page(), int(WarningDialog::ScanModulePage));
    QVERIFY(windowPart<QTimer>(m_window, "timerCheckStatus")->isActive());

    // REFRESH STATUS hides the box; the next status reply brings it back.
    peek(m_window).warningDialogModule()->findChild<QPushButton *>("btn_refresh")->click();
    QVERIFY(!peek(m_window).warningDialogModule()->isVisible());
    QTRY_VERIFY(peek(m_window).warningDialogModule()->isVisible());
    QCOMPARE(shown->shown, 2);
    const int polls = m_printer->receivedTexts().count(CmdQueryStatus);
    QVERIFY2(polls >= 2, qPrintable(QString::number(polls)));

    m_printer->state().scanModule = true;
    QVERIFY(reachCameraDiscovery());
    QVERIFY(!peek(m_window).warningDialogModule()->isVisible());
    QVERIFY(!windowPart<QTimer>(m_window, "timerCheckStatus")->isActive());
    const QStringList wire = m_printer->receivedTexts();
    QCOMPARE(wire.mid(wire.indexOf(CmdQueryInk)), ReadyPrinterWire.mid(1));
    peek(m_window).scanTipDialog()->close();
}

void TestHandshake::scanModuleBoxClosesWhenThePrinterIsLost_data()
{
    QTest::addColumn<bool>("unplugged");
    QTest::addColumn<QString>("message");
    QTest::newRow("unplugged") << true << MsgPrinterDisconnected;
    QTest::newRow("silent") << false << MsgConnectScannerOk;
}

void TestHandshake::scanModuleBoxClosesWhenThePrinterIsLost()
{
    QFETCH(bool, unplugged);
    QFETCH(QString, message);
    // The box is no modal one: it stays up until the link closes it.
    m_closer.reset();
    start(QStringLiteral("no-scan-module"));
    WarningDialog *box = peek(m_window).warningDialogModule();
    QTRY_VERIFY(box->isVisible());
    // Each message as it comes, and whether the box was still up then; the
    // message is answered at once.
    QStringList told;
    std::vector<std::unique_ptr<ShowCounter>> watches;
    for (QDialog *messageBox : {static_cast<QDialog *>(peek(m_window).errorDialog()),
                                static_cast<QDialog *>(peek(m_window).middleErrorDialog())}) {
        watches.push_back(std::make_unique<ShowCounter>(messageBox));
        watches.back()->onShow = [&told, box, messageBox] {
            QStringList texts;
            const QList<QLabel *> labels = messageBox->findChildren<QLabel *>();
            for (QLabel *label : labels)
                texts << label->text();
            told << (box->isVisible() ? QStringLiteral("box up: ") : QStringLiteral("box gone: ")) + texts.join('|');
            QTimer::singleShot(0, messageBox, &QDialog::reject);
        };
    }
    if (unplugged)
        m_printer->vanish();
    else
        m_printer->onCommand(CmdQueryStatus, [](PrinterSimulator &, const QString &) { return QList<Reply>{}; });
    // The printer's message is told, and the box that waited for the module
    // was gone by then.
    QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 20000);
    QVERIFY2(told.first().startsWith("box gone: ") && told.first().contains(message), qPrintable(told.first()));
    QVERIFY(!box->isVisible());
}

void TestHandshake::inkCartridgesAreWarnedAbout()
{
    start(QStringLiteral("ink"));
    auto *ink = new ShowCounter(peek(m_window).warningDialogInk());
    auto *module = new ShowCounter(peek(m_window).warningDialogModule());
    QVERIFY(reachCameraDiscovery());
    QCOMPARE(ink->shown, 1);
    QCOMPARE(module->shown, 0);
    QCOMPARE(peek(m_window).warningDialogInk()->page(), int(WarningDialog::InkPage));
    // The hand-shake did not wait for the box.
    QCOMPARE(m_printer->receivedTexts(), ReadyPrinterWire);
    expectPauseBefore(2, 2000);
}

void TestHandshake::lightErrorsAreRetried_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("light");
    QTest::addColumn<int>("errors");
    QTest::addColumn<QString>("message");
    QTest::newRow("up light, two errors") << "up-light-e0=2" << CmdUpLightOn << 2 << QString();
    QTest::newRow("background light, five errors")
        << "background-light-e0=5" << CmdBackgroundLightOn << 5 << MsgBackgroundLightFwError;
    QTest::newRow("camera light, five errors") << "camera-light-e0=5" << CmdCameraLightOn << 5 << MsgCameraLightFwError;
}

void TestHandshake::lightErrorsAreRetried()
{
    QFETCH(QString, scenario);
    QFETCH(QString, light);
    QFETCH(int, errors);
    QFETCH(QString, message);
    start(scenario);

    if (message.isEmpty()) {
        QVERIFY(reachCameraDiscovery(30000));
        QCOMPARE(m_printer->receivedTexts().count(light), errors + 1);
        QVERIFY(!m_closer->sawText(MsgUpLightFwError));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(m_closer->sawText(message), 30000);
        QCOMPARE(m_printer->receivedTexts().count(light), errors);
        // Nothing more goes out after the message.
        const int sent = m_printer->received().size();
        QTest::qWait(600);
        QCOMPARE(m_printer->received().size(), sent);
        if (light == CmdBackgroundLightOn)
            QVERIFY(!m_printer->receivedTexts().contains(CmdCameraLightOn));
        // No camera discovery without the lights.
        QVERIFY(peek(m_window).linkMachine()->state() != LinkState::CamerasOpening);
        QCOMPARE(peek(m_window).linkMachine()->fields().failCount, errors);
        // The bring-up has ended: the waiting pictures are gone (their
        // animations run only while shown), and models can be opened, as
        // without a printer.
        Ui::MainWindow *ui = peek(m_window).ui();
        QVERIFY(ui->label_CameraLoading1->isHidden() && ui->label_CameraLoading2->isHidden());
        QVERIFY(ui->actionImport_Mesh->isEnabled());
    }
    // Each retry goes out some 8 seconds (paced) after the error reply: a
    // 5 s pause, a status query, a 3 s pause.
    const QStringList wire = m_printer->receivedTexts();
    const int first = wire.indexOf(light);
    const int second = wire.indexOf(light, first + 1);
    QVERIFY(second > first);
    const double gap = m_printer->received().at(second).atMs - m_printer->received().at(first).atMs;
    QVERIFY2(gap >= 8000 * Pace - 1, qPrintable(QString::number(gap)));
    for (int i = first + 1; i < second; ++i)
        QCOMPARE(wire.at(i), CmdQueryStatus);
}

void TestHandshake::printerLeavingScannerModeWhileIdleRunsItAgain()
{
    // The printer is taken out of scanner mode at the second idle poll.
    start(QStringLiteral("leaves-scanner-mode"));
    QVERIFY(reachCameraDiscovery());
    const int before = m_printer->received().size();
    // The cameras run: the idle state with its slow poll (what the camera
    // start does).
    peek(m_window).linkMachine()->returnToIdle();
    m_window->resize(m_window->width() + 200, m_window->height() + 100);
    const QSize custom = m_window->size();

    QVERIFY(m_printer->waitForCommand(CmdModeScanner, 5000));
    QVERIFY(!windowPart<QTimer>(m_window, "timerCheckStatus5s")->isActive());
    // The window went back to its start look and size.
    QVERIFY(m_window->size() != custom);
    QVERIFY(reachCameraDiscovery());
    const QStringList again = textsFrom(*m_printer, before);
    // The slow poll found the printer at home; after the scanner-mode
    // command the fast poll waited for it to be ready.
    const int mode = again.indexOf(CmdModeScanner);
    const int ink = again.indexOf(CmdQueryInk);
    QVERIFY(mode >= 1 && ink > mode);
    for (int i = 0; i < ink; ++i)
        QVERIFY(i == mode || again.at(i) == CmdQueryStatus);
    QCOMPARE(again.mid(ink), ReadyPrinterWire.mid(1));
    // The calibration was asked for again but not taken again.
    QCOMPARE(m_calibrations->count(), 1);
    QVERIFY(m_closer->sawText(MsgInstallScanModule));
}

void TestHandshake::everySessionReadsTheCalibration()
{
    start();
    QVERIFY(reachCameraDiscovery());
    QCOMPARE(m_calibrations->count(), 1);

    // The calibration wizard wrote new values into the printer.
    CalibrationRecord record = PrinterSimulator::defaultCalibration();
    record[28] = 301.25f;
    m_printer->state().calibration = printerprotocol::calibrationPayloadText(record);
    m_window->backtoMainWindow();
    QVERIFY(peek(m_window).linkMachine()->state() != LinkState::CamerasOpening);
    QVERIFY(reachCameraDiscovery());
    QCOMPARE(m_calibrations->count(), 2);
    QCOMPARE(m_calibrations->at(1).at(0).toString(), m_printer->state().calibration);
    QVERIFY(peek(m_window).linkMachine()->fields().calibration.contains(QStringLiteral("301.25")));
}

void TestHandshake::calibrationReplyWithoutPayloadIsTold()
{
    QTest::ignoreMessage(QtWarningMsg, "the printer's calibration could not be read; the values in force stay");
    m_printer->script(CmdReadCalibration, {Reply::text(QStringLiteral("scancalibread:1.5,2"))});
    start();
    QVERIFY(reachCameraDiscovery());
    QCOMPARE(m_calibrations->count(), 0);
    QVERIFY(!peek(m_window).linkMachine()->fields().calibrationRead);
    QVERIFY(m_closer->sawText(MsgNotCalibrated));
    QCOMPARE(m_printer->receivedTexts(), ReadyPrinterWire);

    // The next session asks again and takes the printer's values.
    m_window->backtoMainWindow();
    QVERIFY(reachCameraDiscovery());
    QCOMPARE(m_calibrations->count(), 1);
    QVERIFY(peek(m_window).linkMachine()->fields().calibrationRead);
}

void TestHandshake::laterSessionSwitchesToScannerModeAgain()
{
    start(QStringLiteral("no-scanner-mode"));
    QVERIFY(m_printer->waitForCommand(CmdModeScanner, 5000));
    // A new scan before the hand-shake reached its calibration step, and the
    // printer is out of scanner mode again.
    m_printer->state().scannerMode = false;
    m_window->backtoMainWindow();
    QVERIFY(m_printer->waitForCommand(CmdModeScanner, 5000, 2));
    QVERIFY(reachCameraDiscovery());
}

TEMP_HOME_TEST_MAIN(TestHandshake)
#include "tst_handshake.moc"
