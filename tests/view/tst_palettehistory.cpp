#include "capture/cropregion.h"
#include "view/edit_history.h"
#include "view/palette_colour.h"

#include <QtTest>

class TestPaletteHistory : public QObject
{
    Q_OBJECT

private slots:
    void historyPushDropsTheStepsAhead();
    void undoAndRedoStopAtTheEnds();
    void paletteColour_data();
    void paletteColour();
    void cropRectangles();
};

void TestPaletteHistory::historyPushDropsTheStepsAhead()
{
    QList<QString> names;
    QList<Color_Adjustments> values;
    int index = -1;
    resetEditHistory(names, values, index);
    QCOMPARE(names, QList<QString>{QString()});
    QCOMPARE(index, 0);

    pushEditStep(names, values, index, "slice", {50, 50, 50});
    pushEditStep(names, values, index, "palette", {60, 50, 40});
    QCOMPARE(names, QList<QString>({QString(), "slice", "palette"}));
    QCOMPARE(index, 2);

    QVERIFY(stepEditHistoryBack(index));
    QVERIFY(stepEditHistoryBack(index));
    pushEditStep(names, values, index, "palette", {70, 50, 50});
    QCOMPARE(names, QList<QString>({QString(), "palette"}));
    QCOMPARE(values.size(), 2);
    QVERIFY(values.at(1) == (Color_Adjustments{70, 50, 50}));
    QCOMPARE(index, 1);

    // A position outside the lists starts over instead of reaching past them.
    index = 9;
    pushEditStep(names, values, index, "slice", {50, 50, 50});
    QCOMPARE(names, QList<QString>({QString(), "slice"}));
    QCOMPARE(index, 1);
}

void TestPaletteHistory::undoAndRedoStopAtTheEnds()
{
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
    QTest::addColumn<float>("r");
    QTest::addColumn<float>("g");
    QTest::addColumn<float>("b");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("contrast");
    QTest::addColumn<int>("saturation");
    QTest::addColumn<float>("er");
    QTest::addColumn<float>("eg");
    QTest::addColumn<float>("eb");
    QTest::newRow("neutral keeps red") << 1.0f << 0.0f << 0.0f << 50 << 50 << 50 << 1.0f << 0.0f << 0.0f;
    // v 0.5 * 1.5 = 0.75 -> 191 (truncated) -> 191/255
    QTest::newRow("brighter grey") << 0.5f << 0.5f << 0.5f << 100 << 50 << 50 << 191 / 255.0f << 191 / 255.0f << 191 / 255.0f;
    // contrast 0 halves the distance from mid-grey
    QTest::newRow("flat contrast") << 1.0f << 0.0f << 0.0f << 50 << 0 << 50 << 0.75f << 0.25f << 0.25f;
    // saturation 0 gives grey at the colour's value
    QTest::newRow("no saturation") << 1.0f << 0.0f << 0.0f << 50 << 50 << 0 << 1.0f << 1.0f << 1.0f;
    // value above 1 is clamped
    QTest::newRow("clamped value") << 1.0f << 1.0f << 1.0f << 100 << 50 << 50 << 1.0f << 1.0f << 1.0f;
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
    const PaletteColour c = applyPalette({r, g, b}, brightness, contrast, saturation);
    QVERIFY(qAbs(c.r - er) < 1e-5f);
    QVERIFY(qAbs(c.g - eg) < 1e-5f);
    QVERIFY(qAbs(c.b - eb) < 1e-5f);
}

void TestPaletteHistory::cropRectangles()
{
    const CropRect r = standardCropRect(420, 4);
    QCOMPARE(r.x, 4);
    QCOMPARE(r.width, 412);
    QCOMPARE(r.height, 535);
    const ratioband band = cropRatios(r, 420, 560);
    QCOMPARE(band.ratio_pos_x, 4.0f / 420.0f);
    QCOMPARE(band.ratio_frame_height, 535.0f / 560.0f);
    const ratioband none = cropRatios(r, 0, 0);
    QCOMPARE(none.ratio_frame_width, 0.0f);

    cameracrop crop;
    crop.shift_x = 3;
    crop.shift_y = 5;
    setCropRect(crop, r);
    QCOMPARE(crop.frame_height, 535);
    QCOMPARE(crop.shift_x, 3);
    QCOMPARE(crop.shift_y, 5);
}

QTEST_GUILESS_MAIN(TestPaletteHistory)
#include "tst_palettehistory.moc"
