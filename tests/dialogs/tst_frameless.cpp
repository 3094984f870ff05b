// The frameless dialogs' shared behaviour: dragging by the title widget only,
// with the left button, ended by any release; the grey one-pixel outline;
// window flags and modality.
#include "dialogs/aboutdialog.h"
#include "dialogs/errordialog.h"
#include "dialogs/referancedialog_mac.h"
#include "dialogs/scantipdialog.h"
#include "dialogs/settingdialog.h"
#include "printer/warningdialog.h"
#include "support/tempsettings.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <memory>

namespace {

// The dialog owns the widget that handle points to, so handle is good only while dialog lives.
// Returning a Subject by value keeps both usable, since the dialog itself stays put on the heap.
struct Subject {
    std::unique_ptr<QDialog> dialog;
    QWidget *handle;
};

// Builds the dialog of the named class, looks up its drag handle and shows it. A name that matches
// no branch gives a ReferanceDialog_mac, so a new kind needs a branch here as well as a row in the
// table below.
Subject make(const QString &kind)
{
    Subject s;
    if (kind == QLatin1String("ErrorDialog"))
        s.dialog.reset(new ErrorDialog);
    else if (kind == QLatin1String("AboutDialog"))
        s.dialog.reset(new AboutDialog);
    else if (kind == QLatin1String("SettingDialog"))
        s.dialog.reset(new SettingDialog);
    else if (kind == QLatin1String("ScanTipDialog"))
        s.dialog.reset(new ScanTipDialog);
    else if (kind == QLatin1String("WarningDialog"))
        s.dialog.reset(new WarningDialog(nullptr, WarningDialog::ScanModulePage));
    else
        s.dialog.reset(new ReferanceDialog_mac);
    // The drag widget has a different object name from one form to the next, so the lookup goes by
    // class name. The strings have to match the forms' object names exactly.
    static const struct { const char *kind; const char *handle; } handles[] = {
        {"ErrorDialog", "label_ErrorTitle"}, {"AboutDialog", "wTitle"}, {"SettingDialog", "wTitle"},
        {"ScanTipDialog", "widget_TipTitle"}, {"ReferanceDialog_mac", "w_SettingTitle"},
        {"WarningDialog", "wTitle"},
    };
    // findChild with QWidget accepts a subclass too, which is how the QLabel of ErrorDialog is
    // found. It gives null when no child bears the name.
    for (const auto &h : handles)
        if (kind == QLatin1String(h.kind))
            s.handle = s.dialog->findChild<QWidget *>(QLatin1String(h.handle));
    s.dialog->move(200, 150);
    s.dialog->show();
    return s;
}

// Pointer positions are screen positions, as the pointer does not move with
// the dialog; each event carries the position local to its target too.
void send(QWidget *target, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held)
{
    // The local position is worked out at the moment of sending, so it depends on how far the
    // dialog has moved. With a grip at local (20, 10) and the dialog already moved by (37, 25),
    // the global point grip + (150, 120) becomes local (133, 105).
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    // sendEvent delivers before it returns, so a test can compare the dialog's position on the
    // next line. The target gets the event even when the point lies outside it.
    QCoreApplication::sendEvent(target, &event);
}

// A press counts its own button among those held, as Qt reports it.
void press(QWidget *w, QPoint g, Qt::MouseButton b = Qt::LeftButton) { send(w, QEvent::MouseButtonPress, g, b, b); }
// A move changes no button, hence NoButton; the buttons that are down go in held.
void moveHeld(QWidget *w, QPoint g, Qt::MouseButtons held = Qt::LeftButton) { send(w, QEvent::MouseMove, g, Qt::NoButton, held); }
// Reports nothing held after the release, whichever button is named.
void release(QWidget *w, QPoint g, Qt::MouseButton b = Qt::LeftButton) { send(w, QEvent::MouseButtonRelease, g, b, Qt::NoButton); }

// A point on the handle, as a screen position.
QPoint onHandle(const Subject &s)
{
    // Depends on where the handle is now, so the tests take this point once, before dragging, and
    // measure each later move from it.
    return s.handle->mapToGlobal(QPoint(20, 10));
}

}

class TestFrameless : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSettings> settings;

    // Fills the table of whichever _data function calls it. It stays outside the private slots,
    // because Qt Test would otherwise run it as a test.
    void kinds()
    {
        QTest::addColumn<QString>("kind");
        for (const char *k : {"ErrorDialog", "AboutDialog", "SettingDialog", "ScanTipDialog", "ReferanceDialog_mac",
                              "WarningDialog"})
            QTest::newRow(k) << QString::fromLatin1(k);
    }

