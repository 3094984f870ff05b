// The capture's rules over whole turns on a clock the test sets: which
// camera each tick reads, which frames are kept at which angle, when the
// capture ends, and which series are refused for their gaps.
#include "scan/capturetick.h"

#include <QTest>

using capturetick::Decision;
using capturetick::Outcome;

namespace {

// A turn of `perCamera` pictures per camera, 100 ms a step, from 0 ms.
capturetick::Turn turnOf(int perCamera)
{
    capturetick::Turn turn;
    turn.startMs = 0;
    turn.stepMs = 100.0;
    turn.perCamera = perCamera;
    return turn;
}

struct Run {
    QString order;      // per read: B/T a picture kept, b/t a frame not kept, - no frame
    Outcome outcome = Outcome::Continue;
    capturetick::Verdict verdict;
};

// Ticks at the given times (ms); each read's frame comes at the read's time
// unless the read (from 0) is in `missing`.
Run capture(capturetick::Schedule &schedule, const QList<qint64> &ticks, const QList<int> &missing = {})
{
    Run run;
    int reads = 0;
    for (const qint64 now : ticks) {
        const Decision d = schedule.decide(now);
        if (d.kind == Decision::Kind::End) {
            run.verdict = schedule.judge();
            run.outcome = run.verdict.usable ? Outcome::Complete : Outcome::Gaps;
            break;
        }
        if (d.kind != Decision::Kind::Read)
            continue;
        const bool arrived = !missing.contains(reads++);
        const capturetick::Schedule::Taken t = schedule.take(d.bottom, arrived ? std::optional<qint64>(now) : std::nullopt);
        run.order += !arrived ? QChar('-') : d.bottom ? QChar(t.picture ? 'B' : 'b') : QChar(t.picture ? 'T' : 't');
        run.outcome = t.outcome;
        if (t.outcome != Outcome::Continue)
            break;
    }
    return run;
}

// Ticks every `everyMs` from `fromMs` to `toMs`.
QList<qint64> ticks(qint64 fromMs, qint64 toMs, qint64 everyMs)
{
    QList<qint64> list;
    for (qint64 t = fromMs; t <= toMs; t += everyMs)
        list.append(t);
    return list;
}

} // namespace

Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(capturetick::TurnStart::Refusal)

class TestCaptureTick : public QObject
{
    Q_OBJECT

private slots:
    void picturesPerCameraFollowTheQuality()
    {
        QCOMPARE(capturetick::picturesPerCamera(0), 30);
        QCOMPARE(capturetick::picturesPerCamera(1), 30);
        QCOMPARE(capturetick::picturesPerCamera(2), 45);
        QCOMPARE(capturetick::fewestPictures(30), 15);
        QCOMPARE(capturetick::fewestPictures(45), 23);
    }

    void anglesFollowTheClock()
    {
        const capturetick::Turn turn = turnOf(30);
        QCOMPARE(turn.stepDegrees(), 6.0);
        QCOMPARE(turn.angleAt(-50), 0.0);
        QCOMPARE(turn.angleAt(0), 0.0);
        QCOMPARE(turn.angleAt(150), 9.0);
        QCOMPARE(turn.angleAt(5950), 357.0);
        QCOMPARE(turn.angleAt(7000), 360.0);
    }

    void wholeTurns_data()
    {
        QTest::addColumn<int>("perCamera");
        QTest::addColumn<QList<qint64>>("tickTimes");
        QTest::addColumn<QList<int>>("missing");
        QTest::addColumn<QString>("order");
        QTest::addColumn<Outcome>("outcome");
        // Ticks four times a step: each step's camera is read once, top first.
        QTest::newRow("30 per camera") << 30 << ticks(0, 6100, 25) << QList<int>{} << QString("TB").repeated(30)
                                       << Outcome::Complete;
        QTest::newRow("45 per camera") << 45 << ticks(0, 9100, 25) << QList<int>{} << QString("TB").repeated(45)
                                       << Outcome::Complete;
        // A tick a step and a half late reads the camera of the step whose
        // time it is; the step it slept through is left out.
        QTest::newRow("a late tick leaves a step out")
            << 8 << (QList<qint64>{0, 100} + ticks(350, 350, 1) + ticks(400, 1600, 100)) << QList<int>{}
            << QString("TBB") + QString("TB").repeated(6) << Outcome::Complete;
        // A bottom frame missing leaves its picture out; the next ones keep
        // their steps.
        QTest::newRow("one bottom frame missing")
            << 8 << ticks(0, 1600, 100) << QList<int>{3} << QString("TBT-") + QString("TB").repeated(6)
            << Outcome::Complete;
        QTest::newRow("bottom camera stopped")
            << 30 << ticks(0, 6000, 100) << QList<int>{1, 3, 5, 7} << QString("T-T-T-T-") << Outcome::BottomStopped;
        QTest::newRow("misses apart are waited out")
            << 8 << ticks(0, 1600, 100) << QList<int>{1, 5, 9} << QString("T-TBT-TBT-TBTBTB") << Outcome::Complete;
        QTest::newRow("top frame missing") << 30 << ticks(0, 6000, 100) << QList<int>{4} << QString("TBTB-")
                                           << Outcome::TopMissing;
        // Two steps slept through and half a step more: a gap of four and a
        // half turn steps is too wide.
        QTest::newRow("a gap wider than two camera steps and a quarter turn step")
            << 30 << (ticks(0, 2000, 100) + ticks(2450, 6050, 100)) << QList<int>{} << QString() << Outcome::Gaps;
        // The ticks stop half-way: half a turn without pictures.
        QTest::newRow("the ticks stop") << 30 << (ticks(0, 2900, 100) << 6000) << QList<int>{} << QString()
                                        << Outcome::Gaps;
    }

