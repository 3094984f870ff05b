// The printer's warning box: its two pages with their texts (English and a
// translation), pictures and button, what the buttons do, and a picture of
// each page kept as a test artefact and checked at the pixels that show it.
#include "printer/warningdialog.h"
#include "support/testenv.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QStackedWidget>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// The odd spacing, down to the blank before the comma and the one at the end, is part of the
// value: the label's text is compared for exact equality, so tidying it here fails the test.
const QString InkText = QStringLiteral(
    "In order to prevent your ink cartridges from drying out when not printing ,  we recommend removing the ink "
    "cartridges and replacing their storage caps. This will protect the ink from drying out and prolong its "
    "lifespan when not in use. ");
const QString ScanText = QStringLiteral("Please follow the instructions on the printer panel and install the Scan Module.");

// Looks through the whole tree below the box, so parts inside the stacked pages are found too. A
// missing part ends the program through qFatal, which lets callers use the result without a null
// check. For a part that may be absent, call findChild directly.
template <typename T>
T *child(QWidget *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no %s in the warning box", name);
    return found;
}

// How far a picture's colours spread in a rectangle: a blank area has one.
int coloursIn(const QImage &image, const QRect &area)
{
    // Takes every third pixel in both directions, both edges included: a strip 16 pixels high is
    // read at offsets 0, 3, 6, 9, 12 and 15. The rectangle has to lie inside the image, and an
    // empty one gives 0.
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); y += 3)
        for (int x = area.left(); x <= area.right(); x += 3)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

}

class TestGuiWarningDialog : public QObject
{
    Q_OBJECT

private slots:
    void pagesShowTheirTextsPicturesAndButton_data();
    void pagesShowTheirTextsPicturesAndButton();
    void buttonsOnlyHideTheBox();
    void textsComeFromTheCatalogue();
    void picturesOfBothPages_data();
    void picturesOfBothPages();
};

void TestGuiWarningDialog::pagesShowTheirTextsPicturesAndButton_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::newRow("ink") << int(WarningDialog::InkPage) << InkText << "btn_ok_ink";
    QTest::newRow("scan module") << int(WarningDialog::ScanModulePage) << ScanText << "btn_refresh";
}

// The box is never shown here, so everything checked is the state its constructor leaves.
void TestGuiWarningDialog::pagesShowTheirTextsPicturesAndButton()
{
    QFETCH(int, page);
    QFETCH(QString, text);
    QFETCH(QString, button);
    QWidget parent;
    WarningDialog box(&parent, page);
    QCOMPARE(box.parentWidget(), &parent);
    QCOMPARE(box.size(), QSize(550, 414));
    QCOMPARE(box.page(), page);
    QVERIFY(box.isModal());
    // The mask drops the window hints and keeps the type alone.
    QCOMPARE(box.windowFlags() & Qt::WindowType_Mask, Qt::SplashScreen);
    QVERIFY(box.isHidden());

    QCOMPARE(child<QLabel>(&box, "lb_warning")->text(), QStringLiteral("Warning"));
    QCOMPARE(child<QLabel>(&box, "lb_aphorism_ink")->text(), InkText);
    QCOMPARE(child<QLabel>(&box, "lb_aphorism_scan")->text(), ScanText);
    // Both explanations are checked for either row: the box fills in both pages, whichever is
    // current.
    for (const char *name : {"lb_aphorism_ink", "lb_aphorism_scan"}) {
        QVERIFY(child<QLabel>(&box, name)->wordWrap());
        QCOMPARE(child<QLabel>(&box, name)->textFormat(), Qt::PlainText);
    }
    QCOMPARE(child<QPushButton>(&box, "btn_ok_ink")->text(), QStringLiteral("OK"));
    QCOMPARE(child<QPushButton>(&box, "btn_refresh")->text(), QStringLiteral("REFRESH STATUS"));
    // Asked with findChild itself, since child() would end the program on the absence wanted here.
    QCOMPARE(box.findChild<QPushButton *>("btn_ok_scan"), nullptr);

    // The ink animation is started with the box and held while it is hidden.
    QMovie *movie = child<QLabel>(&box, "lb_illustration_ink")->movie();
    QVERIFY(movie && movie->isValid());
    QCOMPARE(movie->state(), QMovie::Paused);
    // A still picture would pass as a valid movie too; more than one frame shows that it is
    // animated.
    QVERIFY(movie->frameCount() > 1);
    QVERIFY(!child<QLabel>(&box, "lb_illustration_scan")->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!child<QLabel>(&box, "label_background")->pixmap(Qt::ReturnByValue).isNull());

    auto *ok = child<QPushButton>(&box, qPrintable(button));
    // Ties the page number to what is seen: the button has to sit directly on the page the stack
    // has current.
    QCOMPARE(ok->parentWidget(), child<QStackedWidget>(&box, "stackedWidget")->currentWidget());
    QVERIFY(ok->isFlat());
    QVERIFY(!ok->isDefault());
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // them.
    QVERIFY(!ok->autoDefault());
    QCOMPARE(ok->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(ok->hasMouseTracking());
}

void TestGuiWarningDialog::buttonsOnlyHideTheBox()
{
    for (int page : {int(WarningDialog::InkPage), int(WarningDialog::ScanModulePage)}) {
        WarningDialog box(nullptr, page);
        // The second round shows that a click leaves the box and its animation fit to be shown
        // again.
        for (int round = 0; round < 2; ++round) {
            // Unlike exec(), show() returns at once for a modal box, so the test can go on to
            // press the button itself.
            box.show();
            QVERIFY(box.isVisible());
            QMovie *ink = child<QLabel>(&box, "lb_illustration_ink")->movie();
            // Its animation runs while the ink page is on the screen.
            QCOMPARE(ink->state(), page == WarningDialog::InkPage ? QMovie::Running : QMovie::Paused);
            // click() runs the connected slots before it returns; no event loop is needed before
            // the next check.
            child<QPushButton>(&box, page == WarningDialog::InkPage ? "btn_ok_ink" : "btn_refresh")->click();
            QVERIFY(box.isHidden());
            // Shown again, it is the same box on the same page; hidden, it is held.
            QCOMPARE(box.page(), page);
            QCOMPARE(ink->state(), QMovie::Paused);
        }
        box.show();
        // Called directly, as the box has no btn_ok_scan to press.
        box.on_btn_ok_scan_clicked();
        QVERIFY(box.isHidden());
    }
}

void TestGuiWarningDialog::textsComeFromTheCatalogue()
{
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/Translate/release/trans/German.qm")));
    QCoreApplication::installTranslator(&german);
    // Built while the translator is installed and read after it is removed: the texts are fetched
    // during construction.
    WarningDialog box(nullptr, WarningDialog::ScanModulePage);
    QCoreApplication::removeTranslator(&german);
    QCOMPARE(child<QLabel>(&box, "lb_warning")->text(), QStringLiteral("Warnung"));
    QCOMPARE(child<QPushButton>(&box, "btn_refresh")->text(), QStringLiteral("STATUS AKTUALISIEREN"));
    QCOMPARE(child<QLabel>(&box, "lb_aphorism_scan")->text(),
             QStringLiteral("Bitte folgen Sie den Anweisungen auf dem Druckerdisplay und setzen Sie das Scanmodul ein."));
    // The page that is not current is translated as well.
    QVERIFY(child<QLabel>(&box, "lb_aphorism_ink")->text().startsWith(QStringLiteral("Damit Ihre Tintenpatronen")));
}

void TestGuiWarningDialog::picturesOfBothPages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("button");
    QTest::newRow("ink") << int(WarningDialog::InkPage) << "warning-dialog-ink.png" << "btn_ok_ink";
    QTest::newRow("scan module") << int(WarningDialog::ScanModulePage) << "warning-dialog-scan-module.png"
                                 << "btn_refresh";
}

