// The capture's schedule against cameras that follow the turntable, on a
// clock the test moves: whatever the stalls of the thread that ticks, every
// picture kept carries the angle of the render it shows (within a quarter
// step), or the series is refused for its gaps. And the scan session's own
// capture tick on that clock: after a late tick the reads are back on their
// steps' times, and a window held between the printer's answer to the turn
// and its handling moves no picture off the angle it shows.
#include "capture/camerabackend.h"
#include "capture/camerafeed.h"
#include "capture/turntablemotion.h"
#include "scan/capturetick.h"
#include "scan/scansession.h"

#include <QDir>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <opencv2/core.hpp>

#include <atomic>
#include <cmath>
#include <memory>

namespace {

// One render every half degree of the turn: its number is written into its
// pixels, so a frame says which render it is.
constexpr double RenderSpacing = 0.5;
constexpr int Renders = 720;

bool writeRenders(const QString &folder, const QString &pattern)
{
    if (!QDir().mkpath(folder))
        return false;
    {
        QSettings ini(folder + QStringLiteral("/device.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("turntable"), true);
        if (!pattern.isEmpty())
            ini.setValue(QStringLiteral("pattern"), pattern);
    }
    for (int i = 0; i < Renders; ++i) {
        QImage picture(4, 4, QImage::Format_RGB888);
        picture.fill(QColor(0, i / 256, i % 256));
        // Named as the printer counts the turn: 0 down to -359.5.
        const QString name = QString::number(-i * RenderSpacing) + QStringLiteral(".png");
        if (!picture.save(folder + QLatin1Char('/') + name))
            return false;
    }
    return true;
}

// The turned angle of the render a frame shows.
double renderAngle(const cv::Mat &frame)
{
    const cv::Vec3b bgr = frame.at<cv::Vec3b>(0, 0);
    return (bgr[1] * 256 + bgr[0]) * RenderSpacing;
}

// Two cameras that follow a turntable turning once in 60 steps of `stepMs`
// from the clock's present, on the test's clock, and a scan session that
// reads them on that clock at the quality of 30 pictures a camera. A short
// step, so that the real timer the session arms for it fires soon.
struct TurningRig {
    static constexpr int StepMs = 20;
    int stepMs = StepMs;
    QTemporaryDir root;
    std::atomic<qint64> now{1000000};
    qint64 startMs = 0;
    std::unique_ptr<PictureFolderCameraBackend> backend;
    std::unique_ptr<ScanSession> session;

    bool setUp()
    {
        if (!root.isValid() || !writeRenders(root.filePath(QStringLiteral("bottom")), QString())
            || !writeRenders(root.filePath(QStringLiteral("top")), QString()))
            return false;
        backend = std::make_unique<PictureFolderCameraBackend>(root.path(), motionFile(), [this] { return now.load(); });
        const QList<CameraDeviceInfo> devices = backend->devices();
        if (devices.size() != 2)
            return false;
        session = std::make_unique<ScanSession>(root.filePath(QStringLiteral("home")), stepMs);
        if (!session->createWorkingFolder())
            return false;
        session->setCaptureClock([this] { return now.load(); });
        session->setQualityMode(1);
        for (const ScanCamera which : {ScanCamera::Bottom, ScanCamera::Top}) {
            const CameraDeviceInfo device = devices.at(which == ScanCamera::Bottom ? 0 : 1);
            PictureFolderCameraBackend *cameras = backend.get();
            session->openCamera(which,
                                std::make_unique<CameraFeed>([cameras, device] { return cameras->openDevice(device); }));
        }
        startMs = now.load();
        return turnFrom(startMs);
    }

    // The turntable's turn starts at `ms` instead.
    bool turnFrom(qint64 ms)
    {
        TurntableMotion motion;
        motion.startMs = ms;
        motion.fromDegrees = 0.0;
        motion.toDegrees = -360.0;
        motion.degreesPerSecond = 360.0 / (60 * stepMs / 1000.0);
        return writeTurntableMotion(motionFile(), motion);
    }

    QString motionFile() const { return root.filePath(QStringLiteral("turntable.txt")); }
};

// The same of a picture as the capture hands it to its saver.
double renderAngle(const QImage &picture)
{
    const QColor c = picture.pixelColor(0, 0);
    return (c.green() * 256 + c.blue()) * RenderSpacing;
}

} // namespace

Q_DECLARE_METATYPE(capturetick::Outcome)

class TestCaptureAngles : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureIsAtTheAngleItShows_data();
    void everyPictureIsAtTheAngleItShows();
    void readsAreBackOnTheirStepsAfterALateTick_data();
    void readsAreBackOnTheirStepsAfterALateTick();
    void aWindowHeldBeforeTheTurnsAnswerMovesNoPicture_data();
    void aWindowHeldBeforeTheTurnsAnswerMovesNoPicture();
};

void TestCaptureAngles::everyPictureIsAtTheAngleItShows_data()
{
    // The tick of step stallStep comes `stall` steps late.
    QTest::addColumn<int>("stallStep");
    QTest::addColumn<double>("stall");
    QTest::addColumn<int>("missedBottomRead");
    QTest::addColumn<capturetick::Outcome>("outcome");
    QTest::addColumn<int>("bottomPictures");
    QTest::addColumn<int>("topPictures");
    QTest::addColumn<int>("retimed");
    using O = capturetick::Outcome;
    QTest::newRow("on time") << -1 << 0.0 << -1 << O::Complete << 30 << 30 << 0;
    // Late by less than a step: the step's camera is read late and its
    // picture placed where it was taken.
    QTest::newRow("0.4 steps at the start") << 0 << 0.4 << -1 << O::Complete << 30 << 30 << 1;
    QTest::newRow("0.4 steps in the middle") << 31 << 0.4 << -1 << O::Complete << 30 << 30 << 1;
    QTest::newRow("0.4 steps at the end") << 59 << 0.4 << -1 << O::Complete << 30 << 30 << 1;
    QTest::newRow("0.6 steps at the start") << 0 << 0.6 << -1 << O::Complete << 30 << 30 << 1;
    QTest::newRow("0.6 steps in the middle") << 30 << 0.6 << -1 << O::Complete << 30 << 30 << 1;
    QTest::newRow("0.6 steps at the end") << 59 << 0.6 << -1 << O::Complete << 30 << 30 << 1;
    // Two and a half steps: two steps are left out and the next read is
    // half a step late, a gap of four and a half turn steps, wider than the
    // two camera steps and a quarter turn step a series may have.
    QTest::newRow("2.5 steps at the start") << 0 << 2.5 << -1 << O::Gaps << 29 << 29 << 1;
    QTest::newRow("2.5 steps in the middle") << 30 << 2.5 << -1 << O::Gaps << 29 << 29 << 1;
    QTest::newRow("2.5 steps at the end") << 57 << 2.5 << -1 << O::Gaps << 29 << 29 << 1;
    // The stall runs past the turn's end: nothing is read then, and the
    // pictures left out leave one step of each camera missing.
    QTest::newRow("2.5 steps past the end") << 58 << 2.5 << -1 << O::Complete << 29 << 29 << 0;
    // A bottom read without a frame: the pictures after it stay at their
    // own angles.
    QTest::newRow("a missed bottom frame") << -1 << 0.0 << 10 << O::Complete << 29 << 30 << 0;
    QTest::newRow("a missed bottom frame after a stall") << 20 << 0.6 << 10 << O::Complete << 29 << 30 << 1;
}

void TestCaptureAngles::everyPictureIsAtTheAngleItShows()
{
    QFETCH(int, stallStep);
    QFETCH(double, stall);
    QFETCH(int, missedBottomRead);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    // The bottom camera's frames follow its pattern, one letter per read.
    QString pattern;
    if (missedBottomRead >= 0)
        pattern = QString(QLatin1Char('G')).repeated(missedBottomRead) + QLatin1Char('E')
                  + QString(QLatin1Char('G')).repeated(100);
    QVERIFY(writeRenders(root.filePath(QStringLiteral("bottom")), pattern));
    QVERIFY(writeRenders(root.filePath(QStringLiteral("top")), QString()));

    std::atomic<qint64> now{1000000};
    const QString motionFile = root.filePath(QStringLiteral("turntable.txt"));
    PictureFolderCameraBackend backend(root.path(), motionFile, [&now] { return now.load(); });
    const QList<CameraDeviceInfo> devices = backend.devices();
    QCOMPARE(devices.size(), 2);
    std::unique_ptr<CameraCapture> bottom = backend.openDevice(devices.at(0));
    std::unique_ptr<CameraCapture> top = backend.openDevice(devices.at(1));
    QVERIFY(bottom && top);

    // The turn of a whole scan: 60 steps of 1 s, from 0 to -360 as the
    // printer counts it, and the capture's turn from the same start.
    capturetick::Turn turn;
    turn.startMs = now.load();
    turn.stepMs = 1000.0;
    turn.perCamera = 30;
    TurntableMotion motion;
    motion.startMs = turn.startMs;
    motion.fromDegrees = 0.0;
    motion.toDegrees = -360.0;
    motion.degreesPerSecond = 360.0 / (turn.steps() * turn.stepMs / 1000.0);
    QVERIFY(writeTurntableMotion(motionFile, motion));

    capturetick::Schedule schedule(turn);
    capturetick::Outcome outcome = capturetick::Outcome::Continue;
    bool stalled = false;
    for (int tick = 0; tick < 1000 && outcome == capturetick::Outcome::Continue; ++tick) {
        // Each tick comes when its step is due, except the one that stalls.
        const int step = int(std::floor(double(now.load() - turn.startMs) / turn.stepMs));
        if (!stalled && step == stallStep) {
            stalled = true;
            now += qint64(stall * turn.stepMs);
        }
        const capturetick::Decision d = schedule.decide(now.load());
        if (d.kind == capturetick::Decision::Kind::End) {
            outcome = schedule.judge().usable ? capturetick::Outcome::Complete : capturetick::Outcome::Gaps;
            break;
        }
        if (d.kind == capturetick::Decision::Kind::Read) {
            CameraCapture &camera = d.bottom ? *bottom : *top;
            const cv::Mat frame = camera.grabFrame();
            const std::optional<qint64> frameTime = frame.empty() ? std::nullopt : camera.frameTimeMs();
            const capturetick::Schedule::Taken taken = schedule.take(d.bottom, frameTime);
            outcome = taken.outcome;
            if (taken.picture) {
                const double shown = renderAngle(frame);
                QVERIFY2(std::fabs(taken.picture->angle - shown) <= 0.25 * turn.stepDegrees(),
                         qPrintable(QStringLiteral("%1 picture %2 at %3 degrees shows the render of %4")
                                        .arg(d.bottom ? "bottom" : "top")
                                        .arg(taken.picture->number)
                                        .arg(taken.picture->angle)
                                        .arg(shown)));
            }
        }
        now = std::max(now.load(), d.nextDueMs);
    }
    QTEST(outcome, "outcome");
    const capturetick::Verdict verdict = schedule.judge();
    QTEST(verdict.bottomPictures, "bottomPictures");
    QTEST(verdict.topPictures, "topPictures");
    QTEST(verdict.retimed, "retimed");
    // Nothing was taken at or after the turn's end.
    for (const bool b : {false, true})
        for (const capturetick::Picture &p : schedule.pictures(b))
            QVERIFY(p.angle < 360.0);
}

void TestCaptureAngles::readsAreBackOnTheirStepsAfterALateTick_data()
{
    // The tick armed for step lateStep comes `late` turn steps after it
    // (before it when negative).
    QTest::addColumn<int>("lateStep");
    QTest::addColumn<double>("late");
    QTest::addColumn<int>("bottomPictures");
    QTest::addColumn<int>("topPictures");
    QTest::addColumn<double>("largestGap");
    QTest::addColumn<int>("retimed");
    QTest::addColumn<capturetick::Outcome>("outcome");
    using O = capturetick::Outcome;
    // 0.4 of a camera's step: the late step's camera is read late, at its
    // own angle, and the reads after it come when their steps are due.
    QTest::newRow("0.4 camera steps at the first tick") << 1 << 0.8 << 30 << 30 << 16.8 << 1 << O::Complete;
    QTest::newRow("0.4 camera steps in the middle") << 31 << 0.8 << 30 << 30 << 16.8 << 1 << O::Complete;
    QTest::newRow("0.4 camera steps near the end") << 56 << 0.8 << 30 << 30 << 16.8 << 1 << O::Complete;
    // A tick a millisecond before its step finds nothing due and comes
    // again for the rest.
    QTest::newRow("a tick a millisecond early") << 31 << -0.05 << 30 << 30 << 12.0 << 0 << O::Complete;
    // A tick a step and a half late reads the step after it half a step
    // late; the step it slept through is left out, and the next read of
    // that camera is due again on time: a gap of two of its steps, which
    // makes a model. Had the late tick set the beat, the next read would
    // have come half a step late too, a gap of 27 degrees and no model.
    QTest::newRow("1.5 steps: one picture left out") << 31 << 1.5 << 29 << 30 << 24.0 << 1 << O::Complete;
}

void TestCaptureAngles::readsAreBackOnTheirStepsAfterALateTick()
{
    QFETCH(int, lateStep);
    QFETCH(double, late);

    TurningRig rig;
    QVERIFY(rig.setUp());
    ScanSession &session = *rig.session;
    std::atomic<qint64> &now = rig.now;
    const qint64 startMs = rig.startMs;
    const int stepMs = TurningRig::StepMs;

    // The session's tick fires when its timer, armed by the session, does;
    // the clock then says that the time it was armed for has passed (once
    // `late` steps more). The turntable waits for the cameras: while a read
    // is under way the clock stands still, so the machine's load cannot
    // move a read off its time.
    QTimer *tick = session.timerSaveFrame();
    bool wasLate = false;
    int lateRead = -1;
    connect(tick, &QTimer::timeout, &session, [&] {
        if (!session.captureReading()) {
            qint64 due = now.load() + tick->interval();
            if (!wasLate && std::lround(double(due - startMs) / stepMs) == lateStep) {
                wasLate = true;
                due += qint64(std::lround(late * stepMs));
            }
            now = due;
        }
        session.captureTick();
    });
    struct Read {
        int step;
        double angle;
        double shown;
    };
    QList<Read> reads;
    ScanSession::CaptureStep end;
    connect(&session, &ScanSession::captureStep, this, [&](const ScanSession::CaptureStep &step) {
        if (step.outcome != capturetick::Outcome::Continue) {
            end = step;
            return;
        }
        QVERIFY(step.save);
        reads.append({step.turnStep, step.angle, renderAngle(step.picture)});
        if (wasLate && lateRead < 0)
            lateRead = reads.size() - 1;
    });
    session.beginTurn();
    QTRY_VERIFY_WITH_TIMEOUT(end.outcome != capturetick::Outcome::Continue, 60000);
    QVERIFY(wasLate);

    QTEST(end.outcome, "outcome");
    QTEST(end.verdict.bottomPictures, "bottomPictures");
    QTEST(end.verdict.topPictures, "topPictures");
    QTEST(end.verdict.largestGapDegrees, "largestGap");
    const double stepDegrees = 6.0;
    QVERIFY(lateRead >= 0);
    for (int i = 0; i < reads.size(); ++i) {
        const Read &r = reads.at(i);
        // Each picture shows the render of the angle it carries.
        QVERIFY2(std::fabs(r.angle - r.shown) <= 0.25 * stepDegrees,
                 qPrintable(QStringLiteral("step %1 at %2 degrees shows %3").arg(r.step).arg(r.angle).arg(r.shown)));
        // Every read after the late one within a quarter step of its time.
        if (i > lateRead)
            QVERIFY2(std::fabs(r.angle - r.step * stepDegrees) <= 0.25 * stepDegrees,
                     qPrintable(QStringLiteral("step %1 read at %2 degrees, %3 steps after its time")
                                    .arg(r.step)
                                    .arg(r.angle)
                                    .arg((r.angle - r.step * stepDegrees) / stepDegrees)));
    }
    // The late read alone is off its step.
    QTEST(end.verdict.retimed, "retimed");
}

void TestCaptureAngles::aWindowHeldBeforeTheTurnsAnswerMovesNoPicture_data()
{
    // The turn command leaves; the printer answers at once, or `answerLate`
    // steps later, its turntable starting on the command or on that answer;
    // the window handles the answer `held` steps after the command left, the
    // program standing still over it when it is held.
    // The turn's steps: short, so that the real timer the session arms for
    // each fires soon, but long enough that a hold is longer than the link's
    // looks are ever apart while the program runs.
    QTest::addColumn<int>("stepMs");
    QTest::addColumn<double>("held");
    QTest::addColumn<double>("answerLate");
    QTest::addColumn<bool>("onAnswer");
    QTest::addColumn<capturetick::Outcome>("outcome");
    QTest::addColumn<int>("bottomPictures");
    QTest::addColumn<int>("topPictures");
    QTest::addColumn<int>("retimed");
    using O = capturetick::Outcome;
    QTest::newRow("handled at once") << 20 << 0.0 << 0.0 << false << O::Complete << 30 << 30 << 0;
    // The first step's camera is read late, where the turntable is by then.
    QTest::newRow("held half a step") << 120 << 0.5 << 0.0 << false << O::Complete << 30 << 30 << 1;
    // The steps slept through are left out: too much of the turn without
    // pictures, and never a picture placed off its angle.
    QTest::newRow("held three steps") << 20 << 3.0 << 0.0 << false << O::Gaps << 29 << 28 << 0;
    QTest::newRow("held ten steps") << 20 << 10.0 << 0.0 << false << O::Gaps << 25 << 25 << 0;
    // A printer that answers half a step late: the start is taken a quarter
    // step from either, every picture as near the angle it shows. The first
    // read waits for its step's time on the start as taken.
    QTest::newRow("answered half a step late, turning on the command")
        << 20 << 0.5 << 0.5 << false << O::Complete << 30 << 30 << 1;
    QTest::newRow("answered half a step late, turning on the answer")
        << 20 << 0.5 << 0.5 << true << O::Complete << 30 << 30 << 1;
    // Later than the capture can tell: nothing is read.
    QTest::newRow("answered a step and a half late") << 20 << 1.5 << 1.5 << true << O::PrinterLate << 0 << 0 << 0;
}

void TestCaptureAngles::aWindowHeldBeforeTheTurnsAnswerMovesNoPicture()
{
    QFETCH(int, stepMs);
    QFETCH(double, held);
    QFETCH(double, answerLate);
    QFETCH(bool, onAnswer);
    QVERIFY(held == 0.0 || answerLate > 0.0 || held * stepMs > capturetick::HeldLookGapMs);

    TurningRig rig;
    rig.stepMs = stepMs;
    QVERIFY(rig.setUp());
    ScanSession &session = *rig.session;
    std::atomic<qint64> &now = rig.now;
    const qint64 leftMs = rig.startMs;
    const qint64 answeredMs = leftMs + qint64(std::lround(answerLate * stepMs));
    if (onAnswer)
        QVERIFY(rig.turnFrom(answeredMs));
    // What the link saw: looks every millisecond until the answer came, then
    // none while the program was held; the answer read when it went on.
    capturetick::TurnEvidence evidence;
    evidence.commandWrittenMs = leftMs;
    evidence.commandLeftMs = leftMs;
    evidence.answerNotBeforeMs = answeredMs;
    evidence.answerSeenMs = leftMs + std::max(qint64(std::lround(held * stepMs)), answeredMs - leftMs + 1);
    evidence.answerReadMs = evidence.answerSeenMs;
    now = evidence.answerReadMs;
    const capturetick::TurnStart start = capturetick::turnStartOf(evidence, stepMs);
    // Off by what the start may be off, and a render's spacing.
    const double tolerance = double(start.errorMs) / stepMs * 6.0 + RenderSpacing;

    // Each tick comes when it is due on the test's clock; the clock stands
    // still while a read is under way.
    QTimer *tick = session.timerSaveFrame();
    connect(tick, &QTimer::timeout, &session, [&] {
        if (!session.captureReading())
            now = now.load() + tick->interval();
        session.captureTick();
    });
    QList<double> misplaced;
    qint64 lastFrameMs = 0;
    ScanSession::CaptureStep end;
    connect(&session, &ScanSession::captureStep, this, [&](const ScanSession::CaptureStep &step) {
        if (step.outcome != capturetick::Outcome::Continue) {
            end = step;
            return;
        }
        if (!step.save)
            return;
        lastFrameMs = std::max(lastFrameMs, now.load());
        if (std::fabs(step.angle - renderAngle(step.picture)) > tolerance)
            misplaced.append(step.angle - renderAngle(step.picture));
    });
    session.beginTurn(evidence);
    // Whatever the start, nothing that ends the capture inside the call.
    QCOMPARE(end.outcome, capturetick::Outcome::Continue);
    QTRY_VERIFY_WITH_TIMEOUT(end.outcome != capturetick::Outcome::Continue, 60000);

    QVERIFY2(misplaced.isEmpty(), qPrintable(QStringLiteral("%1 pictures off the angle they show by more than %2 "
                                                            "degrees, the first by %3")
                                                 .arg(misplaced.size())
                                                 .arg(tolerance)
                                                 .arg(misplaced.value(0))));
    QTEST(end.outcome, "outcome");
    QTEST(end.verdict.bottomPictures, "bottomPictures");
    QTEST(end.verdict.topPictures, "topPictures");
    QTEST(end.verdict.retimed, "retimed");
    if (end.outcome == capturetick::Outcome::PrinterLate)
        QCOMPARE(end.answerDelayMs, answeredMs + 1 - leftMs);
    // Nothing kept once the turntable had stopped.
    QVERIFY(lastFrameMs < (onAnswer ? answeredMs : leftMs) + 60 * stepMs);
}

QTEST_GUILESS_MAIN(TestCaptureAngles)
#include "tst_captureangles.moc"
