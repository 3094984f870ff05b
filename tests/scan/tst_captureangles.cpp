// The capture's schedule against cameras that follow the turntable, on a
// clock the test moves: whatever the stalls of the thread that ticks, every
// picture kept carries the angle of the render it shows (within a quarter
// step), or the series is refused for its gaps.
#include "capture/camerabackend.h"
#include "capture/turntablemotion.h"
#include "scan/capturetick.h"

#include <QDir>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/core.hpp>

#include <atomic>
#include <cmath>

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

} // namespace

Q_DECLARE_METATYPE(capturetick::Outcome)

class TestCaptureAngles : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureIsAtTheAngleItShows_data();
    void everyPictureIsAtTheAngleItShows();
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
    // half a step late, a gap wider than two of the camera's steps.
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

QTEST_GUILESS_MAIN(TestCaptureAngles)
#include "tst_captureangles.moc"