private slots:
    // Runs before each data row, so each row's dialog is built on settings of its own.
    void init() { settings.reset(new TempSettings); }
    // By now the test function has returned and its dialog is gone, so the settings outlive the
    // dialog that was built on them.
    void cleanup() { settings.reset(); }

    void isModalSplashWindow_data() { kinds(); }
    void isModalSplashWindow()
    {
        QFETCH(QString, kind);
        Subject s = make(kind);
        QVERIFY(s.dialog->isModal());
        // The flags also carry hints; the mask leaves just the window type, so the comparison is
        // exact.
        QCOMPARE(s.dialog->windowFlags() & Qt::WindowType_Mask, Qt::SplashScreen);
    }

    void leftDragFollowsPointerUntilRelease_data() { kinds(); }
    void leftDragFollowsPointerUntilRelease()
    {
        QFETCH(QString, kind);
        Subject s = make(kind);
        // Read back after showing rather than taken as (200, 150), since a window manager may
        // place the window elsewhere.
        const QPoint start = s.dialog->pos();
        const QPoint grip = onHandle(s);
        press(s.handle, grip);
        moveHeld(s.handle, grip + QPoint(37, 25));
        QCOMPARE(s.dialog->pos(), start + QPoint(37, 25));
        // Far beyond the handle's own area the dialog still follows (the
        // handle holds the pointer while the button is down).
        moveHeld(s.handle, grip + QPoint(150, 120));
        // Each move counts from the press, not from the previous move: a dialog that started at
        // (200, 150) is now at (350, 270), not at (387, 295).
        QCOMPARE(s.dialog->pos(), start + QPoint(150, 120));
        release(s.handle, grip + QPoint(150, 120));
        // This move still reports the left button as held, so it is the release, and not the
        // button state of the move, that has to stop the dialog.
        moveHeld(s.handle, grip);
        QCOMPARE(s.dialog->pos(), start + QPoint(150, 120));
    }

    void onlyALeftPressOnTheHandleStartsADrag_data() { kinds(); }
    void onlyALeftPressOnTheHandleStartsADrag()
    {
        QFETCH(QString, kind);
        Subject s = make(kind);
        const QPoint start = s.dialog->pos();
        const QPoint grip = onHandle(s);
        press(s.handle, grip, Qt::RightButton);
        // The moves claim a held left button although another one was pressed, which shows that
        // the button of the press decides.
        moveHeld(s.handle, grip + QPoint(60, 50));
        QCOMPARE(s.dialog->pos(), start);
        press(s.handle, grip, Qt::MiddleButton);
        moveHeld(s.handle, grip + QPoint(60, 50));
        QCOMPARE(s.dialog->pos(), start);

        QWidget *body = s.dialog.get();
        // A point in the middle, three pixels above the bottom edge and away from the title. The
        // events go to the dialog itself, not to the handle.
        const QPoint low = body->mapToGlobal(QPoint(s.dialog->width() / 2, s.dialog->height() - 3));
        press(body, low);
        moveHeld(body, low + QPoint(50, 50));
        QCOMPARE(s.dialog->pos(), start);
    }

    void anyReleaseEndsTheDrag_data() { kinds(); }
    void anyReleaseEndsTheDrag()
    {
        QFETCH(QString, kind);
        Subject s = make(kind);
        const QPoint start = s.dialog->pos();
        const QPoint grip = onHandle(s);
        press(s.handle, grip);
        moveHeld(s.handle, grip + QPoint(10, 10));
        QCOMPARE(s.dialog->pos(), start + QPoint(10, 10));
        // The left button went down but the right one is released. The later move to +70 must
        // leave the dialog at +10.
        release(s.handle, grip + QPoint(10, 10), Qt::RightButton);
        moveHeld(s.handle, grip + QPoint(70, 70));
        QCOMPARE(s.dialog->pos(), start + QPoint(10, 10));
    }

    void pressOnTheFirstColumnStartsNoDrag_data()
    {
        QTest::addColumn<QString>("kind");
        // Handles that reach the dialog's corner.
        for (const char *k : {"AboutDialog", "SettingDialog", "ScanTipDialog", "ReferanceDialog_mac", "WarningDialog"})
            QTest::newRow(k) << QString::fromLatin1(k);
    }
    void pressOnTheFirstColumnStartsNoDrag()
    {
        QFETCH(QString, kind);
        Subject s = make(kind);
        const QPoint start = s.dialog->pos();
        // The frame's first column (on a platform that draws no frame, the
        // dialog's own first column).
        const QPoint corner = s.dialog->frameGeometry().topLeft() + QPoint(0, 12);
        // Sent to the handle even where a window frame puts the point outside it; the local x is
        // then negative instead of 0.
        press(s.handle, corner);
        moveHeld(s.handle, corner + QPoint(40, 40));
        QCOMPARE(s.dialog->pos(), start);
    }

    void titleLabelKeepsItsText()
    {
        Subject s = make(QStringLiteral("ErrorDialog"));
        // The title label is itself the drag handle here, so this checks that acting as a handle
        // costs it neither its text nor its visibility.
        QCOMPARE(static_cast<QLabel *>(s.handle)->text(), QStringLiteral("Error"));
        QVERIFY(s.handle->isVisible());
    }

    void outlineCoversExactlyTheOuterPixels_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("form size") << QSize(344, 172);
        // A second size shows that the outline follows the widget's size instead of being drawn at
        // fixed coordinates.
        QTest::newRow("enlarged") << QSize(411, 233);
    }
    void outlineCoversExactlyTheOuterPixels()
    {
        QFETCH(QSize, size);
        ErrorDialog box;
        box.resize(size);
        // grab() renders the widget without showing it, so no window frame gets into the image.
        const QImage image = box.grab().toImage();
        // Also makes sure that one image pixel is one widget pixel, which the coordinates below
        // rely on.
        QCOMPARE(image.size(), size);
        const QRgb grey = QColor(Qt::gray).rgb();
        const int w = size.width(), h = size.height();
        for (int x = 0; x < w; ++x) {
            QCOMPARE(image.pixel(x, 0), grey);
            QCOMPARE(image.pixel(x, h - 1), grey);
        }
        for (int y = 0; y < h; ++y) {
            QCOMPARE(image.pixel(0, y), grey);
            QCOMPARE(image.pixel(w - 1, y), grey);
        }
        // One pixel further in, the grey must have stopped. For 344 x 172 the samples are (1, 86),
        // (342, 86) and (172, 170).
        QVERIFY(image.pixel(1, h / 2) != grey);
        QVERIFY(image.pixel(w - 2, h / 2) != grey);
        QVERIFY(image.pixel(w / 2, h - 2) != grey);
    }
};

QTEST_MAIN(TestFrameless)
#include "tst_frameless.moc"