    void wholeTurns()
    {
        QFETCH(int, perCamera);
        QFETCH(QList<qint64>, tickTimes);
        QFETCH(QList<int>, missing);
        QFETCH(QString, order);
        capturetick::Schedule schedule(turnOf(perCamera));
        const Run run = capture(schedule, tickTimes, missing);
        if (!order.isEmpty())
            QCOMPARE(run.order, order);
        QTEST(run.outcome, "outcome");
    }

    void nothingIsReadOnceTheTurnIsOver()
    {
        capturetick::Schedule schedule(turnOf(3));
        // The last step's read is asked for in time, its frame comes after
        // the end: it is not kept, and the end waits for it.
        QVERIFY(capture(schedule, ticks(0, 500, 100)).order == QStringLiteral("TBTBTB"));
        capturetick::Schedule late(turnOf(3));
        capture(late, ticks(0, 400, 100));
        const Decision last = late.decide(590);
        QVERIFY(last.kind == Decision::Kind::Read && last.bottom && last.step == 5);
        QVERIFY(late.decide(650).kind == Decision::Kind::Wait);
        // Meanwhile the tick looks again a step later, not at once.
        QCOMPARE(late.decide(650).nextDueMs, qint64(750));
        QVERIFY(!late.take(true, qint64(601)).picture);
        QVERIFY(late.decide(650).kind == Decision::Kind::End);
        QCOMPARE(int(late.pictures(true).size()), 2);
        // A tick after the end reads nothing.
        capturetick::Schedule stalled(turnOf(3));
        QVERIFY(stalled.decide(600).kind == Decision::Kind::End);
    }

    void picturesCarryTheirFramesAngles()
    {
        capturetick::Schedule schedule(turnOf(30));
        QVERIFY(schedule.decide(0).kind == Decision::Kind::Read);
        // The camera's own timestamp, earlier than the read came back.
        const capturetick::Schedule::Taken first = schedule.take(false, qint64(10));
        QVERIFY(first.picture);
        QCOMPARE(first.picture->angle, 0.6);
        QCOMPARE(first.picture->number, 0);
        // A late tick in step 1 reads the bottom camera at its real angle.
        const Decision d = schedule.decide(170);
        QVERIFY(d.kind == Decision::Kind::Read && d.bottom && d.step == 1);
        QCOMPARE(d.nextDueMs, qint64(200));
        QCOMPARE(schedule.take(true, qint64(170)).picture->angle, 10.2);
        // Another tick in the same step reads nothing.
        QVERIFY(schedule.decide(190).kind == Decision::Kind::Wait);
        QCOMPARE(schedule.judge().retimed, 1);
    }

    void theCamerasAreReadSideBySide()
    {
        capturetick::Schedule schedule(turnOf(30));
        const Decision top = schedule.decide(0);
        QVERIFY(top.kind == Decision::Kind::Read && !top.bottom);
        // The bottom camera's step comes while the top camera still reads.
        const Decision bottom = schedule.decide(100);
        QVERIFY(bottom.kind == Decision::Kind::Read && bottom.bottom);
        // The top camera's next step finds its read still under way: it is
        // read once that read is back, within its step, at its own angle.
        QVERIFY(schedule.decide(200).kind == Decision::Kind::Wait);
        QCOMPARE(schedule.take(false, qint64(5)).picture->angle, 0.3);
        QVERIFY(schedule.take(true, qint64(105)).picture);
        const Decision again = schedule.decide(260);
        QVERIFY(again.kind == Decision::Kind::Read && !again.bottom && again.step == 2);
        QCOMPARE(schedule.take(false, qint64(260)).picture->angle, 15.6);
    }

