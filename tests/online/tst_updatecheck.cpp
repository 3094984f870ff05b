// The update check's logic: versions, the check reply, the release notes per
// language, the check address, the hosts an installer may come from, the
// installer download judged against its announced length and the limit, a
// transfer's minimum pace, and the elapsed time as shown.
#include "app/language.h"
#include "online/installerdownload.h"
#include "online/onlinesettings.h"
#include "online/transferpace.h"
#include "online/updatecheck.h"
#include "support/catalogues.h"

#include <QTranslator>
#include <QtTest>

// The rules of the update check are called directly, with versions, replies, addresses, sizes and
// clock times as plain arguments, so no case waits for a server or for time to pass. Most tests
// are tables, a _data() function feeding one short check. The download tally and the transfer pace
// keep state between calls, so their tests replay a sequence of events and then ask for the
// verdict. The channel test works through the shared onlineSettings(), and the last test reads the
// translation catalogues. Declaring DownloadEnd as a metatype is what lets it be a column of test
// data.
Q_DECLARE_METATYPE(update::DownloadEnd)

class TestUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    void newerVersions_data();
    void newerVersions();
    void checkReplies_data();
    void checkReplies();
    void releaseNotesOfTheLanguage_data();
    void releaseNotesOfTheLanguage();
    void checkAddressOfEachChannel();
    void installerHosts_data();
    void installerHosts();
    void installerDownloadTally_data();
    void installerDownloadTally();
    void transferPace_data();
    void transferPace();
    void elapsedTime_data();
    void elapsedTime();
    void everyCatalogueTranslatesTheDialog();
};

// The rows fix how versions are ordered: number by number, with text after the numbers left out. A
// text that holds no version is never newer, so a broken reply cannot announce an update.
void TestUpdateCheck::newerVersions_data()
{
    QTest::addColumn<QString>("latest");
    QTest::addColumn<bool>("newer");
    // Against the running version "1.2.0 (7Q40516)".
    QTest::newRow("equal") << "1.2.0" << false;
    QTest::newRow("shorter") << "1.2" << false;
    QTest::newRow("longer") << "1.2.0.1" << true;
    QTest::newRow("newer minor") << "1.3" << true;
    // Compared as text, "1.10.0" would sort before "1.2.0"; as numbers, 10 is greater than 2.
    QTest::newRow("numeric, not text") << "1.10.0" << true;
    QTest::newRow("older") << "1.1.9" << false;
    QTest::newRow("with a suffix") << "1.2.1-beta" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("not a version") << "latest" << false;
}

void TestUpdateCheck::newerVersions()
{
    QFETCH(QString, latest);
    QFETCH(bool, newer);
    // Checks the base of the comparison first. If the bracketed build were read as part of the
    // version, the rows would be measured against the wrong number.
    QCOMPARE(update::versionOf("1.2.0 (7Q40516)"), QVersionNumber(1, 2, 0));
    QCOMPARE(update::isNewer(update::versionOf(latest), update::versionOf("1.2.0 (7Q40516)")), newer);
}

// usable says whether the application's record was found as a JSON object, not whether its fields
// are filled. Callers must therefore be ready for a usable reply with empty texts.
void TestUpdateCheck::checkReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QStringList>("fields");
    // The description comes back whole, separators included; picking one language's part is left
    // to descriptionPart().
    QTest::newRow("record") << QByteArray(R"({"app.id":{"latest_version":"1.3","download_url":"https://d/x","description":"a§§b"}})")
                            << true << QStringList{"1.3", "https://d/x", "a§§b"};
    // The number 13 is not turned into the text "13". A field of the wrong type reads as empty,
    // just like a missing one.
    QTest::newRow("missing and non-text fields") << QByteArray(R"({"app.id":{"latest_version":13}})") << true
                                                 << QStringList{"", "", ""};
    QTest::newRow("another application's record") << QByteArray(R"({"other":{"latest_version":"9"}})") << false
                                                  << QStringList{"", "", ""};
    QTest::newRow("record not an object") << QByteArray(R"({"app.id":"1.3"})") << false << QStringList{"", "", ""};
    QTest::newRow("not JSON") << QByteArray("<html/>") << false << QStringList{"", "", ""};
    QTest::newRow("empty") << QByteArray() << false << QStringList{"", "", ""};
}

