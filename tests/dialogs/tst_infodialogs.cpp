// The About box opened from the Help menu, and the processing log.
#include "app/constants.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/menudialogs.h"
#include "dialogs/processinglogdialog.h"
#include "support/modalwatch.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {
// The named label must exist, as the result of findChild is used without a null check.
QString text(QWidget *w, const char *name)
{
    return w->findChild<QLabel *>(QLatin1String(name))->text();
}
}

class TestInfoDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test and data row, failed ones included, so the watches of one
    // test are cancelled before the next begins.
    void cleanup() { modalwatch::cancelAll(); }

    void aboutShowsPrinterValuesAndVersion_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("firmware");
        QTest::newRow("printer answered") << QStringLiteral("7Q40516A0001") << QStringLiteral("V1.0.3");
        // Empty values must leave the value labels empty, with no placeholder text.
        QTest::newRow("printer not read yet") << QString() << QString();
        QTest::newRow("markup is shown as text") << QStringLiteral("<b>SN</b>") << QStringLiteral("1 < 2");
    }

    void aboutShowsPrinterValuesAndVersion()
    {
        QFETCH(QString, serial);
        QFETCH(QString, firmware);
        QWidget panel;
        panel.show();

        QStringList seen;
        QSize minSize, maxSize;
        // These two start at the failing value, so the test cannot pass if the callback below
        // never runs.
        bool panelOpenDuring = true;
        bool linkOpens = false;
        // Registered before the box opens, because runAboutDialog() returns only once the box is
        // closed. The labels are read in here since the box no longer exists afterwards; capturing
        // locals by reference works because they outlive that call.
        modalwatch::whenShown<AboutDialog>([&](AboutDialog *about) {
            seen << text(about, "lb_title") << text(about, "lb_SerialNum") << text(about, "lb_SerialNum_value")
                 << text(about, "lb_SwVer") << text(about, "lb_SwVer_value") << text(about, "lb_FwVer")
                 << text(about, "lb_FwVer_value");
            minSize = about->minimumSize();
            maxSize = about->maximumSize();
            panelOpenDuring = panel.isVisible();
            QLabel *link = about->findChild<QLabel *>(QStringLiteral("lb_Link"));
            // Both halves are needed: openExternalLinks makes the label open a link by itself, and
            // the href gives it something to open.
            linkOpens = link->openExternalLinks() && link->text().contains(QLatin1String("href="));
            // Closes the box through its own button, which lets runAboutDialog() return.
            QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("btn_Close")), Qt::LeftButton);
        });
        runAboutDialog(&panel, serial, firmware);

        // Captions and values alternate after the title, in the order the callback read them.
        // Serial and firmware must come through unchanged.
        QCOMPARE(seen, QStringList({QStringLiteral("About Velasca Color"), QStringLiteral("SN : "), serial,
                                    QStringLiteral("Velasca Color : "), QStringLiteral("1.2.0 (7Q40516)"),
                                    QStringLiteral("FW Version : "), firmware}));
        QCOMPARE(SoftwareVersionFull, QStringLiteral("1.2.0 (7Q40516)"));
        QCOMPARE(minSize, QSize(344, 275));
        // Equal minimum and maximum sizes mean that the user cannot resize the box.
        QCOMPARE(maxSize, QSize(344, 275));
        QVERIFY(linkOpens);
        // The panel is hidden before the box comes up, and it is still hidden, and disabled as
        // well, after the box has closed.
        QVERIFY(!panelOpenDuring);
        QVERIFY(!panel.isVisible());
        QVERIFY(!panel.isEnabled());
        // Each opening builds and destroys its own box.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<AboutDialog *>(w));
    }

    void aboutLeavesAClosedAccountPanelAlone()
    {
        // This panel is never shown, unlike the one in the test above, so it has to stay enabled:
        // disabling is tied to a panel that was open.
        QWidget panel;
        modalwatch::whenShown<AboutDialog>([](AboutDialog *about) { about->close(); });
        runAboutDialog(&panel, QString(), QString());
        QVERIFY(panel.isEnabled());
    }

    void processingLogAppendsParagraphsInOrder()
    {
        ProcessingLogDialog log;
        auto *edit = log.findChild<QTextEdit *>(QStringLiteral("textEdit_LogContent"));
        // The form's own text stays in place as the first paragraph of the log.
        QCOMPARE(edit->toPlainText(), QStringLiteral("ProcessingLog"));
        log.addLog(QStringLiteral("first"));
        // An empty entry is not dropped but becomes an empty paragraph.
        log.addLog(QString());
        log.addLog(QStringLiteral("third"));
        QCOMPARE(edit->toPlainText(), QStringLiteral("ProcessingLog\nfirst\n\nthird"));
        // The four blocks are the initial text, "first", the empty one and "third"; toPlainText()
        // joins them with newlines.
        QCOMPARE(edit->document()->blockCount(), 4);
        QCOMPARE(log.size(), QSize(640, 480));
    }
};

QTEST_MAIN(TestInfoDialogs)
#include "tst_infodialogs.moc"
