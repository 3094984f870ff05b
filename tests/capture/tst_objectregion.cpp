// The object-region finders: both on synthetic camera pictures (an object of
// known box on a plain and on a busy background, an empty turntable), and
// their steps on hand-made inputs: the ellipse shape and centre band, the
// upper edge of the segmented picture, the choice between edge and colour
// rows, and the closing of the rectangle.
#include "capture/objectregion.h"

#include <QDir>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace objectregion;

namespace {

using Finder = std::function<bool(const QImage &, int, int &, int &, int &, int &)>;

// The upright full-size camera picture the finders' limits are made for.
const int PictureWidth = 1944;
const int PictureHeight = 2592;

enum class Object { None, Round, Flat };

// An elliptic object standing on the turntable: its box is what the finders
// should find (the ellipse's horizontal axis gives the width, its top the
// upper edge).
struct ObjectShape {
    QPointF centre;
    double halfWidth;
    double halfHeight;
};

ObjectShape shapeOf(Object object)
{
    if (object == Object::Flat)
        return {{972, 1950}, 450, 200};  // axes 2.25 : 1, for flag 1
    return {{960, 1950}, 380, 310};      // axes 1.23 : 1, for flag 0
}

// Dark backdrop with a turntable too faint to give edges; the busy backdrop
// adds a mottled pattern of tiles and discs (slightly tinted greys) and small
// bright things along the top and on the floor's sides.
QImage scene(bool busy, Object object)
{
    QImage picture(PictureWidth, PictureHeight, QImage::Format_RGB32);
    picture.fill(QColor(60, 60, 60));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    if (busy) {
        QRandomGenerator rng(7);
        const int cell = 48;
        for (int y = 0; y < PictureHeight; y += cell) {
            for (int x = 0; x < PictureWidth; x += cell) {
                const int g = 44 + int(rng.bounded(33));
                const int tint = int(rng.bounded(21)) - 10;
                p.setBrush(QColor(g + tint, g, g - tint));
                if (rng.bounded(2))
                    p.drawRect(x, y, cell, cell);
                else
                    p.drawEllipse(x, y, cell, cell);
            }
        }
        for (int i = 0; i < 9; ++i) {
            const int g = 150 + 10 * i;
            p.setBrush(QColor(g, g, g));
            p.drawRect(60 + 210 * i, 120 + 40 * (i % 3), 90, 120);
            p.drawEllipse(QPoint(i < 5 ? 110 : 1830, 2050 + 110 * (i % 5)), 45, 45);
        }
    }
    p.setBrush(QColor(72, 72, 72));
    p.drawEllipse(QPointF(972, 2300), 750, 150);
    if (object != Object::None) {
        const ObjectShape s = shapeOf(object);
        p.setBrush(QColor(230, 150, 40));
        p.drawEllipse(s.centre, s.halfWidth, s.halfHeight);
    }
    return picture;
}

QImage cachedScene(bool busy, Object object)
{
    static QMap<int, QImage> scenes;
    const int key = int(busy) * 10 + int(object);
    if (!scenes.contains(key))
        scenes.insert(key, scene(busy, object));
    return scenes.value(key);
}

QRect knownBox(Object object, int flag)
{
    const ObjectShape s = shapeOf(object);
    const int x = int(s.centre.x() - s.halfWidth);
    const int y = int(s.centre.y() - s.halfHeight) - 30;
    const int bottom = flag == 1 ? 2493 : 2573;
    return QRect(x, y, int(2 * s.halfWidth), bottom - y);
}

// Row, value pairs.
using RowValues = QList<QPair<int, int>>;

std::vector<int> rowsWith(int rows, const RowValues &entries)
{
    std::vector<int> v(std::size_t(rows), 0);
    for (const auto &e : entries)
        v[std::size_t(e.first)] = e.second;
    return v;
}

}

Q_DECLARE_METATYPE(Finder)
Q_DECLARE_METATYPE(Object)
Q_DECLARE_METATYPE(EllipseSpan)
Q_DECLARE_METATYPE(cv::Scalar)

