/*
 * Checks the edit history, the palette arithmetic for single colours, textures and vertex colours,
 * the asynchronous recolourer and the crop geometry. Each slot builds its own lists, images and
 * objects, so no state passes from one slot to the next. A slot ending in _data supplies rows of
 * inputs and expected results, and the slot of the same name fetches them by column name and runs
 * once per row. Recolourer results arrive through the event loop, so that slot has to wait for
 * them before it counts.
 */
#include "capture/cropregion.h"
#include "view/edit_history.h"
#include "view/palette_colour.h"
#include "view/palette_recolour.h"

#include <QColor>
#include <QSignalSpy>

#include <QtTest>

class TestPaletteHistory : public QObject
{
    Q_OBJECT

private slots:
    void historyPushDropsTheStepsAhead();
    void undoAndRedoStopAtTheEnds();
    void paletteColour_data();
    void paletteColour();
    void historyKeepsAsManyStatesAsTheCutHistory();
    void textureFactors_data();
    void textureFactors();
    void textureKeepsHueAndMatchesTheColourModel();
    void vertexColoursFollowFromTheLoadedOnes();
    void supersededRequestsAreDropped();
    void cropRectangles();
};

void TestPaletteHistory::historyPushDropsTheStepsAhead()
{
    // A history is three variables owned by the caller: two parallel lists and the position in
    // them. Starting at -1 shows that the reset sets the position itself.
    QList<QString> names;
    QList<Color_Adjustments> values;
    int index = -1;
    resetEditHistory(names, values, index);
    // The start state is an unnamed entry of its own, so undoing the first real step still has a
    // state to land on.
    QCOMPARE(names, QList<QString>{QString()});
    QCOMPARE(index, 0);

    pushEditStep(names, values, index, "slice", {50, 50, 50});
    pushEditStep(names, values, index, "palette", {60, 50, 40});
    QCOMPARE(names, QList<QString>({QString(), "slice", "palette"}));
    QCOMPARE(index, 2);

    // Two steps back move the index from 2 to 0, so both pushed steps lie ahead. The next push has
    // to discard both before it appends: the lists shrink from 3 entries to 1, then grow to 2.
    QVERIFY(stepEditHistoryBack(index));
    QVERIFY(stepEditHistoryBack(index));
    pushEditStep(names, values, index, "palette", {70, 50, 50});
    QCOMPARE(names, QList<QString>({QString(), "palette"}));
    QCOMPARE(values.size(), 2);
    QVERIFY(values.at(1) == (Color_Adjustments{70, 50, 50}));
    QCOMPARE(index, 1);

    // A position outside the lists starts over instead of reaching past them.
    index = 9;
    // With two entries, position 9 is invalid. The push resets to the start state and then
    // appends, so the earlier "palette" step is gone and the index is 1.
    pushEditStep(names, values, index, "slice", {50, 50, 50});
    QCOMPARE(names, QList<QString>({QString(), "slice"}));
    QCOMPARE(index, 1);
}

void TestPaletteHistory::undoAndRedoStopAtTheEnds()
{
    // Undo needs an index above 0, redo an index below the last entry. With two entries that
    // allows exactly one step forward, and a refused step returns false and leaves the index where
    // it was.
    QList<QString> names{QString(), "slice"};
    int index = 0;
    QVERIFY(!canUndoEdit(index));
    QVERIFY(!stepEditHistoryBack(index));
    QCOMPARE(index, 0);
    QVERIFY(canRedoEdit(names, index));
    QVERIFY(stepEditHistoryForward(names, index));
    QVERIFY(!stepEditHistoryForward(names, index));
    QCOMPARE(index, 1);
    QVERIFY(!canRedoEdit(names, index));
}

