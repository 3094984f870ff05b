/*
 * Compares the style sheets that outlookstyle and iconstyle produce with expected texts, most of
 * them from expectedsheets.h. The outlookstyle tests fetch a table for a language number, and most
 * of them find a widget's sheet in it through sheetOf(). The iconstyle tests turn a toolbar state
 * into six sheets and rebuild the expected text from picture names. The comparisons are on exact
 * text, so even a changed space in a sheet can fail them.
 */
#include "expectedsheets.h"
#include "mainwindow/iconstyle.h"
#include "mainwindow/outlookstyle.h"

#include <QSet>
#include <QtTest>

using outlookstyle::Sheet;
using namespace expectedsheets;

// Lets a ToolbarState travel through the test data table, which addColumn() and QFETCH need. The
// macro has to stand at global scope and ahead of its first use, hence its place before the
// unnamed namespace.
Q_DECLARE_METATYPE(iconstyle::ToolbarState)

namespace {

// Returns the sheet of the widget called name, provided the table assigns it exactly once.
// Otherwise it returns a marker such as "<0 assignments>" or "<2 assignments>", which matches no
// expected sheet, so the failed comparison itself shows what went wrong.
QString sheetOf(const QVector<outlookstyle::Assignment> &table, const char *name)
{
    QString found;
    int hits = 0;
    for (const outlookstyle::Assignment &a : table) {
        // Compares the characters; comparing the pointers would not do, because equal string
        // literals need not share an address.
        if (qstrcmp(a.objectName, name) == 0) {
            found = outlookstyle::sheet(a.sheet);
            ++hits;
        }
    }
    return hits == 1 ? found : QStringLiteral("<%1 assignments>").arg(hits);
}

}

class TestWindowStyle : public QObject
{
    Q_OBJECT

private slots:
    void languageVariants_data();
    void languageVariants();
    void startChoiceLooksSelected();
    void everyWidgetStyledOnceAndEveryRuleBalanced();
    void toolbarLooks_data();
    void toolbarLooks();
    void templatesFillAllPlaceholders();
};

void TestWindowStyle::languageVariants_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("scan");
    QTest::addColumn<QRect>("scanGeometry");
    // The usual button spans x from 177 to 177 + 124 = 301. The Russian one starts at 96 and is
    // 205 wide, which also ends at 301, so it grows to the left and keeps its right edge.
    const QRect normal(177, 1, 124, 36);
    QTest::newRow("English") << 0 << sectionHeader << scanButton << normal;
    QTest::newRow("Italian") << 9 << sectionHeader << scanButton << normal;
    QTest::newRow("Thai") << 10 << sectionHeader << scanButton << normal;
    QTest::newRow("Russian") << 11 << sectionHeaderRussian << scanButtonRussian << QRect(96, 1, 205, 36);
}

void TestWindowStyle::languageVariants()
{
    QFETCH(int, language);
    QFETCH(QString, header);
    QFETCH(QString, scan);
    QFETCH(QRect, scanGeometry);
    const auto table = outlookstyle::styleTable(language);
    for (const char *name : {"label_Environment", "label_Quality", "label_Environment_cloud", "label_Quality_cloud"})
        QCOMPARE(sheetOf(table, name), header);
    QCOMPARE(sheetOf(table, "pushButton_Start"), scan);
    QCOMPARE(outlookstyle::scanButtonGeometry(language), scanGeometry);
    // Only those five widgets differ between the languages.
    const auto english = outlookstyle::styleTable(0);
    // The loop below reads both tables with one index, so equal lengths have to be established
    // first. The name check inside it then makes sure that each pair of entries belongs to the
    // same widget.
    QCOMPARE(table.size(), english.size());
    int differing = 0;
    for (int i = 0; i < table.size(); ++i) {
        QCOMPARE(QByteArray(table[i].objectName), QByteArray(english[i].objectName));
        // The comparison yields 0 or 1, so the sum is the number of widgets whose sheet differs
        // from the English one.
        differing += table[i].sheet != english[i].sheet;
    }
    // The five are the four section labels and the start button checked above. Languages 9 and 10
    // must match English completely.
    QCOMPARE(differing, language == 11 ? 5 : 0);
}