    void theTurnStartsBetweenItsCommandAndItsAnswer_data()
    {
        // What the link saw, on the capture's clock (-1 not seen): the
        // command written and left, the last look that found nothing come
        // back, the first that found something, the first read. The start
        // it makes for a step of `stepMs` (half of it tolerated), how far
        // that may be off, and why it is refused.
        using R = capturetick::TurnStart::Refusal;
        QTest::addColumn<double>("stepMs");
        QTest::addColumn<qint64>("written");
        QTest::addColumn<qint64>("left");
        QTest::addColumn<qint64>("notBefore");
        QTest::addColumn<qint64>("seen");
        QTest::addColumn<qint64>("read");
        QTest::addColumn<bool>("timed");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("error");
        QTest::addColumn<qint64>("delay");
        QTest::addColumn<R>("refusal");
        // Looked at closely while the answer came: the start halfway
        // between the command and the answer, whichever the printer starts
        // on; up to half a step off it is taken.
        QTest::newRow("answered at once") << 1000.0 << 5000LL << 5000LL << 5001LL << 5002LL << 5003LL << true
                                          << 5001LL << 1LL << 2LL << R::None;
        QTest::newRow("answered 0.3 s late") << 1000.0 << 5000LL << 5000LL << 5300LL << 5305LL << 5306LL << true
                                             << 5152LL << 153LL << 305LL << R::None;
        QTest::newRow("answered 0.5 s late") << 1000.0 << 5000LL << 5000LL << 5500LL << 5504LL << 5504LL << true
                                             << 5252LL << 252LL << 504LL << R::None;
        QTest::newRow("answered a step late, just") << 1000.0 << 5000LL << 5000LL << 5995LL << 6000LL << 6001LL
                                                    << true << 5500LL << 500LL << 1000LL << R::None;
        QTest::newRow("answered more than a step late") << 1000.0 << 5000LL << 5000LL << 5997LL << 6001LL << 6002LL
                                                        << true << 5500LL << 501LL << 1001LL << R::PrinterLate;
        QTest::newRow("answered 3 s late") << 1000.0 << 5000LL << 5000LL << 7999LL << 8003LL << 8004LL << true
                                           << 6501LL << 1502LL << 3003LL << R::PrinterLate;
        // Only the read tells: it bounds the arrival as well.
        QTest::newRow("read before any look saw it") << 1000.0 << 5000LL << 5000LL << 5001LL << -1LL << 5003LL
                                                     << true << 5001LL << 2LL << 3LL << R::None;
        // Held between the answer and its handling (the looks stopped with
        // the answer unseen): the last look that found nothing stands for the
        // answer, and the window's hold moves nothing.
        QTest::newRow("held half a step over the answer") << 1000.0 << 5000LL << 5000LL << 5001LL << 5500LL
                                                          << 5500LL << false << 5000LL << 1LL << 1LL << R::None;
        QTest::newRow("held ten steps over the answer") << 1000.0 << 5000LL << 5000LL << 5001LL << 15000LL
                                                        << 15001LL << false << 5000LL << 1LL << 1LL << R::None;
        QTest::newRow("held before any look") << 1000.0 << 5000LL << 5002LL << -1LL << -1LL << 9000LL << false
                                              << 5001LL << 1LL << 0LL << R::None;
        QTest::newRow("a look as it left, then held") << 1000.0 << 5000LL << 5002LL << 5001LL << 9000LL << 9000LL
                                                      << false << 5001LL << 1LL << 0LL << R::None;
        // Seen without an answer for more than a step before the hold: the
        // printer was late whatever came after.
        QTest::newRow("no answer for 1.2 s, then held") << 1000.0 << 5000LL << 5000LL << 6200LL << 9000LL << 9000LL
                                                        << false << 5600LL << 600LL << 1200LL << R::PrinterLate;
        // The command's own leaving: up to a step is halved like an answer's
        // time; longer, the program did not get it out in time.
        QTest::newRow("leaving took a step") << 1000.0 << 5000LL << 6000LL << -1LL << -1LL << 6010LL << false
                                             << 5500LL << 500LL << 0LL << R::None;
        QTest::newRow("leaving took more") << 1000.0 << 5000LL << 6002LL << -1LL << -1LL << 6010LL << false
                                           << 5501LL << 501LL << 0LL << R::ProgramHeld;
        QTest::newRow("never seen to leave") << 1000.0 << 5000LL << -1LL << -1LL << -1LL << 5260LL << false << 0LL
                                             << 0LL << 0LL << R::ProgramHeld;
        QTest::newRow("nothing written") << 1000.0 << -1LL << -1LL << -1LL << -1LL << -1LL << false << 0LL << 0LL
                                         << 0LL << R::ProgramHeld;
        // A quicker turn tolerates less.
        QTest::newRow("a 40 ms step, answered in 31 ms") << 40.0 << 5000LL << 5000LL << 5030LL << 5031LL << 5031LL
                                                         << true << 5015LL << 16LL << 31LL << R::None;
        QTest::newRow("a 40 ms step, answered in 46 ms") << 40.0 << 5000LL << 5000LL << 5045LL << 5046LL << 5046LL
                                                         << true << 5023LL << 23LL << 46LL << R::PrinterLate;
    }