class TestObjectRegion : public QObject
{
    Q_OBJECT

private slots:
    void findsTheObjectOrFails_data();
    void findsTheObjectOrFails();
    void refusesPicturesItCannotRead_data();
    void refusesPicturesItCannotRead();
    void ellipseShape_data();
    void ellipseShape();
    void ellipseSelection_data();
    void ellipseSelection();
    void topOfSegmentedPicture_data();
    void topOfSegmentedPicture();
    void colourfulBlocks_data();
    void colourfulBlocks();
    void topFromEdgeAndColourRows_data();
    void topFromEdgeAndColourRows();
    void closingTheRectangle_data();
    void closingTheRectangle();
};

void TestObjectRegion::findsTheObjectOrFails_data()
{
    QTest::addColumn<Finder>("finder");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<Object>("object");
    QTest::addColumn<int>("flag");
    const QList<QPair<const char *, Finder>> finders{{"segmentation", AutoSelectObject_fromMat2},
                                                      {"edges and colour", AutoSelectObject_fromMat}};
    for (const auto &f : finders) {
        for (bool busy : {false, true}) {
            const char *bg = busy ? "busy" : "plain";
            QTest::addRow("%s, round object, %s, flag 0", f.first, bg) << f.second << busy << Object::Round << 0;
            QTest::addRow("%s, flat object, %s, flag 1", f.first, bg) << f.second << busy << Object::Flat << 1;
            QTest::addRow("%s, empty turntable, %s, flag 0", f.first, bg) << f.second << busy << Object::None << 0;
            QTest::addRow("%s, empty turntable, %s, flag 1", f.first, bg) << f.second << busy << Object::None << 1;
        }
    }
}

void TestObjectRegion::findsTheObjectOrFails()
{
    QFETCH(Finder, finder);
    QFETCH(bool, busy);
    QFETCH(Object, object);
    QFETCH(int, flag);

    // Nothing may be written, least of all into the current folder.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    int x = -7, y = -7, w = -7, h = -7;
    const bool found = finder(cachedScene(busy, object), flag, x, y, w, h);
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

    if (object == Object::None) {
        // No ellipse, no horizontal extent.
        QVERIFY(!found);
        QCOMPARE(x, 0);
        QCOMPARE(w, 0);
        return;
    }
    QVERIFY(found);
    const QRect box = knownBox(object, flag);
    const double dx = 0.05 * box.width();
    const double dy = 0.05 * box.height();
    const QString got = QStringLiteral("%1 %2 %3 %4, box %5 %6 %7 %8")
                            .arg(x).arg(y).arg(w).arg(h)
                            .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
    QVERIFY2(qAbs(x - box.x()) <= dx && qAbs(w - box.width()) <= dx, qPrintable(got));
    QVERIFY2(qAbs(y - box.y()) <= dy && qAbs(h - box.height()) <= dy, qPrintable(got));
}

void TestObjectRegion::refusesPicturesItCannotRead_data()
{
    QTest::addColumn<Finder>("finder");
    QTest::addColumn<QImage>("picture");
    QImage argb(200, 200, QImage::Format_ARGB32);
    argb.fill(Qt::red);
    QImage indexed(200, 200, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0)});
    indexed.fill(0);
    // Too small for the segmentation rectangle.
    QImage tiny(40, 40, QImage::Format_RGB32);
    tiny.fill(Qt::red);
    for (const auto &f : QList<QPair<const char *, Finder>>{{"segmentation", AutoSelectObject_fromMat2},
                                                             {"edges and colour", AutoSelectObject_fromMat}}) {
        QTest::addRow("%s, null", f.first) << f.second << QImage();
        QTest::addRow("%s, four channels", f.first) << f.second << argb;
        QTest::addRow("%s, indexed", f.first) << f.second << indexed;
    }
    QTest::addRow("segmentation, tiny") << Finder(AutoSelectObject_fromMat2) << tiny;
}

void TestObjectRegion::refusesPicturesItCannotRead()
{
    QFETCH(Finder, finder);
    QFETCH(QImage, picture);
    int x = 5, y = 5, w = 5, h = 5;
    QVERIFY(!finder(picture, 0, x, y, w, h));
    QCOMPARE(QList<int>({x, y, w, h}), QList<int>({0, 0, 0, 0}));
}

