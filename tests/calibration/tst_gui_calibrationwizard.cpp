// The calibration wizard on its own, driven through every step against the
// printer simulator playing the printer's calibration mode and two cameras
// that picture the synthetic calibration board at the turntable's angle, and
// from the main window's calibration entry when the printer is lost.
// Screenshots of its pages go to the test artefacts.
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "app/constants.h"
#include "app/deployment.h"
#include "app/messages.h"
#include "app/settings.h"
#include "calibration/calibrationdialog.h"
#include "calibration/chessboardcalibration.h"
#include "calibration/wizardsteps.h"
#include "capture/camerabackend.h"
#include "capture/cameracontrol.h"
#include "capture/camerafeed.h"
#include "capture/camerarelease.h"
#include "mainwindow/mainwindow.h"
#include "printer/linkmachine.h"
#include "printer/printerpace.h"
#include "printer/printerprotocol.h"
#include "printer/serialportcatalogue.h"
#include "support/calibrationprinter.h"
#include "support/printersimulator.h"
#include "support/syntheticchessboard.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "support/turnwatch.h"
#include "support/windowprobe.h"
#include "ui_mainwindow.h"

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

using namespace calibrationrecord;

namespace {

// A quarter of the full picture size keeps the computation short.
const cv::Size PictureSize(486, 648);

// The pictures the two cameras give at each turntable angle, made once.
struct BoardViews {
    synthboard::VirtualCamera bottom = synthboard::bottomCamera().scaledTo(PictureSize);
    synthboard::VirtualCamera top = synthboard::topCamera().scaledTo(PictureSize);
    std::map<int, cv::Mat> bottomFrames, topFrames;  // by angle in degrees

    BoardViews()
    {
        std::vector<double> angles = synthboard::wizardAngles();
        angles.push_back(0);
        for (double a : angles) {
            bottomFrames[int(std::lround(a))] = synthboard::asCameraFrame(synthboard::renderView(bottom, a));
            topFrames[int(std::lround(a))] = synthboard::asCameraFrame(synthboard::renderView(top, a));
        }
    }
};

// What the test changes while the cameras run (read on the camera thread).
struct CameraScript {
    std::atomic<const CalibrationPrinter *> printer{nullptr};
    std::atomic<bool> bottomOpens{true};
    std::atomic<bool> topDelivers{true};
    std::atomic<int> opens{0};
};

class BoardCapture : public CameraCapture
{
public:
    BoardCapture(const std::map<int, cv::Mat> &frames, CameraScript &script, bool top)
        : m_frames(frames), m_script(script), m_top(top) {}
    cv::Mat grabFrame() override
    {
        if (m_top && !m_script.topDelivers)
            return cv::Mat();
        // The picture nearest the turntable's angle, turning or not.
        const CalibrationPrinter *printer = m_script.printer;
        const double angle = printer ? printer->angle() : 0.0;
        auto nearest = m_frames.begin();
        for (auto it = m_frames.begin(); it != m_frames.end(); ++it)
            if (std::abs(it->first - angle) < std::abs(nearest->first - angle))
                nearest = it;
        return nearest->second.clone();
    }
    bool setProperty(int, double) override { return true; }
    double property(int) const override { return 0; }

private:
    const std::map<int, cv::Mat> &m_frames;
    CameraScript &m_script;
    bool m_top;
};

class BoardCameraBackend : public CameraBackend
{
public:
    BoardCameraBackend(const BoardViews &views, CameraScript &script, QString controlsLog)
        : m_views(views), m_script(script), m_controlsLog(std::move(controlsLog)) {}
    QList<CameraDeviceInfo> devices() const override
    {
        CameraDeviceInfo bottom{QStringLiteral("Bottom"), CameraVidDec, BottomCameraPidDec, QStringLiteral("board-b"), QString()};
        CameraDeviceInfo top{QStringLiteral("Top"), CameraVidDec, TopCameraPidDec, QStringLiteral("board-t"), QString()};
        return {bottom, top};
    }
    std::unique_ptr<CameraCapture> openDevice(const CameraDeviceInfo &device) override
    {
        const bool top = device.uniqueId == QLatin1String("board-t");
        ++m_script.opens;
        if (!top && !m_script.bottomOpens)
            return nullptr;
        return std::make_unique<BoardCapture>(top ? m_views.topFrames : m_views.bottomFrames, m_script, top);
    }

protected:
    std::unique_ptr<CameraControls> createControls() override
    {
        return std::make_unique<RecordingCameraControls>([this] { return devices(); }, m_controlsLog);
    }

private:
    const BoardViews &m_views;
    CameraScript &m_script;
    QString m_controlsLog;
};

// A capture whose reads wait until the test lets them through, as a camera
// that stalls: a feed let go of during such a read is released after it.
class StalledCapture : public CameraCapture
{
public:
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool reading = false;
        bool open = false;
        bool isReading()
        {
            std::lock_guard<std::mutex> lock(mutex);
            return reading;
        }
        void letThrough()
        {
            {
                std::lock_guard<std::mutex> lock(mutex);
                open = true;
            }
            changed.notify_all();
        }
    };
    explicit StalledCapture(Gate &gate) : m_gate(gate) {}
    cv::Mat grabFrame() override
    {
        std::unique_lock<std::mutex> lock(m_gate.mutex);
        m_gate.reading = true;
        m_gate.changed.wait(lock, [this] { return m_gate.open; });
        return cv::Mat();
    }
    bool setProperty(int, double) override { return true; }
    double property(int) const override { return 0; }

private:
    Gate &m_gate;
};