    void theTurnStartsBetweenItsCommandAndItsAnswer()
    {
        QFETCH(double, stepMs);
        QFETCH(qint64, written);
        QFETCH(qint64, left);
        QFETCH(qint64, notBefore);
        QFETCH(qint64, seen);
        QFETCH(qint64, read);
        QFETCH(capturetick::TurnStart::Refusal, refusal);
        capturetick::TurnEvidence evidence;
        evidence.commandWrittenMs = written;
        evidence.commandLeftMs = left;
        evidence.answerNotBeforeMs = notBefore;
        evidence.answerSeenMs = seen;
        evidence.answerReadMs = read;
        const capturetick::TurnStart start = capturetick::turnStartOf(evidence, stepMs);
        QCOMPARE(start.toleranceMs, qint64(stepMs / 2));
        QCOMPARE(start.refusal, refusal);
        QCOMPARE(start.known, refusal == capturetick::TurnStart::Refusal::None);
        QCOMPARE(start.leavingMs, left >= written && written >= 0 ? left - written : qint64(-1));
        if (start.leavingMs < 0)
            return;
        QTEST(start.answerTimed, "timed");
        QTEST(start.startMs, "start");
        QTEST(start.errorMs, "error");
        QTEST(start.answerDelayMs, "delay");
    }

    void gapsAroundTheTurn_data()
    {
        QTest::addColumn<QList<double>>("topAngles");
        QTest::addColumn<double>("largestGap");
        QTest::addColumn<bool>("usable");
        QList<double> whole;
        for (int i = 0; i < 30; ++i)
            whole.append(12.0 * i);
        QList<double> oneOut = whole;
        oneOut.removeAt(12);
        QList<double> twoOut = oneOut;
        twoOut.removeAt(12);
        QList<double> lastTwoOut = whole.mid(0, 28);
        QList<double> oneOutThenLate = oneOut;
        oneOutThenLate.replace(12, 159.0);
        QList<double> oneOutThenAQuarterLate = oneOut;
        oneOutThenAQuarterLate.replace(12, 157.5);
        QList<double> oneOutThenMoreThanAQuarterLate = oneOut;
        oneOutThenMoreThanAQuarterLate.replace(12, 157.6);
        QTest::newRow("whole") << whole << 12.0 << true;
        QTest::newRow("one picture left out") << oneOut << 24.0 << true;
        QTest::newRow("two in a row left out") << twoOut << 36.0 << false;
        // The wrap-around: from the last picture to the first one's turn later.
        QTest::newRow("the last two left out") << lastTwoOut << 36.0 << false;
        // The limit: two of a camera's steps and a quarter of a turn step.
        QTest::newRow("a quarter step late after one left out") << oneOutThenAQuarterLate << 25.5 << true;
        QTest::newRow("more than a quarter step late after one left out")
            << oneOutThenMoreThanAQuarterLate << 25.56 << false;
        QTest::newRow("half a step late after one left out")
            << oneOutThenLate << 27.0 << false;
        QTest::newRow("too few pictures") << QList<double>{0.0, 12.0} << 348.0 << false;
    }

    void gapsAroundTheTurn()
    {
        QFETCH(QList<double>, topAngles);
        // The bottom camera whole, the top one as the row says; each picture
        // read at the time of its angle.
        capturetick::Schedule schedule(turnOf(30));
        for (int step = 0; step < 60; ++step) {
            const bool bottom = step % 2 == 1;
            const double angle = bottom ? 6.0 * step : -1.0;
            for (const double a : topAngles) {
                if (!bottom && a >= 6.0 * step && a < 6.0 * (step + 1)) {
                    const Decision d = schedule.decide(qint64(a * 100.0 / 6.0));
                    QVERIFY(d.kind == Decision::Kind::Read);
                    schedule.take(false, qint64(a * 100.0 / 6.0));
                }
            }
            if (bottom) {
                QVERIFY(schedule.decide(qint64(angle * 100.0 / 6.0)).kind == Decision::Kind::Read);
                schedule.take(true, qint64(angle * 100.0 / 6.0));
            }
        }
        QVERIFY(schedule.decide(6000).kind == Decision::Kind::End);
        const capturetick::Verdict v = schedule.judge();
        QFETCH(double, largestGap);
        QCOMPARE(v.largestGapDegrees, largestGap);
        QTEST(v.usable, "usable");
        QCOMPARE(v.bottomPictures, 30);
    }
};

QTEST_GUILESS_MAIN(TestCaptureTick)
#include "tst_capturetick.moc"