void TestObjectRegion::ellipseShape_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("flag0");
    QTest::addColumn<bool>("flag1");
    QTest::newRow("300 x 700, ratio 2.33") << 300.0 << 700.0 << false << true;
    QTest::newRow("600 x 800, ratio 1.33") << 600.0 << 800.0 << true << false;
    QTest::newRow("circle") << 500.0 << 500.0 << true << false;
    QTest::newRow("ratio 1.8 exactly, lying") << 900.0 << 500.0 << true << false;
    QTest::newRow("ratio 2.0 exactly") << 400.0 << 800.0 << false << true;
    QTest::newRow("ratio 2.5 exactly") << 400.0 << 1000.0 << false << true;
    QTest::newRow("ratio 1.9") << 500.0 << 950.0 << false << false;
    QTest::newRow("ratio 2.6") << 500.0 << 1300.0 << false << false;
}

void TestObjectRegion::ellipseShape()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, flag0);
    QFETCH(bool, flag1);
    QCOMPARE(ellipseShapeAccepted(width, height, 0), flag0);
    QCOMPARE(ellipseShapeAccepted(width, height, 1), flag1);
    // Any flag but 0 takes the narrow shapes.
    QCOMPARE(ellipseShapeAccepted(width, height, 7), flag1);
}

void TestObjectRegion::ellipseSelection_data()
{
    QTest::addColumn<QList<QList<double>>>("fits");  // cx, cy, width, height
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("sumX");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("maxHalf");
    QTest::addColumn<int>("firstPass");

    QTest::newRow("none") << QList<QList<double>>{} << 0 << 0 << 0 << 0 << 0;
    // A lone ellipse whose centre has a fraction falls inside its own band.
    QTest::newRow("lone ellipse") << QList<QList<double>>{{972.6, 2000, 500, 760}} << 0 << 972 << 1 << 380 << 1;
    // With 1944 columns the centre band is 777 to 1166.
    QTest::newRow("centre band edges") << QList<QList<double>>{{777, 1000, 500, 600}, {1166, 1000, 500, 600}}
                                       << 0 << 1943 << 2 << 300 << 2;
    QTest::newRow("left of the band") << QList<QList<double>>{{776.9, 1000, 500, 600}} << 0 << 0 << 0 << 0 << 0;
    // Half heights up to 942 pass the first pass; the second keeps the
    // largest half below 942 whose right end stays in the picture.
    QTest::newRow("half height limit")
        << QList<QList<double>>{{972, 1000, 1100, 1884}, {972, 1000, 1100, 1885}} << 0 << 1944 << 2 << 0 << 1;
    QTest::newRow("largest half kept")
        << QList<QList<double>>{{972, 1000, 500, 600}, {972, 1000, 500, 800}, {972, 1000, 500, 700}}
        << 0 << 2916 << 3 << 400 << 3;
    // The band spans the first pass's centres; the second pass also sums an
    // ellipse the first refused for its height, but not for its half width.
    QTest::newRow("band from first pass") << QList<QList<double>>{{800, 1000, 500, 600},
                                                                  {1100, 1000, 500, 600},
                                                                  {950, 1000, 3000, 3600},
                                                                  {700, 1000, 500, 600}}
                                          << 0 << 2850 << 3 << 300 << 2;
    QTest::newRow("flag 1 shapes") << QList<QList<double>>{{972, 1000, 300, 700}, {972, 1000, 600, 800}}
                                   << 1 << 972 << 1 << 350 << 1;
}

void TestObjectRegion::ellipseSelection()
{
    QFETCH(QList<QList<double>>, fits);
    QFETCH(int, flag);
    std::vector<EllipseFit> list;
    for (const auto &f : fits)
        list.push_back({f[0], f[1], f[2], f[3]});
    const EllipseSpan span = selectEllipses(list, PictureWidth, flag);
    QTEST(span.sumX, "sumX");
    QTEST(span.count, "count");
    QTEST(span.maxHalf, "maxHalf");
    QTEST(span.firstPassCentres, "firstPass");
}

