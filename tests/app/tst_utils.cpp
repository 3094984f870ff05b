/*
 * Checks the helpers from app/utils.h and afterPause with Qt Test: colour conversion, folder
 * removal and copying, conversion between QImage and cv::Mat, and image rotation. The colour tests
 * take their rows from the matching _data slots. The folder tests build a tree in a fresh
 * QTemporaryDir, run one helper and then look at what is left on disk, so they share no state and
 * may run in any order. The pause test needs a running event loop, which the main macro at the end
 * supplies through its application object.
 */
#include "app/timers.h"
#include "app/utils.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {

// A failing QVERIFY in here returns from this helper alone, with the failure recorded; the calling
// test goes on. The file is flushed and closed when f goes out of scope, so the content is on disk
// when the caller continues.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A file that cannot be opened reads as empty, so comparing the result with non-empty content also
// proves that the file exists.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Qt Test runs each private slot as a test of its own; a slot ending in _data only fills the table
// for the slot of the same name. QVERIFY and QCOMPARE leave the slot at the first failure.
class TestUtils : public QObject
{
    Q_OBJECT

private slots:
    void pauseRunsItsStepLaterFromTheEventLoop();
    void rgbToHsv_data();
    void rgbToHsv();
    void hsvToRgb_data();
    void hsvToRgb();
    void greyLevelsSurviveRoundTrip();
    void roundTripTruncatesSomeColours();
    void minMaxTies();

    void removeDirMissingPathIsSuccess();
    void removeDirRemovesHiddenAndNestedEntries();
    void removeDirNeverFollowsALinkedFolder();
    void removeDirStopsAtFirstEntryItCannotRemove();

    void copyDirCopiesVisibleTreeOnly();
    void copyDirNeverOverwrites();
    void copyDirFromMissingSourceCopiesNothing();

    void imageToMatConversions();
    void matToImageSwapsChannels();
    void rotationsSwapSizeAndTurnCounterClockwise();
};

void TestUtils::rgbToHsv_data()
{
    QTest::addColumn<float>("r");
    QTest::addColumn<float>("g");
    QTest::addColumn<float>("b");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("v");
    QTest::newRow("black") << 0.f << 0.f << 0.f << 0.0 << 0.0 << 0.0;
    QTest::newRow("grey") << 128.f << 128.f << 128.f << 0.0 << 0.0 << 128.0 / 255.0;
    // Magenta lies 60 degrees before red on the hue circle. The expected 300 demands that a
    // negative hue is wrapped by adding 360.
    QTest::newRow("magenta") << 255.f << 0.f << 255.f << 300.0 << 1.0 << 1.0;
    QTest::newRow("cyan") << 0.f << 255.f << 255.f << 180.0 << 1.0 << 1.0;
    QTest::newRow("yellow, red wins the tie") << 255.f << 255.f << 0.f << 60.0 << 1.0 << 1.0;
    QTest::newRow("pure blue") << 0.f << 0.f << 255.f << 240.0 << 1.0 << 1.0;
}

void TestUtils::rgbToHsv()
{
    QFETCH(float, r);
    QFETCH(float, g);
    QFETCH(float, b);
    QFETCH(double, h);
    QFETCH(double, s);
    QFETCH(double, v);
    const _HSV hsv = RGBToHSV(_RGB{r, g, b});
    // QCOMPARE allows doubles a small relative error, but relative to 0 there is no margin, so the
    // rows that expect 0.0 must be met exactly.
    QCOMPARE(hsv.h, h);
    QCOMPARE(hsv.s, s);
    QCOMPARE(hsv.v, v);
}

void TestUtils::hsvToRgb_data()
{
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("v");
    QTest::addColumn<float>("r");
    QTest::addColumn<float>("g");
    QTest::addColumn<float>("b");
    // A hue of 360 is the same direction as 0 and must not fall outside the sector choice.
    QTest::newRow("h 360 is red") << 360.0 << 1.0 << 1.0 << 255.f << 0.f << 0.f;
    QTest::newRow("magenta") << 300.0 << 1.0 << 1.0 << 255.f << 0.f << 255.f;
    // 0.5 * 255 is 127.5, and the fraction is cut off, not rounded, which gives 127.
    QTest::newRow("half grey truncates to 127") << 0.0 << 0.0 << 0.5 << 127.f << 127.f << 127.f;
    QTest::newRow("green sector") << 120.0 << 1.0 << 1.0 << 0.f << 255.f << 0.f;
}