void TestWindowStyle::startChoiceLooksSelected()
{
    const auto table = outlookstyle::styleTable(0);
    const QString selected = QLatin1String(selectedChoice);
    // Checks the expected constant itself, so that the comparisons below really stand for a
    // highlighted button.
    QVERIFY(selected.contains(QLatin1String("background-color: rgb(136, 68, 135)")));
    QCOMPARE(sheetOf(table, "pushButton_Auto"), selected);
    QCOMPARE(sheetOf(table, "pushButton_Medium"), selected);
    for (const char *name : {"pushButton_Dark", "pushButton_Normal", "pushButton_Bright", "pushButton_High"})
        QCOMPARE(sheetOf(table, name), QLatin1String(unselectedChoice));
    // The low quality button keeps the ignored "color:dark;" before its real colour.
    const QString low = sheetOf(table, "pushButton_Low");
    QVERIFY(low.endsWith(QLatin1String("QPushButton::disabled { color: rgb(171, 171, 171);}")));
    // indexOf() returns -1 for a text that is absent, so this comparison would also hold if
    // "color:dark;" were gone. The line after it rules that out.
    QVERIFY(low.indexOf(QLatin1String("color:dark;")) < low.indexOf(QLatin1String("color:rgb(54, 54, 54);")));
    QVERIFY(low.indexOf(QLatin1String("color:dark;")) >= 0);
    QCOMPARE(sheetOf(table, "label_SelectE_cloud"), QLatin1String(selectedLabel));
    QCOMPARE(sheetOf(table, "label_SelectQ_cloud"), QLatin1String(selectedLabel));
    QCOMPARE(sheetOf(table, "label_GreyMiddle"),
             QStringLiteral("QLabel , QLabel::item { background-color: rgb(117, 117, 117); border:0px;}"));
    QCOMPARE(outlookstyle::progressTrackGeometry(), QRect(4, 0, 500, 35));
}

void TestWindowStyle::everyWidgetStyledOnceAndEveryRuleBalanced()
{
    // Language 11 is used because it brings in the Russian sheets, which the English table does
    // not contain. languageVariants() shows that the widget names are the same in both.
    const auto table = outlookstyle::styleTable(11);
    QSet<QByteArray> names;
    for (const outlookstyle::Assignment &a : table) {
        QVERIFY2(!names.contains(a.objectName), a.objectName);
        names.insert(a.objectName);
        const QString s = outlookstyle::sheet(a.sheet);
        // Qt cannot parse a sheet whose braces do not pair up and then ignores it, leaving the
        // widget unstyled. The counts catch a brace lost while a sheet is edited.
        QCOMPARE(s.count(QLatin1Char('{')), s.count(QLatin1Char('}')));
        // Reads as an implication: a sheet that mentions Roboto at all must contain the full
        // family name Roboto1200310. Sheets that name no Roboto font pass.
        QVERIFY2(!s.contains(QLatin1String("Roboto")) || s.contains(QLatin1String("Roboto1200310")), a.objectName);
    }
    // The names are already known to be unique, so this is also the number of entries in the
    // table. Styling another widget or dropping one means changing it.
    QCOMPARE(names.size(), 56);
}

