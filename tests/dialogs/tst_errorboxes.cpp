// The three error boxes and their openers: buttons and answers chosen by the
// exact message text, which openers wait, and the answer of OK delivered only
// once the box has closed.
#include "app/messages.h"
#include "dialogs/bigerrordialog.h"
#include "dialogs/errordialog.h"
#include "dialogs/erroropeners.h"
#include "dialogs/middleerrordialog.h"
#include "support/modalwatch.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

namespace {

// Gives null when no push button has that object name, and the callers use the result unchecked,
// so the names have to match those in the forms.
QPushButton *button(QWidget *box, const char *name)
{
    return box->findChild<QPushButton *>(QLatin1String(name));
}

// isVisibleTo() asks whether the widget would be visible if its window were, so this also works on
// a box that has not been opened. A button that is present but disabled does not count as shown.
bool shown(QWidget *w)
{
    return w->isVisibleTo(w->window()) && w->isEnabled();
}

QString labelText(QWidget *box, const char *name)
{
    return box->findChild<QLabel *>(QLatin1String(name))->text();
}

// Which of the three ErrorDialog signals OK is expected to send. NoAnswer means that OK only
// closes the box.
enum Answer { NoAnswer, Reconnect, BackToMain, ScanTip };

}

// Needed to carry the enum through the test table as a QVariant. The macro has to stand outside
// every namespace, which is why it follows the closing brace.
Q_DECLARE_METATYPE(Answer)

