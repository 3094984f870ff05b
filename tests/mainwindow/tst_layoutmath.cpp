/*
 * Checks the window sizing arithmetic and the widget placement table against worked numbers,
 * without creating a widget. One group of tests calls the layoutmath functions directly: window
 * size for a screen, the reference size a layout starts from, the two camera boxes and the default
 * crops. The other runs pagelayout::apply on a map of rectangles that takes the form's place, then
 * reads back the rectangles and the returned Result. apply reads some rectangles before it writes
 * them, so the map must be seeded first, and each run gets a fresh one.
 */
#include "mainwindow/layoutmath.h"
#include "mainwindow/pagelayout.h"

#include <QHash>
#include <QtTest>

using namespace layoutmath;
using pagelayout::Item;

namespace pagelayout {
// QHash finds this overload by argument-dependent lookup, so it has to live in the namespace of
// Item.
inline uint qHash(Item item, uint seed = 0)
{
    // The leading :: is needed: inside this namespace the function above hides Qt's own overloads,
    // including the one for int.
    return ::qHash(int(item), seed);
}
}

namespace {

// The widgets as a plain map, seeded with the form's geometry of what the
// table reads before it sets it.
class MapTarget : public pagelayout::Target
{
public:
    // Only the status bar height varies between tests; a height of 0 covers a window without a
    // visible status bar.
    explicit MapTarget(int statusBarHeight = 2)
    {
        rects[Item::GroupBoxEQ] = QRect(0, 0, 188, 729);
        rects[Item::GroupBoxBottons] = QRect(1030, 670, 310, 38);
        rects[Item::GroupBoxHint] = QRect(214, 0, 1128, 44);
        rects[Item::GroupBoxHintCloud] = QRect(214, 0, 1128, 44);
        rects[Item::StatusBar] = QRect(0, 766, 1366, statusBarHeight);
    }
    // An item that was neither seeded nor set yet reads as a null QRect of 0 x 0, not as an error.
    // A table row that starts reading another widget early therefore needs a seed in the
    // constructor, or its result is built on zeros.
    QRect geometry(Item item) const override { return rects.value(item); }
    // Records the call order as well as the rectangle, so that tests can tell the widgets written
    // by a pass from the ones that were merely seeded.
    void setGeometry(Item item, const QRect &rect) override
    {
        rects[item] = rect;
        order.append(item);
    }
    QHash<Item, QRect> rects;
    QVector<Item> order;
};

}

class TestLayoutMath : public QObject
{
    Q_OBJECT

private slots:
    void goldenSize_data();
    void goldenSize();
    void goldenSizeStepsDownInTens();
    void layoutReference_data();
    void layoutReference();
    void cameraBoxes_data();
    void cameraBoxes();
    void defaultCropsAnchorTopAndBottom();
    void tableRows_data();
    void tableRows();
    void scanBoxLiftDiffersBetweenPasses();
    void defaultPassComputesCropsFromTheLaidOutImages();
    void everyRowPositiveFromTheSmallestReference_data();
    void everyRowPositiveFromTheSmallestReference();
};

// Apart from the design size and the minimum, a row follows one rule: start 100 below the
// available height, take width = height * 1366 / 768 rounded down, and go 10 lower until the width
// fits. For 1440x877 that is 777 and 777 * 1366 / 768 = 1382, which fits at once.
void TestLayoutMath::goldenSize_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("golden");
    QTest::newRow("1440x877") << QSize(1440, 877) << QSize(1382, 777);
    // From 1512 x 850 upwards the fixed 1366x768 is expected. The next two rows are one pixel
    // short in width and in height and fall back to the stepping rule, so 1511x900 gives a window
    // larger than the design size.
    QTest::newRow("1512x850 design") << QSize(1512, 850) << QSize(1366, 768);
    QTest::newRow("1511x900 narrow") << QSize(1511, 900) << QSize(1422, 800);
    QTest::newRow("1920x849 low") << QSize(1920, 849) << QSize(1332, 749);
    QTest::newRow("1280x777") << QSize(1280, 777) << QSize(1204, 677);
    QTest::newRow("1024x745 eight passes") << QSize(1024, 745) << QSize(1022, 575);
    QTest::newRow("1920x1177 large") << QSize(1920, 1177) << QSize(1366, 768);
    QTest::newRow("3840x2160 huge") << QSize(3840, 2160) << QSize(1366, 768);
    // Starts at 500 and ends at 450, where 450 * 1366 / 768 = 800 just equals the screen width;
    // 460 would need 818.
    QTest::newRow("800x600 small") << QSize(800, 600) << QSize(800, 450);
    // 90 - 100 is already negative, so the minimum window size has to take over. The same floor
    // serves the rows below.
    QTest::newRow("tiny height") << QSize(1920, 90) << QSize(MinimumWindowWidth, MinimumWindowHeight);
    QTest::newRow("tiny width") << QSize(5, 768) << QSize(MinimumWindowWidth, MinimumWindowHeight);
    QTest::newRow("no screen") << QSize(0, 0) << QSize(MinimumWindowWidth, MinimumWindowHeight);
    // Scaling a height of this magnitude does not fit a 32-bit int, so the row also guards against
    // overflow ahead of the clamp to the minimum.
    QTest::newRow("negative report") << QSize(-2000000000, -2000000000)
                                     << QSize(MinimumWindowWidth, MinimumWindowHeight);
}