void TestUtils::hsvToRgb()
{
    QFETCH(double, h);
    QFETCH(double, s);
    QFETCH(double, v);
    QFETCH(float, r);
    QFETCH(float, g);
    QFETCH(float, b);
    const _RGB rgb = HSVToRGB(_HSV{h, s, v});
    QCOMPARE(rgb.r, r);
    QCOMPARE(rgb.g, g);
    QCOMPARE(rgb.b, b);
}

// Going through v = level / 255 and back may land a hair under the level, and truncation would
// then lose a whole step. All 256 levels are tried because such an error can hit single values.
void TestUtils::greyLevelsSurviveRoundTrip()
{
    for (int level = 0; level <= 255; ++level) {
        const _RGB back = HSVToRGB(RGBToHSV(_RGB{float(level), float(level), float(level)}));
        QCOMPARE(back.r, float(level));
        QCOMPARE(back.g, float(level));
        QCOMPARE(back.b, float(level));
    }
}

void TestUtils::roundTripTruncatesSomeColours()
{
    // Blue is the maximum, so the hue is 240 + 60 * (0 - 5) / 30 = 230 and the saturation 1. On
    // the way back green comes out just under 5 and is cut to 4. This pins the truncation: a
    // change to rounding would fail here.
    const _RGB back = HSVToRGB(RGBToHSV(_RGB{0.f, 5.f, 30.f}));
    QCOMPARE(back.r, 0.f);
    QCOMPARE(back.g, 4.f);
    QCOMPARE(back.b, 30.f);
}

void TestUtils::minMaxTies()
{
    // The smaller value stands first in one call and second in the other, so a function that
    // returned a fixed argument would fail.
    QCOMPARE(_Min(1.0, 2.0), 1.0);
    QCOMPARE(_Min(3.0, 2.0), 2.0);
    QCOMPARE(_Max(1.0, 2.0), 2.0);
    QCOMPARE(_Max(3.0, 2.0), 3.0);
}

void TestUtils::removeDirMissingPathIsSuccess()
{
    QTemporaryDir tmp;
    const QString missing = tmp.path() + "/not-there";
    // A folder that is already gone counts as removed, so callers need no check beforehand.
    QVERIFY(removeDir(missing));
    QVERIFY(!QFileInfo::exists(missing));
}

void TestUtils::removeDirRemovesHiddenAndNestedEntries()
{
    QTemporaryDir tmp;
    const QString root = tmp.path() + "/work";
    // Qt's folder listings leave out dot entries unless asked for them. One hidden entry missed at
    // any depth would keep its parent from being removed, and the whole call would fail.
    QVERIFY(QDir().mkpath(root + "/a/b/.hidden-dir"));
    writeFile(root + "/.hidden", "x");
    writeFile(root + "/a/file.jpg", "x");
    writeFile(root + "/a/b/.hidden-dir/deep", "x");
    QVERIFY(QDir().mkpath(root + "/empty"));
    QVERIFY(removeDir(root));
    QVERIFY(!QFileInfo::exists(root));
}

void TestUtils::removeDirNeverFollowsALinkedFolder()
{
    QTemporaryDir tmp;
    const QString outside = tmp.path() + "/outside";
    const QString root = tmp.path() + "/work";
    QVERIFY(QDir().mkpath(outside + "/keep"));
    writeFile(outside + "/precious.txt", "data");
    QVERIFY(QDir().mkpath(root));
    // The links lie inside the tree while their targets lie outside it, so a removal that treated
    // the linked folder as a real one would empty outside.
    QVERIFY(QFile::link(outside, root + "/link-to-dir"));
    QVERIFY(QFile::link(outside + "/precious.txt", root + "/link-to-file"));

    QVERIFY(removeDir(root));
    QVERIFY(!QFileInfo::exists(root));
    QCOMPARE(readFile(outside + "/precious.txt"), QByteArray("data"));
    QVERIFY(QFileInfo(outside + "/keep").isDir());

    // A link given as the folder itself goes as a link; nothing behind it.
    const QString link = tmp.path() + "/link-as-folder";
    QVERIFY(QFile::link(outside, link));
    QVERIFY(removeDir(link));
    // isSymLink asks about the link itself. QFileInfo::exists would answer for the target, which
    // is still there.
    QVERIFY(!QFileInfo(link).isSymLink());
    QCOMPARE(readFile(outside + "/precious.txt"), QByteArray("data"));
    QVERIFY(QFileInfo(outside + "/keep").isDir());
}

