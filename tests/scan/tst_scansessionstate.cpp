// The scan session without a window: a lost camera is released and stops only
// its own stage's previews, a reset releases the cameras and restores the
// start values, the capture alternates the cameras, and the result polls
// wait for each result, take it, pass over an earlier one found late and give
// up on one that does not come; a result handed over is shown only while it
// is still due; the capture's end waits, without blocking, for the cameras
// let go of and for the savers.
#include "app/constants.h"
#include "capture/camerabackend.h"
#include "capture/cameracontrol.h"
#include "capture/camerafeed.h"
#include "capture/camerarelease.h"
#include "capture/picturesavers.h"
#include "capture/saveimgb.h"
#include "capture/saveimgt.h"
#include "scan/scanprogress.h"
#include "scan/scansession.h"
#include "support/testenv.h"
#include "support/sessionprobe.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <opencv2/core.hpp>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace {

// A camera that gives `goodFrames` frames, then nothing; each frame is timed
// by `clock` when one is given.
class CountedCapture : public CameraCapture
{
public:
    CountedCapture(int goodFrames, const std::atomic<qint64> *clock) : m_left(goodFrames), m_clock(clock) {}
    cv::Mat grabFrame() override
    {
        if (m_clock)
            m_time = m_clock->load();
        if (m_left.fetch_sub(1) <= 0)
            return cv::Mat();
        return cv::Mat(48, 64, CV_8UC3, cv::Scalar(10, 20, 30));
    }
    bool setProperty(int, double) override { return true; }
    double property(int) const override { return 0.0; }
    std::optional<qint64> frameTimeMs() const override
    {
        return m_clock ? std::optional<qint64>(m_time) : std::nullopt;
    }

private:
    std::atomic<int> m_left;
    const std::atomic<qint64> *m_clock;
    qint64 m_time = 0;
};

// A camera whose reads wait until the test opens its gate, as one that
// stalls; the gate outlives the session.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::atomic<int> reading{0};
    void letThrough()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
};

class GatedCapture : public CameraCapture
{
public:
    // `closed` runs as the capture goes.
    explicit GatedCapture(Gate *gate, std::function<void()> closed = nullptr)
        : m_gate(gate), m_closed(std::move(closed))
    {
    }
    ~GatedCapture() override
    {
        if (m_closed)
            m_closed();
    }
    cv::Mat grabFrame() override
    {
        ++m_gate->reading;
        std::unique_lock<std::mutex> lock(m_gate->mutex);
        m_gate->opened.wait(lock, [this] { return m_gate->open; });
        return cv::Mat(48, 64, CV_8UC3, cv::Scalar(10, 20, 30));
    }
    bool setProperty(int, double) override { return true; }
    double property(int) const override { return 0.0; }

private:
    Gate *m_gate;
    std::function<void()> m_closed;
};

// A test that fails half way still lets the stalled reads return, and
// their captures go, before the gate does.
struct GateOpenedAtEnd {
    Gate &gate;
    ~GateOpenedAtEnd()
    {
        gate.letThrough();
        CameraFeed::awaitReleases(30000);
    }
};

// The two scan cameras' devices, with the deployment's identifiers.
QList<CameraDeviceInfo> scanDevices()
{
    return {{"bottom", CameraVidDec, BottomCameraPidDec, "cam-b", "/dev/video0"},
            {"top", CameraVidDec, TopCameraPidDec, "cam-t", "/dev/video2"}};
}

// Two scan cameras that open as empty captures, or as captures whose reads
// wait for `gate` when one is given; notes every open, such a capture's
// close and its own end.
class NotingBackend : public CameraBackend
{
public:
    struct Log {
        std::mutex mutex;
        QStringList lines;
        void note(const QString &line)
        {
            std::lock_guard<std::mutex> lock(mutex);
            lines << line;
        }
        QStringList taken()
        {
            std::lock_guard<std::mutex> lock(mutex);
            return lines;
        }
    };
    NotingBackend(QList<CameraDeviceInfo> devices, Log *log, Gate *gate = nullptr)
        : m_devices(std::move(devices)), m_log(log), m_gate(gate)
    {
    }
    ~NotingBackend() override { m_log->note("backend gone"); }
    QList<CameraDeviceInfo> devices() const override { return m_devices; }
    std::unique_ptr<CameraCapture> openDevice(const CameraDeviceInfo &device) override
    {
        m_log->note("open " + device.uniqueId);
        if (!m_gate)
            return std::make_unique<CountedCapture>(0, nullptr);
        return std::make_unique<GatedCapture>(m_gate, [log = m_log, id = device.uniqueId] { log->note("close " + id); });
    }

protected:
    std::unique_ptr<CameraControls> createControls() override { return nullptr; }

private:
    QList<CameraDeviceInfo> m_devices;
    Log *m_log;
    Gate *m_gate;
};