void TestUpdateCheck::checkReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, usable);
    QFETCH(QStringList, fields);
    const update::CheckReply r = update::readCheckReply(body, "app.id");
    QCOMPARE(r.usable, usable);
    // The extra parentheses keep the commas of the braced list from being taken as separate
    // arguments of the macro.
    QCOMPARE((QStringList{r.latestVersion, r.downloadUrl, r.description}), fields);
}

// The language number is an index into the parts between the §§ marks. Numbers 0 to 3 have parts
// of their own in the four-part text; 4 and 11 lie beyond it and get part 0.
void TestUpdateCheck::releaseNotesOfTheLanguage_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("part");
    const QString four = QString::fromUtf8("en§§zh-Hant§§zh-Hans§§ja");
    QTest::newRow("English") << four << 0 << "en";
    QTest::newRow("Traditional Chinese") << four << 1 << "zh-Hant";
    QTest::newRow("Simplified Chinese") << four << 2 << "zh-Hans";
    QTest::newRow("Japanese") << four << 3 << "ja";
    QTest::newRow("Korean takes part 0") << four << 4 << "en";
    QTest::newRow("Russian takes part 0") << four << 11 << "en";
    // "en§§§§zh-Hans" splits into "en", an empty part and "zh-Hans", so index 2 still finds
    // Simplified Chinese. Dropping empty parts would shift the later languages.
    QTest::newRow("empty parts count") << QString::fromUtf8("en§§§§zh-Hans") << 2 << "zh-Hans";
    // A part that exists but is empty is returned as it is; falling back to part 0 is for an index
    // past the end.
    QTest::newRow("empty part shown empty") << QString::fromUtf8("en§§§§zh-Hans") << 1 << "";
    // Two parts have the indexes 0 and 1, so index 3 falls back to "en".
    QTest::newRow("too short a list gives part 0") << QString::fromUtf8("en§§zh-Hant") << 3 << "en";
    QTest::newRow("one part") << "only" << 2 << "only";
    QTest::newRow("nothing") << "" << 1 << "";
}

void TestUpdateCheck::releaseNotesOfTheLanguage()
{
    QFETCH(QString, description);
    QFETCH(int, language);
    QFETCH(QString, part);
    QCOMPARE(update::descriptionPart(description, language), part);
}

void TestUpdateCheck::checkAddressOfEachChannel()
{
    // One base ends in a slash and the other does not, yet both expected addresses have a single
    // slash after the host. A base may be configured either way.
    onlineSettings().formalUpdateBase = QUrl("https://update.example.invalid/");
    onlineSettings().testingUpdateBase = QUrl("https://stage.example.invalid");
    onlineSettings().updateAppId = "invalid.example.app";
    // The argument picks the channel: true gives the formal base and its longer path, false the
    // testing base with a path of its own.
    QCOMPARE(update::checkUrl(true).toString(),
             QString("https://update.example.invalid/Halvora/Members/api2/CheckForUpdates?app=invalid.example.app&os=m,10.10"));
    QCOMPARE(update::checkUrl(false).toString(),
             QString("https://stage.example.invalid/api2/CheckForStageUpdates?app=invalid.example.app&os=m,10.10"));
    // The testing channel in the clear is refused like any other plain address.
    onlineSettings().testingUpdateBase = QUrl("http://stage.example.invalid");
    // checkUrl() reads the settings at each call, so the changed base counts at once. An empty
    // address is how it says that there is nothing it will ask.
    QVERIFY(update::checkUrl(false).isEmpty());
}