void TestPaletteHistory::paletteColour_data()
{
    // The values in each row below follow this column order: input colour, the three settings,
    // expected colour.
    QTest::addColumn<float>("r");
    QTest::addColumn<float>("g");
    QTest::addColumn<float>("b");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("contrast");
    QTest::addColumn<int>("saturation");
    QTest::addColumn<float>("er");
    QTest::addColumn<float>("eg");
    QTest::addColumn<float>("eb");
    // A setting of 50 is neutral. Pure red survives the conversion to whole levels exactly, so
    // this row needs no allowance for truncation.
    QTest::newRow("neutral keeps red") << 1.0f << 0.0f << 0.0f << 50 << 50 << 50 << 1.0f << 0.0f << 0.0f;
    // v 0.5 * 1.5 = 0.75 -> 191 (truncated) -> 191/255
    QTest::newRow("brighter grey") << 0.5f << 0.5f << 0.5f << 100 << 50 << 50 << 191 / 255.0f << 191 / 255.0f << 191 / 255.0f;
    // contrast 0 halves the distance from mid-grey
    QTest::newRow("flat contrast") << 1.0f << 0.0f << 0.0f << 50 << 0 << 50 << 0.75f << 0.25f << 0.25f;
    // saturation 0 gives grey at the colour's value
    QTest::newRow("no saturation") << 1.0f << 0.0f << 0.0f << 50 << 50 << 0 << 1.0f << 1.0f << 1.0f;
    // value above 1 is clamped
    QTest::newRow("clamped value") << 1.0f << 1.0f << 1.0f << 100 << 50 << 50 << 1.0f << 1.0f << 1.0f;
    // a high contrast stops at the ends instead of running past them
    QTest::newRow("contrast 100 on white") << 1.0f << 1.0f << 1.0f << 50 << 100 << 50 << 1.0f << 1.0f << 1.0f;
    // Without the clamp this would be (0 - 0.5) * 1.5 + 0.5 = -0.25, and the white row above would
    // reach 1.25.
    QTest::newRow("contrast 100 on black") << 0.0f << 0.0f << 0.0f << 50 << 100 << 50 << 0.0f << 0.0f << 0.0f;
    // 0.8 -> 204 -> (0.8 - 0.5) * 1.5 + 0.5
    QTest::newRow("contrast 100 in range") << 0.8f << 0.8f << 0.8f << 50 << 100 << 50 << 0.95f << 0.95f << 0.95f;
}

void TestPaletteHistory::paletteColour()
{
    QFETCH(float, r);
    QFETCH(float, g);
    QFETCH(float, b);
    QFETCH(int, brightness);
    QFETCH(int, contrast);
    QFETCH(int, saturation);
    QFETCH(float, er);
    QFETCH(float, eg);
    QFETCH(float, eb);
    // The tolerance is far below one colour level (1/255 is about 0.004), so a result that rounds
    // where the expected one truncates fails.
    const PaletteColour c = applyPalette({r, g, b}, brightness, contrast, saturation);
    QVERIFY(qAbs(c.r - er) < 1e-5f);
    QVERIFY(qAbs(c.g - eg) < 1e-5f);
    QVERIFY(qAbs(c.b - eb) < 1e-5f);
}

void TestPaletteHistory::historyKeepsAsManyStatesAsTheCutHistory()
{
    QList<QString> names;
    QList<Color_Adjustments> values;
    int index = 0;
    resetEditHistory(names, values, index);
    // The start state and 150 pushes make 151 states, so the limit must be lower for anything to
    // be dropped. The modulo keeps brightness within 0 to 100; the last push has k = 149, which is
    // odd and therefore "palette", with brightness 48.
    for (int k = 0; k < 150; ++k)
        pushEditStep(names, values, index, k % 2 ? "palette" : "slice", {k % 101, 50, 50});
    QCOMPARE(names.size(), EditHistoryLimit);
    QCOMPARE(values.size(), EditHistoryLimit);
    QCOMPARE(index, EditHistoryLimit - 1);
    // The oldest kept step is the new start: undo stops there, with the
    // colours it had.
    QCOMPARE(names.first(), QString());
    // Among the pushes only k = 50 has brightness 50. If the oldest kept state is a pushed one,
    // pushes 50 to 149 remain, which is 100 states.
    QVERIFY(values.first() == (Color_Adjustments{50, 50, 50}));
    QCOMPARE(names.last(), QStringLiteral("palette"));
    QVERIFY(values.last() == (Color_Adjustments{149 % 101, 50, 50}));
}

