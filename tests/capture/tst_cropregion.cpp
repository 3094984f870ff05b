// Crop arithmetic: the standard start rectangle, label pixels and ratios,
// the scaling to the full camera picture, the rules that keep a dragged
// rectangle whole, and the scan pictures' file names and crop.
#include "capture/cropregion.h"
#include "capture/framesaver.h"

#include <QImage>
#include <QtTest>

// Allows a rectangle to be a column of test data and to be read back with QFETCH.
Q_DECLARE_METATYPE(CropRect)

namespace {
// Turns a rectangle into a list, so one QCOMPARE checks all its fields and the order is always x,
// y, width, height.
QList<int> fields(const CropRect &r)
{
    return {r.x, r.y, r.width, r.height};
}
// The two shifts follow the four rectangle values, so a comparison with this list also covers
// them.
QList<int> fields(const cameracrop &c)
{
    return {c.pos_x, c.pos_y, c.frame_width, c.frame_height, c.shift_x, c.shift_y};
}
}

class TestCropRegion : public QObject
{
    Q_OBJECT

private slots:
    void standardRectangle_data();
    void standardRectangle();
    void ratiosRoundTripThroughLabelPixels_data();
    void ratiosRoundTripThroughLabelPixels();
    void sensorCropScalesRatios_data();
    void sensorCropScalesRatios();
    void normalisingPutsEdgesInOrderInsideTheArea_data();
    void normalisingPutsEdgesInOrderInsideTheArea();
    void topAndBottomEdgesStayInsideAndApart_data();
    void topAndBottomEdgesStayInsideAndApart();
    void sideGripsMoveInwardsWithinTheirLimit_data();
    void sideGripsMoveInwardsWithinTheirLimit();
    void scanPictureNames_data();
    void scanPictureNames();
    void scanPictureCrop_data();
    void scanPictureCrop();
    void regionVariants();
};

void TestCropRegion::standardRectangle_data()
{
    QTest::addColumn<int>("labelWidth");
    QTest::addColumn<int>("top");
    QTest::addColumn<CropRect>("expected");
    // The width is the label's less 4 pixels on either side, 420 - 8 = 412, and the height follows
    // as 412 * 535 / 412 = 535. The second argument moves the rectangle down without changing its
    // size, as the next row shows.
    QTest::newRow("bottom camera, W 420") << 420 << 4 << CropRect{4, 4, 412, 535};
    QTest::newRow("top camera, W 420") << 420 << 8 << CropRect{4, 8, 412, 535};
    // (W - 8) * 535 / 412 truncates: 292 * 535 = 156220, / 412 = 379.17.
    QTest::newRow("W 300 truncates") << 300 << 4 << CropRect{4, 4, 292, 379};
}

void TestCropRegion::standardRectangle()
{
    QFETCH(int, labelWidth);
    QFETCH(int, top);
    QFETCH(CropRect, expected);
    QCOMPARE(fields(standardCropRect(labelWidth, top)), fields(expected));
}

void TestCropRegion::ratiosRoundTripThroughLabelPixels_data()
{
    QTest::addColumn<CropRect>("pixels");
    // The label on which the region was drawn; newLabel is the one on which it is shown again.
    QTest::addColumn<QSize>("label");
    QTest::addColumn<QSize>("newLabel");
    QTest::addColumn<CropRect>("expected");
    QTest::newRow("same label") << CropRect{4, 4, 412, 535} << QSize(420, 560) << QSize(420, 560)
                                << CropRect{4, 4, 412, 535};
    // The region keeps its place on the picture when the label grows (sizes
    // whose ratios are exact in binary, so the products are whole numbers).
    QTest::newRow("label grows by half") << CropRect{4, 4, 248, 320} << QSize(256, 512) << QSize(384, 768)
                                         << CropRect{6, 6, 372, 480};
    // 535/560 * 840 = 802.5: truncated toward zero.
    QTest::newRow("truncated toward zero") << CropRect{4, 4, 412, 535} << QSize(420, 560) << QSize(420, 840)
                                           << CropRect{4, 6, 412, 802};
    // 237 / 420 * 420 is 236.99998 in single precision.
    QTest::newRow("whole pixels come back") << CropRect{237, 241, 245, 253} << QSize(420, 420) << QSize(420, 420)
                                            << CropRect{237, 241, 245, 253};
    // A label without size must give zero ratios instead of a division by zero, and these stay an
    // empty rectangle on any later label.
    QTest::newRow("label without size") << CropRect{4, 4, 412, 535} << QSize(0, 0) << QSize(420, 560)
                                        << CropRect{0, 0, 0, 0};
}

