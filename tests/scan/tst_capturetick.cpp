// The capture loop's rules over whole captures: which camera each tick takes,
// what goes to the savers, when the capture ends and when a camera fault
// ends it.
#include "scan/capturetick.h"

#include <QTest>

namespace {

struct Run {
    QString order;      // per tick: B/T a picture saved, b/t a frame not saved, - no frame
    int savedB = 0;
    int savedT = 0;
    capturetick::Outcome outcome = capturetick::Outcome::Continue;
};

// Runs ticks from the top camera on, alternating, until the capture ends or
// `limit` ticks have passed; `missing` names the ticks (from 0) without a frame.
Run capture(int perCamera, const QList<int> &missing, int limit = 1000)
{
    Run run;
    int countB = 0, countT = 0, misses = 0;
    bool bottom = false;
    for (int i = 0; i < limit; ++i) {
        const bool arrived = !missing.contains(i);
        const capturetick::Tick t = capturetick::advance(bottom, arrived, perCamera, bottom ? countB : countT, misses);
        run.order += !arrived ? QChar('-') : bottom ? QChar(t.save ? 'B' : 'b') : QChar(t.save ? 'T' : 't');
        if (t.save)
            ++(bottom ? run.savedB : run.savedT);
        bottom = !bottom;
        run.outcome = t.outcome;
        if (t.outcome != capturetick::Outcome::Continue)
            break;
    }
    return run;
}

} // namespace

Q_DECLARE_METATYPE(capturetick::Outcome)

class TestCaptureTick : public QObject
{
    Q_OBJECT

private slots:
    void picturesPerCameraFollowTheQuality()
    {
        QCOMPARE(capturetick::picturesPerCamera(0), 30);
        QCOMPARE(capturetick::picturesPerCamera(1), 30);
        QCOMPARE(capturetick::picturesPerCamera(2), 45);
    }

    void wholeCaptures_data()
    {
        QTest::addColumn<int>("perCamera");
        QTest::addColumn<QList<int>>("missing");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("savedB");
        QTest::addColumn<int>("savedT");
        QTest::addColumn<capturetick::Outcome>("outcome");
        using O = capturetick::Outcome;
        QTest::newRow("30 per camera") << 30 << QList<int>{} << QString("TB").repeated(30) << 30 << 30 << O::Complete;
        QTest::newRow("45 per camera") << 45 << QList<int>{} << QString("TB").repeated(45) << 45 << 45 << O::Complete;
        // A bottom frame missing: the order goes on, two ticks longer, and
        // the top picture past the count is not saved.
        QTest::newRow("one bottom frame missing") << 3 << QList<int>{3} << QString("TBT-TBtB") << 3 << 3 << O::Complete;
        QTest::newRow("three bottom frames missing in a row")
            << 2 << QList<int>{1, 3, 5} << QString("T-T-t-tB") << 1 << 2 << O::Continue;
        QTest::newRow("bottom camera stopped") << 30 << QList<int>{1, 3, 5, 7} << QString("T-T-T-T-") << 0 << 4
                                               << O::BottomStopped;
        QTest::newRow("misses apart are waited out")
            << 3 << QList<int>{1, 5, 9} << QString("T-TBT-tBt-tB") << 3 << 3 << O::Complete;
        QTest::newRow("top frame missing") << 30 << QList<int>{4} << QString("TBTB-") << 2 << 2 << O::TopMissing;
    }

    void wholeCaptures()
    {
        QFETCH(int, perCamera);
        QFETCH(QList<int>, missing);
        QFETCH(QString, order);
        const Run run = capture(perCamera, missing, order.size());
        QCOMPARE(run.order, order);
        QTEST(run.savedB, "savedB");
        QTEST(run.savedT, "savedT");
        QTEST(run.outcome, "outcome");
    }
};

QTEST_GUILESS_MAIN(TestCaptureTick)
#include "tst_capturetick.moc"