void TestUpdateCheck::installerHosts_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https on a download host") << "https://dl.example.invalid/x.dmg" << true;
    // Host names do not depend on case, and QUrl turns them to lower case when it parses them.
    QTest::newRow("host in capitals") << "https://DL.example.invalid/x.dmg" << true;
    QTest::newRow("plain http") << "http://dl.example.invalid/x.dmg" << false;
    QTest::newRow("another host") << "https://evil.example.invalid/x.dmg" << false;
    // The whole host has to match. A test on the ending alone would let xdl.example.invalid pass
    // for dl.example.invalid.
    QTest::newRow("a host ending like it") << "https://xdl.example.invalid/x.dmg" << false;
    QTest::newRow("empty") << "" << false;
}

void TestUpdateCheck::installerHosts()
{
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    QCOMPARE(update::isAllowedDownload(QUrl(url), {"dl.example.invalid"}), allowed);
    // A relative redirect stays on the host of the first request.
    QCOMPARE(update::redirectTarget(QUrl("https://dl.example.invalid/get/1"), QUrl("/files/x.dmg")),
             QUrl("https://dl.example.invalid/files/x.dmg"));
    // cdn.example.invalid is not on the list of allowed hosts, and still comes back unchanged.
    // redirectTarget() only works out the address, so a redirect needs its own isAllowedDownload()
    // check.
    QCOMPARE(update::redirectTarget(QUrl("https://dl.example.invalid/get/1"), QUrl("https://cdn.example.invalid/x")),
             QUrl("https://cdn.example.invalid/x"));
}

// Each row is one transfer: its status, the announced length (-1 for none), the pieces as they
// arrive and whether the connection broke. counted includes the piece that went over a bound,
// since that piece had already come in.
void TestUpdateCheck::installerDownloadTally_data()
{
    using update::DownloadEnd;
    QTest::addColumn<int>("status"); // 0: the headers never came
    QTest::addColumn<qint64>("announced");
    QTest::addColumn<QList<qint64>>("pieces");
    QTest::addColumn<bool>("brokenOff");
    QTest::addColumn<DownloadEnd>("end");
    QTest::addColumn<qint64>("counted"); // bytes taken when it ended
    // The limit is 1000 bytes.
    QTest::newRow("whole, as announced") << 200 << 600LL << QList<qint64>{300, 300} << false << DownloadEnd::Complete << 600LL;
    QTest::newRow("whole, no length announced") << 200 << -1LL << QList<qint64>{400, 400} << false << DownloadEnd::Complete << 800LL;
    // The limit is inclusive: 1000 bytes pass, while an announced 1001 is refused at the headers
    // before a byte is counted.
    QTest::newRow("exactly the limit") << 200 << 1000LL << QList<qint64>{1000} << false << DownloadEnd::Complete << 1000LL;
    QTest::newRow("empty, as announced") << 204 << 0LL << QList<qint64>{} << false << DownloadEnd::Complete << 0LL;
    QTest::newRow("shorter than announced") << 200 << 600LL << QList<qint64>{300} << false << DownloadEnd::Incomplete << 300LL;
    // After 300 and 400 the count is 700, past the announced 600, so the transfer stops there and
    // the last 400 is not taken.
    QTest::newRow("longer than announced") << 200 << 600LL << QList<qint64>{300, 400, 400} << false << DownloadEnd::Incomplete << 700LL;
    // All 600 bytes came, but a transfer that ended in a break is not accepted as complete even
    // when the count fits.
    QTest::newRow("broken off") << 200 << 600LL << QList<qint64>{600} << true << DownloadEnd::Incomplete << 600LL;
    QTest::newRow("broken off, no length") << 200 << -1LL << QList<qint64>{300} << true << DownloadEnd::Incomplete << 300LL;
    QTest::newRow("announced beyond the limit") << 200 << 1001LL << QList<qint64>{500} << false << DownloadEnd::TooLarge << 0LL;
    // With no announced length the limit is what stops it: 600 fits, 1200 does not, and the third
    // piece is never counted.
    QTest::newRow("past the limit, no length") << 200 << -1LL << QList<qint64>{600, 600, 600} << false << DownloadEnd::TooLarge << 1200LL;
    QTest::newRow("error status") << 500 << 20LL << QList<qint64>{20} << false << DownloadEnd::Unavailable << 0LL;
    QTest::newRow("a redirect") << 302 << 0LL << QList<qint64>{} << false << DownloadEnd::Unavailable << 0LL;
    QTest::newRow("no headers") << 0 << -1LL << QList<qint64>{} << true << DownloadEnd::Unavailable << 0LL;
}