// Each row pairs a state with the picture names expected for the six buttons, in the order given
// at the columns. An empty hover entry means that the button shows one fixed picture and does not
// react to the mouse. Most states are copied from an earlier one and changed, so editing an early
// state also alters the rows built on it.
void TestWindowStyle::toolbarLooks_data()
{
    QTest::addColumn<iconstyle::ToolbarState>("state");
    QTest::addColumn<QStringList>("normalPictures"); // info, texture, undo, redo, slice, palette
    QTest::addColumn<QStringList>("hoverPictures");  // empty where the look has one picture

    // Left at its default values, so this row also pins those defaults: no undo or redo, with the
    // slice and palette buttons enabled and idle.
    iconstyle::ToolbarState start;
    QTest::newRow("start state")
        << start
        << QStringList{"btn-model-info.png", "btn-texture-off.png", "btn-undo-disable.png", "btn-redo-disable.png",
                       "btn-slice.png", "btn-color-panel.png"}
        << QStringList{"btn-model-info-hover.png", "btn-texture-off-hover.png", "", "", "btn-slice-hover.png",
                       "btn-color-panel-hover.png"};

    // With two history entries, index 1 is the last one. There is an earlier entry to undo to but
    // no later one to redo, so only the undo button gets its three pictures.
    iconstyle::ToolbarState pushed = start;
    pushed.historyCount = 2;
    pushed.historyIndex = 1;
    QTest::newRow("one step pushed")
        << pushed
        << QStringList{"btn-model-info.png", "btn-texture-off.png", "btn-undo.png", "btn-redo-disable.png",
                       "btn-slice.png", "btn-color-panel.png"}
        << QStringList{"btn-model-info-hover.png", "btn-texture-off-hover.png", "btn-undo-hover.png", "",
                       "btn-slice-hover.png", "btn-color-panel-hover.png"};

    // Index 0 of the same two entries is the mirror case: nothing lies before it and one entry
    // lies after it, so undo goes grey and redo becomes active.
    iconstyle::ToolbarState undone = pushed;
    undone.historyIndex = 0;
    QTest::newRow("after one undo")
        << undone
        << QStringList{"btn-model-info.png", "btn-texture-off.png", "btn-undo-disable.png", "btn-redo.png",
                       "btn-slice.png", "btn-color-panel.png"}
        << QStringList{"btn-model-info-hover.png", "btn-texture-off-hover.png", "", "btn-redo-hover.png",
                       "btn-slice-hover.png", "btn-color-panel-hover.png"};

    // A button whose mode is on shows its pressed picture permanently, without a hover look. The
    // palette button is disabled in this state and uses its grey picture as the only one.
    iconstyle::ToolbarState slicing = start;
    slicing.sliceModeOn = true;
    slicing.paletteEnabled = false;
    QTest::newRow("slice mode on")
        << slicing
        << QStringList{"btn-model-info.png", "btn-texture-off.png", "btn-undo-disable.png", "btn-redo-disable.png",
                       "btn-slice-pressed.png", "btn-color-panel-disable.png"}
        << QStringList{"btn-model-info-hover.png", "btn-texture-off-hover.png", "", "", "", ""};

    // Disabled wins over switched on: the slice button shows the grey picture although sliceModeOn
    // is still true.
    iconstyle::ToolbarState slicingDisabled = slicing;
    slicingDisabled.sliceEnabled = false;
    QTest::newRow("slice mode on, button disabled")
        << slicingDisabled
        << QStringList{"btn-model-info.png", "btn-texture-off.png", "btn-undo-disable.png", "btn-redo-disable.png",
                       "btn-slice-disable.png", "btn-color-panel-disable.png"}
        << QStringList{"btn-model-info-hover.png", "btn-texture-off-hover.png", "", "", "", ""};

    // The open panel holds the palette button in its pressed look. The slice button is grey
    // because it is disabled, this time with slice mode off.
    iconstyle::ToolbarState palette = start;
    palette.palettePanelVisible = true;
    palette.sliceEnabled = false;
    QTest::newRow("palette open")
        << palette
        << QStringList{"btn-model-info.png", "btn-texture-off.png", "btn-undo-disable.png", "btn-redo-disable.png",
                       "btn-slice-disable.png", "btn-color-panel-pressed.png"}
        << QStringList{"btn-model-info-hover.png", "btn-texture-off-hover.png", "", "", "", ""};

    // The same precedence as for the slice button: a disabled palette button is grey even while
    // its panel is open.
    iconstyle::ToolbarState paletteDisabled = palette;
    paletteDisabled.paletteEnabled = false;
    QTest::newRow("palette open, button disabled")
        << paletteDisabled
        << QStringList{"btn-model-info.png", "btn-texture-off.png", "btn-undo-disable.png", "btn-redo-disable.png",
                       "btn-slice-disable.png", "btn-color-panel-disable.png"}
        << QStringList{"btn-model-info-hover.png", "btn-texture-off-hover.png", "", "", "", ""};

    // A disabled texture button does not use its grey picture as the normal one: it gets
    // "btn-texture-on.png" alone, and the grey one appears only in the disabled rule that
    // toolbarLooks() expects on every button.
    iconstyle::ToolbarState info = start;
    info.infoPanelVisible = true;
    info.textureEnabled = false;
    QTest::newRow("info shown, texture disabled")
        << info
        << QStringList{"btn-model-info_press.png", "btn-texture-on.png", "btn-undo-disable.png",
                       "btn-redo-disable.png", "btn-slice.png", "btn-color-panel.png"}
        << QStringList{"", "", "", "", "btn-slice-hover.png", "btn-color-panel-hover.png"};
}