void TestCropRegion::ratiosRoundTripThroughLabelPixels()
{
    QFETCH(CropRect, pixels);
    QFETCH(QSize, label);
    QFETCH(QSize, newLabel);
    QFETCH(CropRect, expected);
    const ratioband ratios = cropRatios(pixels, label.width(), label.height());
    // The stored ratio is the single-precision quotient. The row without a label size is left out
    // because its expected value would itself divide by zero.
    if (label.width() > 0)
        QCOMPARE(ratios.ratio_frame_width, float(pixels.width) / float(label.width()));
    // The way back has to tell rounding error from a real fraction: 236.99998 must become 237,
    // while 802.5 must become 802. Truncating the bare float product would lose a pixel in the
    // first case.
    QCOMPARE(fields(labelCropRect(ratios, newLabel.width(), newLabel.height())), fields(expected));
}

void TestCropRegion::sensorCropScalesRatios_data()
{
    QTest::addColumn<CropRect>("pixels");
    QTest::addColumn<QSize>("label");
    // In pixels of the upright camera picture, 1944 wide and 2592 high. The label's size cancels
    // out, since only the ratios reach sensorCrop.
    QTest::addColumn<CropRect>("expected");
    // 4/420 * 1944 = 18.5, 412/420 * 1944 = 1906.97; 4/560 * 2592 = 18.5,
    // 535/560 * 2592 = 2476.3: truncated toward zero.
    QTest::newRow("standard region of a 420 x 560 label")
        << CropRect{4, 4, 412, 535} << QSize(420, 560) << CropRect{18, 18, 1906, 2476};
    QTest::newRow("whole label is the whole picture")
        << CropRect{0, 0, 420, 560} << QSize(420, 560) << CropRect{0, 0, 1944, 2592};
    // Zeros pass through unchanged and are not widened to 1944 x 2592. A crop of zeros is itself
    // the sign for the whole picture.
    QTest::newRow("no region stays no region (the whole picture)")
        << CropRect{0, 0, 0, 0} << QSize(420, 560) << CropRect{0, 0, 0, 0};
    // A region reaching past its label is cut to the picture.
    QTest::newRow("past the label's corner")
        << CropRect{210, 280, 420, 560} << QSize(420, 560) << CropRect{972, 1296, 972, 1296};
}

void TestCropRegion::sensorCropScalesRatios()
{
    QFETCH(CropRect, pixels);
    QFETCH(QSize, label);
    QFETCH(CropRect, expected);
    const cameracrop crop = sensorCrop(cropRatios(pixels, label.width(), label.height()));
    // The scaling sets no shift, so the last two of the six values must be 0.
    QCOMPARE(fields(crop), fields(expected) + QList<int>({0, 0}));
}

void TestCropRegion::normalisingPutsEdgesInOrderInsideTheArea_data()
{
    QTest::addColumn<CropRect>("rect");
    QTest::addColumn<CropRect>("expected");
    QTest::newRow("inside") << CropRect{4, 4, 100, 200} << CropRect{4, 4, 100, 200};
    // A negative size means that the dragged edge crossed the opposite one: the edges are rows 300
    // and 250, so the result starts at 250 and is 50 high.
    QTest::newRow("negative height, dragged past the opposite edge")
        << CropRect{10, 300, 100, -50} << CropRect{10, 250, 100, 50};
    QTest::newRow("negative width") << CropRect{110, 10, -100, 20} << CropRect{10, 10, 100, 20};
    // The far edges are cut to the area and the start stays: 420 - 400 = 20 and 560 - 500 = 60.
    QTest::newRow("past right and bottom") << CropRect{400, 500, 100, 100} << CropRect{400, 500, 20, 60};
    // The part outside is cut off and not moved in: the right edge remains at -10 + 50 = 40 and
    // the bottom edge at -20 + 50 = 30.
    QTest::newRow("above and left of the area") << CropRect{-10, -20, 50, 50} << CropRect{0, 0, 40, 30};
    // Both vertical edges end up at 420, so no width remains. The height is then set to 0 as well,
    // so an empty result has neither side.
    QTest::newRow("wholly outside") << CropRect{500, 10, 50, 50} << CropRect{420, 10, 0, 0};
    QTest::newRow("no width") << CropRect{10, 10, 0, 50} << CropRect{10, 10, 0, 0};
}

void TestCropRegion::normalisingPutsEdgesInOrderInsideTheArea()
{
    QFETCH(CropRect, rect);
    QFETCH(CropRect, expected);
    // The area is 420 x 560 in all rows, and the expected values depend on it.
    const CropRect r = normalisedCropRect(rect, 420, 560);
    QCOMPARE(fields(r), fields(expected));
    // Checking the width is enough, because the empty results in the table have both sides at 0.
    QCOMPARE(r.isEmpty(), expected.width == 0);
}

