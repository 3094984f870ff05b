// The "MainWindow" context of the eleven compiled catalogues: every text the
// window's form and tool tips look up, with the few deliberate gaps.
#include "app/language.h"
#include "mainwindow/tooltips.h"
#include "scan/scanprogress.h"

#include <QTranslator>
#include <QtTest>

namespace {

// QTranslator files each text under a context and a source text, so a lookup under a context other
// than this one would miss the window's entries.
const char *const Context = "MainWindow";
// QLatin1Char repeated 48 times. deliberateGaps() expects every tested catalogue to have no entry
// for this run of hyphens.
const QString Hyphens = QString(48, QLatin1Char('-'));

// Source texts of the form's non-empty texts and titles.
const QStringList formTexts = {
    "MainWindow", "Import", "Save", "About Velasca Color", "Preference", "Calibration", "New Scan",
    "Check for Update", "Things to Know", "SCAN", "Environment", "Auto", "Dim", "Normal", "Brighten", "Quality",
    "High", "Excellent", "Custom", "OK", "Remove any objects on the turntable.", "Message", "camera1", "camera2",
    "Generating cloud points..", "Generating cloud points. Please wait.", "Scan Result", "LOGOUT", "LOGIN",
    "Model Information", "Software", "Height", "Length", "Width", "Volume", "Vertices", "Faces", "Created Time",
    "Elapsed Time", "RESET", "CANCEL", "Brightness", "Contrast", "Saturation",
    "Hold down the left mouse button to draw a line. After drawing the line, move the cursor to the section you "
    "wish to cut.",
    "File", "Settings", "Help",
};

// QTranslator::translate() gives an empty string when the catalogue has no entry, whereas tr()
// would fall back to the source text. The tests rely on this: an empty result means a missing key,
// and a result equal to the source means an entry that repeats it.
QString lookUp(const QTranslator &t, const char *source)
{
    return t.translate(Context, source);
}

// Every text of the hint rotation, page by page.
QStringList hintTexts()
{
    // Collects the texts by asking for steps 0 to 8 on every page number up to Meshing. Hints
    // marked as not shown are skipped, and a text that comes back on a later step or page is kept
    // once, so the size of the list is the number of distinct hints.
    QStringList texts;
    for (int page = 0; page <= scanhints::Meshing; ++page) {
        for (int step = 0; step <= 8; ++step) {
            const scanhints::Hint hint = scanhints::next(page, step);
            if (hint.shown && !texts.contains(QString::fromUtf8(hint.text)))
                texts.append(QString::fromUtf8(hint.text));
        }
    }
    return texts;
}

}

class TestMainWindowCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void everyKeyTranslated_data();
    void everyKeyTranslated();
    void englishRewordings_data();
    void englishRewordings();
    void deliberateGaps_data();
    void deliberateGaps();
};

void TestMainWindowCatalogue::everyKeyTranslated_data()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < 12; ++row) {
        // Row 10 gets no test, which leaves rows 0 to 9 and 11, eleven in all. The row number
        // indexes both LanguageList and LanguageQmFileList, so the two lists must stay in the same
        // order.
        if (row != 10)
            QTest::newRow(qPrintable(LanguageList[row])) << row;
    }
}

