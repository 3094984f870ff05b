// The reconstruction's progress bar, hint rotation and elapsed time, and the
// result-file checks of the polls: a file is taken only when whole, and a
// poll gives up on a file its call said it wrote but never did.
#include "scan/resultfile.h"
#include "scan/scanprogress.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Checks three small pieces of scan logic without a window: the progress arithmetic, the choice of
// hint text, and the judgement of a result file on disk. The first two are plain calls compared
// with tables of expected values. The file checks write real PLY files into a temporary folder,
// then either inspect one once or call tick on a Watch repeatedly, changing the file between
// calls. A Watch carries state from tick to tick, so the order of the calls in those tests is part
// of what they check.
const QByteArray CloudHeader = "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                               "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n";
// Holds exactly what the header announces: three vertex lines of 6 bytes and one face line of 8,
// 26 bytes in all. The cuts by byte count in the tests below depend on these lengths.
const QByteArray CloudBody = "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";

// Replaces the whole content, so a repeated call with a longer prefix makes the file look as if it
// were growing. The file is closed on return, before the caller inspects it. Failure is only
// returned, so callers wrap the call in QVERIFY.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

}

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for its
// namesake, which then runs once per row. The column names and types there must match the QFETCH
// lines.
class TestScanProgress : public QObject
{
    Q_OBJECT

private slots:
    void percentOverBothCalls_data();
    void percentOverBothCalls();
    void greyCoverUncoversFivePixelsPerPercent_data();
    void greyCoverUncoversFivePixelsPerPercent();
    void elapsedTimeAcrossMidnight_data();
    void elapsedTimeAcrossMidnight();
    void hintRotation_data();
    void hintRotation();
    void eachPageAlternatesWithTheCableWarning();

    void inspectsResultFiles_data();
    void inspectsResultFiles();
    void pollTakesAFileThatAppearsLate();
    void pollGivesUpOnAFileThatNeverComes();
    void pollWaitsForAFileThatIsStillGrowing();
    void pollWaitsForeverBeforeTheCallSucceeded();
};

// The first call fills 0 to 40 and the second 40 to 100, with fractions cut off. In stage 1, 999 *
// 40 / 1000 is 39.96 and gives 39; in stage 3, 17 * 60 / 1000 is 1.02 and gives 41.
void TestScanProgress::percentOverBothCalls_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<int>("counter");
    QTest::addColumn<int>("percent");
    QTest::newRow("first call begins") << 1 << 0 << 0;
    QTest::newRow("first call, 24 is still 0") << 1 << 24 << 0;
    QTest::newRow("first call, 999 truncates to 39") << 1 << 999 << 39;
    QTest::newRow("first call ends") << 1 << 1000 << 40;
    // A counter outside 0 to 1000 is held at the nearer end, so the bar cannot leave its call's
    // share.
    QTest::newRow("first call, counter above its range") << 1 << 5000 << 40;
    QTest::newRow("first call, negative counter") << 1 << -100 << 0;
    QTest::newRow("idle") << 0 << 500 << 20;
    QTest::newRow("first call done") << 2 << 1000 << 40;
    QTest::newRow("failed: the first call's formula") << 5 << 1000 << 40;
    QTest::newRow("second call begins") << 3 << 0 << 40;
    QTest::newRow("second call, 16 truncates to 40") << 3 << 16 << 40;
    QTest::newRow("second call, 17") << 3 << 17 << 41;
    QTest::newRow("second call half-way") << 3 << 500 << 70;
    QTest::newRow("second call done") << 4 << 1000 << 100;
    // Multiplying this counter by 60 would overflow a 32-bit int, so the row also guards against
    // scaling before limiting. The negative row below does the same at the other end.
    QTest::newRow("second call, counter above its range") << 4 << 2000000000 << 100;
    QTest::newRow("second call, negative counter") << 3 << -2000000000 << 40;
}

void TestScanProgress::percentOverBothCalls()
{
    QFETCH(int, stage);
    QFETCH(int, counter);
    QFETCH(int, percent);
    QCOMPARE(scanprogress::percent(stage, counter), percent);
}

// The cover starts at x = 4 + 5 * percent and is 500 - 5 * percent wide, so its right edge stays
// at 504. At 40 percent that is 204 + 300.
void TestScanProgress::greyCoverUncoversFivePixelsPerPercent_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");
    QTest::newRow("0") << 0 << 4 << 500;
    QTest::newRow("1") << 1 << 9 << 495;
    QTest::newRow("40") << 40 << 204 << 300;
    QTest::newRow("99") << 99 << 499 << 5;
    QTest::newRow("100") << 100 << 504 << 0;
}

void TestScanProgress::greyCoverUncoversFivePixelsPerPercent()
{
    QFETCH(int, percent);
    QFETCH(int, x);
    QFETCH(int, width);
    const scanprogress::Cover cover = scanprogress::greyCover(percent);
    QCOMPARE(cover.x, x);
    QCOMPARE(cover.width, width);
}

