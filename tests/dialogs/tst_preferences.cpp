// The preferences dialog (Settings > Preference) and the general settings
// dialog: what they show, what OK writes to config.ini and emits, and that
// CANCEL keeps nothing of a cancelled choice.
#include "app/language.h"
#include "app/settings.h"
#include "dialogs/menudialogs.h"
#include "dialogs/referancedialog_mac.h"
#include "dialogs/settingdialog.h"
#include "support/modalwatch.h"
#include "support/tempsettings.h"

#include <QColorDialog>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

// Gives null when there is no such button. Callers use the result directly, so the name has to
// match the form.
QPushButton *button(QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(QLatin1String(name));
}

// Opens the colour picker from the swatch and accepts the given colour (or
// cancels the picker when the colour is invalid).
void pickColour(QWidget *dialog, const char *swatch, const QColor &colour)
{
    // The watch comes before the click, because the click is what opens the picker. The colour is
    // captured by value, so the callback does not depend on this function's arguments.
    modalwatch::whenShown<QColorDialog>([colour](QColorDialog *picker) {
        if (colour.isValid()) {
            picker->setCurrentColor(colour);
            picker->accept();
        } else {
            picker->reject();
        }
    });
    QTest::mouseClick(button(dialog, swatch), Qt::LeftButton);
}

// The exact style sheet the dialogs put on their swatch button. QColor::name() gives lower-case
// hex, so (10, 20, 30) becomes #0a141e; a change in spacing or braces in the dialogs breaks these
// comparisons.
QString swatch(const QColor &c)
{
    return QStringLiteral("QPushButton {background-color: %1}").arg(c.name());
}

// A missing key reads as 0, so a file without any colour gives black, which differs from the
// default grey of 140. Where a test must know that nothing was written, it asks contains()
// instead.
QColor storedColour(QSettings *s)
{
    return QColor(s->value(QStringLiteral("BackgroundColorR")).toInt(), s->value(QStringLiteral("BackgroundColorG")).toInt(),
                  s->value(QStringLiteral("BackgroundColorB")).toInt());
}

}

// Each test builds its dialog on fresh settings, acts on it from a modalwatch callback while it
// runs, and then checks the global state and the reopened file. LanguageIndex and translater are
// process-wide, so init() and cleanup() keep one test's choice out of the next.
class TestPreferences : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSettings> settings;
    int savedLanguage = 0;

