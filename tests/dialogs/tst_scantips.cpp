// The scan tips: the showing that starts at tip 1, the 9000 ms carousel, the
// page dots that stop it, the do-not-show box and "ScanTipNotShow", and the
// Help menu entry.
#include "app/settings.h"
#include "dialogs/menudialogs.h"
#include "dialogs/scantipdialog.h"
#include "support/tempsettings.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const char *const Tips[4] = {
    "The  more details and colors the object has, the better quality the scan will be.",
    "To get an optimal scan, make sure all the images have the same brightness and contrast.",
    "Moving targets cannot be made into models.",
    "Reflective, transparent, and untextured plain objects are hard to create 3D models.",
};

QPushButton *dot(QWidget *d, int n)
{
    // Tips are counted from 1, so n = 3 asks for "pushButton_Tip_03". findChild gives null for a
    // name the dialog does not have, and the callers use the result unchecked.
    return d->findChild<QPushButton *>(QStringLiteral("pushButton_Tip_0%1").arg(n));
}

QTimer *carousel(QWidget *d)
{
    return d->findChild<QTimer *>(QStringLiteral("carouselTimer"));
}

QCheckBox *notShowBox(QWidget *d)
{
    return d->findChild<QCheckBox *>(QStringLiteral("checkBox_NotShow"));
}

}

class TestScanTips : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSettings> settings;

    // Tip n is on screen: its page, its text, dot n active and the others
    // small and inactive.
    void verifyTip(ScanTipDialog &tips, int n)
    {
        // Pages count from 0 and tips from 1, so tip 3 is page 2. A failing QCOMPARE returns from
        // this helper only: the test that called it is marked failed but goes on with its next
        // line.
        QCOMPARE(tips.findChild<QStackedWidget *>(QStringLiteral("stackedWidget_TipIcon"))->currentIndex(), n - 1);
        QCOMPARE(tips.findChild<QLabel *>(QStringLiteral("label_Tip"))->text(), QString::fromLatin1(Tips[n - 1]));
        // The left edges of the active dots. An inactive dot is shifted by 2 px each way so that
        // both sizes share a centre: for dot 1, 305 + 5 and 307 + 3 both give x = 310, and 358 + 5
        // and 360 + 3 both give y = 363.
        const int xs[4] = {305, 327, 349, 371};
        for (int i = 1; i <= 4; ++i) {
            if (i == n) {
                QCOMPARE(dot(&tips, i)->styleSheet(), QStringLiteral("QPushButton{image: url(:/icon/picture/dot-active-2x.png);border: none;}"));
                QCOMPARE(dot(&tips, i)->geometry(), QRect(xs[i - 1], 358, 10, 10));
            } else {
                QCOMPARE(dot(&tips, i)->styleSheet(), QStringLiteral("QPushButton{image: url(:/icon/picture/dot-01-2x.png);border: none;}"));
                QCOMPARE(dot(&tips, i)->geometry(), QRect(xs[i - 1] + 2, 360, 6, 6));
            }
        }
    }

    void openAndSettle(ScanTipDialog &tips)
    {
        // The wait means something only if the carousel is stopped beforehand; with a running
        // timer it would pass at once. The tests that show the dialog a second time therefore come
        // here after a dot, the button or the close has stopped it.
        tips.show();
        // The showing itself starts from the event loop right after show().
        QTRY_VERIFY(carousel(&tips)->isActive());
    }