void TestObjectRegion::topOfSegmentedPicture_data()
{
    QTest::addColumn<QList<QPoint>>("objectPixels");  // x = column, y = row
    QTest::addColumn<int>("top");
    QTest::newRow("nothing") << QList<QPoint>{} << -1;
    QTest::newRow("only row 0") << QList<QPoint>{{40, 0}} << 0;
    QTest::newRow("row 0 does not end the scan") << QList<QPoint>{{40, 0}, {50, 6}} << 96;
    QTest::newRow("first from row 6") << QList<QPoint>{{50, 6}, {10, 30}} << 96;
    // With 1944 columns rows from 121 on are never looked at.
    QTest::newRow("row 121 unseen") << QList<QPoint>{{50, 121}} << -1;
    QTest::newRow("row 120 seen") << QList<QPoint>{{50, 120}} << 1920;
    // The first pixel of the next row is not read as part of this one.
    QTest::newRow("start of next row") << QList<QPoint>{{0, 5}} << 80;
}

void TestObjectRegion::topOfSegmentedPicture()
{
    QFETCH(QList<QPoint>, objectPixels);
    // The reduced picture of a 1944 x 2592 one, on white; a pixel with one
    // channel at 255 is background showing.
    cv::Mat onWhite(PictureHeight / 16, PictureWidth / 16, CV_8UC3, cv::Scalar(255, 255, 255));
    onWhite.at<cv::Vec3b>(3, 60) = cv::Vec3b(255, 10, 10);
    onWhite.at<cv::Vec3b>(4, 61) = cv::Vec3b(10, 10, 255);
    for (const QPoint &p : objectPixels)
        onWhite.at<cv::Vec3b>(p.y(), p.x()) = cv::Vec3b(40, 150, 230);
    QTEST(objectregion::topOfSegmentedPicture(onWhite, PictureWidth, PictureHeight), "top");
}

void TestObjectRegion::colourfulBlocks_data()
{
    QTest::addColumn<QRect>("patch");  // painted over a grey picture
    QTest::addColumn<cv::Scalar>("colour");  // blue, green, red
    QTest::addColumn<RowValues>("rows");
    QTest::newRow("grey") << QRect() << cv::Scalar() << RowValues{};
    QTest::newRow("one red block") << QRect(40, 80, 40, 40) << cv::Scalar(40, 40, 200) << RowValues{{80, 1}};
    QTest::newRow("three blocks, one row") << QRect(0, 40, 120, 40) << cv::Scalar(200, 40, 40) << RowValues{{40, 3}};
    // A fifth of a block is enough to tip its average.
    QTest::newRow("part of a block") << QRect(400, 200, 40, 8) << cv::Scalar(40, 200, 40) << RowValues{{200, 1}};
    QTest::newRow("just grey: green 20 from red") << QRect(0, 0, 40, 40) << cv::Scalar(100, 100, 120) << RowValues{};
    // The part-block at the right edge (columns 1920 to 1943) is not judged,
    // nor counted into the next row's first block.
    QTest::newRow("right edge strip") << QRect(1920, 0, 24, 40) << cv::Scalar(40, 40, 250) << RowValues{};
}

void TestObjectRegion::colourfulBlocks()
{
    QFETCH(QRect, patch);
    QFETCH(cv::Scalar, colour);
    QFETCH(RowValues, rows);
    cv::Mat picture(400, PictureWidth, CV_8UC3, cv::Scalar(100, 100, 100));
    if (!patch.isNull())
        picture(cv::Rect(patch.x(), patch.y(), patch.width(), patch.height())) = colour;
    QCOMPARE(colourfulBlockRows(picture), rowsWith(400, rows));
}