void TestPaletteHistory::textureFactors_data()
{
    QTest::addColumn<QRgb>("in");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("contrast");
    QTest::addColumn<int>("saturation");
    QTest::addColumn<QRgb>("out");
    const QRgb orange = qRgb(200, 100, 50);
    // In HSV terms this orange has value 200, its largest channel, and saturation (200 - 50) / 200
    // = 0.75, or 191 of 255. The rows below start from these figures.
    QTest::newRow("neutral") << orange << 50 << 50 << 50 << orange;
    // value 200 * 0.5 = 100, saturation kept: every channel halves
    QTest::newRow("brightness 0") << orange << 0 << 50 << 50 << qRgb(100, 50, 25);
    // value 200 * 1.5 = 300 -> 255
    QTest::newRow("brightness 100") << orange << 100 << 50 << 50 << qRgb(255, 128, 64);
    // Grey has no hue and saturation 0, so scaling the value must move all three channels equally
    // and add no tint.
    QTest::newRow("brightness 100 on grey") << qRgb(100, 100, 100) << 100 << 50 << 50 << qRgb(150, 150, 150);
    // halfway towards 127, truncated: 163, 113, 88
    QTest::newRow("contrast 0") << orange << 50 << 0 << 50 << qRgb(163, 113, 88);
    // 1.5 times the distance from 127, clamped: 236, 86, 11
    QTest::newRow("contrast 100") << orange << 50 << 100 << 50 << qRgb(236, 86, 11);
    // 250 would become 311 and 10 would become -48, so both clamp; 127 is the fixed point of the
    // contrast step and stays.
    QTest::newRow("contrast 100 clamps") << qRgb(250, 10, 127) << 50 << 100 << 50 << qRgb(255, 0, 127);
    // The grey takes the largest channel, 200, not an average of the three.
    QTest::newRow("saturation 0") << orange << 50 << 50 << 0 << qRgb(200, 200, 200);
    // saturation 191 * 2 -> 255: the smallest channel goes to 0
    QTest::newRow("saturation 100") << orange << 50 << 50 << 100 << qRgb(200, 67, 0);
    // Black has no hue and its largest channel is 0, so neither brightness nor saturation has
    // anything to scale, and the contrast step goes below 0 and clamps.
    QTest::newRow("black stays black") << qRgb(0, 0, 0) << 100 << 100 << 100 << qRgb(0, 0, 0);
}

void TestPaletteHistory::textureFactors()
{
    QFETCH(QRgb, in);
    QFETCH(int, brightness);
    QFETCH(int, contrast);
    QFETCH(int, saturation);
    QFETCH(QRgb, out);
    // Unequal sides make a mix-up of width and height visible, and the picture is small enough to
    // check every pixel.
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(QColor::fromRgba(in));
    // One pixel is mostly transparent. The format is not premultiplied, so its colour channels
    // stay as given, and the result must show the same colour as its neighbours but fully opaque.
    picture.setPixel(1, 1, qRgba(qRed(in), qGreen(in), qBlue(in), 40));
    const QImage result = recolourTexture(picture, {brightness, contrast, saturation});
    QCOMPARE(result.size(), picture.size());
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const QRgb got = result.pixel(x, y);
            // One level of difference is allowed because exact results can fall between levels:
            // 100 * 1.5 * 0.85 style products and halves such as 127.5 may round either way.
            QVERIFY2(qAbs(qRed(got) - qRed(out)) <= 1 && qAbs(qGreen(got) - qGreen(out)) <= 1 &&
                         qAbs(qBlue(got) - qBlue(out)) <= 1,
                     qPrintable(QStringLiteral("%1,%2,%3").arg(qRed(got)).arg(qGreen(got)).arg(qBlue(got))));
            QCOMPARE(qAlpha(got), 255);
        }
    }
}

