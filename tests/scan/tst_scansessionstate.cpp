// The scan session without a window: a lost camera is released and stops only
// its own stage's previews, a reset releases the cameras and restores the
// start values, the capture alternates the cameras, and the result polls
// wait for each result, take it, pass over an earlier one found late and give
// up on one that does not come; a result handed over is shown only while it
// is still due.
#include "capture/camerabackend.h"
#include "capture/camerafeed.h"
#include "scan/scanprogress.h"
#include "scan/scansession.h"
#include "support/sessionprobe.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <opencv2/core.hpp>

#include <atomic>

namespace {

// A camera that gives `goodFrames` frames, then nothing.
class CountedCapture : public CameraCapture
{
public:
    explicit CountedCapture(int goodFrames) : m_left(goodFrames) {}
    cv::Mat grabFrame() override
    {
        if (m_left.fetch_sub(1) <= 0)
            return cv::Mat();
        return cv::Mat(48, 64, CV_8UC3, cv::Scalar(10, 20, 30));
    }
    bool setProperty(int, double) override { return true; }
    double property(int) const override { return 0.0; }

private:
    std::atomic<int> m_left;
};

std::unique_ptr<CameraFeed> feed(int goodFrames)
{
    return std::make_unique<CameraFeed>([goodFrames] { return std::make_unique<CountedCapture>(goodFrames); });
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
    s.openCamera(ScanCamera::Bottom, feed(1000));
    s.openCamera(ScanCamera::Top, feed(1000));
    s.startCapture();
    s.timerSaveFrame()->start(60000);
    QString order;
    ScanSession::CaptureStep step;
    for (int i = 0; i < 6; ++i) {
        step = s.captureTick();
        QVERIFY(step.frame);
        order += step.bottom ? QLatin1Char('B') : QLatin1Char('T');
    }
    QCOMPARE(order, QStringLiteral("TBTBTB"));
    QCOMPARE(s.frameCountT(), 3);
    QCOMPARE(s.frameCountB(), 3);
    QCOMPARE(step.frame->cols, 64);
    QVERIFY(s.timerSaveFrame()->isActive());

    // A camera gone: no frame, and the capture ends when the bottom camera
    // has stopped for its misses.
    s.releaseCameras();
    capturetick::Outcome outcome = capturetick::Outcome::Continue;
    for (int i = 0; i < 20 && outcome == capturetick::Outcome::Continue; ++i) {
        step = s.captureTick();
        QVERIFY(!step.frame);
        outcome = step.tick.outcome;
    }
    QVERIFY(outcome != capturetick::Outcome::Continue && outcome != capturetick::Outcome::Complete);
    s.abandonCapture();
    QVERIFY(!s.timerSaveFrame()->isActive());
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

QTEST_GUILESS_MAIN(TestScanSessionState)
#include "tst_scansessionstate.moc"