void TestScanProgress::elapsedTimeAcrossMidnight_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("end");
    QTest::addColumn<int>("ms");
    // One hour, 2 minutes, 3 seconds and 4 ms: 3600000 + 120000 + 3000 + 4.
    QTest::newRow("same day") << QTime(10, 0, 0) << QTime(11, 2, 3, 4) << 3723004;
    // Equal times mean no time has passed, not a full day, so the midnight correction must not
    // apply here.
    QTest::newRow("no time") << QTime(10, 0) << QTime(10, 0) << 0;
    // 90 s before midnight plus 60 s after it. A plain difference of the two times would be
    // negative.
    QTest::newRow("across midnight") << QTime(23, 58, 30) << QTime(0, 1, 0) << 150000;
}

void TestScanProgress::elapsedTimeAcrossMidnight()
{
    QFETCH(QTime, start);
    QFETCH(QTime, end);
    QFETCH(int, ms);
    QCOMPARE(scanprogress::elapsedMs(start, end), ms);
}

// Rows are named page/step. On every page step 0 is the cable warning, and it leads to the page's
// own text at step page + 1. Pages 0 to 3 have one such text and then return to 0; page 4 runs
// through 5, 6 and 7 first.
void TestScanProgress::hintRotation_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("cloudPage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("next");
    const QString D = "Do not unplug the USB cable.";
    QTest::newRow("0/1") << 0 << 1 << false << "Remove any objects on the turntable." << 0;
    QTest::newRow("0/0") << 0 << 0 << false << D << 1;
    QTest::newRow("1/2") << 1 << 2 << false << "Place the object you want to scan on the turntable." << 0;
    QTest::newRow("1/0") << 1 << 0 << false << D << 2;
    QTest::newRow("2/3") << 2 << 3 << false << "Scanning, please do not move your object." << 0;
    QTest::newRow("2/0") << 2 << 0 << false << D << 3;
    QTest::newRow("3/4") << 3 << 4 << true << "Generating cloud points. Please wait." << 0;
    QTest::newRow("3/0") << 3 << 0 << true << D << 4;
    QTest::newRow("4/0") << 4 << 0 << true << D << 5;
    QTest::newRow("4/5") << 4 << 5 << true << "Model is meshing. Please wait." << 6;
    QTest::newRow("4/6") << 4 << 6 << true << "Hold the right mouse button to rotate the object." << 7;
    QTest::newRow("4/7") << 4 << 7 << true << "Use the scroll wheel on the mouse to zoom in or out." << 0;
    // On page 4 an unknown step falls through to the last text, whereas the other pages tested
    // with one show nothing.
    QTest::newRow("4/any other") << 4 << 42 << true << "Use the scroll wheel on the mouse to zoom in or out." << 0;
}

void TestScanProgress::hintRotation()
{
    QFETCH(int, page);
    QFETCH(int, step);
    QFETCH(bool, cloudPage);
    QFETCH(QString, text);
    QFETCH(int, next);
    const scanhints::Hint hint = scanhints::next(page, step);
    QVERIFY(hint.shown);
    QCOMPARE(hint.cloudPage, cloudPage);
    QCOMPARE(QString::fromUtf8(hint.text), text);
    QCOMPARE(hint.nextStep, next);
}

void TestScanProgress::eachPageAlternatesWithTheCableWarning()
{
    // A step that belongs to no row of its page shows nothing.
    QVERIFY(!scanhints::next(0, 3).shown);
    QVERIFY(!scanhints::next(2, 4).shown);
    QVERIFY(!scanhints::next(7, 0).shown);
    // Page 4 from its start: own texts between warnings, round and round.
    int step = 5;
    QStringList seen;
    // Eight steps are two full rounds of four, so the second half proves that the warning leads
    // back to step 5. Six characters are enough to tell the four texts apart.
    for (int i = 0; i < 8; ++i) {
        const scanhints::Hint h = scanhints::next(4, step);
        seen << QString::fromUtf8(h.text).left(6);
        step = h.nextStep;
    }
    QCOMPARE(seen, (QStringList{"Model ", "Hold t", "Use th", "Do not", "Model ", "Hold t", "Use th", "Do not"}));
}