void TestPaletteHistory::textureKeepsHueAndMatchesTheColourModel()
{
    // Every 7th colour of the cube against the toolkit's own HSV model. That
    // model keeps whole degrees of hue and 1/255 steps of saturation, which
    // moves a channel by up to 4; nothing further apart.
    QImage picture(37, 37 * 37, QImage::Format_RGB32);
    // Red runs across and each green and blue pair has its own row, so all 37 * 37 * 37 colours
    // get a separate pixel. The highest channel value is 36 * 7 = 252.
    for (int r = 0; r < 37; ++r)
        for (int g = 0; g < 37; ++g)
            for (int b = 0; b < 37; ++b)
                picture.setPixel(r, g * 37 + b, qRgb(r * 7, g * 7, b * 7));
    for (const Color_Adjustments a : {Color_Adjustments{30, 50, 80}, Color_Adjustments{70, 60, 20}}) {
        // The expected colours use the same multipliers as the code under test, but a separate HSV
        // conversion, so only the conversion and the order of steps are being compared.
        const PaletteFactors f = paletteFactors(a);
        const QImage result = recolourTexture(picture, a);
        int worst = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = QColor::fromRgb(picture.pixel(x, y));
                QColor expected;
                // The toolkit reports hue -1 for greys. Bounding it to 0 gives a valid hue, which
                // has no effect because the saturation is 0 and stays 0 when scaled.
                expected.setHsv(qBound(0, c.hue(), 359), qBound(0, int(c.saturation() * f.saturation), 255),
                                qBound(0, int(c.value() * f.brightness), 255));
                const QRgb got = result.pixel(x, y);
                const int want[3] = {expected.red(), expected.green(), expected.blue()};
                const int have[3] = {qRed(got), qGreen(got), qBlue(got)};
                for (int k = 0; k < 3; ++k) {
                    // Contrast acts on the RGB channels after the HSV step, around 127, with
                    // truncation before the clamp.
                    const int contrasted = qBound(0, int((want[k] - 127) * f.contrast + 127), 255);
                    worst = std::max(worst, std::abs(contrasted - have[k]));
                }
            }
        }
        // The largest deviation is gathered over the whole picture first, so a failure reports how
        // far off the worst channel is.
        QVERIFY2(worst <= 4, qPrintable(QString::number(worst)));
    }
}

void TestPaletteHistory::vertexColoursFollowFromTheLoadedOnes()
{
    const QVector<QVector4D> base = {{1, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 0.25f}, {0.2f, 0.4f, 0.6f, 1}};
    // Saturation 0 lifts every channel to the largest one: red turns white, and the third colour
    // gets equal x and z. The w component passes through unchanged, as 0.25 shows.
    const QVector<QVector4D> grey = recolourVertexColours(base, {50, 50, 0});
    QCOMPARE(grey.size(), 3);
    QCOMPARE(grey[0], QVector4D(1, 1, 1, 1));
    QCOMPARE(grey[1].w(), 0.25f);
    QVERIFY(qAbs(grey[2].x() - grey[2].z()) < 1e-6f);
    // Always from the loaded colours: a second step does not build on the first.
    QVector<QVector4D> shown = base;
    // The last pass has k = 29, and 29 % 3 = 2, so the final brightness is 62, the one the single
    // call below uses.
    for (int k = 0; k < 30; ++k)
        shown = recolourVertexColours(base, {60 + k % 3, 40, 70});
    const QVector<QVector4D> once = recolourVertexColours(base, {62, 40, 70});
    QCOMPARE(shown, once);
    // 50, 50, 50 gives the loaded colours back up to the conversion's
    // truncation to whole levels.
    const QVector<QVector4D> neutral = recolourVertexColours(base, {});
    // Truncation can cost a channel just under one level, as 0.5 * 255 = 127.5 becomes 127; the
    // extra hundredth covers float error.
    for (int i = 0; i < base.size(); ++i) {
        for (int k = 0; k < 3; ++k)
            QVERIFY(qAbs(neutral[i][k] - base[i][k]) <= 1.01f / 255.0f);
        QCOMPARE(neutral[i].w(), base[i].w());
    }
    // The last argument is asked whether to give up. When it says yes, an empty list or null image
    // comes back, which cannot be confused with a result for this non-empty input.
    QVERIFY(recolourVertexColours(base, {}, [] { return true; }).isEmpty());
    QVERIFY(recolourTexture(QImage(8, 8, QImage::Format_RGB32), {}, [] { return true; }).isNull());
}