void TestGuiWarningDialog::picturesOfBothPages()
{
    QFETCH(int, page);
    QFETCH(QString, file);
    QFETCH(QString, button);
    WarningDialog box(nullptr, page);
    box.move(120, 90);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Let the animation reach a frame with its picture.
    QTest::qWait(300);
    // grab() renders the widget itself, so windows lying over it do not matter. The image is in
    // device pixels: at a scale factor of 2 it would be 1100 x 828 and the size check would fail.
    const QImage shot = box.grab().toImage();
    // Saved ahead of the checks, so a failing run still leaves its picture.
    QVERIFY(shot.save(testenv::artefactDir() + QLatin1Char('/') + file));
    QCOMPARE(shot.size(), QSize(550, 414));

    const QRgb purple = qRgb(136, 68, 135);
    const QRgb grey = QColor(Qt::gray).rgb();
    // The frame, the title strip, the white title text on it.
    QCOMPARE(shot.pixel(0, 200), grey);
    // The last pixel of a 550 x 414 image.
    QCOMPARE(shot.pixel(549, 413), grey);
    QCOMPARE(shot.pixel(300, 5), purple);
    QCOMPARE(shot.pixel(540, 30), purple);
    const QRect title = child<QLabel>(&box, "lb_warning")->geometry();
    // White on purple alone makes two colours; the third has to come from the smoothed edges of
    // the letters.
    QVERIFY(coloursIn(shot, title.adjusted(0, 8, -300, -8)) > 2);
    // The explanation is written, the illustration drawn.
    auto *text = child<QLabel>(&box, page == WarningDialog::InkPage ? "lb_aphorism_ink" : "lb_aphorism_scan");
    // The label lies inside a stacked page, so its position must be mapped to the box before it
    // fits the picture. Sixteen pixels cover the top of the text.
    const QRect textArea(text->mapTo(&box, QPoint(0, 0)), QSize(text->width(), 16));
    QVERIFY(coloursIn(shot, textArea) > 2);
    auto *picture = child<QLabel>(&box, page == WarningDialog::InkPage ? "lb_illustration_ink" : "lb_illustration_scan");
    const QRect pictureArea(picture->mapTo(&box, QPoint(0, 0)), picture->size());
    // A higher bar than for text, whose colours are only blends of two.
    QVERIFY(coloursIn(shot, pictureArea) > 8);
    // The button is white with its purple text, at the lower right.
    auto *ok = child<QPushButton>(&box, qPrintable(button));
    const QPoint corner = ok->mapTo(&box, QPoint(2, 2));
    // Right of the middle (275 of 550) and well below it (207 of 414).
    QVERIFY(corner.x() > 275 && corner.y() > 300);
    QCOMPARE(shot.pixel(corner), qRgb(255, 255, 255));
    const QRect label(ok->mapTo(&box, QPoint(0, 0)), ok->size());
    bool purpleText = false;
    // Smoothed letters need not hold the exact purple, so any pixel near it counts. Purple (136,
    // 68, 135) passes; white fails on green, and no grey passes, its three channels being equal. A
    // half-and-half blend with white has green near 161 and fails too. Both loops stop at the
    // first hit.
    for (int y = label.top(); y <= label.bottom() && !purpleText; ++y)
        for (int x = label.left(); x <= label.right() && !purpleText; ++x)
            purpleText = qRed(shot.pixel(x, y)) > 110 && qBlue(shot.pixel(x, y)) > 110 && qGreen(shot.pixel(x, y)) < 110;
    QVERIFY(purpleText);
}

QTEST_MAIN(TestGuiWarningDialog)
#include "tst_gui_warningdialog.moc"