// A picture camera with the scan camera's ids whose close takes `closeMs`.
void addSlowClosingCamera(const QString &root, const QString &folder, const QString &productId, int closeMs)
{
    QVERIFY(QDir(root).mkpath(folder));
    {
        QSettings ini(root + "/" + folder + "/device.ini", QSettings::IniFormat);
        ini.setValue("vendorId", CameraVidDec);
        ini.setValue("productId", productId);
        ini.setValue("closeMs", closeMs);
    }
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(60, 60, 180));
    QVERIFY(picture.save(root + "/" + folder + "/0001.png"));
}

// Presses Cancel from inside the computation: when the routine logs this
// line, the button's slot runs in the window's thread while the routine
// waits, so the press lands while it computes.
QPointer<CalibrationDialog> cancelTarget;
const QString CancelAtLine = QStringLiteral("Calibrating Camera");
QtMessageHandler previousHandler = nullptr;

void cancelDuringComputation(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (cancelTarget && qstrcmp(context.category, "velasca.calibration") == 0 && message == CancelAtLine
        && QThread::currentThread() != cancelTarget->thread()) {
        QPointer<CalibrationDialog> target = cancelTarget;
        cancelTarget = nullptr;
        QMetaObject::invokeMethod(target, "on_btn_CancelCalibration_clicked", Qt::BlockingQueuedConnection);
    }
    previousHandler(type, context, message);
}

double relativeError(double value, double truth)
{
    return std::abs(value - truth) / std::abs(truth);
}

}

class TestCalibrationWizard : public QObject
{
    Q_OBJECT

    std::unique_ptr<BoardViews> views;
    CameraScript script;
    QTemporaryDir controls;