private slots:
    void init()
    {
        settings.reset(new TempSettings);
        // Kept because tests assign LanguageIndex directly and OK in the settings dialog changes
        // it too.
        savedLanguage = LanguageIndex;
    }

    void cleanup()
    {
        modalwatch::cancelAll();
        LanguageIndex = savedLanguage;
        // A translator installed by an OK would go on translating the texts of later dialogs. The
        // pointer is null as long as none has been made.
        if (translater)
            QCoreApplication::removeTranslator(translater);
        settings.reset();
    }

    void preferencesOpensOnAppearanceWithStoredColour()
    {
        // Written before the dialog is built, because the swatch is checked straight after
        // construction.
        HLVScanConfig->setValue(QStringLiteral("BackgroundColorR"), 10);
        HLVScanConfig->setValue(QStringLiteral("BackgroundColorG"), 20);
        HLVScanConfig->setValue(QStringLiteral("BackgroundColorB"), 30);
        ReferanceDialog_mac dialog;
        auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("tw_SettingOption"));
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tab_appearance"));
        // The first tab is disabled, and so is the general page itself, which leaves the dialog on
        // the appearance page.
        QVERIFY(!tabs->isTabEnabled(0));
        QVERIFY(!dialog.findChild<QWidget *>(QStringLiteral("tab_general"))->isEnabled());
        QCOMPARE(button(&dialog, "btn_ColorPlate")->styleSheet(), QStringLiteral("QPushButton {background-color: #0a141e}"));
        // Custom colours belong to QColorDialog as a whole, not to one picker: slot 0 holds the
        // default grey and slot 1 the stored colour.
        QCOMPARE(QColorDialog::customColor(0), QColor(140, 140, 140));
        QCOMPARE(QColorDialog::customColor(1), QColor(10, 20, 30));
        // The dialog's own settings object must point to the same temporary file, or OK would
        // write elsewhere.
        QCOMPARE(Ref_Settings->fileName(), settings->path());
    }

    void preferencesFreshConfigurationShowsDefaultGrey()
    {
        ReferanceDialog_mac dialog;
        QCOMPARE(button(&dialog, "btn_ColorPlate")->styleSheet(), swatch(QColor(140, 140, 140)));
    }

    // The first column is a LanguageIndex value, not a combo row. An index the combo does not
    // offer has to show English.
    void preferencesComboShowsLanguageRow_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("English") << 0 << QStringLiteral("English");
        QTest::newRow("Japanese") << 3 << QStringLiteral("日本語");
        QTest::newRow("Spanish") << 5 << QStringLiteral("Español");
        QTest::newRow("German") << 6 << QStringLiteral("Deutsch");
        QTest::newRow("Portuguese has no row") << 7 << QStringLiteral("English");
        QTest::newRow("Thai has no row") << 10 << QStringLiteral("English");
        QTest::newRow("Russian") << 11 << QStringLiteral("Русский");
    }

    void preferencesComboShowsLanguageRow()
    {
        QFETCH(int, language);
        QFETCH(QString, shown);
        // Set before construction, since the test reads the combo without opening the dialog.
        LanguageIndex = language;
        ReferanceDialog_mac dialog;
        auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("cb_langComboBox"));
        // Ten rows fit the indexes 0 to 11 without 7 and 10, the two that fall back to English
        // above.
        QCOMPARE(combo->count(), 10);
        QCOMPARE(combo->currentText(), shown);
    }

    void preferencesOkStoresColourAndLanguageAndTellsTheView()
    {
        // Nothing in this test touches the language combo, so OK has to store the 9 that was
        // current and leave the global as it is.
        LanguageIndex = 9;
        ReferanceDialog_mac dialog;
        QSignalSpy reload(&dialog, &ReferanceDialog_mac::signalNewBGColor_mac);
        bool ran = false;
        // The callback runs while the preferences are open, and pickColour() then sets up a second
        // watch for the picker that opens on top of them.
        modalwatch::whenShown<ReferanceDialog_mac>([&](ReferanceDialog_mac *d) {
            ran = true;
            pickColour(d, "btn_ColorPlate", QColor(1, 2, 3));
            QTest::mouseClick(button(d, "btn_settingOK"), Qt::LeftButton);
        });
        QWidget panel;
        panel.show();
        runPreferences(&panel, &dialog);
        // Without this, a dialog that never appeared would show up only as confusing failures
        // further down.
        QVERIFY(ran);
        QVERIFY(!panel.isVisible());
        QVERIFY(!panel.isEnabled());
        QCOMPARE(reload.count(), 1);
        QCOMPARE(storedColour(HLVScanConfig), QColor(1, 2, 3));
        // Checked in the live settings object and again through a reopened one, so that a value
        // held only in memory does not count as stored.
        QCOMPARE(storedColour(settings->reopen()), QColor(1, 2, 3));
        QCOMPARE(HLVScanConfig->value(QStringLiteral("LanguageIndex")).toInt(), 9);
        QCOMPARE(LanguageIndex, 9);
    }

    // On a fresh configuration OK writes the default grey that the dialog loaded, and it sends the
    // signal even though no colour was picked.
    void preferencesOkWithoutChangeStoresLoadedColour()
    {
        ReferanceDialog_mac dialog;
        QSignalSpy reload(&dialog, &ReferanceDialog_mac::signalNewBGColor_mac);
        modalwatch::whenShown<ReferanceDialog_mac>([](ReferanceDialog_mac *d) {
            QTest::mouseClick(button(d, "btn_settingOK"), Qt::LeftButton);
        });
        dialog.exec();
        QCOMPARE(reload.count(), 1);
        QCOMPARE(storedColour(settings->reopen()), QColor(140, 140, 140));
    }

    void preferencesCancelKeepsNothingOfACancelledColour()
    {
        ReferanceDialog_mac dialog;
        QSignalSpy reload(&dialog, &ReferanceDialog_mac::signalNewBGColor_mac);
        QString swatchBeforeCancel;
        modalwatch::whenShown<ReferanceDialog_mac>([&](ReferanceDialog_mac *d) {
            pickColour(d, "btn_ColorPlate", QColor(200, 10, 10));
            // Taken between the pick and CANCEL. It proves that the pick reached the swatch;
            // otherwise the checks below would also pass if the pick had failed.
            swatchBeforeCancel = button(d, "btn_ColorPlate")->styleSheet();
            QTest::mouseClick(button(d, "btn_settingCANCEL"), Qt::LeftButton);
        });
        dialog.exec();
        QCOMPARE(swatchBeforeCancel, swatch(QColor(200, 10, 10)));
        QCOMPARE(reload.count(), 0);
        // The key must be absent altogether. Comparing values would miss a CANCEL that writes the
        // old colour back.
        QVERIFY(!settings->reopen()->contains(QStringLiteral("BackgroundColorR")));
        // The same dialog object is opened again below, so its swatch has to be back at the stored
        // colour by now.
        QCOMPARE(button(&dialog, "btn_ColorPlate")->styleSheet(), swatch(QColor(140, 140, 140)));

        // The next opening starts from the stored colour: an OK without a
        // new pick stores that, not the cancelled one.
        modalwatch::whenShown<ReferanceDialog_mac>([](ReferanceDialog_mac *d) {
            QTest::mouseClick(button(d, "btn_settingOK"), Qt::LeftButton);
        });
        dialog.exec();
        QCOMPARE(storedColour(settings->reopen()), QColor(140, 140, 140));
    }

    // The picker opens on the colour the swatch shows, not on white.
    void pickerOpensOnTheShownColour_data()
    {
        QTest::addColumn<QString>("swatchName");
        QTest::newRow("preferences") << "btn_ColorPlate";
        QTest::newRow("settings") << "btn_ColorDialog";
    }
    void pickerOpensOnTheShownColour()
    {
        QFETCH(QString, swatchName);
        HLVScanConfig->setValue(QStringLiteral("BackgroundColorR"), 10);
        HLVScanConfig->setValue(QStringLiteral("BackgroundColorG"), 20);
        HLVScanConfig->setValue(QStringLiteral("BackgroundColorB"), 30);
        std::unique_ptr<QDialog> dialog;
        // Both dialogs share the colour keys in the settings and differ here only in class and
        // swatch name.
        if (swatchName == "btn_ColorPlate")
            dialog = std::make_unique<ReferanceDialog_mac>();
        else
            dialog = std::make_unique<SettingDialog>();
        // show() returns at once, unlike exec(), so the clicks below can come from the test
        // itself.
        dialog->show();
        // Held in a variable so that the pointer passed to button() stays valid through the loop.
        const QByteArray name = swatchName.toLatin1();
        QList<QColor> opened;
        // An invalid QColor stands for cancelling the picker. The last round is there only to
        // record the colour the picker opens on after the accepted pick.
        for (const QColor &pick : {QColor(), QColor(70, 80, 90), QColor()}) {
            // The list is captured by reference to collect across the rounds, the pick by value
            // because it changes with each round.
            modalwatch::whenShown<QColorDialog>([&opened, pick](QColorDialog *picker) {
                opened << picker->currentColor();
                if (pick.isValid()) {
                    picker->setCurrentColor(pick);
                    picker->accept();
                } else {
                    picker->reject();
                }
            });
            QTest::mouseClick(button(dialog.get(), name.constData()), Qt::LeftButton);
        }
        // Stored colour, again after a cancelled pick, then the colour picked.
        QCOMPARE(opened, (QList<QColor>{QColor(10, 20, 30), QColor(10, 20, 30), QColor(70, 80, 90)}));
        dialog->close();
    }

    void preferencesCancelledPickerChangesNothing()
    {
        ReferanceDialog_mac dialog;
        dialog.show();
        // An invalid colour makes pickColour() reject the picker.
        pickColour(&dialog, "btn_ColorPlate", QColor());
        QCOMPARE(button(&dialog, "btn_ColorPlate")->styleSheet(), swatch(QColor(140, 140, 140)));
        dialog.close();
    }

    void settingComboShowsLanguageRow_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("English") << 0 << QStringLiteral("English-English");
        QTest::newRow("Korean") << 4 << QStringLiteral("한국어-Korean");
        QTest::newRow("Spanish") << 5 << QStringLiteral("Español-Spanish");
        QTest::newRow("Portuguese") << 7 << QStringLiteral("Português-Portuguese");
        QTest::newRow("French") << 8 << QStringLiteral("Français-French");
        // Index 10 is without a row here as well, while 7, missing from the preferences combo, has
        // one.
        QTest::newRow("Thai has no row") << 10 << QStringLiteral("English-English");
        QTest::newRow("Russian") << 11 << QStringLiteral("Русский-Russian");
    }

    void settingComboShowsLanguageRow()
    {
        QFETCH(int, language);
        QFETCH(QString, shown);
        LanguageIndex = language;
        SettingDialog dialog;
        auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("LanguageComboBox"));
        // One row more than in the preferences dialog, in keeping with Portuguese being offered
        // here.
        QCOMPARE(combo->count(), 11);
        QCOMPARE(combo->currentText(), shown);
        auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("OptionTabWidget"));
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tab_GENERAL"));
        QVERIFY(!tabs->isTabEnabled(0));
    }

    // Row and language are different numbers, because the combo has an order of its own: row 10 is
    // language 7, row 5 is 6 and row 8 is 5. A row of -1 leaves the combo alone; starting from 10,
    // which has no row, the dialog shows English and OK then stores 0.
    void settingOkSwitchesLanguageAndStores_data()
    {
        QTest::addColumn<int>("startLanguage");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("cancelText");
        QTest::newRow("Thai start, no change") << 10 << -1 << 0 << QStringLiteral(":/Translate/release/trans/English.qm") << QStringLiteral("CANCEL");
        QTest::newRow("Portuguese row") << 0 << 10 << 7 << QStringLiteral(":/Translate/release/trans/Portuguese.qm") << QStringLiteral("CANCELAR");
        QTest::newRow("German row") << 0 << 5 << 6 << QStringLiteral(":/Translate/release/trans/German.qm") << QStringLiteral("ABBRECHEN");
        QTest::newRow("Spanish row") << 0 << 8 << 5 << QStringLiteral(":/Translate/release/trans/Spanish.qm") << QStringLiteral("CANCELAR");
    }

    void settingOkSwitchesLanguageAndStores()
    {
        QFETCH(int, startLanguage);
        QFETCH(int, row);
        QFETCH(int, language);
        QFETCH(QString, catalogue);
        QFETCH(QString, cancelText);
        LanguageIndex = startLanguage;
        SettingDialog dialog;
        QSignalSpy reload(&dialog, &SettingDialog::signalNewBGColor);
        modalwatch::whenShown<SettingDialog>([row](SettingDialog *d) {
            if (row >= 0) {
                auto *combo = d->findChild<QComboBox *>(QStringLiteral("LanguageComboBox"));
                combo->setCurrentIndex(row);
                // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by
                // the user, so the test emits it to stand in for that choice.
                emit combo->activated(row);
            }
            QTest::mouseClick(button(d, "btn_OK"), Qt::LeftButton);
        });
        dialog.exec();
        QCOMPARE(LanguageIndex, language);
        // Checked first because the next line dereferences it. OK has to load a catalogue even
        // when the language was not touched.
        QVERIFY(translater);
        QCOMPARE(translater->filePath(), catalogue);
        // Looked up through the application, so the catalogue has to be installed and not merely
        // loaded.
        QCOMPARE(QCoreApplication::translate("SettingDialog", "CANCEL"), cancelText);
        QSettings *file = settings->reopen();
        QCOMPARE(file->value(QStringLiteral("LanguageIndex")).toInt(), language);
        // Changing the language also writes the colour, here the default grey as none was picked.
        QCOMPARE(storedColour(file), QColor(140, 140, 140));
        QCOMPARE(reload.count(), 1);
    }

    // One dialog object is run twice, to show that the first OK does not leave the dialog stuck on
    // the colour it stored then.
    void settingSecondColourAfterOkIsStoredToo()
    {
        SettingDialog dialog;
        modalwatch::whenShown<SettingDialog>([](SettingDialog *d) {
            pickColour(d, "btn_ColorDialog", QColor(5, 6, 7));
            QTest::mouseClick(button(d, "btn_OK"), Qt::LeftButton);
        });
        dialog.exec();
        QCOMPARE(storedColour(settings->reopen()), QColor(5, 6, 7));
        QString swatchSeen;
        modalwatch::whenShown<SettingDialog>([&](SettingDialog *d) {
            pickColour(d, "btn_ColorDialog", QColor(50, 60, 70));
            // Read before OK, so it shows that the second pick reached the swatch and not just the
            // file.
            swatchSeen = button(d, "btn_ColorDialog")->styleSheet();
            QTest::mouseClick(button(d, "btn_OK"), Qt::LeftButton);
        });
        dialog.exec();
        QCOMPARE(swatchSeen, swatch(QColor(50, 60, 70)));
        QCOMPARE(storedColour(settings->reopen()), QColor(50, 60, 70));
    }

    void settingCancelKeepsNothingOfACancelledChoice()
    {
        SettingDialog dialog;
        QSignalSpy reload(&dialog, &SettingDialog::signalNewBGColor);
        modalwatch::whenShown<SettingDialog>([](SettingDialog *d) {
            pickColour(d, "btn_ColorDialog", QColor(9, 9, 9));
            auto *combo = d->findChild<QComboBox *>(QStringLiteral("LanguageComboBox"));
            // As in the OK test, the row change and the signal together act as the user's choice.
            // Colour and language are both pending when CANCEL is clicked.
            combo->setCurrentIndex(3);
            emit combo->activated(3);
            QTest::mouseClick(button(d, "btn_Cancel"), Qt::LeftButton);
        });
        dialog.exec();
        QCOMPARE(reload.count(), 0);
        // OK writes this key, so its absence shows that CANCEL wrote no language.
        QVERIFY(!settings->reopen()->contains(QStringLiteral("LanguageIndex")));
        QCOMPARE(button(&dialog, "btn_ColorDialog")->styleSheet(), swatch(QColor(140, 140, 140)));
        // Back on row 0, although row 3 was selected when the dialog closed.
        QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("LanguageComboBox"))->currentIndex(), 0);

        // The second run clicks OK without choosing anything. If CANCEL had left row 3 or the
        // colour (9, 9, 9) pending inside the dialog, this OK would store it.
        modalwatch::whenShown<SettingDialog>([](SettingDialog *d) {
            QTest::mouseClick(button(d, "btn_OK"), Qt::LeftButton);
        });
        dialog.exec();
        QCOMPARE(LanguageIndex, 0);
        QCOMPARE(storedColour(settings->reopen()), QColor(140, 140, 140));
    }
};

QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