// Everything the savers were given before has been answered for, and the
// answers have been taken.
void saversAnswered(ScanSession &s)
{
    for (QObject *saver : {static_cast<QObject *>(s.savers().saveImgB()), static_cast<QObject *>(s.savers().saveImgT())})
        QMetaObject::invokeMethod(saver, [] {}, Qt::BlockingQueuedConnection);
    QCoreApplication::processEvents();
}

std::unique_ptr<CameraFeed> feed(int goodFrames, const std::atomic<qint64> *clock = nullptr)
{
    return std::make_unique<CameraFeed>(
        [goodFrames, clock] { return std::make_unique<CountedCapture>(goodFrames, clock); });
}

// A whole ASCII PLY with one vertex.
void writeWholePly(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nproperty float y\nproperty float z\n"
            "end_header\n0 0 0\n");
}

} // namespace

Q_DECLARE_METATYPE(ScanCamera)
Q_DECLARE_METATYPE(capturetick::Outcome)
Q_DECLARE_METATYPE(CameraStage)

class TestScanSessionState : public QObject
{
    Q_OBJECT

private slots:
    void lostCameraIsReleasedAndStopsOnlyItsStage_data();
    void lostCameraIsReleasedAndStopsOnlyItsStage();
    void resetReleasesCamerasAndRestoresStartValues_data();
    void resetReleasesCamerasAndRestoresStartValues();
    void captureAlternatesCamerasFromTheTop();
    void resultsAreTakenOnceInOrderAndEarlierOnesPassedOver();
    void disarmedPollIsArmedAgainAndFindsNothing();
    void handedOverResultIsShownOnlyWhileStillDue_data();
    void handedOverResultIsShownOnlyWhileStillDue();
    void captureHandOverWaitsForTheCamerasReleaseAndTheSavers();
    void openedCamerasHoldTheirBackend();
    void camerasOpenedAgainWaitForTheOnesTheyReplace();
};

void TestScanSessionState::lostCameraIsReleasedAndStopsOnlyItsStage_data()
{
    QTest::addColumn<ScanCamera>("camera");
    QTest::addColumn<CameraStage>("stage");
    QTest::newRow("bottom, main") << ScanCamera::Bottom << CameraStage::Main;
    QTest::newRow("top, main") << ScanCamera::Top << CameraStage::Main;
    QTest::newRow("bottom, warm-up") << ScanCamera::Bottom << CameraStage::WarmUp;
    QTest::newRow("top, warm-up") << ScanCamera::Top << CameraStage::WarmUp;
}

void TestScanSessionState::lostCameraIsReleasedAndStopsOnlyItsStage()
{
    QFETCH(ScanCamera, camera);
    QFETCH(CameraStage, stage);
    QTemporaryDir home;
    ScanSession s(home.path(), 1000);
    s.openCamera(ScanCamera::Bottom, feed(camera == ScanCamera::Bottom ? 0 : 1000));
    s.openCamera(ScanCamera::Top, feed(camera == ScanCamera::Top ? 0 : 1000));
    for (QTimer *t : {s.timerCatchT(), s.timerCatchB(), s.timerCatchT_Temp(), s.timerCatchB_Temp()})
        t->start(60000);
    QSignalSpy lost(&s, &ScanSession::cameraLost);

    // Ticks until the camera counts as lost; the empty frames are counted.
    ScanSession::Preview last = ScanSession::Preview::Pending;
    int emptyFrames = 0;
    QElapsedTimer clock;
    clock.start();
    while (last != ScanSession::Preview::Lost && clock.elapsed() < 10000) {
        QTest::qWait(2);
        last = s.previewTick(camera, stage, QSize(64, 48));
        if (last != ScanSession::Preview::Pending)
            ++emptyFrames;
    }
    QCOMPARE(last, ScanSession::Preview::Lost);

    QVERIFY(!s.camera(camera));
    const ScanCamera other = camera == ScanCamera::Bottom ? ScanCamera::Top : ScanCamera::Bottom;
    QVERIFY(s.camera(other));
    QCOMPARE(lost.count(), 1);
    QCOMPARE(lost.at(0).at(0).value<ScanCamera>(), camera);
    QCOMPARE(lost.at(0).at(1).value<CameraStage>(), stage);
    const bool warmUp = stage == CameraStage::WarmUp;
    QCOMPARE(s.timerCatchT()->isActive(), warmUp);
    QCOMPARE(s.timerCatchB()->isActive(), warmUp);
    QCOMPARE(s.timerCatchT_Temp()->isActive(), !warmUp);
    QCOMPARE(s.timerCatchB_Temp()->isActive(), !warmUp);
    // Lost on the eleventh empty frame in a row; a released camera is empty.
    QCOMPARE(emptyFrames, 11);
    QCOMPARE(s.previewTick(camera, stage, QSize(64, 48)), ScanSession::Preview::Empty);
}