void TestPaletteHistory::supersededRequestsAreDropped()
{
    QImage picture(512, 512, QImage::Format_RGB32);
    picture.fill(qRgb(200, 100, 50));
    PaletteRecolourer recolourer;
    QList<PaletteResult> results;
    connect(&recolourer, &PaletteRecolourer::recoloured, this,
            [&results](const PaletteResult &r) { results.append(r); });
    // Eleven requests go out without a return to the event loop, so each one replaces the request
    // before it and only brightness 100 may be delivered.
    for (int b = 0; b <= 100; b += 10)
        recolourer.request(picture, {}, {b, 50, 50});
    QVERIFY(recolourer.busy());
    QTRY_VERIFY(!recolourer.busy());
    // The extra wait gives a late result of a replaced request time to arrive and be counted.
    QTest::qWait(50);
    QCOMPARE(results.size(), 1);
    QVERIFY(results[0].adjustments == (Color_Adjustments{100, 50, 50}));
    QCOMPARE(results[0].texture.pixel(10, 10), qRgb(255, 128, 64));
    // The mip chain for the GPU: 512, 256, ... 1, upside down, RGBA bytes.
    const QVector<QImage> &levels = results[0].textureLevels;
    // Halving 512 nine times reaches 1, which makes ten levels. The picture has one colour, so
    // averaging and flipping leave that colour intact down to the last level.
    QCOMPARE(levels.size(), 10);
    QCOMPARE(levels.first().format(), QImage::Format_RGBA8888);
    QCOMPARE(levels.first().size(), picture.size());
    QCOMPARE(levels.last().size(), QSize(1, 1));
    QCOMPARE(levels.last().pixel(0, 0), qRgb(255, 128, 64));
    // Each side halves but stops at 1, and the chain runs until both are 1: 8x2, 4x1, 2x1, 1x1.
    const QVector<QImage> wide = textureLevels(QImage(8, 2, QImage::Format_RGB32));
    QCOMPARE(wide.size(), 4);
    QCOMPARE(wide[1].size(), QSize(4, 1));
    QCOMPARE(wide[3].size(), QSize(1, 1));

    // A cancelled request is never delivered.
    recolourer.request(QImage(), {{1, 0, 0, 1}}, {50, 50, 0});
    // Cancelling before the event loop runs again means nothing can have been delivered yet, and
    // busy() must turn false at once.
    recolourer.cancel();
    QVERIFY(!recolourer.busy());
    QTest::qWait(100);
    QCOMPARE(results.size(), 1);
}

void TestPaletteHistory::cropRectangles()
{
    // The margin comes off both sides: 420 - 2 * 4 = 412.
    const CropRect r = standardCropRect(420, 4);
    QCOMPARE(r.x, 4);
    QCOMPARE(r.width, 412);
    QCOMPARE(r.height, 535);
    // Horizontal figures are divided by the width 420 and vertical ones by the height 560. A size
    // of 0 must give 0 instead of a division by zero.
    const ratioband band = cropRatios(r, 420, 560);
    QCOMPARE(band.ratio_pos_x, 4.0f / 420.0f);
    QCOMPARE(band.ratio_frame_height, 535.0f / 560.0f);
    const ratioband none = cropRatios(r, 0, 0);
    QCOMPARE(none.ratio_frame_width, 0.0f);

    cameracrop crop;
    // The shifts are set beforehand to show that setting the rectangle replaces the frame and
    // leaves them alone.
    crop.shift_x = 3;
    crop.shift_y = 5;
    setCropRect(crop, r);
    QCOMPARE(crop.frame_height, 535);
    QCOMPARE(crop.shift_x, 3);
    QCOMPARE(crop.shift_y, 5);
}

// The waits above need an application object with an event loop, but no window system.
QTEST_GUILESS_MAIN(TestPaletteHistory)
#include "tst_palettehistory.moc"