private slots:
    // Runs before each test and each data row. cleanup() has destroyed the former TempSettings by
    // then, so two of them never exist at once.
    void init() { settings.reset(new TempSettings); }
    void cleanup() { settings.reset(); }

    void showingStartsAtTipOneWithTheCarouselRunning()
    {
        ScanTipDialog tips;
        // Building the dialog must not start the timer, which is also what makes the wait in
        // openAndSettle() tell that the showing has begun.
        QVERIFY(!carousel(&tips)->isActive());
        openAndSettle(tips);
        verifyTip(tips, 1);
        QCOMPARE(carousel(&tips)->interval(), 9000);
        QVERIFY(!carousel(&tips)->isSingleShot());
        QVERIFY(!notShowBox(&tips)->isChecked());
        QCOMPARE(tips.findChild<QLabel *>(QStringLiteral("label_TipTitle"))->text(), QStringLiteral("Things to Know"));
        // The scaled size is what was asked of the movie, so it can be read even where the gif
        // itself is not among the resources.
        QCOMPARE(tips.findChild<QLabel *>(QStringLiteral("label_Tip_01"))->movie()->scaledSize(), QSize(632, 300));
    }

    void carouselTurnsThroughTheFourTipsAndAround()
    {
        ScanTipDialog tips;
        openAndSettle(tips);
        // Five steps from tip 1: three forward, the wrap from 4 back to 1, and one more to show
        // that the turn goes on. Each step is called directly, so the 9000 ms timer plays no part
        // and has to be still running after it.
        for (int n : {2, 3, 4, 1, 2}) {
            tips.carouselTip();
            verifyTip(tips, n);
            QVERIFY(carousel(&tips)->isActive());
        }
    }

    void carouselTicksEveryNineSeconds()
    {
        // The real timer drives the tips; shortened so the test stays fast.
        ScanTipDialog tips;
        openAndSettle(tips);
        // Starting with 30 also replaces the interval. If a poll misses tip 2, the tips come round
        // to it again 4 x 30 = 120 ms later, and verifyTip() runs without returning to the event
        // loop, so no tick can slip in before it has read everything.
        carousel(&tips)->start(30);
        QTRY_COMPARE(tips.findChild<QStackedWidget *>(QStringLiteral("stackedWidget_TipIcon"))->currentIndex(), 1);
        verifyTip(tips, 2);
    }

    void dotShowsItsTipAndStopsTheCarouselForThisShowing()
    {
        ScanTipDialog tips;
        openAndSettle(tips);
        // The point is in the button's own coordinates and lies within the 6 x 6 px of an inactive
        // dot.
        QTest::mouseClick(dot(&tips, 3), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        verifyTip(tips, 3);
        QVERIFY(!carousel(&tips)->isActive());

        // The same dialog is shown again: the stop must not outlast the showing it was made in,
        // and the count must return too, so that the next step leads to tip 2 and not to tip 4.
        tips.close();
        openAndSettle(tips);
        verifyTip(tips, 1);
        tips.carouselTip();
        verifyTip(tips, 2);
    }

    void secondClickOnTheShownDotRestartsItsAnimation()
    {
        if (!QFile::exists(QStringLiteral(":/icon/picture/tip_02_color.gif")))
            QSKIP("the tip animations are not among this build's resources");
        ScanTipDialog tips;
        openAndSettle(tips);
        QTest::mouseClick(dot(&tips, 2), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QMovie *movie = tips.findChild<QLabel *>(QStringLiteral("label_Tip_02"))->movie();
        QCOMPARE(movie->state(), QMovie::Running);
        // The second click proves a restart only if the movie has left frame 0 first. A picture of
        // one frame, or one whose frames cannot be counted (0), can never leave it and is let
        // through.
        QTRY_VERIFY(movie->currentFrameNumber() > 0 || movie->frameCount() <= 1);
        QTest::mouseClick(dot(&tips, 2), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QCOMPARE(movie->state(), QMovie::Running);
        QCOMPARE(movie->currentFrameNumber(), 0);
    }

    void gotItStoresTheBox_data()
    {
        QTest::addColumn<QVariant>("before");
        QTest::addColumn<bool>("check");
        QTest::addColumn<int>("stored");
        // An invalid QVariant stands for a key that is not written at all, as opposed to a key
        // holding 0.
        QTest::newRow("no key, box left clear") << QVariant() << false << 0;
        QTest::newRow("no key, box checked") << QVariant() << true << 1;
        QTest::newRow("suppressed, box cleared") << QVariant(1) << false << 0;
    }

    void gotItStoresTheBox()
    {
        QFETCH(QVariant, before);
        QFETCH(bool, check);
        QFETCH(int, stored);
        // The key is written before the dialog is built and shown, so that the box can take its
        // first state from it.
        if (before.isValid())
            HLVScanConfig->setValue(QStringLiteral("ScanTipNotShow"), before);
        ScanTipDialog tips;
        openAndSettle(tips);
        QCOMPARE(notShowBox(&tips)->isChecked(), before.isValid() && before.toInt() != 0);
        notShowBox(&tips)->setChecked(check);
        QTest::mouseClick(tips.findChild<QPushButton *>(QStringLiteral("pushButton_GotIt")), Qt::LeftButton);
        QVERIFY(!tips.isVisible());
        QVERIFY(!carousel(&tips)->isActive());
        QCOMPARE(settings->reopen()->value(QStringLiteral("ScanTipNotShow")).toInt(), stored);
        // An absent key also reads as 0, so in the two rows that expect 0 only this line shows
        // that something was really stored.
        QVERIFY(settings->reopen()->contains(QStringLiteral("ScanTipNotShow")));
    }

    void closeButtonStoresNothing()
    {
        ScanTipDialog tips;
        openAndSettle(tips);
        notShowBox(&tips)->setChecked(true);
        QTest::mouseClick(tips.findChild<QPushButton *>(QStringLiteral("pushButton_closeTip")), Qt::LeftButton);
        QVERIFY(!tips.isVisible());
        QVERIFY(!carousel(&tips)->isActive());
        QVERIFY(!settings->reopen()->contains(QStringLiteral("ScanTipNotShow")));
        // The tick set before closing must not survive in the dialog object either: the next
        // showing has the box clear again.
        openAndSettle(tips);
        QVERIFY(!notShowBox(&tips)->isChecked());
    }

    void helpMenuOpensTheTipsWhateverTheKeyHolds()
    {
        HLVScanConfig->setValue(QStringLiteral("ScanTipNotShow"), 1);
        ScanTipDialog tips;
        QWidget panel;
        panel.show();
        // The checks below run without a turn of the event loop, so the call itself has to show
        // the tips, start the carousel and set the box from the key, besides hiding and disabling
        // the panel.
        openScanTips(&panel, &tips);
        QVERIFY(tips.isVisible());
        QVERIFY(!panel.isVisible());
        QVERIFY(!panel.isEnabled());
        verifyTip(tips, 1);
        QVERIFY(carousel(&tips)->isActive());
        QVERIFY(notShowBox(&tips)->isChecked());
        // The showing queued by show() repeats the start without restarting
        // the running timer or moving off tip 1.
        QTest::qWait(20);
        verifyTip(tips, 1);
    }
};

QTEST_MAIN(TestScanTips)
#include "tst_scantips.moc"
