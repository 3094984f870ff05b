// The message table translated through each language row's compiled-in
// catalogue, the way start-up does it.
#include "app/language.h"
#include "app/messages.h"

#include <QCoreApplication>
#include <QSet>
#include <QTranslator>
#include <QtTest>

namespace {

// What a row's catalogue is expected to do to the table: leave the source texts where the row
// names no catalogue, give row 0 its own English wording, or change each text except the two that
// stay untranslated.
enum class Expect { SourceTexts, EnglishWording, Translated };

// Finds the entry that points at this very variable, comparing addresses and not contents, and
// returns its source text. A variable that is not in the table gives a null string.
QString sourceOf(const QString *message)
{
    int count = 0;
    const MessageEntry *table = messageTable(&count);
    for (int i = 0; i < count; ++i)
        if (table[i].text == message)
            return QString::fromUtf8(table[i].source);
    return QString();
}

// Writes the source text back into each message variable the table points to. The variables belong
// to the whole process, so one row's translations would otherwise still be there when the next row
// starts.
void resetTable()
{
    int count = 0;
    const MessageEntry *table = messageTable(&count);
    for (int i = 0; i < count; ++i)
        *table[i].text = QString::fromUtf8(table[i].source);
}

} // namespace

// Lets the enum travel in a QVariant, which addColumn and QFETCH rely on. The macro has to stand
// at global scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(Expect)

