// The main window's capture with picture-folder cameras and the recording
// reconstruction: SCAN, the capture tick's alternation and counts, the
// pictures the savers write, the end of the capture that hands the series to
// the reconstruction with the angles its pictures were taken at, cameras that
// stop delivering, pictures that cannot be saved, a turn the pictures do not
// cover, Cancel, and a second scan in the same run that shows nothing of the
// first one's result.
#include "app/constants.h"
#include "app/messages.h"
#include "app/settings.h"
#include "capture/camerabackend.h"
#include "capture/camerafeed.h"
#include "capture/framesaver.h"
#include "dialogs/errordialog.h"
#include "mainwindow/mainwindow.h"
#include "support/windowparts.h"
#include "support/windowprobe.h"
#include "printer/linkmachine.h"
#include "printer/serialportcatalogue.h"
#include "scan/buildcloud.h"
#include "scan/scansession.h"
#include "support/logcapture.h"
#include "support/modaldialogcloser.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "ui_mainwindow.h"
#include "view/viewwidget.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

void addCamera(const QString &root, const QString &folder, const QString &name, const QString &pid, QColor colour)
{
    QDir(root).mkpath(folder);
    {
        QSettings ini(root + "/" + folder + "/device.ini", QSettings::IniFormat);
        ini.setValue("name", name);
        ini.setValue("vendorId", "14973");
        ini.setValue("productId", pid);
        ini.setValue("uniqueId", folder);
    }
    // Landscape, as the cameras deliver them; small, size does not matter here.
    QImage picture(96, 72, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(picture.save(root + "/" + folder + "/0001.png"));
}

QStringList lines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The value of `key` in the n-th block of `call` in the recording's log.
QString recorded(const QString &log, const QString &call, const QString &key, int n = 0)
{
    int seen = -1;
    bool inside = false;
    for (const QString &line : lines(log)) {
        if (line.startsWith("call ")) {
            inside = line == "call " + call && ++seen == n;
            continue;
        }
        if (inside && line.startsWith("  " + key + "="))
            return line.mid(key.size() + 3);
    }
    return QString();
}

// The camera page's hint line and its rotation when the window's small box
// comes up: what the user sees behind the capture's message.
class HintAtBox : public QObject
{
public:
    explicit HintAtBox(MainWindow *w) : m_w(w) { peek(w).errorDialog()->installEventFilter(this); }
    ~HintAtBox() override { peek(m_w).errorDialog()->removeEventFilter(this); }
    bool seen = false;
    QString text;
    bool rotating = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !seen) {
            seen = true;
            text = peek(m_w).ui()->label_hint->text();
            rotating = m_w->session().timerHint()->isActive();
        }
        return false;
    }

private:
    MainWindow *m_w;
};

QStringList expectedPictures(int perCamera)
{
    QStringList names;
    for (const char *prefix : {"0_", "1_"})
        for (int i = 0; i < perCamera; ++i)
            names << QStringLiteral("%1%2.jpg").arg(QLatin1String(prefix)).arg(i, 4, 10, QLatin1Char('0'));
    return names;
}

} // namespace

class TestMainWindowCapture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void captureHandsTheSeriesToTheReconstruction_data();
    void captureHandsTheSeriesToTheReconstruction();
    void cameraWithoutFramesEndsTheCapture_data();
    void cameraWithoutFramesEndsTheCapture();
    void pictureNotSavedEndsTheCapture_data();
    void pictureNotSavedEndsTheCapture();
    void turnNotCoveredEndsTheScanWithItsMessage();
    void unknownTurnStartEndsTheScanWithItsMessage_data();
    void unknownTurnStartEndsTheScanWithItsMessage();
    void cancelStopsTheRunningCallOnce();
    void secondScanInTheSameRun();
    void newSessionShowsNothingOfTheLastResult_data();
    void newSessionShowsNothingOfTheLastResult();