void TestLayoutMath::goldenSize()
{
    QFETCH(QSize, available);
    QFETCH(QSize, golden);
    const GoldenSize result = goldenWindowSize(available.width(), available.height());
    QCOMPARE(result.size, golden);
    // The list of tried sizes is expected to hold an entry even where the fixed or the minimum
    // size is returned.
    QVERIFY(!result.passes.isEmpty());
}

void TestLayoutMath::goldenSizeStepsDownInTens()
{
    // At height 585 the width is still 1040, too wide for 1024; 575 gives 1022 and ends the search
    // as the eighth entry.
    const GoldenSize result = goldenWindowSize(1024, 745);
    QVector<int> heights;
    for (const QSize &pass : result.passes)
        heights.append(pass.height());
    QCOMPARE(heights, (QVector<int>{645, 635, 625, 615, 605, 595, 585, 575}));
    // The first candidate is 100 below the screen even when a taller one fits.
    QCOMPARE(goldenWindowSize(1440, 877).passes.size(), 1);
}

// A frame loses 18 pixels in each direction (1024x690 becomes 1006x672), while a screen size is
// taken as it is. Both are then held at 988x630 or more, which is exactly what a 1006x648 frame
// yields.
void TestLayoutMath::layoutReference_data()
{
    QTest::addColumn<bool>("fromFrame");
    QTest::addColumn<QSize>("input");
    QTest::addColumn<QSize>("reference");
    QTest::newRow("frame 1024x690") << true << QSize(1024, 690) << QSize(1006, 672);
    QTest::newRow("frame at minimum") << true << QSize(1006, 648) << QSize(988, 630);
    QTest::newRow("frame below minimum") << true << QSize(400, 300) << QSize(988, 630);
    QTest::newRow("empty frame") << true << QSize(0, 0) << QSize(988, 630);
    QTest::newRow("screen 1366x768") << false << QSize(1366, 768) << QSize(1366, 768);
    QTest::newRow("screen 3840x2160") << false << QSize(3840, 2160) << QSize(3840, 2160);
    QTest::newRow("tiny screen") << false << QSize(320, 200) << QSize(988, 630);
}

void TestLayoutMath::layoutReference()
{
    QFETCH(bool, fromFrame);
    QFETCH(QSize, input);
    QFETCH(QSize, reference);
    const QSize got = fromFrame ? resizeLayoutReference(input) : defaultLayoutReference(input.width(), input.height());
    QCOMPARE(got, reference);
}

// The boxes are 420x582 at factor 1, and c scales that size. b scales the 20 pixels above them; d
// scales the 140 to the left of box 1 and the 52 between the boxes. Results are cut to whole
// pixels: for 1128x581, 420 * 0.93501 = 392.7 becomes 392 and 140 * 1.18956 = 166.5 becomes 166.
void TestLayoutMath::cameraBoxes_data()
{
    QTest::addColumn<int>("cw");
    QTest::addColumn<int>("ch");
    QTest::addColumn<float>("b");
    QTest::addColumn<float>("c");
    QTest::addColumn<float>("d");
    QTest::addColumn<QRect>("box1");
    QTest::addColumn<QRect>("box2");
    QTest::newRow("form centre box") << 1128 << 626 << 1.0f << 1.0f << 1.0f << QRect(140, 20, 420, 582)
                                     << QRect(612, 20, 420, 582);
    QTest::newRow("1366x768 reference") << 1128 << 581 << 0.83696f << 0.93501f << 1.18956f
                                        << QRect(166, 16, 392, 544) << QRect(621, 16, 392, 544);
    // With d at its floor of 0.1, the horizontal gaps (140 + 52 + 96 at factor 1) shrink to 28.8.
    // Each box gets (750 - 28.8) / 2 = 360.6, so c is 360.6 / 420 = 0.85857. The height left over
    // goes to b: (1013 - 499.7) / 44 = 11.666, which pushes the boxes down to y = 233.
    QTest::newRow("tall and narrow clamps") << 750 << 1013 << 11.66617f << 0.85857f << 0.1f
                                            << QRect(14, 233, 360, 499) << QRect(379, 233, 360, 499);
    QTest::newRow("smallest window") << 750 << 443 << 0.33696f << 0.73570f << 0.45839f << QRect(64, 6, 308, 428)
                                     << QRect(397, 6, 308, 428);
}