void TestMainWindowCatalogue::everyKeyTranslated()
{
    QFETCH(int, row);
    QTranslator t;
    QVERIFY(t.load(LanguageQmFileList[row]));
    QStringList keys = formTexts;
    for (const tooltips::Entry &e : tooltips::table())
        keys.append(QString::fromUtf8(e.source));
    const QStringList hints = hintTexts();
    // Pins the number of distinct hints. Without it an empty or shortened list would pass the
    // loops below unnoticed; adding or removing a hint text means changing this number.
    QCOMPARE(hints.size(), 8);
    keys += hints;
    for (const QString &key : qAsConst(keys)) {
        // Row 9 has no entry for the window title; deliberateGaps() asserts that gap, so the two
        // tests have to change together.
        if (row == 9 && key == QLatin1String("MainWindow"))
            continue;
        // The bytes are held in a named variable because both the lookup and the failure message
        // use the raw pointer, which must stay valid through the whole check.
        const QByteArray utf8 = key.toUtf8();
        QVERIFY2(!lookUp(t, utf8.constData()).isEmpty(), utf8.constData());
    }
    // The bottom view's key is "Button"; every catalogue reads it as a direction.
    QVERIFY(lookUp(t, "Button") != lookUp(t, "Top"));
    // Row 0 is the English catalogue, where a text may equal its source, as "Things to Know" does
    // in englishRewordings_data(). The comparisons below would wrongly fail there.
    if (row == 0)
        return;
    // Real translations, not copies of the English source.
    for (const char *key : {"Save", "Import", "Help", "Remove any objects on the turntable.",
                            "Click to delete the colored selection", "Generating cloud points. Please wait.",
                            "Model Information", "Height"}) {
        QVERIFY2(lookUp(t, key) != QLatin1String(key), key);
    }
    // Unlike the form texts, of which only a sample is compared, every hint has to differ from its
    // English source.
    for (const QString &hint : hints) {
        const QByteArray utf8 = hint.toUtf8();
        QVERIFY2(lookUp(t, utf8.constData()) != hint, utf8.constData());
    }
}

void TestMainWindowCatalogue::englishRewordings_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("shown");
    // The source column holds the lookup key and the shown column what an English user reads. The
    // keys stay as they are even where the wording differs, because all catalogues are looked up
    // by them.
    QTest::newRow("title") << "MainWindow" << "Velasca Color";
    QTest::newRow("update") << "Check for Update" << "Check for Updates";
    QTest::newRow("environment") << "Environment" << "Environment Light";
    QTest::newRow("dim") << "Dim" << "Dark";
    QTest::newRow("brighten") << "Brighten" << "Bright";
    QTest::newRow("camera1") << "camera1" << "Camera 1";
    QTest::newRow("camera2") << "camera2" << "Camera 2";
    QTest::newRow("logout") << "LOGOUT" << "Log out";
    QTest::newRow("login") << "LOGIN" << "Login";
    QTest::newRow("elapsed") << "Elapsed Time" << "Elapsed time";
    QTest::newRow("bottom view") << "Button" << "Bottom";
    // The two unchanged rows show that an entry may repeat its source; it still has to be present,
    // since a missing one would come back empty.
    QTest::newRow("unchanged") << "Things to Know" << "Things to Know";
    QTest::newRow("unchanged tool tip") << "Object Information" << "Object Information";
}

void TestMainWindowCatalogue::englishRewordings()
{
    QFETCH(QString, source);
    QFETCH(QString, shown);
    QTranslator t;
    QVERIFY(t.load(LanguageQmFileList[0]));
    QCOMPARE(lookUp(t, source.toUtf8().constData()), shown);
}

void TestMainWindowCatalogue::deliberateGaps_data()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < 12; ++row) {
        if (row != 10)
            QTest::newRow(qPrintable(LanguageList[row])) << row;
    }
}

void TestMainWindowCatalogue::deliberateGaps()
{
    QFETCH(int, row);
    QTranslator t;
    QVERIFY(t.load(LanguageQmFileList[row]));
    const bool simplifiedChinese = row == 2;
    const bool italian = row == 9;
    // The string holds only ASCII hyphens, so converting it to Latin-1 loses nothing.
    QVERIFY(lookUp(t, Hyphens.toLatin1().constData()).isEmpty());
    // A null QString equals an empty one in this comparison, so QString() stands for "no entry"
    // however the translator returns it. Only row 2 translates "0".
    QCOMPARE(lookUp(t, "0"), simplifiedChinese ? QStringLiteral("0") : QString());
    // The counterpart of the exception in everyKeyTranslated(): row 9 must lack the title, and the
    // other tested rows must all give the same product name.
    QCOMPARE(lookUp(t, "MainWindow"), italian ? QString() : QStringLiteral("Velasca Color"));
    // The About action names the product unchanged in every language.
    QVERIFY(lookUp(t, "About Velasca Color").contains(QLatin1String("Velasca Color")));
}

QTEST_GUILESS_MAIN(TestMainWindowCatalogue)
#include "tst_mainwindowcatalogue.moc"