void TestScanSessionState::resetReleasesCamerasAndRestoresStartValues_data()
{
    QTest::addColumn<bool>("alternativePrinter");
    QTest::addColumn<int>("quality");
    QTest::newRow("standard printer") << false << 1;
    QTest::newRow("alternative printer") << true << 0;
}

void TestScanSessionState::resetReleasesCamerasAndRestoresStartValues()
{
    QFETCH(bool, alternativePrinter);
    QFETCH(int, quality);
    QTemporaryDir home;
    ScanSession s(home.path(), 1000);
    s.openCamera(ScanCamera::Bottom, feed(5));
    s.openCamera(ScanCamera::Top, feed(5));
    s.setQualityMode(2);
    peek(s).frameCountB() = 7;
    peek(s).frameCountT() = 8;
    peek(s).flag_SaveFrameTurn() = true;
    s.enterCropMode(ScanCamera::Bottom, QSize(400, 600), 4);
    s.enterCropMode(ScanCamera::Top, QSize(400, 600), 8);
    s.confirmCropMode(ScanCamera::Top);
    s.setLoadStage(3);
    s.disarmResult(ScanSession::Result::Model);
    s.requestCancel();
    // Past the automatic choice of light and quality.
    while (s.flag_ExchangeLightOnce())
        s.mainBottomFrame();
    s.setHint(scanhints::Meshing, 0);

    s.reset(alternativePrinter);

    QVERIFY(!s.camB() && !s.camT() && !s.frameB() && !s.frameT());
    QCOMPARE(s.qualityMode(), quality);
    QCOMPARE(s.frameCountB(), 0);
    QCOMPARE(s.frameCountT(), 0);
    QCOMPARE(s.flag_SaveFrameTurn(), false);
    QCOMPARE(s.flag_CutCamera1(), false);
    QCOMPARE(s.flag_initAutoCatch_T(), true);
    QCOMPARE(s.flag_loadStage(), 0);
    QCOMPARE(s.flag_checkColorModel(), true);
    QCOMPARE(s.flag_Cancelling(), false);
    QCOMPARE(s.flag_ExchangeLightOnce(), true);
    QCOMPARE(s.hintPage(), 0);
    // The paths stay the session's.
    QCOMPARE(s.tempDirPath(), home.path() + QStringLiteral("/temp"));
    QCOMPARE(s.modelColorPath(), home.path() + QStringLiteral("/temp/model_color.ply"));
}