void TestLayoutMath::cameraBoxes()
{
    QFETCH(int, cw);
    QFETCH(int, ch);
    QFETCH(float, b);
    QFETCH(float, c);
    QFETCH(float, d);
    QFETCH(QRect, box1);
    QFETCH(QRect, box2);
    const CameraBoxFactors f = cameraBoxFactors(cw, ch);
    // The expected factors are written with five decimals, hence the tolerance. The boxes below
    // are computed from the unrounded factors and must match exactly.
    QVERIFY2(qAbs(f.b - b) < 1e-4f, qPrintable(QString::number(double(f.b), 'f', 6)));
    QVERIFY2(qAbs(f.c - c) < 1e-4f, qPrintable(QString::number(double(f.c), 'f', 6)));
    QVERIFY2(qAbs(f.d - d) < 1e-4f, qPrintable(QString::number(double(f.d), 'f', 6)));
    QCOMPARE(cameraBox1(f), box1);
    QCOMPARE(cameraBox2(f), box2);
}

// Both crops keep 4 pixels free at the left and right, so the width is 420 - 8 = 412. The first
// hangs 4 below the top edge, the second stands 4 above the bottom edge: 560 - 4 - 466 = 90. The
// ratios are the same pixels divided by the label size.
void TestLayoutMath::defaultCropsAnchorTopAndBottom()
{
    const DefaultCrop top = defaultCrop1(QSize(420, 560));
    QCOMPARE(top.pixels, QRect(4, 4, 412, 535));
    QCOMPARE(top.ratios.x, 4.0f / 420.0f);
    QCOMPARE(top.ratios.y, 4.0f / 560.0f);
    QCOMPARE(top.ratios.width, 412.0f / 420.0f);
    QCOMPARE(top.ratios.height, 535.0f / 560.0f);

    const DefaultCrop bottom = defaultCrop2(QSize(420, 560));
    QCOMPARE(bottom.pixels, QRect(4, 90, 412, 466));
    QCOMPARE(bottom.ratios.x, 4.0f / 420.0f);
    QCOMPARE(bottom.ratios.y, 90.0f / 560.0f);
    QCOMPARE(bottom.ratios.width, 412.0f / 420.0f);
    QCOMPARE(bottom.ratios.height, 466.0f / 560.0f);
    // QRect::bottom() is y + height - 1, here 555, so one is added to get the true edge at 556.
    QCOMPARE(bottom.pixels.bottom() + 1, 560 - 4);

    // A collapsed label gives a one-pixel crop, never an empty or inverted one.
    const DefaultCrop empty = defaultCrop1(QSize(0, 0));
    // The finite check catches a division by the label's zero width or height.
    QVERIFY(empty.pixels.width() > 0 && empty.pixels.height() > 0);
    QVERIFY(qIsFinite(empty.ratios.width) && qIsFinite(empty.ratios.height));
}