void TestWindowStyle::toolbarLooks()
{
    QFETCH(iconstyle::ToolbarState, state);
    QFETCH(QStringList, normalPictures);
    QFETCH(QStringList, hoverPictures);
    const iconstyle::ToolbarSheets sheets =
        iconstyle::toolbarSheets(state, iconstyle::oneImageTemplate(), iconstyle::threeImageTemplate());
    const QString one = QLatin1String(oneImageButton);
    const QString three = QLatin1String(threeImageButton);
    // The order has to match the picture lists in the data rows and the two lists below, because
    // the loop uses one index for all of them.
    const QStringList got{sheets.info, sheets.texture, sheets.undo, sheets.redo, sheets.slice, sheets.palette};
    // Each button's own pressed picture: the texture, undo and redo sets have one.
    const QStringList pressedOf{"btn-model-info-hover.png", "btn-texture-off_press.png", "btn-undo-pressed.png",
                                "btn-redo-pressed.png", "btn-slice-hover.png", "btn-color-panel-hover.png"};
    // And its disabled picture, whatever the state.
    const QStringList disabledOf{"btn-model-info-disable.png", "btn-texture-disable.png", "btn-undo-disable.png",
                                 "btn-redo-disable.png", "btn-slice-disable.png", "btn-color-panel-disable.png"};
    for (int i = 0; i < 6; ++i) {
        // Rebuilds the full sheet from the state's pictures plus the disabled rule. In the start
        // state, index 2 has no hover picture, so the one-image template is filled with
        // "btn-undo-disable.png"; index 4 has one, so the three-image template gets
        // "btn-slice.png", "btn-slice-hover.png" and again "btn-slice-hover.png" as pressed.
        const QString expected = (hoverPictures[i].isEmpty()
                                      ? one.arg(normalPictures[i])
                                      : three.arg(normalPictures[i], hoverPictures[i], pressedOf[i]))
            + "QPushButton::disabled {background-color: transparent;background-image: url(:/icon/picture/"
            + disabledOf[i] + ");border: none; }";
        QCOMPARE(got[i], expected);
    }
}

// Checks the templates against the expected constants, then fills them with made-up names and
// compares with text written out in full. That proves the order normal, hover, pressed, which
// toolbarLooks() takes for granted when it fills the same constants.
void TestWindowStyle::templatesFillAllPlaceholders()
{
    QCOMPARE(iconstyle::oneImageTemplate(), QLatin1String(oneImageButton));
    QCOMPARE(iconstyle::threeImageTemplate(), QLatin1String(threeImageButton));
    QCOMPARE(iconstyle::threeImages(iconstyle::threeImageTemplate(), "a.png", "b.png", "c.png"),
             QStringLiteral("QPushButton {background-color: transparent;background-image: "
                            "url(:/icon/picture/a.png);border: none; }"
                            "QPushButton::hover {background-color: transparent;background-image: "
                            "url(:/icon/picture/b.png);border: none; }"
                            "QPushButton::pressed {background-color: transparent;background-image: "
                            "url(:/icon/picture/c.png);border: none; }"));
    QCOMPARE(iconstyle::disabledImage("d.png"),
             QStringLiteral("QPushButton::disabled {background-color: transparent;background-image: "
                            "url(:/icon/picture/d.png);border: none; }"));
}

// No application object is created, so the functions tested here have to work on plain strings and
// rectangles, without any widget.
QTEST_APPLESS_MAIN(TestWindowStyle)
#include "tst_windowstyle.moc"