void TestScanProgress::inspectsResultFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("state");
    using S = resultfile::State;
    // The state is stored as int to match the column's type; the test converts the result of
    // inspect the same way.
    QTest::newRow("whole") << (CloudHeader + CloudBody) << int(S::Complete);
    QTest::newRow("empty") << QByteArray() << int(S::Incomplete);
    // 30 bytes end inside the third line, after "element v".
    QTest::newRow("header cut in a line") << CloudHeader.left(30) << int(S::Incomplete);
    // The 11 bytes removed are "end_header" and its newline, so every element is declared but the
    // header never closes.
    QTest::newRow("header without its end") << CloudHeader.left(CloudHeader.size() - 11) << int(S::Incomplete);
    // 12 bytes are two whole vertex lines. The cut falls on a line end, so only counting lines
    // against the header shows that some are missing.
    QTest::newRow("body half-way") << (CloudHeader + CloudBody.left(12)) << int(S::Incomplete);
    // All the numbers are there, but without the newline the last one could still be missing
    // digits.
    QTest::newRow("last line without its newline") << (CloudHeader + CloudBody.chopped(1)) << int(S::Incomplete);
    QTest::newRow("no elements, nothing to wait for")
        << QByteArray("ply\nformat ascii 1.0\nelement vertex 0\nend_header\n") << int(S::Complete);
    // Nine vertices are announced and none follow, yet the file counts as whole: for a binary file
    // the ended header is enough, and the body is not measured.
    QTest::newRow("binary, header ended")
        << QByteArray("ply\nformat binary_little_endian 1.0\nelement vertex 9\nproperty float x\nend_header\n")
        << int(S::Complete);
}

void TestScanProgress::inspectsResultFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(int, state);
    QTemporaryDir dir;
    const QString path = dir.filePath("finalCloud.ply");
    QVERIFY(writeFile(path, content));
    QCOMPARE(int(resultfile::inspect(path)), state);
}

void TestScanProgress::pollTakesAFileThatAppearsLate()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("finalColorized.ply");
    // A folder under the name is not the file.
    QVERIFY(QDir(dir.path()).mkdir("finalColorized.ply"));
    QCOMPARE(resultfile::inspect(path), resultfile::State::Absent);
    // The folder has to go first, or the file could not be created under the same name.
    QVERIFY(QDir(dir.path()).rmdir("finalColorized.ply"));

    resultfile::Watch watch(3);
    using V = resultfile::Watch::Verdict;
    QCOMPARE(watch.tick(path, true), V::Wait);
    QCOMPARE(watch.tick(path, true), V::Wait);
    QVERIFY(writeFile(path, CloudHeader + CloudBody));
    // The file arrives on the last tick the patience of 3 allows. Without it this tick would be
    // GiveUp, as the next test shows.
    QCOMPARE(watch.tick(path, true), V::Take);
}

void TestScanProgress::pollGivesUpOnAFileThatNeverComes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("model_color.ply");
    resultfile::Watch watch(3);
    using V = resultfile::Watch::Verdict;
    QCOMPARE(watch.tick(path, true), V::Wait);
    QCOMPARE(watch.tick(path, true), V::Wait);
    // The patience counts the giving-up tick itself: with 3, two ticks wait and the third ends the
    // poll.
    QCOMPARE(watch.tick(path, true), V::GiveUp);
    // A half-written file that stopped growing is given up on the same way.
    resultfile::Watch stalled(2);
    QVERIFY(writeFile(path, CloudHeader + CloudBody.left(6)));
    QCOMPARE(stalled.tick(path, true), V::Wait);  // grew from nothing
    QCOMPARE(stalled.tick(path, true), V::Wait);
    QCOMPARE(stalled.tick(path, true), V::GiveUp);
    // The last state tells a file that was begun but never finished from one that never appeared,
    // which would be Absent.
    QCOMPARE(stalled.lastState(), resultfile::State::Incomplete);
}

void TestScanProgress::pollWaitsForAFileThatIsStillGrowing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("model_color.ply");
    resultfile::Watch watch(2);
    using V = resultfile::Watch::Verdict;
    const QByteArray whole = CloudHeader + CloudBody;
    // Written a few bytes per tick: never taken half-way, never given up.
    for (int n = 10; n < whole.size(); n += 10) {
        QVERIFY(writeFile(path, whole.left(n)));
        QCOMPARE(watch.tick(path, true), V::Wait);
    }
    QVERIFY(writeFile(path, whole));
    QCOMPARE(watch.tick(path, true), V::Take);
}

void TestScanProgress::pollWaitsForeverBeforeTheCallSucceeded()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("finalCloud.ply");
    resultfile::Watch watch(2);
    // The false argument says the call has not yet succeeded. Twenty such ticks are ten times the
    // patience, and none of them may use it up.
    for (int i = 0; i < 20; ++i)
        QCOMPARE(watch.tick(path, false), resultfile::Watch::Verdict::Wait);
    // The patience counts from the call's success on.
    QCOMPARE(watch.tick(path, true), resultfile::Watch::Verdict::Wait);
    QCOMPARE(watch.tick(path, true), resultfile::Watch::Verdict::GiveUp);
}

// No graphical application is created, so the test runs without a display. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestScanProgress)
#include "tst_scanprogress.moc"