void TestUtils::removeDirStopsAtFirstEntryItCannotRemove()
{
    QTemporaryDir tmp;
    const QString root = tmp.path() + "/work";
    QVERIFY(QDir().mkpath(root + "/a_locked"));
    writeFile(root + "/a_locked/inside", "x");
    // The names put a_locked before z_after in sorted order. z_after can survive only if the
    // removal stops at the first failure.
    writeFile(root + "/z_after", "x");
    // Root ignores folder permissions, so lock the entry with the immutable flag there.
    const bool asRoot = geteuid() == 0;
    if (asRoot) {
        // execute also returns a non-zero value when chattr cannot be started, so a system without
        // the tool skips the test too.
        if (QProcess::execute("chattr", {"+i", root + "/a_locked/inside"}) != 0)
            QSKIP("the file system does not support the immutable flag");
    } else {
        // Without write permission on the folder its entries can be listed but not unlinked.
        QFile::setPermissions(root + "/a_locked", QFile::ReadOwner | QFile::ExeOwner);
    }

    const bool removed = removeDir(root);

    // The lock is lifted before any check, since a failing QVERIFY would leave the function and
    // QTemporaryDir could not delete the tree.
    if (asRoot)
        QProcess::execute("chattr", {"-i", root + "/a_locked/inside"});
    else
        QFile::setPermissions(root + "/a_locked", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!removed);
    QVERIFY(QFileInfo::exists(root + "/a_locked/inside"));
    QVERIFY(QFileInfo::exists(root + "/z_after"));
}

void TestUtils::copyDirCopiesVisibleTreeOnly()
{
    QTemporaryDir tmp;
    const QString src = tmp.path() + "/src";
    const QString dst = tmp.path() + "/dst";
    QVERIFY(QDir().mkpath(src + "/sub/deeper"));
    QVERIFY(QDir().mkpath(src + "/.hiddendir"));
    QVERIFY(QDir().mkpath(dst));
    writeFile(src + "/one.txt", "1");
    writeFile(src + "/.hidden", "h");
    writeFile(src + "/sub/deeper/two.txt", "2");
    writeFile(src + "/.hiddendir/three.txt", "3");

    QVERIFY(copyDir(src, dst, false));
    QCOMPARE(readFile(dst + "/one.txt"), QByteArray("1"));
    QCOMPARE(readFile(dst + "/sub/deeper/two.txt"), QByteArray("2"));
    QVERIFY(!QFileInfo::exists(dst + "/.hidden"));
    QVERIFY(!QFileInfo::exists(dst + "/.hiddendir"));
}

void TestUtils::copyDirNeverOverwrites()
{
    QTemporaryDir tmp;
    const QString src = tmp.path() + "/src";
    const QString dst = tmp.path() + "/dst";
    QVERIFY(QDir().mkpath(src + "/sub"));
    QVERIFY(QDir().mkpath(dst));
    writeFile(src + "/same.txt", "new");
    writeFile(src + "/sub/x.txt", "x");
    writeFile(dst + "/same.txt", "old");

    // The clash over same.txt makes the call fail and leaves the old content. The missing sub
    // folder afterwards shows that the copy ended before it began on the subfolder.
    QVERIFY(!copyDir(src, dst, true));
    QCOMPARE(readFile(dst + "/same.txt"), QByteArray("old"));
    QVERIFY(!QFileInfo::exists(dst + "/sub"));
}

void TestUtils::copyDirFromMissingSourceCopiesNothing()
{
    QTemporaryDir tmp;
    // A missing source is reported as success, and the target folder is not even created.
    QVERIFY(copyDir(tmp.path() + "/missing", tmp.path() + "/dst", false));
    QVERIFY(!QFileInfo::exists(tmp.path() + "/dst"));
}