class TestErrorBoxes : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test and data row, also after a failed one, so a watch that never fired
    // cannot press a button in a later box.
    void cleanup() { modalwatch::cancelAll(); }

    // Each row gives a text, the buttons it shows, whether the opener waits and what OK answers.
    // The first rows use messages with a behaviour of their own; the last four are near misses and
    // the empty text, which must get the ordinary treatment: OK only, a waiting opener and no
    // answer.
    void smallBoxChoosesButtonsWaitAndAnswerByExactText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("waits");
        QTest::addColumn<Answer>("answer");
        // Opened as a box that asks to look for the printer again.
        QTest::addColumn<bool>("looksAgain");

        QTest::newRow("connect scanner, then OK") << MsgConnectScannerOk << true << true << true << Reconnect << false;
        // Its text is made around outside words, so it is not one of the table's.
        QTest::newRow("printer's port not opened")
            << QStringLiteral("ERROR: The printer's port /dev/ttyACM0 cannot be opened.\nPermission denied") << true
            << true << true << Reconnect << true;
        QTest::newRow("connect scanner") << MsgConnectScanner << true << false << true << ScanTip << false;
        QTest::newRow("quality not optimal") << MsgQualityNotOptimal << true << false << true << BackToMain << false;
        QTest::newRow("quality not optimal, indented") << MsgQualityNotOptimalIndented << true << false << true << BackToMain << false;
        // This message and the next are the two in the table whose opener returns while the box is
        // still up.
        QTest::newRow("not calibrated") << MsgNotCalibrated << true << false << false << NoAnswer << false;
        QTest::newRow("cancelling") << MsgCancelling << true << false << false << NoAnswer << false;
        QTest::newRow("calibration abnormal") << MsgCalibrationAbnormal << true << false << true << NoAnswer << false;
        QTest::newRow("signal error") << MsgSignalError << true << false << true << NoAnswer << false;
        QTest::newRow("unreadable format") << MsgUnreadableFormat << true << false << true << NoAnswer << false;
        // One added blank is enough to lose the CANCEL button and the reconnect answer of the
        // first row, so neither trimming nor a prefix match may decide.
        QTest::newRow("trailing blank") << MsgConnectScannerOk + QLatin1Char(' ') << true << false << true << NoAnswer << false;
        QTest::newRow("other case") << MsgConnectScannerOk.toUpper() << true << false << true << NoAnswer << false;
        // Here the lost match shows in the waiting: the full text does not wait, the text without
        // its last character does.
        QTest::newRow("not calibrated, cut short") << MsgNotCalibrated.chopped(1) << true << false << true << NoAnswer << false;
        QTest::newRow("empty") << QString() << true << false << true << NoAnswer << false;
    }

    void smallBoxChoosesButtonsWaitAndAnswerByExactText()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(bool, cancel);
        QFETCH(bool, waits);
        QFETCH(Answer, answer);
        QFETCH(bool, looksAgain);

        ErrorDialog box;
        QSignalSpy reconnect(&box, &ErrorDialog::signalReconnectUSB_R);
        QSignalSpy back(&box, &ErrorDialog::signalBacktoMainWindow);
        QSignalSpy tip(&box, &ErrorDialog::signalShowScanTip);
        // The predicate is checked on its own first; the opener's real behaviour is compared with
        // the same column further down.
        QCOMPARE(errorBoxWaits(text), waits);

        bool seen = false;
        bool okSeen = false, cancelSeen = false;
        QString contentSeen;
        // Set up before the box is opened, because a waiting opener would not come back to do it.
        // The lambda only records what it sees: a failing check inside it would return from the
        // lambda and let the test go on.
        modalwatch::whenShown<ErrorDialog>([&](ErrorDialog *d) {
            seen = true;
            okSeen = shown(button(d, "pushButton_OK"));
            cancelSeen = shown(button(d, "pushButton_CANCEL"));
            contentSeen = labelText(d, "label_ErrorContent");
            // The buttons and the text are read before this click, since the click closes the box.
            QTest::mouseClick(button(d, "pushButton_OK"), Qt::LeftButton);
        });
        // The text about the port is not in the message table, so CANCEL and the reconnect answer
        // have to come from the opener that is used, not from the text.
        if (looksAgain)
            openLookAgainBox(&box, text);
        else
            openErrorBox(&box, text);

        if (waits) {
            // The opener came back only after the box had been shown and closed.
            QVERIFY(seen);
            QVERIFY(!box.isVisible());
        } else {
            // The opener has returned with the box still up. The watch gets its turn only when
            // QTRY_VERIFY processes events, and its click then closes the box.
            QVERIFY(box.isVisible());
            QTRY_VERIFY(seen);
            QVERIFY(!box.isVisible());
        }
        QCOMPARE(okSeen, ok);
        QCOMPARE(cancelSeen, cancel);
        QCOMPARE(contentSeen, text);
        // All three signals are counted in every row, so an extra answer fails as well as a
        // missing one. For "connect scanner" the counts are 0, 0 and 1.
        QCOMPARE(reconnect.count(), answer == Reconnect ? 1 : 0);
        QCOMPARE(back.count(), answer == BackToMain ? 1 : 0);
        QCOMPARE(tip.count(), answer == ScanTip ? 1 : 0);

        // The next message in the same box answers by its own text again.
        if (looksAgain) {
            // The look-again behaviour must not stick to the box. Opened the normal way with
            // MsgSignalError, it has no CANCEL, and its OK leaves the reconnect count at the 1
            // from the first round.
            modalwatch::whenShown<ErrorDialog>([&](ErrorDialog *d) {
                cancelSeen = shown(button(d, "pushButton_CANCEL"));
                QTest::mouseClick(button(d, "pushButton_OK"), Qt::LeftButton);
            });
            openErrorBox(&box, MsgSignalError);
            QVERIFY(!cancelSeen);
            QCOMPARE(reconnect.count(), 1);
        }
    }

    void installModuleBoxHasNoButtonsAndDoesNotWait()
    {
        ErrorDialog box;
        openErrorBox(&box, MsgInstallScanModule);
        QVERIFY(box.isVisible());
        // The box blocks input to the other windows although its opener has already returned, so
        // the caller's work can go on behind it.
        QVERIFY(box.isModal());
        QVERIFY(!shown(button(&box, "pushButton_OK")));
        QVERIFY(!shown(button(&box, "pushButton_CANCEL")));
        QCOMPARE(labelText(&box, "label_ErrorContent"), MsgInstallScanModule);
        // The printer link (or the close button) closes it from outside.
        QTest::mouseClick(button(&box, "pushButton_CloseError"), Qt::LeftButton);
        QVERIFY(!box.isVisible());
    }

    void cancelCloseAndEscapeCloseWithoutAnswer_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("CANCEL") << 0;
        QTest::newRow("close button") << 1;
        QTest::newRow("Escape") << 2;
    }

    // The text is one whose OK would ask for a reconnect. Only with such a text does a count of 0
    // show that these three ways of closing give no answer.
    void cancelCloseAndEscapeCloseWithoutAnswer()
    {
        QFETCH(int, how);
        ErrorDialog box;
        QSignalSpy reconnect(&box, &ErrorDialog::signalReconnectUSB_R);
        bool seen = false;
        modalwatch::whenShown<ErrorDialog>([&](ErrorDialog *d) {
            seen = true;
            if (how == 0)
                QTest::mouseClick(button(d, "pushButton_CANCEL"), Qt::LeftButton);
            else if (how == 1)
                QTest::mouseClick(button(d, "pushButton_CloseError"), Qt::LeftButton);
            else
                QTest::keyClick(d, Qt::Key_Escape);
        });
        // This text makes the opener wait, so the watch has finished by the next line and its
        // result can be read without processing events.
        openErrorBox(&box, MsgConnectScannerOk);
        QVERIFY(seen);
        QVERIFY(!box.isVisible());
        QCOMPARE(reconnect.count(), 0);
    }

    void reconnectThatFindsNoPrinterGetsABoxOfItsOwn()
    {
        // OK asks for a reconnect; a reconnect that still finds no printer
        // raises the same message again. That second box must really come up
        // and hold its raiser, instead of vanishing with the first one.
        ErrorDialog box;
        int answers = 0;
        // Starts as true, so the check at the end fails if the answer never arrives or arrives
        // while the box is still up.
        bool visibleWhenAnswered = true;
        bool secondShown = false;
        bool secondWaited = false;
        connect(&box, &ErrorDialog::signalReconnectUSB_R, this, [&]() {
            ++answers;
            visibleWhenAnswered = box.isVisible();
            // Only the first answer raises the message again; without this limit, a second answer
            // would open yet another box.
            if (answers == 1) {
                modalwatch::whenShown<ErrorDialog>([&](ErrorDialog *d) {
                    secondShown = true;
                    // CANCEL ends the second round without another answer, so the count stays at
                    // 1.
                    QTest::mouseClick(button(d, "pushButton_CANCEL"), Qt::LeftButton);
                });
                openErrorBox(&box, MsgConnectScannerOk);
                // Read straight after the inner opener returns. If that opener had not waited, the
                // second watch would not have fired yet and this would stay false.
                secondWaited = secondShown;
            }
        });
        // This watch is for the first box. The one for the second box is set up inside the answer,
        // when the first has already done its work.
        modalwatch::whenShown<ErrorDialog>([&](ErrorDialog *d) {
            QTest::mouseClick(button(d, "pushButton_OK"), Qt::LeftButton);
        });
        // The whole chain runs inside this call: first box, OK, box closed, reconnect answer,
        // second box, CANCEL. All the flags are final when it returns.
        openErrorBox(&box, MsgConnectScannerOk);

        QCOMPARE(answers, 1);
        QVERIFY(!visibleWhenAnswered);
        QVERIFY(secondShown);
        QVERIFY(secondWaited);
        QVERIFY(!box.isVisible());
    }

    void messageWhileOpenReplacesTextAndButtons()
    {
        ErrorDialog box;
        // This text does not wait, which leaves the box open for the second message.
        openErrorBox(&box, MsgNotCalibrated);
        QVERIFY(box.isVisible());
        QString textSeen;
        bool cancelSeen = false;
        modalwatch::whenShown<ErrorDialog>([&](ErrorDialog *d) {
            textSeen = labelText(d, "label_ErrorContent");
            cancelSeen = shown(button(d, "pushButton_CANCEL"));
            QTest::mouseClick(button(d, "pushButton_CANCEL"), Qt::LeftButton);
        });
        // The box is already up (shown without waiting): this caller waits.
        openErrorBox(&box, MsgConnectScannerOk);
        QCOMPARE(textSeen, MsgConnectScannerOk);
        // The first message had no CANCEL button, so the buttons were chosen anew for the second
        // text and not just when the box was first shown.
        QVERIFY(cancelSeen);
        QVERIFY(!box.isVisible());
    }

    void decisionsFollowTheLanguageOfTheRun()
    {
        QTranslator german;
        QVERIFY(german.load(QStringLiteral(":/Translate/release/trans/German.qm")));
        QCoreApplication::installTranslator(&german);
        // Refills the message table from the translator installed just before. Removing the
        // translator does not change the table, which stays German until it is filled again.
        translateMessageTable();
        const QString germanPrompt = MsgConnectScannerOk;
        QCoreApplication::removeTranslator(&german);
        // If both languages had the same text, the checks below would prove nothing.
        QVERIFY(germanPrompt != QLatin1String("ERROR: Please connect a scanner. Then press OK button."));

        ErrorDialog box;
        // The box is never opened here: setting the text alone chooses the buttons, and shown()
        // can judge them on a closed box.
        box.setErrorString(germanPrompt);
        QVERIFY(shown(button(&box, "pushButton_CANCEL")));
        // The English text gets no CANCEL now, because the table it is compared with holds the
        // German one.
        box.setErrorString(QStringLiteral("ERROR: Please connect a scanner. Then press OK button."));
        QVERIFY(!shown(button(&box, "pushButton_CANCEL")));
        // The table is shared by all tests of this program, so it goes back to the source language
        // before the next one starts.
        translateMessageTable();
        QCOMPARE(MsgConnectScannerOk, QStringLiteral("ERROR: Please connect a scanner. Then press OK button."));
    }

    void middleBoxShowsTextAndOkOnlyCloses()
    {
        MiddleErrorDialog box;
        bool seen = false;
        // Starts as true so that the check passes only if the watch has really looked at the
        // button.
        bool cancelSeen = true;
        QString textSeen;
        modalwatch::whenShown<MiddleErrorDialog>([&](MiddleErrorDialog *d) {
            seen = true;
            cancelSeen = shown(button(d, "pushButton_MiddleCANCEL"));
            textSeen = labelText(d, "label_MiddleErrorContent");
            QTest::mouseClick(button(d, "pushButton_MiddleOK"), Qt::LeftButton);
        });
        openMiddleErrorBox(&box, MsgPrinterDisconnected);
        // True right after the call, so this opener waits until its box has closed.
        QVERIFY(seen);
        QVERIFY(!cancelSeen);
        QCOMPARE(textSeen, MsgPrinterDisconnected);
        QVERIFY(!box.isVisible());
    }

    void bigBoxOpensWhenItsTextIsSetAndOkAsksForNewSession()
    {
        BigErrorDialog box;
        // The box does not run itself: setting its text sends this signal, and whoever is
        // connected opens it. The test takes that part here. The connection is direct, so
        // openBigErrorBox() returns only after the box has closed.
        connect(&box, &BigErrorDialog::signalOpenBigErrorString, this, [&]() { runBigErrorBox(&box); });
        QSignalSpy again(&box, &BigErrorDialog::signalBigReconnectUSB);
        bool seen = false;
        bool cancelSeen = true;
        QString textSeen;
        modalwatch::whenShown<BigErrorDialog>([&](BigErrorDialog *d) {
            seen = true;
            cancelSeen = shown(button(d, "pushButton_BigCANCEL"));
            textSeen = labelText(d, "label_BigErrorContent");
            QTest::mouseClick(button(d, "pushButton_BigOK"), Qt::LeftButton);
        });
        openBigErrorBox(&box, MsgQualityNotOptimal);
        QVERIFY(seen);
        QVERIFY(!box.isVisible());
        QVERIFY(!cancelSeen);
        QCOMPARE(textSeen, MsgQualityNotOptimal);
        QCOMPARE(again.count(), 1);
    }

    void messageForABoxNotMadeYetIsLogged()
    {
        // The expected warning has to be announced before the call and must match in full. If it
        // does not come, Qt Test fails the test, which is why there are no other checks here.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("error box not created; message: ") + MsgSignalError));
        openErrorBox(nullptr, MsgSignalError);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("error box not created; message: ") + MsgPrinterDisconnected));
        openMiddleErrorBox(nullptr, MsgPrinterDisconnected);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("error box not created; message: ") + MsgQualityNotOptimal));
        openBigErrorBox(nullptr, MsgQualityNotOptimal);
    }

    void bigBoxEscapeClosesWithoutNewSession()
    {
        BigErrorDialog box;
        connect(&box, &BigErrorDialog::signalOpenBigErrorString, this, [&]() { runBigErrorBox(&box); });
        QSignalSpy again(&box, &BigErrorDialog::signalBigReconnectUSB);
        // Escape goes to the dialog itself, not to a button, and so takes the path that must not
        // ask for a new session.
        modalwatch::whenShown<BigErrorDialog>([&](BigErrorDialog *d) { QTest::keyClick(d, Qt::Key_Escape); });
        openBigErrorBox(&box, MsgQualityNotOptimalIndented);
        QVERIFY(!box.isVisible());
        // The same box sends one request when closed with OK, so 0 here comes from the way it was
        // closed.
        QCOMPARE(again.count(), 0);
    }
};

QTEST_MAIN(TestErrorBoxes)
#include "tst_errorboxes.moc"