void TestLayoutMath::tableRows_data()
{
    QTest::addColumn<QSize>("reference");
    // Items travel as int because a test data column needs a type known to Qt's meta-type system;
    // tableRows() casts them back.
    QTest::addColumn<int>("item");
    QTest::addColumn<QRect>("rect");
    const QSize ref(1366, 768);
    // The central widget is 58 lower than the reference: 768 - 58 = 710. The panel rows at the end
    // of the table rely on this difference.
    QTest::newRow("central widget") << ref << int(Item::CentralWidget) << QRect(0, 31, 1366, 710);
    QTest::newRow("hint bar") << ref << int(Item::GroupBoxHint) << QRect(214, 0, 1152, 44);
    QTest::newRow("hint text") << ref << int(Item::LabelHint) << QRect(40, 10, 1110, 32);
    QTest::newRow("cloud hint text from camera hint") << ref << int(Item::LabelHintCloud) << QRect(40, 10, 1110, 32);
    QTest::newRow("page stack") << ref << int(Item::StackedWidget) << QRect(0, 0, 1366, 739);
    QTest::newRow("centre box") << ref << int(Item::GroupBoxCenterImage) << QRect(214, 44, 1128, 581);
    QTest::newRow("cloud centre box") << ref << int(Item::GroupBoxCenterImageCloud) << QRect(214, 44, 1128, 581);
    QTest::newRow("camera box 1") << ref << int(Item::GroupBoxCamera1) << QRect(166, 16, 392, 544);
    QTest::newRow("camera box 2") << ref << int(Item::GroupBoxCamera2) << QRect(621, 16, 392, 544);
    QTest::newRow("camera image 1") << ref << int(Item::LabelCameraImg1) << QRect(0, 22, 392, 522);
    QTest::newRow("camera loading 2") << ref << int(Item::LabelCameraLoading2) << QRect(0, 22, 392, 522);
    // Button positions count from the right edge of the 392 wide camera box: 392 - 50 = 342 here
    // and 392 - 100 = 292 for the crop button.
    QTest::newRow("camera settings 1") << ref << int(Item::PushButtonCamSet1) << QRect(342, 38, 36, 36);
    QTest::newRow("crop button 2") << ref << int(Item::PushButtonCutImg2) << QRect(292, 38, 36, 36);
    QTest::newRow("left panel") << ref << int(Item::GroupBoxEQ) << QRect(0, 0, 188, 739);
    QTest::newRow("cloud left panel") << ref << int(Item::GroupBoxEQCloud) << QRect(0, 0, 188, 739);
    QTest::newRow("3D background") << ref << int(Item::LabelWidgetGLBg) << QRect(24, 39, 1080, 522);
    QTest::newRow("menu bar") << ref << int(Item::MenuBar) << QRect(0, 0, 1366, 31);
    QTest::newRow("progress bar") << ref << int(Item::GroupBoxProgressBar) << QRect(523, 632, 508, 35);
    QTest::newRow("mode viewer") << ref << int(Item::GroupBoxModeViewer) << QRect(0, 0, 1366, 739);
    QTest::newRow("tool bar") << ref << int(Item::GroupBoxToolBar) << QRect(0, 0, 1366, 49);
    QTest::newRow("tool bar background") << ref << int(Item::LabelToolBarBg) << QRect(0, 0, 1366, 49);
    QTest::newRow("model background") << ref << int(Item::LabelModeBg) << QRect(0, 49, 1366, 690);
    QTest::newRow("model loading") << ref << int(Item::LabelModelLoading) << QRect(139, 73, 1203, 599);
    // Lies exactly over the 3D background although the coordinates differ: that label sits at 24,
    // 39 inside the centre box, whose corner is at 214, 44, and the sums are 238 and 83.
    QTest::newRow("3D view") << ref << int(Item::WidgetView) << QRect(238, 83, 1080, 522);
    QTest::newRow("banner") << ref << int(Item::LbCycleBanner) << QRect(427, 492, 700, 87);
    QTest::newRow("banner close") << ref << int(Item::BtnCloseBanner) << QRect(1115, 480, 24, 24);
    QTest::newRow("account panel") << ref << int(Item::WidgetUserInfo) << QRect(1094, -5, 260, 126);
    QTest::newRow("shade panel") << ref << int(Item::WidgetBackground) << QRect(0, 0, 1366, 739);
    QTest::newRow("slice hint wide") << ref << int(Item::WidgetSliceHint) << QRect(463, 61, 440, 76);
    QTest::newRow("info panel tall") << ref << int(Item::WidgetInfo) << QRect(66, 197, 348, 339);
    // The two panels jump to a fixed place at a central widget of 903 x 541.
    QTest::newRow("slice hint at 902") << QSize(902, 768) << int(Item::WidgetSliceHint) << QRect(452, 61, 440, 76);
    QTest::newRow("slice hint at 903") << QSize(903, 768) << int(Item::WidgetSliceHint) << QRect(463, 61, 440, 76);
    // 598 - 58 = 540 and 599 - 58 = 541, so these two rows stand on either side of the jump in
    // height.
    QTest::newRow("info panel at 540") << QSize(1366, 598) << int(Item::WidgetInfo) << QRect(66, 168, 348, 339);
    QTest::newRow("info panel at 541") << QSize(1366, 599) << int(Item::WidgetInfo) << QRect(66, 197, 348, 339);
}

void TestLayoutMath::tableRows()
{
    QFETCH(QSize, reference);
    QFETCH(int, item);
    QFETCH(QRect, rect);
    MapTarget target;
    pagelayout::apply(target, reference, pagelayout::Pass::Resize);
    QCOMPARE(target.rects.value(Item(item)), rect);
}

