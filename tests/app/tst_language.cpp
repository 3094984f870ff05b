/*
 * Checks how a locale name is turned into a row of the language tables, that those tables agree on
 * their twelve rows, and that selecting a language at start-up updates both LanguageIndex and the
 * settings store. Row numbers are written out as literals, so moving a language to another row
 * breaks these tests. The last test calls selectAndInstallLanguage twice on the same process-wide
 * variables, so the second call must replace what the first one left.
 */
#include "app/language.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void localeToRow_data();
    void localeToRow();
    void tablesAgree();
    void startupOverwritesStoredIndexAndInstallsCatalogue();
};

void TestLanguage::localeToRow_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("row");
    QTest::newRow("en_US") << "en_US" << 0;
    QTest::newRow("en_GB") << "en_GB" << 0;
    QTest::newRow("C") << "C" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("zh_TW") << "zh_TW" << 1;
    QTest::newRow("zh-Hant") << "zh-Hant" << 1;
    QTest::newRow("zh_CN") << "zh_CN" << 2;
    QTest::newRow("zh-Hans") << "zh-Hans" << 2;
    // Chinese is matched by region or script, not by "zh" alone, so Hong Kong and Singapore get
    // row 0 and neither Chinese row.
    QTest::newRow("zh_HK falls back") << "zh_HK" << 0;
    QTest::newRow("zh_SG falls back") << "zh_SG" << 0;
    QTest::newRow("ja_JP") << "ja_JP" << 3;
    QTest::newRow("ko_KR") << "ko_KR" << 4;
    QTest::newRow("es_MX") << "es_MX" << 5;
    QTest::newRow("de_AT") << "de_AT" << 6;
    QTest::newRow("pt_BR") << "pt_BR" << 7;
    QTest::newRow("pt-PT dash form") << "pt-PT" << 7;
    QTest::newRow("fr_CA") << "fr_CA" << 8;
    QTest::newRow("it_CH") << "it_CH" << 9;
    QTest::newRow("th_TH") << "th_TH" << 10;
    QTest::newRow("ru_RU") << "ru_RU" << 11;
    QTest::newRow("case-sensitive") << "DE_de" << 0;
    // The empty part before the underscore is not skipped; reading this as "de" would give row 6.
    QTest::newRow("leading underscore kept whole") << "_de" << 0;
}

void TestLanguage::localeToRow()
{
    QFETCH(QString, locale);
    QFETCH(int, row);
    QCOMPARE(languageIndexForLocale(locale), row);
}

void TestLanguage::tablesAgree()
{
    QCOMPARE(LanguageList.size(), 12);
    QCOMPARE(LanguageListMac.size(), 12);
    QCOMPARE(RegisterLinkList.size(), 12);
    QCOMPARE(ForgetPasswordLinkList.size(), 12);
    QVERIFY(LanguageQmFileList[10].isEmpty()); // Thai has no catalogue
    for (int row = 0; row < 12; ++row) {
        if (row == 10)
            continue;
        QTranslator t;
        QVERIFY2(t.load(LanguageQmFileList[row]), qPrintable(LanguageQmFileList[row]));
    }
}

void TestLanguage::startupOverwritesStoredIndexAndInstallsCatalogue()
{
    QTemporaryDir tmp;
    QSettings config(tmp.path() + "/config.ini", QSettings::IniFormat);
    // 5 differs from the expected 6, so the checks below prove that the stored index is
    // overwritten rather than obeyed.
    config.setValue("LanguageIndex", 5);
    selectAndInstallLanguage("de_AT", &config);
    QCOMPARE(LanguageIndex, 6);
    QCOMPARE(config.value("LanguageIndex").toInt(), 6);
    QVERIFY(translater);
    // The application object owns the translator and deletes it at exit.
    QCOMPARE(translater->parent(), QCoreApplication::instance());

    // Thai: installed though nothing loads, so every text keeps its source.
    selectAndInstallLanguage("th_TH", &config);
    QCOMPARE(LanguageIndex, 10);
    QVERIFY(translater->isEmpty());
    QCOMPARE(config.value("LanguageIndex").toInt(), 10);
}

QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