private:
    // Cameras open and previews running, then SCAN at `quality`; the turn
    // begins as the turntable's acknowledgement begins it: its start now,
    // or from `evidence` when given.
    void startScan(int quality, const capturetick::TurnEvidence *evidence = nullptr);
    // The same with the hints rotating, as with a printer, showing the
    // scanning hint.
    void startScanWithHints(int quality);
    QString callsLog() const { return m_record->path() + QStringLiteral("/calls.log"); }
    QString workingFolder() const { return QString::fromStdString(peek(m_window).buildCloud()->workingFolder()); }
    void script(const QString &text);

    QTemporaryDir *m_cameras = nullptr;
    QTemporaryDir *m_record = nullptr;
    MainWindow *m_window = nullptr;
    ModalDialogCloser *m_closer = nullptr;
    QString m_order;
    // The clock of the capture and the cameras. The turntable waits for the
    // cameras: a tick moves it a step on only when no read is under way, so
    // the machine's load cannot stall the capture; a stall is asked for.
    std::atomic<qint64> m_now{1000000};
    int m_stallAfterPictures = -1;
    int m_stallSteps = 0;
};

void TestMainWindowCapture::initTestCase()
{
    testenv::keepWorkerThreadMessagesOffTheTestLog();
    logcapture::start();
    openAppSettings();
    installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{}));
    m_closer = new ModalDialogCloser(this, 5);
}

void TestMainWindowCapture::init()
{
    CameraVidDec = "14973";
    BottomCameraPidDec = "3137";
    TopCameraPidDec = "3138";
    m_cameras = new QTemporaryDir;
    m_record = new QTemporaryDir;
    qputenv("VELASCA_RECONSTRUCTION", "recording:" + m_record->path().toUtf8());
    script(QStringLiteral("durationMs=50\n"));
    addCamera(m_cameras->path(), "cam-b", "Velasca Color Vexa Bottom Camera", "3137", QColor(200, 30, 30));
    addCamera(m_cameras->path(), "cam-t", "Velasca Color Vexa Top Camera", "3138", QColor(30, 30, 200));
    installCameraBackend(
        std::make_unique<PictureFolderCameraBackend>(m_cameras->path(), QString(), [this] { return m_now.load(); }));
    m_window = new MainWindow;
    m_stallAfterPictures = -1;
    m_window->session().setCaptureClock([this] { return m_now.load(); });
    connect(m_window->session().timerSaveFrame(), &QTimer::timeout, this, [this] {
        const ScanSession &s = m_window->session();
        if (s.captureReading())
            return;
        // The time the tick was armed for has passed, and a stall's more.
        qint64 passed = s.timerSaveFrame()->interval();
        if (m_stallAfterPictures >= 0 && m_order.size() >= m_stallAfterPictures) {
            m_stallAfterPictures = -1;
            passed += qint64(m_stallSteps) * s.captureStepMs();
        }
        m_now += passed;
    });
    for (QTimer *t : {m_window->session().timerCatchT(), m_window->session().timerCatchB(), m_window->session().timerCatchT_Temp(), m_window->session().timerCatchB_Temp()})
        t->setInterval(2);
    m_window->session().setCaptureStepMs(5);
    peek(m_window).ui()->label_CameraImg1->resize(300, 400);
    peek(m_window).ui()->label_CameraImg2->resize(300, 400);
    m_order.clear();
    connect(m_window, &MainWindow::signalSaveBottomImg, this, [this](const QImage &p) {
        m_order += QLatin1Char('B');
        QCOMPARE(p.size(), QSize(72, 96));
    });
    connect(m_window, &MainWindow::signalSaveTopImg, this, [this](const QImage &) { m_order += QLatin1Char('T'); });
    QDir(workingFolder()).removeRecursively();
    QDir().mkpath(workingFolder());
    m_closer->clear();
}

void TestMainWindowCapture::cleanup()
{
    delete m_window;
    m_window = nullptr;
    installCameraBackend(nullptr);
    delete m_cameras;
    m_cameras = nullptr;
    delete m_record;
    m_record = nullptr;
}