void TestCropRegion::topAndBottomEdgesStayInsideAndApart_data()
{
    QTest::addColumn<bool>("topEdge");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("expected");
    // A rectangle from row 100 to row 299 in an area of rows 0 to 559.
    QTest::newRow("top up freely") << true << -60 << -60;
    QTest::newRow("top down freely") << true << 120 << 120;
    // The top edge can rise 100 rows to reach row 0, so the wanted 150 are shortened and not
    // refused.
    QTest::newRow("top stops at the area's edge") << true << -150 << -100;
    // The rectangle is 200 rows high, and a step of 200 - MinimumCropSide leaves exactly the
    // smallest allowed height.
    QTest::newRow("top stops short of the bottom edge") << true << 400 << 200 - MinimumCropSide;
    QTest::newRow("bottom down freely") << false << 200 << 200;
    // From row 299 to the last row, 559, there are 260 rows.
    QTest::newRow("bottom stops at the area's edge") << false << 400 << 260;
    QTest::newRow("bottom stops short of the top edge") << false << -300 << -(200 - MinimumCropSide);
}

void TestCropRegion::topAndBottomEdgesStayInsideAndApart()
{
    QFETCH(bool, topEdge);
    QFETCH(int, dy);
    QFETCH(int, expected);
    // Rows 100 and 299 both belong to the rectangle. The last argument is the outermost row for
    // the edge being moved: 0 for the top and 559 for the bottom.
    const int step = topEdge ? topEdgeStep(dy, 100, 299, 0) : bottomEdgeStep(dy, 100, 299, 559);
    QCOMPARE(step, expected);
}

void TestCropRegion::sideGripsMoveInwardsWithinTheirLimit_data()
{
    QTest::addColumn<bool>("rightGrip");
    // The limit itself is already too far: with 30 a travel of 29 is allowed and one of 30 is not.
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("travel");  // inwards positive
    QTest::addColumn<int>("width");   // rectangle's width before the step
    QTest::addColumn<bool>("allowed");
    QTest::newRow("right, picture 1, 29 in") << true << 30 << 29 << 400 << true;
    QTest::newRow("right, picture 1, 30 in") << true << 30 << 30 << 400 << false;
    // Outward movement is refused even for a single pixel.
    QTest::newRow("right, outwards") << true << 30 << -1 << 400 << false;
    QTest::newRow("right, picture 2, 49 in") << true << 50 << 49 << 400 << true;
    QTest::newRow("right, picture 2, 50 in") << true << 50 << 50 << 400 << false;
    QTest::newRow("left, picture 1, 29 in") << false << 30 << 29 << 400 << true;
    QTest::newRow("left, picture 1, 30 in") << false << 30 << 30 << 400 << false;
    QTest::newRow("left, outwards") << false << 30 << -5 << 400 << false;
    // The travel of 30 is within the limit of 50, so the refusal comes from the width alone: 40 -
    // 30 leaves just 10 pixels between the edges.
    QTest::newRow("narrow band keeps its edges apart") << true << 50 << 30 << 40 << false;
}

void TestCropRegion::sideGripsMoveInwardsWithinTheirLimit()
{
    QFETCH(bool, rightGrip);
    QFETCH(int, limit);
    QFETCH(int, travel);
    QFETCH(int, width);
    QFETCH(bool, allowed);
    // Where the grip stood at first; the travel is measured from here. Inwards means a smaller x
    // for the right grip and a larger x for the left one, hence the opposite signs below. Both
    // calls receive the width that would remain after the step.
    const int placedAt = 200;
    const bool result = rightGrip ? rightGripStepAllowed(placedAt - travel, placedAt, limit, width - travel)
                                  : leftGripStepAllowed(placedAt + travel, placedAt, limit, width - travel);
    QCOMPARE(result, allowed);
}

void TestCropRegion::scanPictureNames_data()
{
    QTest::addColumn<char>("camera");
    // Counts from 0, so the tenth picture has n = 9.
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("alternativeSet");
    QTest::addColumn<int>("quality");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first top") << '1' << 0 << false << 1 << "/w/1_0000.jpg";
    QTest::newRow("first bottom") << '0' << 0 << false << 1 << "/w/0_0000.jpg";
    QTest::newRow("tenth") << '1' << 9 << false << 1 << "/w/1_0009.jpg";
    // From 10 on, the expected names put two zeros before the number: 10 gives 0010, but 100 gives
    // 00100 and is not cut to four digits.
    QTest::newRow("eleventh") << '1' << 10 << false << 1 << "/w/1_0010.jpg";
    QTest::newRow("45th bottom") << '0' << 44 << false << 2 << "/w/0_0044.jpg";
    QTest::newRow("101st, five digits") << '1' << 100 << false << 1 << "/w/1_00100.jpg";
    // An empty path means that this picture gets no file.
    QTest::newRow("set of 34: first two dropped") << '1' << 1 << true << 1 << "";
    // The kept pictures are numbered from 0 again, n - 2: here 2 becomes 0, and 31 becomes 29 in
    // the next row. That makes 30 files, from n = 2 to n = 31.
    QTest::newRow("set of 34: third is the first") << '1' << 2 << true << 0 << "/w/1_0000.jpg";
    QTest::newRow("set of 34: 32nd is the last") << '0' << 31 << true << 1 << "/w/0_0029.jpg";
    QTest::newRow("set of 34: 33rd dropped") << '0' << 32 << true << 1 << "";
    // At quality 2 nothing is dropped or renumbered, so n = 1 keeps its number although the flag
    // is set.
    QTest::newRow("set of 34 means nothing at quality 2") << '1' << 1 << true << 2 << "/w/1_0001.jpg";
}