    // A simulator listed as the printer's port, with the wizard's printer side.
    struct Printer {
        PrinterSimulator sim;
        std::unique_ptr<CalibrationPrinter> calibration;
    };
    std::unique_ptr<Printer> newPrinter(bool playsCalibration, CalibrationPrinter::Pace pace = CalibrationPrinter::Pace())
    {
        auto printer = std::make_unique<Printer>();
        if (playsCalibration)
            printer->calibration = std::make_unique<CalibrationPrinter>(printer->sim, pace);
        script.printer = printer->calibration.get();
        installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(
            QList<SerialPortEntry>{printer->sim.portEntry(PrinterVidLower, PrinterPidColor)}));
        return printer;
    }

    static QWidget *child(CalibrationDialog &wizard, const char *name)
    {
        return wizard.findChild<QWidget *>(QString::fromLatin1(name));
    }
    static int page(CalibrationDialog &wizard)
    {
        return wizard.findChild<QStackedWidget *>(QStringLiteral("MainStackedWidget"))->currentIndex();
    }
    static void click(CalibrationDialog &wizard, const char *button)
    {
        QTest::mouseClick(child(wizard, button), Qt::LeftButton);
    }
    static QString text(CalibrationDialog &wizard, const char *label)
    {
        return static_cast<QLabel *>(child(wizard, label))->text();
    }
    // What the wizard shows once the printer is lost: its failure page, still,
    // headed by the printer's message, without Try again; empty when it does.
    static QString unlikeALostPrinter(CalibrationDialog &wizard)
    {
        QStringList wrong;
        if (page(wizard) != 3)
            wrong << QStringLiteral("page %1").arg(page(wizard));
        if (text(wizard, "lb_4") != MsgPrinterDisconnected.section(QLatin1Char('\n'), 0, 0))
            wrong << QStringLiteral("text \"%1\"").arg(text(wizard, "lb_4"));
        if (!child(wizard, "btn_retry")->isHidden())
            wrong << QStringLiteral("Try again offered");
        const QList<QMovie *> movies = wizard.findChildren<QMovie *>();
        for (QMovie *movie : movies) {
            if (movie->state() != QMovie::NotRunning)
                wrong << movie->fileName() + QStringLiteral(" turning");
        }
        return wrong.join(QStringLiteral(", "));
    }
    static bool waitForState(CalibrationDialog &wizard, int state, int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (wizard.state() != state && clock.elapsed() < timeoutMs)
            QTest::qWait(5);
        return wizard.state() == state;
    }
    // The wizard has sent the printer two more commands, so it has handled
    // at least one answer given since the call.
    static bool askedAgain(PrinterSimulator &sim)
    {
        return sim.waitForCommands(sim.received().size() + 2, 30000);
    }
    // The preview has been given its first picture (CALIBRATE is live).
    static bool previewLive(CalibrationDialog &wizard)
    {
        return child(wizard, "btn_Calibrate")->styleSheet().contains("QPushButton::hover");
    }

    // Keeps a screenshot of the wizard and checks the pixels that tell its
    // page: the title strip and the page's own picture or preview.
    void keepScreenshot(CalibrationDialog &wizard, const QString &name)
    {
        const QImage shot = wizard.grab().toImage();
        QVERIFY(shot.save(testenv::artefactDir() + "/calibration-wizard-" + name + ".png"));
        QCOMPARE(shot.pixelColor(300, 18), QColor(136, 68, 135));
    }

    void installBoardCameras()
    {
        installCameraBackend(std::make_unique<BoardCameraBackend>(*views, script, controls.filePath("controls.log")));
    }

    void runToPreview(CalibrationDialog &wizard)
    {
        QVERIFY(waitForState(wizard, 4));
        QTRY_VERIFY_WITH_TIMEOUT(previewLive(wizard), 10000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(testenv::loadBuildDeployment());
        testenv::keepWorkerThreadMessagesOffTheTestLog();
        // The main window's boxes read the settings as they are made; its
        // scan tips stay away.
        openAppSettings();
        HLVScanConfig->setValue("ScanTipNotShow", 1);
        previousHandler = qInstallMessageHandler(cancelDuringComputation);
        views = std::make_unique<BoardViews>();
        installBoardCameras();
    }

    void cleanup()
    {
        script.printer = nullptr;
        script.bottomOpens = true;
        script.topDelivers = true;
        script.opens = 0;
        installSerialPortCatalogue(nullptr);
        installBoardCameras();
    }

    void cleanupTestCase()
    {
        installCameraBackend(nullptr);
    }

    void calibratesAndWritesTheRecordIntoThePrinter()
    {
        // A cancel left raised by an earlier wizard does not fail this one.
        HLVDLL_BREAK(true);
        // The person at the panel confirms each step once the wizard shows it.
        CalibrationPrinter::Pace pace;
        pace.autoConfirm = false;
        auto printer = newPrinter(true, pace);
        CalibrationDialog wizard;
        wizard.show();
        QVERIFY(waitForState(wizard, 1));
        QCOMPARE(printer->sim.receivedTexts().first(), QString("HLVv3/config=scancalibprepare"));
        printer->calibration->confirmOnPanel();
        QVERIFY(waitForState(wizard, 2));
        QVERIFY(waitForState(wizard, 3));
        QCOMPARE(page(wizard), 0);
        keepScreenshot(wizard, "place-board");
        printer->calibration->confirmOnPanel();

        runToPreview(wizard);
        QCOMPARE(page(wizard), 1);
        // The loading animation gives way to the cameras' picture.
        const auto preview = [&wizard] {
            return static_cast<QLabel *>(child(wizard, "lb_CalibrationPreview"))->pixmap(Qt::ReturnByValue);
        };
        QTRY_VERIFY_WITH_TIMEOUT(!preview().isNull(), 30000);
        keepScreenshot(wizard, "preview");

        click(wizard, "btn_Calibrate");
        QCOMPARE(wizard.state(), 5);
        QCOMPARE(page(wizard), 2);
        QTRY_VERIFY_WITH_TIMEOUT(wizard.shotCount() >= 6, 20000);
        keepScreenshot(wizard, "photographing");
        QVERIFY(waitForState(wizard, 6, 120000));
        QCOMPARE(wizard.calibrationResult(), 0);
        QCOMPARE(page(wizard), 0);
        QCOMPARE(printer->calibration->reportedResult(), QString("ok"));
        QTRY_VERIFY_WITH_TIMEOUT(printer->calibration->recordWritten(), 30000);
        keepScreenshot(wizard, "done");

        // Thirteen turns after the first, one per shot, and thirteen picture pairs.
        QCOMPARE(printer->calibration->turnCount(), 14);
        for (int n = 0; n < 13; ++n) {
            QVERIFY(QFileInfo::exists(wizard.pictureFolder() + QString("/B_%1.jpg").arg(n)));
            QVERIFY(QFileInfo::exists(wizard.pictureFolder() + QString("/T_%1.jpg").arg(n)));
        }

        // What the printer got is the record of the two virtual cameras.
        const CalibrationRecord record = printer->calibration->writtenRecord();
        QCOMPARE(printer->calibration->writtenPayload(), printerprotocol::calibrationPayloadText(wizard.calibrationValues()));
        const struct { const synthboard::VirtualCamera &camera; int matrix, distance, height; } cameras[] = {
            {views->bottom, BottomCameraMatrix, BottomDistance, BottomHeight},
            {views->top, TopCameraMatrix, TopDistance, TopHeight}};
        for (const auto &c : cameras) {
            const double truth[9] = {c.camera.fx, 0, c.camera.cx, 0, c.camera.fy, c.camera.cy, 0, 0, 1};
            for (int k : {0, 2, 4, 5})
                QVERIFY2(relativeError(record[size_t(c.matrix + k)], truth[k]) < 0.01,
                         qPrintable(QString("matrix %1 entry %2: %3 for %4").arg(c.matrix).arg(k).arg(record[size_t(c.matrix + k)]).arg(truth[k])));
            QVERIFY2(relativeError(record[size_t(c.distance)], c.camera.distance) < 0.03, qPrintable(QString::number(record[size_t(c.distance)])));
            QVERIFY2(relativeError(record[size_t(c.height)], c.camera.height) < 0.03, qPrintable(QString::number(record[size_t(c.height)])));
        }
        // The printer keeps it: a later read returns it.
        const QList<PrinterSimulator::Reply> read = printer->sim.defaultAnswer(CmdReadCalibration);
        QString payload;
        QVERIFY(printerprotocol::calibrationPayload(QString::fromUtf8(read.first().bytes), &payload));
        QCOMPARE(payload, printer->calibration->writtenPayload());

        // The printer then leaves its calibration mode: the wizard closes.
        QTRY_VERIFY_WITH_TIMEOUT(!wizard.isVisible(), 5000);
        QCOMPARE(printer->calibration->writtenCount(), 1);
    }

    void closeInEachStepLeavesAsThePrinterSays_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("clear the turntable") << 1;
        QTest::newRow("place the board") << 3;
        QTest::newRow("preview") << 4;
    }
    void closeInEachStepLeavesAsThePrinterSays()
    {
        QFETCH(int, step);
        CalibrationPrinter::Pace pace;
        pace.autoConfirm = step == 4;
        auto printer = newPrinter(true, pace);
        CalibrationDialog wizard;
        wizard.show();
        if (step == 3) {
            QVERIFY(waitForState(wizard, 1));
            printer->calibration->confirmOnPanel();
        }
        QVERIFY(waitForState(wizard, step));
        QTest::keyClick(&wizard, Qt::Key_Escape);
        QVERIFY(wizard.isVisible());
        click(wizard, "btn_Close");
        QVERIFY(printer->sim.waitForCommand("HLVv3/config=scancalibcancel", 5000));
        QTRY_VERIFY_WITH_TIMEOUT(!wizard.isVisible(), 5000);
        QCOMPARE(wizard.state(), step);
    }

    void closeWaitsWhileThePrinterIsBusyOrNotYetInItsMode()
    {
        // A printer that stays idle: 9800 in state 0 closes nothing, and
        // Close asks it to cancel but stays.
        auto idle = newPrinter(false);
        idle->sim.onCommand("HLVv3/config=scancalibprepare", [](PrinterSimulator &, const QString &) {
            return QList<PrinterSimulator::Reply>{PrinterSimulator::Reply::text("ok")};
        });
        {
            CalibrationDialog wizard;
            wizard.show();
            QTRY_COMPARE_WITH_TIMEOUT(wizard.printerCode(), 9800, 5000);
            click(wizard, "btn_Close");
            QVERIFY(idle->sim.waitForCommand("HLVv3/config=scancalibcancel", 5000));
            // Still there after the printer's next answers.
            QVERIFY(askedAgain(idle->sim));
            QVERIFY(wizard.isVisible());
            QCOMPARE(wizard.state(), 0);
        }
        // While the turntable homes (9801) Close does nothing.
        CalibrationPrinter::Pace pace;
        pace.homingPolls = 1000;
        auto busy = newPrinter(true, pace);
        CalibrationDialog wizard;
        wizard.show();
        QVERIFY(waitForState(wizard, 2));
        click(wizard, "btn_Close");
        QVERIFY(askedAgain(busy->sim));
        QVERIFY(wizard.isVisible());
        QVERIFY(!busy->sim.receivedTexts().contains("HLVv3/config=scancalibcancel"));
    }

    void aPrinterThatFallsSilentLetsCloseLeave()
    {
        auto printer = newPrinter(true);
        CalibrationDialog wizard;
        wizard.show();
        runToPreview(wizard);
        printer->calibration->setAnswering(false);
        QTRY_VERIFY_WITH_TIMEOUT(wizard.printerSilent(), printerpace::scaled(CalibrationDialog::PrinterSilenceMs) + 30000);
        QCOMPARE(wizard.state(), 4);
        QVERIFY(wizard.isVisible());
        click(wizard, "btn_Close");
        QVERIFY(!wizard.isVisible());
    }

    void aLostPrinterEndsTheCalibration_data()
    {
        QTest::addColumn<int>("step");
        // Before the cameras are opened, and while they photograph the board.
        QTest::newRow("clear the turntable") << 1;
        QTest::newRow("photographing") << 5;
    }
    void aLostPrinterEndsTheCalibration()
    {
        QFETCH(int, step);
        auto printer = newPrinter(true);
        CalibrationDialog wizard;
        QSignalSpy lost(&wizard, &CalibrationDialog::printerLost);
        wizard.show();
        if (step == 5) {
            runToPreview(wizard);
            click(wizard, "btn_Calibrate");
            QTRY_VERIFY_WITH_TIMEOUT(wizard.shotCount() >= 3, 20000);
            QVERIFY(wizard.cameraWorkerRunning());
        } else {
            QVERIFY(waitForState(wizard, step));
        }
        printer->sim.vanish();
        QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, 5000);
        QVERIFY(wizard.hasLostPrinter());
        QCOMPARE(unlikeALostPrinter(wizard), QString());
        keepScreenshot(wizard, QStringLiteral("printer-lost-%1").arg(step));
        // The cameras are let go of, so nothing is read from them any more,
        // and no shot follows.
        QTRY_VERIFY_WITH_TIMEOUT(!wizard.cameraWorkerRunning(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!wizard.serialWorkerRunning(), 5000);
        const int shots = wizard.shotCount();
        QVERIFY(!QTest::qWaitFor([&] { return wizard.shotCount() != shots || wizard.cameraWorkerRunning(); },
                                 2 * printerpace::scaled(wizardsteps::ShotIntervalMs)));
        QCOMPARE(wizard.state(), step);
        click(wizard, "btn_Close");
        QVERIFY(!wizard.isVisible());
        QCOMPARE(lost.count(), 1);
    }

    void slowCamerasCloseWithoutHoldingUpTheWindow()
    {
        QTemporaryDir cameras;
        addSlowClosingCamera(cameras.path(), "cam-b", BottomCameraPidDec, 500);
        addSlowClosingCamera(cameras.path(), "cam-t", TopCameraPidDec, 500);
        installCameraBackend(std::make_unique<PictureFolderCameraBackend>(cameras.path()));
        auto printer = newPrinter(true);
        auto *wizard = new CalibrationDialog;
        wizard->show();
        runToPreview(*wizard);
        bool released = false;
        wizard->whenCamerasReleased(this, [&released] { released = true; });
        QElapsedTimer clock;
        clock.start();
        const TurnWatch watch;
        delete wizard;
        // A camera opened now waits for the wizard's release.
        const bool waitedFor = !CameraFeed::awaitReleases(0);
        // The release takes both closes on the cameras' thread; the
        // window's thread runs its events all along.
        QTRY_VERIFY_WITH_TIMEOUT(released, 30000);
        QVERIFY2(clock.elapsed() >= 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(watch.longestMs() < 400, qPrintable(QString::number(watch.longestMs())));
        QVERIFY(waitedFor);
        QVERIFY(CameraFeed::awaitReleases(0));
    }

    void camerasWaitForAnEarlierReleaseWithinABound_data()
    {
        QTest::addColumn<bool>("closedMeanwhile");
        QTest::newRow("closed while they wait") << true;
        QTest::newRow("a release that never ends") << false;
    }
    void camerasWaitForAnEarlierReleaseWithinABound()
    {
        // A camera of the window let go of during a read that stalls: the
        // wizard's cameras wait for its release to open.
        QFETCH(bool, closedMeanwhile);
        StalledCapture::Gate gate;
        auto *earlier = new CameraFeed([&gate] { return std::make_unique<StalledCapture>(gate); });
        earlier->requestCapture(QSize(10, 10));
        QTRY_VERIFY_WITH_TIMEOUT(gate.isReading(), 30000);
        delete earlier;
        auto printer = newPrinter(true);
        auto *wizard = new CalibrationDialog;
        wizard->show();
        QVERIFY(waitForState(*wizard, 4));
        QTRY_VERIFY_WITH_TIMEOUT(wizard->cameraWorkerRunning(), 10000);
        if (!closedMeanwhile) {
            // They open once their wait's bound has run out.
            QTRY_VERIFY_WITH_TIMEOUT(previewLive(*wizard), 30000);
            QCOMPARE(script.opens.load(), 2);
        }
        bool released = false;
        wizard->whenCamerasReleased(this, [&released] { released = true; });
        delete wizard;
        // Closed meanwhile, its thread ends without waiting out its bound and
        // without opening a camera; the stalled release is still under way.
        QTRY_VERIFY_WITH_TIMEOUT(released, 30000);
        QCOMPARE(script.opens.load(), closedMeanwhile ? 0 : 2);
        QVERIFY(!CameraFeed::awaitReleases(0));
        gate.letThrough();
        QVERIFY(CameraFeed::awaitReleases(30000));
        QCOMPARE(script.opens.load(), closedMeanwhile ? 0 : 2);
    }

    void wizardAndWindowCamerasWaitForEachOthersRelease_data()
    {
        QTest::addColumn<bool>("letGoFirst");
        QTest::newRow("the window's camera let go of before the wizard is made") << true;
        QTest::newRow("the window's camera let go of after") << false;
    }
    void wizardAndWindowCamerasWaitForEachOthersRelease()
    {
        QFETCH(bool, letGoFirst);
        QTemporaryDir cameras;
        addSlowClosingCamera(cameras.path(), "cam-b", BottomCameraPidDec, 0);
        addSlowClosingCamera(cameras.path(), "cam-t", TopCameraPidDec, 0);
        installCameraBackend(std::make_unique<PictureFolderCameraBackend>(cameras.path()));
        const std::shared_ptr<CameraBackend> backend = sharedCameraBackend();
        const CameraDeviceInfo bottom = backend->devices().value(0);
        QCOMPARE(bottom.productId, BottomCameraPidDec);
        // The window's bottom camera, its read stalled: its release waits
        // for that read.
        StalledCapture::Gate gate;
        auto *window = new CameraFeed(bottom.location, [&gate] { return std::make_unique<StalledCapture>(gate); });
        window->requestCapture(QSize(10, 10));
        QTRY_VERIFY_WITH_TIMEOUT(gate.isReading(), 30000);
        if (letGoFirst)
            delete window;
        auto printer = newPrinter(true);
        auto *wizard = new CalibrationDialog;
        wizard->show();
        if (!letGoFirst)
            delete window;
        // The wizard's top camera opens; its bottom one waits for the
        // window's.
        QVERIFY(waitForState(*wizard, 4));
        QTRY_COMPARE_WITH_TIMEOUT(cameraReleases().opensWaiting(), 1, 30000);
        QVERIFY(!previewLive(*wizard));
        gate.letThrough();
        QTRY_VERIFY_WITH_TIMEOUT(previewLive(*wizard), 30000);

        // And back: the window's camera opened again waits for the wizard's.
        std::atomic<bool> reopened{false};
        CameraFeed again(bottom.location, [&reopened, backend, bottom] {
            reopened = true;
            return backend->openDevice(bottom);
        });
        QTRY_COMPARE_WITH_TIMEOUT(cameraReleases().opensWaiting(), 1, 30000);
        QVERIFY(!reopened);
        delete wizard;
        QTRY_VERIFY_WITH_TIMEOUT(reopened.load(), 30000);
    }

    void aPrinterLostInTheWizardIsLostToTheWindow()
    {
        // The window finds the printer, its cameras and its lights; the person
        // then chooses Calibration, and the printer goes while the wizard's
        // preview runs. Every other box is answered and written down.
        auto printer = newPrinter(true);
        bool vanished = false;
        QElapsedTimer sinceVanished;
        QStringList told;
        QString wizardShowed;
        bool wizardEnded = false;
        QTimer person;
        person.setInterval(10);
        connect(&person, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *wizard = qobject_cast<CalibrationDialog *>(modal)) {
                if (!vanished && wizard->state() == 4 && previewLive(*wizard)) {
                    printer->sim.vanish();
                    vanished = true;
                    sinceVanished.start();
                } else if (wizard->hasLostPrinter() && !told.isEmpty() && !wizard->cameraWorkerRunning()) {
                    wizardShowed = unlikeALostPrinter(*wizard);
                    click(*wizard, "btn_Close");
                    wizardEnded = !wizard->isVisible();
                } else if (vanished && sinceVanished.elapsed() > 20000) {
                    // Whatever it shows, the test goes on without it.
                    wizardShowed = QStringLiteral("20 s after the loss: the printer %1, %2 boxes told, cameras %3")
                                       .arg(wizard->hasLostPrinter() ? "lost" : "not lost")
                                       .arg(told.size())
                                       .arg(wizard->cameraWorkerRunning() ? "running" : "stopped");
                    wizard->close();
                }
            } else if (auto *box = qobject_cast<QDialog *>(modal)) {
                QStringList texts;
                const QList<QLabel *> labels = box->findChildren<QLabel *>();
                for (QLabel *label : labels) {
                    if (!label->text().isEmpty())
                        texts << label->text();
                }
                told << QString::fromLatin1(box->metaObject()->className()) + QLatin1String(": ") + texts.join('|');
                box->reject();
            }
        });
        person.start();
        auto window = std::make_unique<MainWindow>();
        QTRY_VERIFY_WITH_TIMEOUT(peek(window).ui()->pushButton_Start->isEnabled(), 60000);
        QCOMPARE(told, QStringList());

        window->on_actionCalibration_triggered();
        QTRY_VERIFY_WITH_TIMEOUT(vanished && !QApplication::activeModalWidget(), 60000);
        QCOMPARE(wizardShowed, QString());
        QVERIFY(wizardEnded);
        // Told once, by the printer's own message, as at any loss.
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith("MiddleErrorDialog: ") && told.first().contains(MsgPrinterDisconnected),
                 qPrintable(told.first()));
        // The window's link has ended; the calibration-done panel, whose OK
        // would start a session without a printer, stays away.
        QCOMPARE(peek(window).linkMachine()->state(), LinkState::NoLink);
        QVERIFY(!peek(window).serial()->isOpen());
        QVERIFY(peek(window).ui()->groupBox_CalibDone->isHidden());
        QVERIFY(peek(window).ui()->actionImport_Mesh->isEnabled());
        // As after any loss: no scan is offered without a printer, and no
        // hint goes on telling of one.
        QVERIFY(peek(window).ui()->pushButton_Start->isHidden());
        QVERIFY(!window->session().timerHint()->isActive());
        QVERIFY(peek(window).ui()->label_hint->text().isEmpty());
    }

    void withoutBottomPicturesCalibrateWaits()
    {
        script.bottomOpens = false;
        auto printer = newPrinter(true);
        CalibrationDialog wizard;
        wizard.show();
        QVERIFY(waitForState(wizard, 4));
        QTest::qWait(500);
        QVERIFY(!previewLive(wizard));
        click(wizard, "btn_Calibrate");
        QCOMPARE(wizard.state(), 4);
        QVERIFY(!printer->sim.receivedTexts().contains("HLVv3/config=scan:{\"SPEED\":20,\"ANGLE\":-12,\"TASK\":\"START\"}"));
    }

    void aFailedCalibrationCanBeTriedAgain()
    {
        // The top camera gives nothing: its pictures are missing and the
        // routine fails; nothing is written.
        script.topDelivers = false;
        auto printer = newPrinter(true);
        CalibrationDialog wizard;
        wizard.show();
        runToPreview(wizard);
        click(wizard, "btn_Calibrate");
        QVERIFY(waitForState(wizard, 7, 120000));
        QVERIFY(wizard.calibrationResult() != 0);
        QCOMPARE(page(wizard), 3);
        QCOMPARE(printer->calibration->reportedResult(), QString("fail"));
        keepScreenshot(wizard, "failed");
        QVERIFY(!printer->calibration->recordWritten());
        QCOMPARE(static_cast<QLabel *>(child(wizard, "lb_4"))->text(),
                 QString("Calibration failed, check everything is installed properly and try again."));

        // Try again: the printer's 9804 starts a new attempt, whose first
        // step removes the failed attempt's pictures.
        script.topDelivers = true;
        click(wizard, "btn_retry");
        QVERIFY(waitForState(wizard, 1));
        QVERIFY(!QFileInfo::exists(wizard.pictureFolder() + "/B_0.jpg"));
        runToPreview(wizard);
        click(wizard, "btn_Calibrate");
        QVERIFY(waitForState(wizard, 6, 120000));
        QTRY_VERIFY_WITH_TIMEOUT(printer->calibration->recordWritten(), 5000);
    }

    void cancelWhilePhotographingOrComputingFails_data()
    {
        QTest::addColumn<bool>("duringShots");
        QTest::newRow("after shot 5") << true;
        QTest::newRow("during the computation") << false;
    }
    void cancelWhilePhotographingOrComputingFails()
    {
        QFETCH(bool, duringShots);
        auto printer = newPrinter(true);
        CalibrationDialog wizard;
        wizard.show();
        runToPreview(wizard);
        click(wizard, "btn_Calibrate");
        if (duringShots) {
            QTRY_VERIFY_WITH_TIMEOUT(wizard.shotCount() >= 6, 20000);
            const int shots = wizard.shotCount();
            click(wizard, "btn_CancelCalibration");
            QVERIFY(waitForState(wizard, 7, 60000));
            QCOMPARE(wizard.shotCount(), shots);
        } else {
            cancelTarget = &wizard;
            QVERIFY(waitForState(wizard, 7, 60000));
            QVERIFY(cancelTarget.isNull());
            QCOMPARE(wizard.shotCount(), 13);
        }
        QCOMPARE(wizard.calibrationResult(), int(CalibrationCancelled));
        QCOMPARE(printer->calibration->reportedResult(), QString("fail"));
        QVERIFY(!printer->calibration->recordWritten());
        if (duringShots)
            return;
        // The cancel was used up: the next attempt calibrates.
        click(wizard, "btn_retry");
        QVERIFY(waitForState(wizard, 1));
        runToPreview(wizard);
        click(wizard, "btn_Calibrate");
        QVERIFY(waitForState(wizard, 6, 120000));
    }
};

int main(int argc, char *argv[])
{
    qputenv("VELASCA_PRINTER_PACE", "0.25");
    testenv::useTemporaryHome();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestCalibrationWizard tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_gui_calibrationwizard.moc"