// Both passes put the box 334 from the right edge (1366 - 1032 in the first), but not equally far
// from the bottom. The default pass has its top 46 above mainwindowHeight, 741 - 695; the resize
// pass has it 88 above the lower edge of the page stack. mainwindowHeight itself is the reference
// height less 27: 768 gives 741 and 672 gives 645.
void TestLayoutMath::scanBoxLiftDiffersBetweenPasses()
{
    MapTarget first;
    const pagelayout::Result start = pagelayout::apply(first, QSize(1366, 768), pagelayout::Pass::Default);
    QCOMPARE(first.rects.value(Item::GroupBoxBottons), QRect(1032, 695, 310, 38));
    QCOMPARE(start.mainwindowHeight, 741);
    QCOMPARE(start.mainwindowWidth, 1366);

    MapTarget later;
    const pagelayout::Result resized = pagelayout::apply(later, QSize(1006, 672), pagelayout::Pass::Resize);
    const QRect stack = later.rects.value(Item::StackedWidget);
    const QRect box = later.rects.value(Item::GroupBoxBottons);
    QCOMPARE(stack.height() - box.y(), 88);
    QCOMPARE(stack.width() - box.x(), 334);
    QCOMPARE(resized.mainwindowHeight, 645);
    QCOMPARE(resized.mainwindowWidth, 1006);
    QVERIFY(!resized.hasDefaultCrops);
    // Every widget of the table is set once per pass, the read-only ones never.
    QCOMPARE(later.order.size(), pagelayout::ItemCount - 2);
    QVERIFY(!later.order.contains(Item::StatusBar));
    QVERIFY(!later.order.contains(Item::GroupBoxHintCloud));
}

void TestLayoutMath::defaultPassComputesCropsFromTheLaidOutImages()
{
    MapTarget target;
    const pagelayout::Result res = pagelayout::apply(target, QSize(1366, 768), pagelayout::Pass::Default);
    QVERIFY(res.hasDefaultCrops);
    QCOMPARE(target.rects.value(Item::LabelCameraImg1).size(), QSize(392, 522));
    // (392 - 8) * 535 / 412 = 498, (392 - 8) * 466 / 412 = 434.
    QCOMPARE(res.crop1.pixels, QRect(4, 4, 384, 498));
    // The label is 522 high here, so the lower crop starts at 522 - 4 - 434 = 84.
    QCOMPARE(res.crop2.pixels, QRect(4, 522 - 4 - 434, 384, 434));
    QCOMPARE(res.centreWidth, 1128);
    QCOMPARE(res.centreHeight, 581);
}

void TestLayoutMath::everyRowPositiveFromTheSmallestReference_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<int>("statusBar");
    QTest::newRow("below minimum") << QSize(300, 200) << 2;
    QTest::newRow("minimum") << QSize(1006, 648) << 2;
    // With height 0 the status bar itself would fail the size check, but it is only read and so
    // never appears in the order list.
    QTest::newRow("minimum, no status bar") << QSize(1006, 648) << 0;
    QTest::newRow("narrow and tall") << QSize(1006, 2000) << 2;
    QTest::newRow("4K") << QSize(3840, 2160) << 2;
}

void TestLayoutMath::everyRowPositiveFromTheSmallestReference()
{
    QFETCH(QSize, frame);
    QFETCH(int, statusBar);
    // A row runs both passes, and they start from different references: a 1006x648 frame gives
    // 988x630 for Resize but stays 1006x648 for Default.
    for (pagelayout::Pass pass : {pagelayout::Pass::Default, pagelayout::Pass::Resize}) {
        MapTarget target(statusBar);
        const QSize reference = pass == pagelayout::Pass::Resize ? resizeLayoutReference(frame)
                                                                 : defaultLayoutReference(frame.width(), frame.height());
        const pagelayout::Result res = pagelayout::apply(target, reference, pass);
        // Walks the written items, not the whole map, so that seeded rectangles the pass only
        // reads are left out.
        for (Item item : target.order) {
            const QRect r = target.rects.value(item);
            QVERIFY2(r.width() > 0 && r.height() > 0,
                     qPrintable(QStringLiteral("%1: %2x%3").arg(pagelayout::objectName(item)).arg(r.width()).arg(r.height())));
        }
        if (res.hasDefaultCrops) {
            QVERIFY(res.crop1.pixels.width() > 0 && res.crop1.pixels.height() > 0);
            QVERIFY(res.crop2.pixels.y() >= 0);
        }
    }
}

// No application object is created, which is enough for QRect and QSize arithmetic. A test that
// needs a widget or an event loop cannot be added here.
QTEST_APPLESS_MAIN(TestLayoutMath)
#include "tst_layoutmath.moc"