void TestCropRegion::scanPictureNames()
{
    QFETCH(char, camera);
    QFETCH(int, n);
    QFETCH(bool, alternativeSet);
    QFETCH(int, quality);
    QFETCH(QString, expected);
    QCOMPARE(scanPicturePath(QStringLiteral("/w"), camera, n, alternativeSet, quality), expected);
}

void TestCropRegion::scanPictureCrop_data()
{
    QTest::addColumn<CropRect>("region");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("blackAt");  // a pixel that must come out black, or (-1,-1)
    QTest::newRow("no region is the whole picture") << CropRect{0, 0, 0, 0} << QSize(40, 60) << QPoint(-1, -1);
    QTest::newRow("inside") << CropRect{10, 20, 15, 25} << QSize(15, 25) << QPoint(-1, -1);
    // The edges are at 25 and 10 across and at 45 and 20 down, so this is the same region as in
    // the row above.
    QTest::newRow("edges the wrong way round") << CropRect{25, 45, -15, -25} << QSize(15, 25) << QPoint(-1, -1);
    // Unlike normalisedCropRect, the crop keeps the full size asked for. The 40 x 60 picture
    // covers only the first 10 x 10 pixels; (15, 15) would come from (45, 65), outside it, and
    // must be black.
    QTest::newRow("past right and bottom, black there") << CropRect{30, 50, 20, 20} << QSize(20, 20) << QPoint(15, 15);
}

void TestCropRegion::scanPictureCrop()
{
    QFETCH(CropRect, region);
    QFETCH(QSize, size);
    QFETCH(QPoint, blackAt);
    // Every pixel tells where it came from.
    QImage picture(40, 60, QImage::Format_RGB888);
    // Red grows with x and green with y, up to 195 and 236. Both fit in 8 bits, so no two pixels
    // share a colour and a shifted crop is noticed.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 5, y * 4, 200));
    }
    cameracrop crop;
    setCropRect(crop, region);
    const QImage cut = cropScanPicture(picture, crop);
    QCOMPARE(cut.size(), size);
    QCOMPARE(cut.format(), QImage::Format_RGB888);
    // The area is larger than any region in the table, so this call only puts the edges in order
    // and cuts nothing.
    const CropRect inOrder = normalisedCropRect(region, 1000, 1000);
    if (blackAt.x() >= 0) {
        QCOMPARE(cut.pixel(blackAt), qRgb(0, 0, 0));
        QCOMPARE(cut.pixel(0, 0), picture.pixel(region.x, region.y));
    } else {
        const QPoint origin = region.width ? QPoint(inOrder.x, inOrder.y) : QPoint(0, 0);
        QCOMPARE(cut.pixel(0, 0), picture.pixel(origin));
        // The opposite corner shows that the cut is neither scaled nor mirrored: for the region at
        // (10, 20) with size 15 x 25 it must equal source pixel (24, 44).
        QCOMPARE(cut.pixel(size.width() - 1, size.height() - 1),
                 picture.pixel(origin + QPoint(size.width() - 1, size.height() - 1)));
    }
}

void TestCropRegion::regionVariants()
{
    cameracrop c;
    // Six different values, so two exchanged fields would be noticed.
    c.pos_x = 1;
    c.pos_y = 2;
    c.frame_width = 3;
    c.frame_height = 4;
    c.shift_x = 5;
    c.shift_y = 6;
    QCOMPARE(fields(cropFromVariant(QVariant::fromValue(c))), QList<int>({1, 2, 3, 4, 5, 6}));
    // A variant of another type, or an empty one, gives all zeros, which cropScanPicture takes as
    // the whole picture.
    QCOMPARE(fields(cropFromVariant(QVariant(42))), QList<int>({0, 0, 0, 0, 0, 0}));
    QCOMPARE(fields(cropFromVariant(QVariant())), QList<int>({0, 0, 0, 0, 0, 0}));
}

// QImage works without a GUI application, so this test runs with a core application only and needs
// no display.
QTEST_GUILESS_MAIN(TestCropRegion)
#include "tst_cropregion.moc"