void TestUtils::imageToMatConversions()
{
    QImage red(4, 3, QImage::Format_RGB888);
    red.fill(QColor(255, 0, 0));
    const cv::Mat m888 = QImageToCvMat(red, false);
    QCOMPARE(m888.type(), CV_8UC3);
    QCOMPARE(m888.cols, 4);
    QCOMPARE(m888.rows, 3);
    // Mat::at takes row, then column. OpenCV's usual order is blue, green, red, so pure red ends
    // in channel 2.
    const cv::Vec3b px = m888.at<cv::Vec3b>(1, 2);
    QCOMPARE(int(px[0]), 0);
    QCOMPARE(int(px[1]), 0);
    QCOMPARE(int(px[2]), 255);

    QImage rgb32(2, 2, QImage::Format_RGB32);
    rgb32.fill(QColor(10, 20, 30));
    // RGB32 holds four bytes per pixel; the fourth is dropped, so the result has three channels.
    const cv::Mat m32 = QImageToCvMat(rgb32, true);
    QCOMPARE(m32.type(), CV_8UC3);
    QCOMPARE(m32.at<cv::Vec3b>(0, 0), cv::Vec3b(30, 20, 10));

    QImage argb(2, 2, QImage::Format_ARGB32);
    argb.fill(QColor(1, 2, 3, 4));
    const cv::Mat shared = QImageToCvMat(argb, false);
    QCOMPARE(shared.type(), CV_8UC4);
    // Equal addresses mean that no pixels were copied: the matrix is valid only as long as argb
    // lives and keeps its buffer.
    QCOMPARE(static_cast<const void *>(shared.data), static_cast<const void *>(argb.constBits()));

    QImage mono(2, 2, QImage::Format_Mono);
    // The message must be announced before the call, and the test fails if it does not arrive.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("format not handled"));
    QVERIFY(QImageToCvMat(mono, true).empty());
}

void TestUtils::matToImageSwapsChannels()
{
    cv::Mat bgr(2, 3, CV_8UC3, cv::Scalar(255, 0, 0)); // blue in BGR order
    const QImage img = Mat2QImage(bgr);
    QCOMPARE(img.format(), QImage::Format_RGB888);
    // cv::Mat is built as rows, columns and QSize as width, height, so 2 rows of 3 become 3 by 2.
    QCOMPARE(img.size(), QSize(3, 2));
    QCOMPARE(img.pixelColor(1, 1), QColor(0, 0, 255));
}

void TestUtils::rotationsSwapSizeAndTurnCounterClockwise()
{
    // 40 wide, 20 high, with a bright block in the top-left corner.
    cv::Mat src(20, 40, CV_8UC1, cv::Scalar(0));
    // The pixel at row 2, column 2 lies in the block. Counter-clockwise it moves to row 40 - 1 - 2
    // = 37, column 2; clockwise to row 2, column 20 - 1 - 2 = 17.
    src(cv::Rect(0, 0, 6, 6)).setTo(255);
    const cv::Mat r90 = rotateImg90(src);
    QCOMPARE(r90.cols, 20);
    QCOMPARE(r90.rows, 40);
    // Counter-clockwise: the top-left corner ends bottom-left.
    QCOMPARE(int(r90.at<uchar>(37, 2)), 255);
    QCOMPARE(int(r90.at<uchar>(2, 2)), 0);
    const cv::Mat r270 = rotateImg270(src);
    QCOMPARE(r270.cols, 20);
    QCOMPARE(r270.rows, 40);
    // Clockwise: the top-left corner ends top-right.
    QCOMPARE(int(r270.at<uchar>(2, 17)), 255);
    QCOMPARE(int(r270.at<uchar>(37, 2)), 0);
}

void TestUtils::pauseRunsItsStepLaterFromTheEventLoop()
{
    QElapsedTimer clock;
    clock.start();
    qint64 ranAt = -1;
    bool queuedBeforeRan = false;
    bool queuedRanFirst = false;
    // Queued before the call: a nested event loop inside it would run this.
    QTimer::singleShot(0, [&queuedBeforeRan] { queuedBeforeRan = true; });
    // Declared after the variables the step captures by reference, so it is destroyed before them;
    // a step still pending at an early return is dropped with it.
    QObject context;
    afterPause(150, &context, [&] {
        ranAt = clock.elapsed();
        queuedRanFirst = queuedBeforeRan;
    });
    // The caller goes on at once, without handling anything meanwhile.
    QCOMPARE(ranAt, qint64(-1));
    QVERIFY(!queuedBeforeRan);

    auto *gone = new QObject;
    bool goneRan = false;
    // Due after 50 ms, well before the 150 ms step. By the time ranAt is set, this one would have
    // run if deleting its context had not cancelled it.
    afterPause(50, gone, [&goneRan] { goneRan = true; });
    delete gone;

    // Runs the event loop until the step has set ranAt or the timeout is reached.
    QTRY_VERIFY(ranAt >= 0);
    QVERIFY2(ranAt >= 150, qPrintable(QString::number(ranAt)));
    // Events went on during the pause.
    QVERIFY(queuedRanFirst);
    QVERIFY(!goneRan);
}

QTEST_GUILESS_MAIN(TestUtils)
#include "tst_utils.moc"