class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { resetTable(); }

    void translatesTablePerLanguage_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<Expect>("expect");
        for (int row = 0; row < 12; ++row) {
            // Row 0 is decided first because it has a catalogue too but must not be held to
            // "differs from the source". Row 10, with its empty catalogue name, gets SourceTexts.
            const Expect expect = row == 0 ? Expect::EnglishWording
                                : LanguageQmFileList[row].isEmpty() ? Expect::SourceTexts
                                                                    : Expect::Translated;
            QTest::newRow(qPrintable(LanguageList.at(row))) << row << expect;
        }
    }

    void translatesTablePerLanguage()
    {
        QFETCH(int, row);
        QFETCH(Expect, expect);

        // Starting from the source texts makes the comparison below meaningful: a text still equal
        // to its source was not translated.
        resetTable();
        QTranslator translator;
        if (!LanguageQmFileList[row].isEmpty())
            QVERIFY2(translator.load(LanguageQmFileList[row]), qPrintable(LanguageQmFileList[row]));
        // The catalogue has to be installed before the table is translated, since lookups go
        // through the installed translators. For a row without a catalogue the translator is empty
        // and finds nothing.
        QCoreApplication::installTranslator(&translator);
        translateMessageTable();
        // The translated texts are already in the message variables, so the checks below no longer
        // need the catalogue.
        QCoreApplication::removeTranslator(&translator);

        int count = 0;
        const MessageEntry *table = messageTable(&count);
        QCOMPARE(count, 31);

        // Catalogues leave these two untranslated in every language.
        QCOMPARE(MsgNotCalibrated, QStringLiteral("This Scanner doesn't calibrate yet."));
        QCOMPARE(TextPercent, QStringLiteral("%"));

        for (int i = 0; i < count; ++i) {
            const QString source = QString::fromUtf8(table[i].source);
            const QString &text = *table[i].text;
            QVERIFY2(!text.isEmpty(), table[i].source);
            // Line structure survives translation (numbered hints, multi-line boxes).
            QCOMPARE(text.count(QLatin1Char('\n')), source.count(QLatin1Char('\n')));
            // EnglishWording takes neither branch, because the English catalogue may repeat a
            // source text or reword it; chosen messages are checked further down instead.
            if (expect == Expect::SourceTexts)
                QCOMPARE(text, source);
            else if (expect == Expect::Translated && table[i].text != &MsgNotCalibrated
                     && table[i].text != &TextPercent)
                QVERIFY2(text != source, table[i].source);
        }

        if (expect == Expect::EnglishWording) {
            QCOMPARE(MsgConnectScannerOk, QStringLiteral("Please connect a scanner. Then press OK button."));
            QCOMPARE(MsgConnectScanner, QStringLiteral("Please connect a scanner"));
            QCOMPARE(MsgUnreadableFormat, sourceOf(&MsgUnreadableFormat));
        }
        // One exact German text shows that the right catalogue was loaded; being different from
        // the source would also hold for any other language.
        if (row == LanguageList.indexOf(QStringLiteral("de_DE")))
            QCOMPARE(MsgUnreadableFormat, QStringLiteral("Nicht lesbares Format"));

        // The indented variant is the plain one with two blanks before each hint line.
        const QStringList plain = MsgQualityNotOptimal.split(QLatin1Char('\n'));
        const QStringList indented = MsgQualityNotOptimalIndented.split(QLatin1Char('\n'));
        // Checked before at(2) and at(3) are used on this list, because QCOMPARE leaves the
        // function on a mismatch.
        QCOMPARE(indented.size(), 4);
        QCOMPARE(indented.mid(0, 2), plain.mid(0, 2));
        // If the plain line began with blanks of its own, the comparison below could pass without
        // showing where the indent comes from.
        QVERIFY(!plain.at(2).startsWith(QLatin1Char(' ')));
        QCOMPARE(indented.at(2), QStringLiteral("  ") + plain.at(2));
        QCOMPARE(indented.at(3), QStringLiteral("  ") + plain.at(3));

        // The error boxes tell messages apart by text, so no two may coincide;
        // the one shared pair (Portuguese) involves a message nothing shows.
        QSet<QString> distinct;
        for (int i = 0; i < count; ++i)
            distinct.insert(*table[i].text);
        if (row == LanguageList.indexOf(QStringLiteral("pt_PT"))) {
            QCOMPARE(MsgHomeFwError, MsgSignalError);
            // The set keeps the shared text once, so 31 entries leave 30 distinct texts.
            QCOMPARE(distinct.size(), count - 1);
        } else {
            QCOMPARE(distinct.size(), count);
        }
    }

    // The notices the window words when it shows them come from every
    // catalogue, each a translation of its own, on one line; the printer's
    // delay in each, written with a decimal point as the window writes its
    // numbers.
    void translatesTheModelNoticesPerLanguage_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < 12; ++row) {
            // Rows without a catalogue are left out because the test below requires the load to
            // succeed.
            if (!LanguageQmFileList[row].isEmpty())
                QTest::newRow(qPrintable(LanguageList.at(row))) << row;
        }
    }
    void translatesTheModelNoticesPerLanguage()
    {
        QFETCH(int, row);
        // Builds the three notices anew at each call, so the same lambda gives the source texts
        // before a translator is installed and the translated ones after.
        const auto notices = [] {
            return QStringList{textureNotShownMessage(), severalPicturesNotShownMessage(),
                               printerAnsweredLateMessage(1299)};
        };
        const QStringList sources = notices();
        QTranslator translator;
        QVERIFY2(translator.load(LanguageQmFileList[row]), qPrintable(LanguageQmFileList[row]));
        QCoreApplication::installTranslator(&translator);
        const QStringList shown = notices();
        QCoreApplication::removeTranslator(&translator);
        // Two notices sharing one translation would both differ from their sources and so pass the
        // loop below.
        QVERIFY(shown[0] != shown[1]);
        for (int i = 0; i < sources.size(); ++i) {
            QVERIFY2(!shown[i].contains(QLatin1Char('\n')), qPrintable(shown[i]));
            // Row 0 must return these notices unchanged, unlike the message table, where English
            // may have its own wording.
            if (row == 0)
                QCOMPARE(shown[i], sources[i]);
            else
                QVERIFY2(shown[i] != sources[i], qPrintable(sources[i]));
        }
        // 1299 ms is cut to 1.2 seconds, where rounding would give 1.3. A remaining %1 would mean
        // that the translation never received its number.
        QVERIFY2(shown[2].contains(QLatin1String("1.2")) && !shown[2].contains(QLatin1String("%1")),
                 qPrintable(shown[2]));
    }

    // The printer's delay in whole tenths of a second: never more than it was.
    void printerLateMessageSaysTheDelay_data()
    {
        QTest::addColumn<qint64>("delayMs");
        QTest::addColumn<QString>("seconds");
        // 999 ms is cut to 0.9, not rounded up to 1.0; likewise 12345 ms becomes 12.3. A whole
        // number of seconds keeps its decimal, as in 3.0.
        QTest::newRow("just under a second") << qint64(999) << "0.9";
        QTest::newRow("three seconds") << qint64(3000) << "3.0";
        QTest::newRow("over twelve seconds") << qint64(12345) << "12.3";
        // A negative delay is shown as none, without a minus sign.
        QTest::newRow("none") << qint64(-5) << "0.0";
    }
    void printerLateMessageSaysTheDelay()
    {
        QFETCH(qint64, delayMs);
        QFETCH(QString, seconds);
        // No translator is installed here, so the notice comes back in its source wording and can
        // be compared in full.
        QCOMPARE(printerAnsweredLateMessage(delayMs),
                 QStringLiteral("ERROR: The printer answered the start of the turn only after %1 seconds, too late to "
                                "tell where the turntable stood at each picture, so no model was made. Please scan "
                                "again; if this happens again, restart the printer.")
                     .arg(seconds));
    }

    // A failure's cause goes beneath its message as one line of plain text.
    void putsTheCauseBeneathTheMessage_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no cause") << QString() << "Unreadable format";
        // A cause of nothing but white space counts as no cause, so no empty second line appears.
        QTest::newRow("blank cause") << " \t\n" << "Unreadable format";
        QTest::newRow("a reader's cause") << "binary STL names 11000000 facets; at most 10000000"
                                          << "Unreadable format\nbinary STL names 11000000 facets; at most 10000000";
        // The line feed and the carriage return each become one blank, which makes the two blanks
        // in the result. The tags stay as typed, since the cause is plain text.
        QTest::newRow("markup and line breaks in a file name")
            << "cannot open /m/<b>x</b>\n\rmodel.obj: no such file"
            << "Unreadable format\ncannot open /m/<b>x</b>  model.obj: no such file";
        // A long cause is cut to 400 characters and an ellipsis is added: "cannot open /" has 13
        // characters, which leaves room for 387 of the 1000 letters.
        QTest::newRow("a very long name") << "cannot open /" + QString(1000, 'a')
                                          << "Unreadable format\ncannot open /" + QString(387, 'a') + QChar(0x2026);
    }
    void putsTheCauseBeneathTheMessage()
    {
        QFETCH(QString, cause);
        QFETCH(QString, shown);
        QCOMPARE(messageWithCause(QStringLiteral("Unreadable format"), cause), shown);
    }
};

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