void TestScanSessionState::captureAlternatesCamerasFromTheTop()
{
    QTemporaryDir home;
    ScanSession s(home.path(), 1000);
    QVERIFY(s.createWorkingFolder());
    // The turntable waits for the cameras: the clock moves on a step only
    // once a read has come back, so the machine's load cannot stall it.
    std::atomic<qint64> now{5000};
    s.setCaptureClock([&now] { return now.load(); });
    s.openCamera(ScanCamera::Bottom, feed(1000, &now));
    s.openCamera(ScanCamera::Top, feed(1000, &now));
    s.setCapturePreviewSize(ScanCamera::Top, QSize(30, 40));
    s.startCapture();
    QList<ScanSession::CaptureStep> steps;
    connect(&s, &ScanSession::captureStep, this, [&steps](const ScanSession::CaptureStep &step) { steps.append(step); });
    s.beginTurn();
    QTRY_VERIFY_WITH_TIMEOUT(s.timerSaveFrame()->isActive(), 10000);
    QString order;
    for (int i = 0; i < 60; ++i) {
        QTRY_COMPARE_WITH_TIMEOUT(steps.size(), i + 1, 10000);
        const ScanSession::CaptureStep &step = steps.last();
        QVERIFY(step.arrived && step.save);
        QCOMPARE(step.angle, 6.0 * i);
        order += step.bottom ? QLatin1Char('B') : QLatin1Char('T');
        now += 1000;
        s.captureTick();
    }
    QCOMPARE(order, QStringLiteral("TB").repeated(30));
    // The whole frame turned a quarter for the saver, the preview fitted.
    QCOMPARE(steps.first().picture.size(), QSize(48, 64));
    QCOMPARE(steps.first().preview.size(), QSize(30, 40));
    QCOMPARE(s.frameCountT(), 30);
    QCOMPARE(s.frameCountB(), 30);
    // The turn is over: the series is whole, its angles written beside it.
    QTRY_COMPARE_WITH_TIMEOUT(steps.size(), 61, 10000);
    QCOMPARE(steps.last().outcome, capturetick::Outcome::Complete);
    QVERIFY(steps.last().anglesWritten);
    QCOMPARE(steps.last().verdict.largestGapDegrees, 12.0);
    QVERIFY(!s.timerSaveFrame()->isActive());
    QFile angles(home.path() + QStringLiteral("/temp/pictureangles.txt"));
    QVERIFY(angles.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = angles.readAll().split('\n');
    QCOMPARE(lines.at(1), QByteArray("1_0000.jpg 0.000"));
    QCOMPARE(lines.at(2), QByteArray("0_0000.jpg 6.000"));
    QCOMPARE(lines.at(60), QByteArray("0_0029.jpg 354.000"));
    s.finishCapture();

    // A camera gone: its read comes back without a frame at once, and a top
    // picture missing ends the capture; from the tick, not inside the call
    // that began the turn (the printer's answer).
    s.releaseCameras();
    steps.clear();
    s.startCapture();
    s.beginTurn();
    QVERIFY(steps.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(steps.size(), 1, 10000);
    QVERIFY(!steps.first().arrived && !steps.first().save);
    QCOMPARE(steps.first().outcome, capturetick::Outcome::TopMissing);
    QVERIFY(!s.timerSaveFrame()->isActive());
    s.abandonCapture();
    QCOMPARE(s.frameCountB(), 0);
    QCOMPARE(s.frameCountT(), 0);
}

void TestScanSessionState::resultsAreTakenOnceInOrderAndEarlierOnesPassedOver()
{
    QTemporaryDir home;
    ScanSession s(home.path(), 1000);
    QVERIFY(s.createWorkingFolder());
    using R = ScanSession::Result;
    using F = ScanSession::Found;
    for (QTimer *t : {s.timerWhiteCloud(), s.timerColorCloud(), s.timerColorModel()})
        t->start(60000);

    // Nothing yet: the poll waits, its timer runs on.
    s.setAlgoStage(2);
    QCOMPARE(s.pollResult(R::ColourCloud), F::Nothing);
    QVERIFY(s.timerColorCloud()->isActive());
    writeWholePly(s.finalColorizedPath());
    QCOMPARE(s.pollResult(R::ColourCloud), F::Take);
    QCOMPARE(s.flag_loadStage(), 2);
    // The coloured cloud stops its own poll and the white cloud's.
    QVERIFY(!s.timerColorCloud()->isActive());
    QVERIFY(!s.timerWhiteCloud()->isActive());
    QVERIFY(s.timerColorModel()->isActive());

    // A white cloud found after it would cover it: passed over.
    writeWholePly(s.finalCloudPath());
    s.timerWhiteCloud()->start(60000);
    QCOMPARE(s.pollResult(R::WhiteCloud), F::PassedOver);
    QVERIFY(!s.timerWhiteCloud()->isActive());
    QCOMPARE(s.flag_loadStage(), 2);

    // The mesh call reported success without its file: after the watch's
    // patience the mesh is missing and its poll stops.
    s.setAlgoStage(4);
    QCOMPARE(s.pollResult(R::Model), F::Nothing);
    QCOMPARE(s.pollResult(R::Model), F::Nothing);
    QCOMPARE(s.pollResult(R::Model), F::Missing);
    QVERIFY(!s.timerColorModel()->isActive());
    QCOMPARE(s.flag_loadStage(), 2);

    // Once written, it is taken.
    writeWholePly(s.modelColorPath());
    QCOMPARE(s.pollResult(R::Model), F::Take);
    QCOMPARE(s.flag_loadStage(), 3);
    QVERIFY(!s.timerColorModel()->isActive());
}

void TestScanSessionState::disarmedPollIsArmedAgainAndFindsNothing()
{
    QTemporaryDir home;
    ScanSession s(home.path(), 1000);
    QVERIFY(s.createWorkingFolder());
    writeWholePly(s.finalCloudPath());
    s.setAlgoStage(2);
    s.disarmResult(ScanSession::Result::WhiteCloud);
    QCOMPARE(s.pollResult(ScanSession::Result::WhiteCloud), ScanSession::Found::Nothing);
    QVERIFY(s.flag_checkWhiteCloud());
    QCOMPARE(s.pollResult(ScanSession::Result::WhiteCloud), ScanSession::Found::Take);
    QCOMPARE(s.flag_loadStage(), 1);
}

void TestScanSessionState::handedOverResultIsShownOnlyWhileStillDue_data()
{
    // What happens during the hand-over's pause.
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("shown");
    QTest::newRow("nothing") << "nothing" << true;
    QTest::newRow("the session is reset") << "reset" << false;
    QTest::newRow("the mesh is taken") << "mesh" << false;
    QTest::newRow("the file is cut short") << "cut" << false;
    QTest::newRow("the file is removed") << "removed" << false;
}

void TestScanSessionState::handedOverResultIsShownOnlyWhileStillDue()
{
    QFETCH(QString, meanwhile);
    QFETCH(bool, shown);
    QTemporaryDir home;
    ScanSession s(home.path(), 1000);
    QVERIFY(s.createWorkingFolder());
    using R = ScanSession::Result;
    writeWholePly(s.finalColorizedPath());
    s.setAlgoStage(2);
    QCOMPARE(s.pollResult(R::ColourCloud), ScanSession::Found::Take);
    s.disarmResult(R::ColourCloud);

    if (meanwhile == "reset") {
        s.reset(false);
    } else if (meanwhile == "mesh") {
        writeWholePly(s.modelColorPath());
        s.setAlgoStage(4);
        QCOMPARE(s.pollResult(R::Model), ScanSession::Found::Take);
    } else if (meanwhile == "cut") {
        QFile f(s.finalColorizedPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ply\nformat ascii 1.0\nelement vertex 2\nproperty float x\nproperty float y\n"
                "property float z\nend_header\n0 0 0\n");
    } else if (meanwhile == "removed") {
        QVERIFY(QFile::remove(s.finalColorizedPath()));
    }
    QCOMPARE(s.stillToShow(R::ColourCloud), shown);
}

void TestScanSessionState::captureHandOverWaitsForTheCamerasReleaseAndTheSavers()
{
    Gate gate;
    Gate laterGate;
    QTemporaryDir home;
    ScanSession s(home.path(), 1000);
    QVERIFY(s.createWorkingFolder());
    s.openCamera(ScanCamera::Bottom, std::make_unique<CameraFeed>([&gate] { return std::make_unique<GatedCapture>(&gate); }));
    s.camB()->requestCapture(QSize(30, 40));
    QTRY_COMPARE_WITH_TIMEOUT(gate.reading.load(), 1, 30000);

    // Let go of during its read: the session does not wait for it, and the
    // hand-over waits for its release after the savers have answered.
    s.closeCameras();
    QVERIFY(!s.camB());
    QCOMPARE(s.camerasReleasing(), 1);
    int handedOver = 0;
    int failed = -1;
    s.handOverCapture([&](int failedPictures) {
        ++handedOver;
        failed = failedPictures;
    });
    saversAnswered(s);
    QVERIFY(s.handingOver());
    QCOMPARE(handedOver, 0);
    gate.letThrough();
    QTRY_COMPARE_WITH_TIMEOUT(handedOver, 1, 30000);
    QCOMPARE(failed, 0);
    QCOMPARE(s.camerasReleasing(), 0);
    QVERIFY(!s.handingOver());

    // A reset drops a hand-over still waiting: it never goes on.
    s.openCamera(ScanCamera::Top, std::make_unique<CameraFeed>([&laterGate] { return std::make_unique<GatedCapture>(&laterGate); }));
    s.camT()->requestCapture(QSize(30, 40));
    QTRY_COMPARE_WITH_TIMEOUT(laterGate.reading.load(), 1, 30000);
    s.closeCameras();
    s.handOverCapture([&](int) { ++handedOver; });
    s.reset(false);
    QVERIFY(!s.handingOver());
    laterGate.letThrough();
    QTRY_COMPARE_WITH_TIMEOUT(s.camerasReleasing(), 0, 30000);
    saversAnswered(s);
    QCOMPARE(handedOver, 1);
}

void TestScanSessionState::openedCamerasHoldTheirBackend()
{
    QVERIFY(testenv::loadBuildDeployment());
    Gate gate;
    const GateOpenedAtEnd openedAtEnd{gate};
    NotingBackend::Log log;
    // A feed of the bottom device let go of during a read that stalls.
    {
        CameraFeed earlier("/dev/video0", [&gate] { return std::make_unique<GatedCapture>(&gate); });
        earlier.requestCapture(QSize(30, 40));
        QTRY_COMPARE_WITH_TIMEOUT(gate.reading.load(), 1, 30000);
    }
    QTemporaryDir home;
    ScanSession s(home.path(), 1000);
    s.setStandardBrand(true);
    auto backend = std::make_shared<NotingBackend>(scanDevices(), &log);
    QVERIFY(s.openScanCameras(backend, [](ScanCamera) {}).isEmpty());
    // The top camera opens at once; the bottom one waits for the release of
    // its device, and the backend is let go of meanwhile (replaced, or the
    // program ending): the camera still opens through it.
    QTRY_VERIFY_WITH_TIMEOUT(log.taken().contains("open cam-t"), 30000);
    backend.reset();
    QCOMPARE(log.taken(), QStringList{"open cam-t"});
    gate.letThrough();
    QTRY_VERIFY_WITH_TIMEOUT(log.taken().contains("open cam-b"), 30000);
    s.closeCameras();
    QTRY_COMPARE_WITH_TIMEOUT(s.camerasReleasing(), 0, 30000);
    QCOMPARE(log.taken(), QStringList({"open cam-t", "open cam-b", "backend gone"}));
}

void TestScanSessionState::camerasOpenedAgainWaitForTheOnesTheyReplace()
{
    // The hand-shake run again after the printer left scanner mode, New
    // Scan and a printer found again all open the cameras here, in place of
    // those still open or let go of a moment before.
    QVERIFY(testenv::loadBuildDeployment());
    Gate gate;
    const GateOpenedAtEnd openedAtEnd{gate};
    NotingBackend::Log log;
    QTemporaryDir home;
    ScanSession s(home.path(), 1000);
    s.setStandardBrand(true);
    auto backend = std::make_shared<NotingBackend>(scanDevices(), &log, &gate);
    QVERIFY(s.openScanCameras(backend, [](ScanCamera) {}).isEmpty());
    // Both read, and the reads stall: each camera's release waits for its
    // read.
    s.camB()->requestCapture(QSize(30, 40));
    s.camT()->requestCapture(QSize(30, 40));
    QTRY_COMPARE_WITH_TIMEOUT(gate.reading.load(), 2, 30000);

    QVERIFY(s.openScanCameras(backend, [](ScanCamera) {}).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(cameraReleases().opensWaiting(), 2, 30000);
    QStringList first = log.taken();
    first.sort();
    QCOMPARE(first, QStringList({"open cam-b", "open cam-t"}));
    gate.letThrough();
    QTRY_COMPARE_WITH_TIMEOUT(log.taken().size(), 6, 30000);
    const QStringList lines = log.taken();
    for (const QString id : {"cam-b", "cam-t"}) {
        const int closed = lines.indexOf("close " + id);
        QVERIFY2(closed >= 0 && closed < lines.lastIndexOf("open " + id), qPrintable(lines.join(", ")));
    }
    s.closeCameras();
    QTRY_COMPARE_WITH_TIMEOUT(s.camerasReleasing(), 0, 30000);
}

QTEST_GUILESS_MAIN(TestScanSessionState)
#include "tst_scansessionstate.moc"