void TestMainWindowCapture::script(const QString &text)
{
    QFile f(m_record->path() + QStringLiteral("/script.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

void TestMainWindowCapture::startScan(int quality, const capturetick::TurnEvidence *evidence)
{
    MainWindow *w = m_window;
    w->findWebcamPIDVID();
    QTRY_VERIFY_WITH_TIMEOUT(w->session().timerCatchB()->isActive() && w->session().timerCatchT()->isActive(), 10000);
    w->session().setQualityMode(quality);
    emit w->signalCloudDoWork(quality);
    w->on_pushButton_Start_clicked();
    QCOMPARE(peek(w).linkMachine()->state(), LinkState::TurntableSent);
    for (QTimer *t : {w->session().timerCatchT(), w->session().timerCatchB(), w->session().timerCatchT_Temp(), w->session().timerCatchB_Temp(), windowPart<QTimer>(w, "timerCheckStatus"),
                      windowPart<QTimer>(w, "timerCheckStatus5s")})
        QVERIFY(!t->isActive());
    if (evidence)
        w->session().beginTurn(*evidence);
    else
        w->session().beginTurn();
}

void TestMainWindowCapture::startScanWithHints(int quality)
{
    m_window->session().startHints();
    startScan(quality);
    m_window->showHint();
    QCOMPARE(peek(m_window).ui()->label_hint->text(), QStringLiteral("Scanning, please do not move your object."));
}

void TestMainWindowCapture::captureHandsTheSeriesToTheReconstruction_data()
{
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("perCamera");
    QTest::addColumn<QString>("qualityLabel");
    QTest::newRow("medium") << 1 << 30 << "High";
    QTest::newRow("high") << 2 << 45 << "Excellent";
}

void TestMainWindowCapture::captureHandsTheSeriesToTheReconstruction()
{
    QFETCH(int, quality);
    QFETCH(int, perCamera);
    MainWindow *w = m_window;
    startScan(quality);
    // The camera page's controls are off, the cloud page's labels say the modes.
    QVERIFY(!peek(w).ui()->pushButton_Start->isEnabled());
    QVERIFY(!peek(w).ui()->groupBox_EQ->isEnabled());
    QVERIFY(!peek(w).ui()->actionCalibration->isEnabled());
    QTEST(peek(w).ui()->label_SelectQ_cloud->text(), "qualityLabel");
    QCOMPARE(peek(w).ui()->label_SelectE_cloud->text(), QStringLiteral("Auto"));

    QTRY_VERIFY_WITH_TIMEOUT(!recorded(callsLog(), "HLV_MVG_ALL", "pictures").isEmpty(), 20000);
    // Top camera first, alternating, n of each; then the cameras closed,
    // the cloud page shown and the reconstruction given the whole series.
    QCOMPARE(m_order, QString("TB").repeated(perCamera));
    QVERIFY(!w->session().timerSaveFrame()->isActive());
    QVERIFY(!w->session().camB() && !w->session().camT());
    QCOMPARE(peek(w).ui()->stackedWidget->currentIndex(), 1);
    QVERIFY(peek(w).ui()->pushButton_CancelProgress->isVisible() || peek(w).ui()->pushButton_CancelProgress->isEnabled());
    QCOMPARE(w->session().frameCountB(), 0);
    QCOMPARE(w->session().frameCountT(), 0);
    QCOMPARE(recorded(callsLog(), "HLV_MVG_ALL", "pictures").split(' '), expectedPictures(perCamera));
    QCOMPARE(recorded(callsLog(), "HLV_MVG_ALL", "imageCount"), QString::number(2 * perCamera));
    // Each picture at the angle it was taken at: the top camera's first at
    // the turn's start, then a step apart, the cameras in turn.
    const QStringList angles = recorded(callsLog(), "HLV_MVG_ALL", "pictureAngles").split(' ');
    QCOMPARE(angles.size(), 2 * perCamera);
    QCOMPARE(angles.first(), QStringLiteral("1_0000.jpg:0.000"));
    QCOMPARE(angles.at(1), QStringLiteral("0_0000.jpg:%1").arg(180.0 / perCamera, 0, 'f', 3));
    QCOMPARE(angles.last(), QStringLiteral("0_00%1.jpg:%2").arg(perCamera - 1).arg(360.0 - 180.0 / perCamera, 0, 'f', 3));
    QCOMPARE(recorded(callsLog(), "HLV_MVG_ALL", "pictureFolder"), workingFolder());
    // The crop regions of the SCAN went with the series.
    QVERIFY(!recorded(callsLog(), "setCaptureSetup", "bottomRegion").startsWith("0 0 0 0"));
    QTRY_VERIFY_WITH_TIMEOUT(!recorded(callsLog(), "MVSfunction", "sceneViews").isEmpty(), 10000);
    QVERIFY(m_closer->closed().isEmpty());
}

void TestMainWindowCapture::cameraWithoutFramesEndsTheCapture_data()
{
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("order");
    QTest::newRow("bottom camera") << true << MsgBottomCameraDisconnected << "TTTT";
    QTest::newRow("top camera") << false << MsgTopCameraDisconnected << "";
}

void TestMainWindowCapture::cameraWithoutFramesEndsTheCapture()
{
    QFETCH(bool, bottom);
    QFETCH(QString, message);
    MainWindow *w = m_window;
    HintAtBox hint(w);
    startScanWithHints(1);
    // The camera drops out right after SCAN, as after a loss.
    w->session().openCamera(bottom ? ScanCamera::Bottom : ScanCamera::Top, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(m_closer->sawText(message), 10000);
    // The scanning hint went with the capture, before its message came.
    QVERIFY(hint.seen);
    QCOMPARE(hint.text, QString());
    QVERIFY(!hint.rotating);
    QVERIFY(!w->session().timerSaveFrame()->isActive());
    QTEST(m_order, "order");
    QVERIFY(!m_closer->sawText(MsgPrinterDisconnected));
    QTest::qWait(100);
    // No reconstruction of a short series.
    QVERIFY(!QFile::exists(callsLog()));
    QVERIFY(!peek(w).buildCloud()->isRunning());
}

void TestMainWindowCapture::pictureNotSavedEndsTheCapture_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<bool>("wholeSeriesTaken");
    QTest::addColumn<QString>("cause");
    // A folder in the picture's place: the saver cannot put the picture
    // there, and the system says why.
    QTest::newRow("a top picture mid-capture") << "1_0005.jpg" << false << "%1: Is a directory";
    // The very last picture: its failure is known only once the savers have
    // written everything, when the reconstruction would start.
    QTest::newRow("the last bottom picture") << "0_0029.jpg" << true << "%1: Is a directory";
    // A folder in the angle file's place, written at the turn's end: told
    // as the angle file's fault, with its cause beneath.
    QTest::newRow("the angle file") << "pictureangles.txt" << true << "cannot write %1: it is a folder";
}

void TestMainWindowCapture::pictureNotSavedEndsTheCapture()
{
    QFETCH(QString, blocked);
    QFETCH(bool, wholeSeriesTaken);
    QFETCH(QString, cause);
    MainWindow *w = m_window;
    QVERIFY(QDir(workingFolder()).mkpath(blocked));
    const QString blockedPath = workingFolder() + "/" + blocked;
    const QString message = blocked == QLatin1String("pictureangles.txt")
        ? messageWithCause(pictureAnglesNotSavedMessage(), cause.arg(blockedPath))
        : scanPictureNotSavedMessage();
    startScan(1);
    QTRY_VERIFY_WITH_TIMEOUT(m_closer->sawText(message), 20000);
    QVERIFY(!w->session().timerSaveFrame()->isActive());
    QCOMPARE(m_order == QString("TB").repeated(30), wholeSeriesTaken);
    QCOMPARE(m_closer->closed().first().className, QString("MiddleErrorDialog"));
    // The cause is in the log.
    QVERIFY(!logcapture::containing(cause.arg(blockedPath)).isEmpty());
    // No reconstruction of a short series; the session starts again.
    QTest::qWait(200);
    QVERIFY(!QFile::exists(callsLog()));
    QVERIFY(!peek(w).buildCloud()->isRunning());
    QCOMPARE(peek(w).ui()->stackedWidget->currentIndex(), 0);
    // Told once, however many pictures failed.
    int told = 0;
    for (const ClosedDialog &d : m_closer->closed())
        told += d.texts.contains(message) ? 1 : 0;
    QCOMPARE(told, 1);
    // Nor said to be a picture's fault when it is the angle file's.
    if (message != scanPictureNotSavedMessage())
        QVERIFY(!m_closer->sawText(scanPictureNotSavedMessage()));
}

void TestMainWindowCapture::turnNotCoveredEndsTheScanWithItsMessage()
{
    MainWindow *w = m_window;
    // Three steps slept through after the twentieth picture.
    m_stallAfterPictures = 20;
    m_stallSteps = 3;
    auto hint = std::make_unique<HintAtBox>(w);
    startScanWithHints(1);
    QTRY_VERIFY_WITH_TIMEOUT(m_closer->sawText(MsgCaptureIncomplete), 20000);
    // Behind the message the hint line no longer says that it scans.
    QVERIFY(hint->seen);
    QCOMPARE(hint->text, QString());
    QVERIFY(!hint->rotating);
    hint.reset();
    QVERIFY(!w->session().timerSaveFrame()->isActive());
    // Every step's camera was read but those slept through.
    QCOMPARE(m_order, QString("TB").repeated(10) + QString("TB").repeated(19).mid(1));
    QVERIFY(!logcapture::containing(QStringLiteral("capture: the turn is over: 29 bottom and 28 top pictures")).isEmpty());
    // No model from it; the session starts again.
    QTest::qWait(200);
    QVERIFY(!QFile::exists(callsLog()));
    QVERIFY(!peek(w).buildCloud()->isRunning());
    QCOMPARE(peek(w).ui()->stackedWidget->currentIndex(), 0);
    m_order.clear();
    m_closer->clear();
    startScan(1);
    QTRY_VERIFY_WITH_TIMEOUT(!recorded(callsLog(), "HLV_MVG_ALL", "pictures").isEmpty(), 20000);
    QCOMPARE(m_order, QString("TB").repeated(30));
}

void TestMainWindowCapture::unknownTurnStartEndsTheScanWithItsMessage_data()
{
    // When the turn command left and its answer came, in steps after it was
    // written; the message that ends the scan.
    QTest::addColumn<int>("leftSteps");
    QTest::addColumn<int>("answerSteps");
    QTest::addColumn<bool>("printerLate");
    // The program held in the command's send: its own doing.
    QTest::newRow("the command took two steps to leave") << 2 << 2 << false;
    // The printer answered two steps after the command, the program looking
    // at the line: it may have started any time between.
    QTest::newRow("the printer answered two steps late") << 0 << 2 << true;
}

void TestMainWindowCapture::unknownTurnStartEndsTheScanWithItsMessage()
{
    QFETCH(int, leftSteps);
    QFETCH(int, answerSteps);
    QFETCH(bool, printerLate);
    MainWindow *w = m_window;
    const int stepMs = w->session().captureStepMs();
    capturetick::TurnEvidence late;
    late.commandWrittenMs = m_now.load();
    late.commandLeftMs = late.commandWrittenMs + leftSteps * stepMs;
    late.answerNotBeforeMs = late.commandWrittenMs + answerSteps * stepMs;
    late.answerSeenMs = late.answerNotBeforeMs + 1;
    late.answerReadMs = late.answerSeenMs;
    startScan(1, &late);
    const QString told = printerLate ? printerAnsweredLateMessage(answerSteps * stepMs + 1) : MsgCaptureIncomplete;
    QTRY_VERIFY_WITH_TIMEOUT(m_closer->sawText(told), 20000);
    // That message alone of the two.
    QCOMPARE(m_closer->sawText(MsgCaptureIncomplete), !printerLate);
    QVERIFY(!logcapture::containing(QStringLiteral("capture: the turn's start is not known")).isEmpty());
    // No picture taken, no model; the session starts again, and the next
    // scan goes as any other.
    QVERIFY(m_order.isEmpty());
    QVERIFY(!w->session().timerSaveFrame()->isActive());
    QTest::qWait(200);
    QVERIFY(!QFile::exists(callsLog()));
    QCOMPARE(peek(w).ui()->stackedWidget->currentIndex(), 0);
    m_closer->clear();
    startScan(1);
    QTRY_VERIFY_WITH_TIMEOUT(!recorded(callsLog(), "HLV_MVG_ALL", "pictures").isEmpty(), 20000);
    QCOMPARE(m_order, QString("TB").repeated(30));
}

void TestMainWindowCapture::cancelStopsTheRunningCallOnce()
{
    script(QStringLiteral("durationMs=5000\n"));
    MainWindow *w = m_window;
    startScan(1);
    QTRY_COMPARE_WITH_TIMEOUT(peek(w).buildCloud()->stage(), 1, 20000);
    w->on_pushButton_CancelProgress_clicked();
    QVERIFY(w->session().flag_Cancelling());
    for (QTimer *t : {w->session().timerWhiteCloud(), w->session().timerColorCloud(), w->session().timerColorModel(), w->session().timerProgress()})
        QVERIFY(!t->isActive());
    w->on_pushButton_CancelProgress_clicked();
    QTRY_VERIFY_WITH_TIMEOUT(!peek(w).buildCloud()->isRunning(), 2000);
    QCOMPARE(lines(callsLog()).filter(QRegularExpression("^stop ")), QStringList{"stop breakHere_MVG"});
    // The stopped call's failure ends the session without a message.
    QTRY_COMPARE_WITH_TIMEOUT(peek(w).ui()->stackedWidget->currentIndex(), 0, 5000);
    QTest::qWait(100);
    QVERIFY(!m_closer->sawText(MsgQualityNotOptimal));
    QVERIFY(recorded(callsLog(), "MVSfunction", "sceneViews").isEmpty());
}

void TestMainWindowCapture::secondScanInTheSameRun()
{
    MainWindow *w = m_window;
    startScan(1);
    QTRY_VERIFY_WITH_TIMEOUT(!recorded(callsLog(), "MVSfunction", "sceneViews").isEmpty(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(peek(w).buildCloud()->stage(), 4, 5000);
    // A new session, as after New Scan: the driver is reset, the cameras open again.
    w->backtoMainWindow();
    QTRY_VERIFY(!peek(w).buildCloud()->isRunning());
    m_order.clear();
    startScan(0);
    QTRY_VERIFY_WITH_TIMEOUT(!recorded(callsLog(), "MVSfunction", "sceneViews", 1).isEmpty(), 20000);
    QCOMPARE(m_order, QString("TB").repeated(30));
    // The second run's first call starts from an empty scene record.
    QCOMPARE(recorded(callsLog(), "HLV_MVG_ALL", "sceneViews", 1), QStringLiteral("0"));
    QCOMPARE(recorded(callsLog(), "MVSfunction", "resolutionLevel", 1), QStringLiteral("3"));
}

void TestMainWindowCapture::newSessionShowsNothingOfTheLastResult_data()
{
    QTest::addColumn<bool>("loadRunning");
    QTest::newRow("the model shown") << false;
    // The reset comes while the view still reads the last model.
    QTest::newRow("the model still loading") << true;
}

void TestMainWindowCapture::newSessionShowsNothingOfTheLastResult()
{
    QFETCH(bool, loadRunning);
    MainWindow *w = m_window;
    ViewWidget *view = peek(w).ui()->widget_View;
    startScan(1);
    QTRY_COMPARE_WITH_TIMEOUT(peek(w).ui()->stackedWidget->currentIndex(), 2, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(view->mesh() && !view->mesh()->currentVertices.isEmpty(), 10000);
    QSignalSpy loaded(view, &ViewWidget::signal_loadMesh_finished);
    QSignalSpy failed(view, &ViewWidget::signal_loadMesh_failed);
    if (loadRunning) {
        const QString copy = m_record->path() + QStringLiteral("/last.ply");
        QVERIFY(QFile::copy(w->session().modelColorPath(), copy));
        emit w->signalLoadMesh_View(QFileInfo(copy));
        QVERIFY(view->isLoading());
    }

    // A new session whose reconstruction is slow.
    script(QStringLiteral("durationMs=4000\n"));
    w->backtoMainWindow();
    QTRY_VERIFY(!peek(w).buildCloud()->isRunning());
    m_order.clear();
    startScan(0);
    QTRY_COMPARE_WITH_TIMEOUT(peek(w).ui()->stackedWidget->currentIndex(), 1, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(peek(w).buildCloud()->stage(), 1, 5000);
    // While the cloud page waits for its first result, the view holds
    // nothing and is handed nothing.
    for (int i = 0; i < 10; ++i) {
        QTest::qWait(50);
        QVERIFY(!view->isLoading());
        QVERIFY(view->mesh()->currentVertices.isEmpty());
        QVERIFY(view->mesh()->textureImage.isNull());
    }
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(failed.count(), 0);
    QVERIFY(!m_closer->sawText(MsgUnreadableFormat));
    w->on_pushButton_CancelProgress_clicked();
    QTRY_VERIFY_WITH_TIMEOUT(!peek(w).buildCloud()->isRunning(), 5000);
}

TEMP_HOME_TEST_MAIN(TestMainWindowCapture)
#include "tst_mainwindow_capture.moc"