void TestObjectRegion::topFromEdgeAndColourRows_data()
{
    QTest::addColumn<RowValues>("edges");    // row, count
    QTest::addColumn<RowValues>("colours");  // row, colourful blocks
    QTest::addColumn<int>("firstEdgeRow");
    QTest::addColumn<int>("top");

    RowValues elevenFrom500;
    for (int r = 500; r < 511; ++r)
        elevenFrom500 << qMakePair(r, 5);
    const RowValues colourAt400And440{{400, 8}, {440, 9}};

    QTest::newRow("no edges, no colour") << RowValues{} << RowValues{} << -1 << -1;
    // Without two colourful rows the colour top is 0, and it wins.
    QTest::newRow("edges without colour") << elevenFrom500 << RowValues{} << 480 << 0;
    QTest::newRow("eleventh edge row") << elevenFrom500 << RowValues{{1000, 8}, {1040, 8}} << 480
                                       << 495;
    QTest::newRow("fewer than eleven: the first edge row")
        << elevenFrom500.mid(0, 10) << RowValues{{1000, 8}, {1040, 8}} << 480 << 480;
    QTest::newRow("second colour row first") << elevenFrom500 << colourAt400And440 << 480 << 425;
    QTest::newRow("seven blocks are too few")
        << elevenFrom500 << RowValues{{400, 7}, {440, 7}, {600, 8}, {640, 8}} << 480 << 495;
    QTest::newRow("rows above 100 not counted")
        << elevenFrom500 << RowValues{{40, 8}, {80, 8}, {400, 8}, {440, 8}} << 480 << 425;
}

void TestObjectRegion::topFromEdgeAndColourRows()
{
    QFETCH(RowValues, edges);
    QFETCH(RowValues, colours);
    QFETCH(int, firstEdgeRow);
    QTEST(topFromRows(rowsWith(PictureHeight, edges), rowsWith(PictureHeight, colours), firstEdgeRow, PictureWidth),
          "top");
}

void TestObjectRegion::closingTheRectangle_data()
{
    QTest::addColumn<EllipseSpan>("span");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("limitWidth");
    QTest::addColumn<QList<int>>("xywh");
    QTest::addColumn<bool>("found");

    const EllipseSpan centred{2916, 3, 380, 3};  // centre 972
    QTest::newRow("top 96, flag 0") << centred << 96 << 0 << true << QList<int>{592, 66, 760, 2507} << true;
    QTest::newRow("top 96, flag 1") << centred << 96 << 1 << true << QList<int>{592, 66, 760, 2427} << true;
    QTest::newRow("top 96, flag 2 closes like 0") << centred << 96 << 2 << true << QList<int>{592, 66, 760, 2507}
                                                  << true;
    QTest::newRow("top 0") << centred << 0 << 0 << true << QList<int>{592, -30, 760, 2603} << true;
    const EllipseSpan right{1500, 1, 500, 1};
    QTest::newRow("width limited") << right << 96 << 0 << true << QList<int>{1000, 66, 906, 2507} << true;
    QTest::newRow("width not limited") << right << 96 << 0 << false << QList<int>{1000, 66, 1000, 2507} << true;
    QTest::newRow("ends at the limit") << EllipseSpan{1456, 1, 450, 1} << 96 << 0 << true
                                       << QList<int>{1006, 66, 900, 2507} << true;
    QTest::newRow("one past the limit") << EllipseSpan{1457, 1, 450, 1} << 96 << 0 << true
                                        << QList<int>{1007, 66, 899, 2507} << true;
    QTest::newRow("no upper edge") << centred << -1 << 0 << true << QList<int>{592, -31, 760, 2604} << false;
    QTest::newRow("no upper edge, flag 1") << centred << -1 << 1 << true << QList<int>{592, -31, 760, 2524}
                                           << false;
    QTest::newRow("no ellipse") << EllipseSpan{} << 96 << 0 << true << QList<int>{0, 66, 0, 2507} << false;
}

void TestObjectRegion::closingTheRectangle()
{
    QFETCH(EllipseSpan, span);
    QFETCH(int, top);
    QFETCH(int, flag);
    QFETCH(bool, limitWidth);
    const Region r = closeRegion(span, top, flag, limitWidth);
    QTEST(QList<int>({r.x, r.y, r.w, r.h}), "xywh");
    QTEST(r.found, "found");
}

QTEST_GUILESS_MAIN(TestObjectRegion)
#include "tst_objectregion.moc"