void TestUpdateCheck::installerDownloadTally()
{
    QFETCH(int, status);
    QFETCH(qint64, announced);
    QFETCH(QList<qint64>, pieces);
    QFETCH(bool, brokenOff);
    QFETCH(update::DownloadEnd, end);
    QFETCH(qint64, counted);
    update::DownloadTally tally(1000);
    // As the dialog does: nothing more is taken once a call says stop.
    bool going = status == 0 || tally.takeHeaders(status, announced);
    for (qint64 piece : pieces)
        if (going)
            going = tally.take(piece);
    // A transfer still going is judged by finish(); one that was stopped already has its verdict,
    // which end() returns.
    const update::DownloadEnd ended = going ? tally.finish(brokenOff) : tally.end();
    QCOMPARE(ended, end);
    QCOMPARE(tally.received(), counted);
    QCOMPARE(tally.finish(brokenOff), end); // the end stays what it was
}

// The times and totals follow one another in a flat list. The totals are running sums, so what a
// window saw is the difference between two of them and not the sum of the entries.
void TestUpdateCheck::transferPace_data()
{
    // A window of 1600 ms (steps of 100 ms) that must see 100 bytes; the
    // transfer starts at 10000 ms of the clock.
    QTest::addColumn<QList<qint64>>("arrivals"); // time, running total, time, running total, ...
    QTest::addColumn<qint64>("atMs");
    QTest::addColumn<qint64>("inWindow");
    QTest::addColumn<bool>("tooSlow");
    QList<qint64> perSecond; // a byte a second for a minute: never a stall
    for (qint64 s = 1; s <= 60; ++s)
        perSecond << 10000 + s * 1000 << s;
    QList<qint64> steady; // 50 bytes every 100 ms
    // Arrivals run from 10100 to 15000, 50 bytes each. At 15000 the window starts at 13400, and
    // the 17 arrivals from 13400 to 15000 give the 850 bytes expected below.
    for (qint64 t = 10100, total = 50; t <= 15000; t += 100, total += 50)
        steady << t << total;
    // At 11599 the first window of 1600 ms is not yet over, so even a silent transfer is not
    // judged. One millisecond later it is.
    QTest::newRow("nothing yet, within the first window") << QList<qint64>{} << 11599LL << 0LL << false;
    QTest::newRow("nothing in the first window") << QList<qint64>{} << 11600LL << 0LL << true;
    QTest::newRow("the headers' first bytes only") << QList<qint64>{10200, 20} << 11600LL << 20LL << true;
    QTest::newRow("steady, far above the minimum") << steady << 15000LL << 850LL << false;
    // At 70000 the window starts at 68400 and holds the bytes of 69000 and 70000, two in all. Data
    // that keeps trickling in does not save a transfer below the minimum.
    QTest::newRow("a byte a second") << perSecond << 70000LL << 2LL << true;
    QTest::newRow("a byte a second, early on") << perSecond << 11600LL << 1LL << true;
    QTest::newRow("fast, then silent: just within a window")
        << QList<qint64>{10100, 5000, 10500, 9000} << 12100LL << 4000LL << false;
    // The window may reach back to the start of the step its start falls in.
    QTest::newRow("fast, then silent: within the window's first step")
        << QList<qint64>{10100, 5000, 10500, 9000} << 12150LL << 4000LL << false;
    // At 12200 the window starts at 10600, a step after the last arrival at 10500, so the 4000
    // bytes that came then have dropped out.
    QTest::newRow("fast, then silent: a window later") << QList<qint64>{10100, 5000, 10500, 9000} << 12200LL << 0LL << true;
    // The total rises from 5000 to 5100, exactly the 100 bytes required, and that is enough; the
    // next row has 99 and is too slow.
    QTest::newRow("silent, then just enough") << QList<qint64>{10100, 5000, 13000, 5100} << 14500LL << 100LL << false;
    QTest::newRow("silent, then too little") << QList<qint64>{10100, 5000, 13000, 5099} << 14500LL << 99LL << true;
    QTest::newRow("a total reported late never counts twice")
        << QList<qint64>{10100, 5000, 13000, 5050, 13050, 5040} << 14500LL << 50LL << true;
}

void TestUpdateCheck::transferPace()
{
    QFETCH(QList<qint64>, arrivals);
    QFETCH(qint64, atMs);
    QFETCH(qint64, inWindow);
    QFETCH(bool, tooSlow);
    online::TransferPace pace(1600, 100, 10000);
    QCOMPARE(pace.stepMs(), 100LL);
    // Takes the list in pairs and stops at the first arrival later than atMs, since the pace
    // cannot know of bytes still to come. For the slow row asked at 11600 only the byte of 11000
    // is handed over.
    for (int i = 0; i + 1 < arrivals.size() && arrivals[i] <= atMs; i += 2)
        pace.arrived(arrivals[i], arrivals[i + 1]);
    QCOMPARE(pace.bytesInWindow(atMs), inWindow);
    QCOMPARE(pace.tooSlow(atMs), tooSlow);
}

void TestUpdateCheck::elapsedTime_data()
{
    QTest::addColumn<quint64>("seconds");
    QTest::addColumn<QString>("shown");
    QTest::newRow("start") << quint64(0) << "00:00";
    QTest::newRow("a minute") << quint64(60) << "01:00";
    QTest::newRow("last second of the hour") << quint64(3599) << "59:59";
    QTest::newRow("an hour wraps") << quint64(3600) << "00:00";
    // 7 * 3600 + 125 seconds leave 125 once the full hours are dropped, which is 2 minutes and 5
    // seconds.
    QTest::newRow("hours later") << quint64(7 * 3600 + 125) << "02:05";
}

void TestUpdateCheck::elapsedTime()
{
    QFETCH(quint64, seconds);
    QFETCH(QString, shown);
    QCOMPARE(update::elapsedText(seconds), shown);
}

void TestUpdateCheck::everyCatalogueTranslatesTheDialog()
{
    // A translator finds a text by its exact source string within its context, so a wording
    // changed in the dialog has to be changed here too, or the test goes on checking the old one.
    const QStringList sources = {"Dialog", "Check for Update", "Checking for Updates...", "CANCEL", "New Update Available",
                                 "Update", "Download Files", "Elapsed Time:", "Velasca Color is in the latest version", "OK",
                                 "The download address is not a trusted update address. Nothing was downloaded.",
                                 "The download did not complete. Please try again later!",
                                 "The download is larger than an installer can be and was stopped.",
                                 "The installer could not be saved in the Downloads folder."};
    const QStringList missing = catalogues::untranslated("UpdateDialog", sources);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
    QTranslator english;
    QVERIFY(english.load(LanguageQmFileList[0]));
    // The English catalogue rewords some source texts, so it has to be loaded like the others;
    // without it the user would see the source wording.
    QCOMPARE(english.translate("UpdateDialog", "Check for Update"), QString("Check for Updates"));
    QCOMPARE(english.translate("UpdateDialog", "Checking for Updates..."), QString("Check for Updates..."));
    QCOMPARE(english.translate("UpdateDialog", "Elapsed Time:"), QString("Elapsed time:"));
    QCOMPARE(english.translate("UpdateDialog", "Update"), QString("UPDATE"));
}

QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
