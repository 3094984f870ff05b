// Check for Update against a loopback update service and download server
// over TLS: the version comparison, failed checks (unanswered, endless and
// oversized replies among them, in bounded memory), the release notes per
// language shown as plain text, the silent mode, the direct download with
// its redirect, refused and failed downloads each told in its words, an
// installer streamed to disk in bounded memory with paced progress, CANCEL
// during a slow download, an earlier installer replaced, a link at the
// installer's name replaced and never written through, addresses logged
// without their query, and the Help menu's action handing the installer over.
#include "app/handover.h"
#include "app/language.h"
#include "app/settings.h"
#include "mainwindow/mainwindow.h"
#include "support/windowprobe.h"
#include "online/networkstatus.h"
#include "online/onlinesettings.h"
#include "online/replylimits.h"
#include "online/updatedialog.h"
#include "online/updateinstaller.h"
#include "printer/openvelascadialog.h"
#include "printer/serialportcatalogue.h"
#include "support/loopbackserver.h"
#include "support/modaldialogcloser.h"
#include "support/modalwatch.h"
#include "support/outputcapture.h"
#include "support/peakmemory.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

// Drives the update dialog inside the test process against a loopback server that is new for each
// test. A test first shapes the server's replies, then shows the dialog in a mode: 0 checks
// silently, 1 checks for the user, 2 downloads directly. The dialog works from the event loop, so
// tests poll its page, its texts and the server's request counts. Settings, limits, language and
// the fakes for opening files and ending the process are shared by the whole process; init() sets
// them again before each test, and a test changes them before it shows the dialog.
Q_DECLARE_METATYPE(loopback::Reply)

namespace {

const char CheckPath[] = "/Halvora/Members/api2/CheckForUpdates";
const char AppId[] = "invalid.example.velascacolor";
const QString Latest = QStringLiteral("Velasca Color is in the latest version");
const QString Unavailable = QStringLiteral("Oops! Online service is not available. Please try again later!");
const QString Refused = QStringLiteral("The download address is not a trusted update address. Nothing was downloaded.");
const QString Incomplete = QStringLiteral("The download did not complete. Please try again later!");
const QString TooLarge = QStringLiteral("The download is larger than an installer can be and was stopped.");
const QString NotSaved = QStringLiteral("The installer could not be saved in the Downloads folder.");
// The 64-bit type carries into products: 10'000 * MiB is 10,485,760,000, which a 32-bit int could
// not hold.
constexpr qint64 MiB = 1024 * 1024;
// What a check or a download may add to this process's memory, far below
// the hundreds of megabytes offered.
constexpr double BoundMiB = 32;

// 64 KiB of a fixed pattern, so the served bytes and the expected bytes come from separate calls
// and still agree. Byte 9 is 9 * 31 % 251 = 28. The pattern repeats after 251 bytes, which divides
// none of the chunk sizes used here, so a lost or doubled chunk shifts what follows and the
// comparison notices.
QByteArray installerBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 64 * 1024; ++i)
        bytes.append(char(i * 31 % 251));
    return bytes;
}

// A file that cannot be opened gives a marker text instead of empty bytes, so a missing file does
// not pass for an empty one and the failed comparison names the cause.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// What the two fakes below were asked to do, in order. They keep a plain pointer to it, so init()
// empties it by assignment and its address stays the same.
struct Recorder {
    QStringList opened;
    QList<int> exits;
};

// Notes the path and reports success, so the program takes its normal course after a hand-over
// while nothing is opened on the machine that runs the tests.
class TestLauncher : public SystemLauncher
{
public:
    explicit TestLauncher(Recorder *r) : m_r(r) {}
    bool openWithSystem(const QString &path) override
    {
        m_r->opened << path;
        return true;
    }
    // Reports success without noting anything: a test cannot learn from the recorder that this was
    // called.
    bool startDetached(const QString &, const QStringList &) override { return true; }

private:
    Recorder *m_r;
};

// Notes the exit status and returns. The code that asked for the end therefore keeps running, and
// the test can look at the state it leaves behind.
class TestTerminator : public ProcessTerminator
{
public:
    explicit TestTerminator(Recorder *r) : m_r(r) {}
    void terminate(int status) override { m_r->exits << status; }

private:
    Recorder *m_r;
};

// Searches all descendants for one with both this object name and this type. Q_ASSERT stops a
// debug build at a wrong name, so callers use the result without a check; renaming a widget in the
// form means renaming it here too.
template <typename T>
T *child(QWidget *w, const char *name)
{
    T *found = w->findChild<T *>(QLatin1String(name));
    Q_ASSERT(found);
    return found;
}

// The index tells the dialog's state: 0 while the check is running, 1 for a newer version with its
// notes, 2 for the download, 3 for the result text with OK. Reordering the pages in the form would
// change what the tests below assert.
int page(QWidget *dialog)
{
    return child<QStackedWidget>(dialog, "MainStackedWidget")->currentIndex();
}

}

class TestGuiUpdateDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init() and cleanup() around each data row, not just around each test function,
    // so rows share neither a server nor downloaded files.
    void init();
    void cleanup();

    void userCheckComparesVersions_data();
    void userCheckComparesVersions();
    void failedCheckSaysTheServiceIsUnavailable_data();
    void failedCheckSaysTheServiceIsUnavailable();
    void releaseNotesOfTheLanguage_data();
    void releaseNotesOfTheLanguage();
    void silentCheckStaysUnseenUnlessNewer();
    void offlineShowsTheOfflineText();
    void directDownloadReplacesAnEarlierInstaller();
    void linkAtTheInstallersNameIsReplaced_data();
    void linkAtTheInstallersNameIsReplaced();
    void addressesAreLoggedWithoutTheirQuery();
    void refusedAndFailedDownloadsAreTold_data();
    void refusedAndFailedDownloadsAreTold();
    void unwritableDownloadsFolderIsTold();
    void installerStreamsToDiskInBoundedMemory_data();
    void installerStreamsToDiskInBoundedMemory();
    void cancelDuringTheDownloadWritesNothing();
    void progressOfLargeInstallers();
    void progressIsPaced();
    void delayTimeIsATimer();
    void helpMenuCheckHandsTheInstallerOver();
    void incompatiblePrinterDownloadDirectly();

private:
    void serveRecord(const QString &latest, const QString &downloadUrl,
                     const QString &description = QStringLiteral("notes"));
    UpdateDialog *run(int mode);
    QStringList downloadsFolder() const;

    // Declared before m_server because the server is given a plain pointer to it: members are
    // destroyed in reverse order, so the authority goes last.
    std::unique_ptr<loopback::CertificateAuthority> m_ca;
    std::unique_ptr<loopback::Server> m_server;
    Recorder m_recorder;
    // Turns null when the dialog is deleted elsewhere. A test may therefore delete the dialog
    // itself, and the deletes in run() and cleanup() then do nothing.
    QPointer<UpdateDialog> m_dialog;
    // Counts the terminate signals of the current dialog only; run() replaces it together with the
    // dialog.
    std::unique_ptr<QSignalSpy> m_terminated;
};

// Sets up what holds for the whole process and all tests. The launcher and terminator fakes must
// be in place before the first dialog runs, since a completed update opens a file and ends the
// program.
void TestGuiUpdateDialog::initTestCase()
{
    m_ca = std::make_unique<loopback::CertificateAuthority>();
    QVERIFY2(m_ca->isValid(), qPrintable(m_ca->errorString()));
    m_ca->trustInThisProcess();
    openAppSettings();
    // An empty list of ports keeps the printers attached to the test machine out of the results.
    installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{}));
    installSystemLauncher(std::make_unique<TestLauncher>(&m_recorder));
    installProcessTerminator(std::make_unique<TestTerminator>(&m_recorder));
}

// Gives each test the same start: online, English, a new server, the default path from redirect to
// installer, and no downloads folder. A test that wants something else overrides it after this has
// run and before it shows the dialog.
void TestGuiUpdateDialog::init()
{
    m_server = std::make_unique<loopback::Server>(m_ca.get());
    QVERIFY(m_server->start());
    OnlineSettings &s = onlineSettings();
    s.formalUpdateBase = m_server->baseUrl();
    s.testingUpdateBase = m_server->baseUrl();
    s.updateAppId = AppId;
    // Only the numeric address is listed. That is why the rows using "localhost" count as another
    // host, although both names lead to the same machine.
    s.downloadHosts = QStringList{"127.0.0.1"};
    FormalStatus = true;
    LanguageIndex = 0;
    installNetworkStatus(std::make_unique<FixedNetworkStatus>(true));
    // The successful path: the first address redirects and the second delivers. Tests route one of
    // these paths again to make just that step fail.
    m_server->route("/get/installer", loopback::Reply::redirect(m_server->url("/files/setup.dmg")));
    m_server->route("/files/setup.dmg", loopback::Reply::bytes(installerBytes()));
    // Removes the folder itself, not only its files, so tests that place something at the
    // installer's path create the folder first.
    QDir(QFileInfo(downloadedInstallerPath()).path()).removeRecursively();
    m_recorder = Recorder();
    online::TransferLimits &limits = online::transferLimits();
    // The reference leads to the shared limits, so this assignment undoes a smaller or larger
    // installer limit set by an earlier test. The short timeouts come after it, or they would be
    // overwritten; at 3 seconds they let a silent server be given up well within the 10 seconds
    // the failure tests wait.
    limits = online::TransferLimits();
    limits.replyTimeoutMs = 3000;
    limits.stallTimeoutMs = 3000;
}

// Runs after a failed test too. Pending modal watches are dropped first so that none acts on a
// later test's dialog, and the dialog is deleted while its server still exists.
void TestGuiUpdateDialog::cleanup()
{
    modalwatch::cancelAll();
    delete m_dialog;
    m_terminated.reset();
    m_server.reset();
}

// The reply is an object keyed by application id, with the record inside. Calling it again
// replaces the reply for later checks. It belongs before run(), because showing the dialog starts
// the work.
void TestGuiUpdateDialog::serveRecord(const QString &latest, const QString &downloadUrl, const QString &description)
{
    const QJsonObject record{{"latest_version", latest}, {"download_url", downloadUrl}, {"description", description}};
    m_server->route(CheckPath, loopback::Reply::json(QJsonObject{{AppId, record}}));
}

// The spy is connected before show(), so a signal sent while showing would be counted as well.
// show() does not block as exec() would, so the test's own waiting drives the dialog. The result
// stays owned by m_dialog and is valid until the next run() or cleanup().
UpdateDialog *TestGuiUpdateDialog::run(int mode)
{
    delete m_dialog;
    m_dialog = new UpdateDialog(nullptr, mode);
    m_terminated = std::make_unique<QSignalSpy>(m_dialog.data(), &UpdateDialog::terminate);
    m_dialog->show();
    return m_dialog;
}

// Hidden files are listed too, so a partial download left under a hidden name is seen. A folder
// that does not exist gives an empty list.
QStringList TestGuiUpdateDialog::downloadsFolder() const
{
    return QDir(QFileInfo(downloadedInstallerPath()).path()).entryList(QDir::Files | QDir::Hidden);
}

void TestGuiUpdateDialog::userCheckComparesVersions_data()
{
    QTest::addColumn<QString>("latest");
    QTest::addColumn<int>("expectedPage");
    QTest::newRow("equal") << "1.2.0" << 3;
    QTest::newRow("shorter") << "1.2" << 3;
    QTest::newRow("longer") << "1.2.0.1" << 1;
    QTest::newRow("newer") << "1.3" << 1;
}

void TestGuiUpdateDialog::userCheckComparesVersions()
{
    QFETCH(QString, latest);
    QFETCH(int, expectedPage);
    serveRecord(latest, m_server->url("/get/installer").toString());
    UpdateDialog *d = run(1);
    // Reliable without waiting: the reply can only be handled once the event loop runs, and
    // nothing has run it since show().
    QCOMPARE(page(d), 0);
    QTRY_COMPARE_WITH_TIMEOUT(page(d), expectedPage, 5000);
    QTRY_COMPARE(d->height(), expectedPage == 3 ? 166 : 358); // after the size animation
    QCOMPARE(d->width(), 344);
    const loopback::Request check = m_server->requestsTo(CheckPath).value(0);
    QCOMPARE(check.query.queryItemValue("app"), QString(AppId));
    QCOMPARE(check.query.queryItemValue("os"), QString("m,10.10"));
    if (expectedPage == 3) {
        QCOMPARE(child<QLabel>(d, "lb_NewestVersion")->text(), Latest);
        QTest::mouseClick(child<QPushButton>(d, "btn_ok"), Qt::LeftButton);
    } else {
        QVERIFY(d->isVisible());
        const QImage shot = d->grab().toImage();
        QVERIFY(shot.save(testenv::artefactDir() + "/update-available.png"));
        QCOMPARE(QColor(shot.pixel(300, 5)), QColor(136, 68, 135)); // the title band
        QTest::mouseClick(child<QPushButton>(d, "btn_cancel_2"), Qt::LeftButton);
    }
    QVERIFY(!d->isVisible());
    QCOMPARE(m_terminated->count(), 0);
    // Looking at the offered version and declining it must not have touched the download address.
    QCOMPARE(m_server->hits("/get/installer"), 0);
}

void TestGuiUpdateDialog::failedCheckSaysTheServiceIsUnavailable_data()
{
    QTest::addColumn<loopback::Reply>("reply");
    QTest::newRow("HTTP error") << loopback::Reply::status(503);
    QTest::newRow("not JSON") << loopback::Reply::text("<html>maintenance</html>");
    // Valid JSON with a version, but under a different key, so the version must not be taken from
    // whichever record comes first.
    QTest::newRow("another application's record")
        << loopback::Reply::json(QJsonObject{{"other.app", QJsonObject{{"latest_version", "9.0"}}}});
    QTest::newRow("no version in the record")
        << loopback::Reply::json(QJsonObject{{AppId, QJsonObject{{"download_url", "https://x"}}}});
    QTest::newRow("connection dropped") << loopback::Reply::dropped();
    QTest::newRow("never answered") << loopback::Reply::hanging();
    // One byte each 100 ms never leaves a gap near the 3 second stall limit, yet the 200 bytes
    // would take 20 seconds. The test waits 10, so the check has to be bounded as a whole and not
    // only between bytes.
    QTest::newRow("trickling") << loopback::Reply::text(QByteArray(200, ' ')).inChunks(1, 100);
    QTest::newRow("announcing 100 MB") << loopback::Reply::stream(100 * MiB, "application/json");
    // Nothing in the headers tells the size here, so the excess can only be noticed while the body
    // arrives.
    QTest::newRow("100 MB without a length") << loopback::Reply::stream(100 * MiB, "application/json").withoutLength();
    QTest::newRow("endless") << loopback::Reply::stream(loopback::Reply::Endless, "application/json").chunked();
}

void TestGuiUpdateDialog::failedCheckSaysTheServiceIsUnavailable()
{
    QFETCH(loopback::Reply, reply);
    m_server->route(CheckPath, reply);
    // Created before the dialog, so whatever the check adds to the peak is counted from here.
    const PeakGrowth growth;
    UpdateDialog *d = run(1);
    QTRY_COMPARE_WITH_TIMEOUT(page(d), 3, 10000);
    QCOMPARE(child<QLabel>(d, "lb_NewestVersion")->text(), Unavailable);
    QVERIFY2(growth.mib() < BoundMiB, qPrintable(QStringLiteral("%1 MiB").arg(growth.mib())));
}

void TestGuiUpdateDialog::releaseNotesOfTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("shown");
    // Parts are separated by a double section sign and picked by the language index, 0 to 3. Where
    // no part fits, such as index 4 of these four or index 3 of a list of two, part 0 is expected.
    const QString four = QString::fromUtf8("Fixes§§修正繁體§§修正简体§§修正");
    QTest::newRow("English") << 0 << four << "Fixes";
    QTest::newRow("Traditional Chinese") << 1 << four << QString::fromUtf8("修正繁體");
    QTest::newRow("Japanese") << 3 << four << QString::fromUtf8("修正");
    QTest::newRow("Korean takes part 0") << 4 << four << "Fixes";
    QTest::newRow("too short a list") << 3 << QString::fromUtf8("Fixes§§修正繁體") << "Fixes";
    // The server's text as it is: no markup rendered, no picture loaded.
    const QString markup = QStringLiteral("<img src=\"/tmp/x.png\" width=\"20000\"><b>bold</b> &amp; <a href=\"file:///\">l</a>");
    QTest::newRow("markup stays text") << 0 << markup << markup;
}

void TestGuiUpdateDialog::releaseNotesOfTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, description);
    QFETCH(QString, shown);
    // Set before the dialog is created; init() returns it to 0 for the next row.
    LanguageIndex = language;
    serveRecord("2.0", m_server->url("/get/installer").toString(), description);
    UpdateDialog *d = run(1);
    QTRY_COMPARE_WITH_TIMEOUT(page(d), 1, 5000);
    auto *notes = child<QTextEdit>(d, "textEdit_description");
    QCOMPARE(notes->toPlainText().trimmed(), shown);
    QVERIFY(notes->document()->size().width() < 1000); // no 20000-pixel picture laid out
}

void TestGuiUpdateDialog::silentCheckStaysUnseenUnlessNewer()
{
    serveRecord("1.2.0", m_server->url("/get/installer").toString());
    UpdateDialog *d = run(0);
    QSignalSpy finished(d, &QDialog::finished);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->hits(CheckPath), 1, 5000);
    // The silent dialog is shown but fully transparent, so isVisible() is true during the check
    // and the opacity is what tells that the user sees nothing.
    QCOMPARE(d->windowOpacity(), 0.0);
    QTRY_VERIFY(!d->isVisible());
    // Still the first page: the dialog closed without ever moving to the result page that a check
    // by the user would end on.
    QCOMPARE(page(d), 0);

    serveRecord("1.4", m_server->url("/get/installer").toString());
    UpdateDialog *newer = run(0);
    QTRY_COMPARE_WITH_TIMEOUT(page(newer), 1, 5000);
    // With a newer version the same silent mode makes itself opaque and stays open on the notes.
    QCOMPARE(newer->windowOpacity(), 1.0);
    QVERIFY(newer->isVisible());
}

void TestGuiUpdateDialog::offlineShowsTheOfflineText()
{
    installNetworkStatus(std::make_unique<FixedNetworkStatus>(false));
    serveRecord("9.0", m_server->url("/get/installer").toString());
    // Both modes started by the user must say why nothing happens, whereas the silent one below
    // just closes.
    for (int mode : {1, 2}) {
        UpdateDialog *d = run(mode);
        QTRY_COMPARE(page(d), 3);
        QCOMPARE(child<QLabel>(d, "lb_NewestVersion")->text(), Unavailable);
        delete d;
    }
    UpdateDialog *silent = run(0);
    QTRY_VERIFY(!silent->isVisible());
    // Covers all three runs above: being offline is settled before the first request, although the
    // server is up and would have offered version 9.0.
    QVERIFY(m_server->requests().isEmpty());
}

void TestGuiUpdateDialog::directDownloadReplacesAnEarlierInstaller()
{
    // An older version: the direct download takes it all the same.
    serveRecord("1.0", m_server->url("/get/installer").toString());
    const QString installer = downloadedInstallerPath();
    QVERIFY(QDir().mkpath(QFileInfo(installer).path()));
    {
        QFile earlier(installer);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        // At 200 KiB against 64 KiB, writing over the old file without cutting it would leave 136
        // KiB of 'E' behind, which the content comparison below would catch.
        earlier.write(QByteArray(200 * 1024, 'E')); // longer than the new one
    }
    UpdateDialog *d = run(2);
    // The direct mode starts on the download page without waiting for an answer, so there is no
    // update page to confirm.
    QCOMPARE(page(d), 2);
    QCOMPARE(d->size(), QSize(344, 241));
    QTRY_VERIFY_WITH_TIMEOUT(!d->isVisible(), 5000);
    QCOMPARE(m_terminated->count(), 1);
    QCOMPARE(readFile(installer), installerBytes());
    QCOMPARE(downloadsFolder(), QStringList{QFileInfo(installer).fileName()});
    QCOMPARE(m_server->hits("/get/installer"), 1);
}

void TestGuiUpdateDialog::linkAtTheInstallersNameIsReplaced_data()
{
    QTest::addColumn<QString>("leadsTo"); // "file", "missing" or "folder", outside the downloads folder
    QTest::addColumn<bool>("completes");
    QTest::newRow("link to a file") << "file" << true;
    QTest::newRow("link to a file, download cut off") << "file" << false;
    QTest::newRow("link to nothing") << "missing" << true;
    QTest::newRow("link to a folder") << "folder" << true;
}

void TestGuiUpdateDialog::linkAtTheInstallersNameIsReplaced()
{
    QFETCH(QString, leadsTo);
    QFETCH(bool, completes);
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    // Created below only for "file" and "folder". In the "missing" case the link dangles, and the
    // check at the end proves that nothing was created through it.
    const QString target = elsewhere.filePath("victim");
    if (leadsTo == "file") {
        QFile victim(target);
        QVERIFY(victim.open(QIODevice::WriteOnly));
        victim.write("the user's own file");
    } else if (leadsTo == "folder") {
        QVERIFY(QDir().mkpath(target));
    }
    const QString installer = downloadedInstallerPath();
    QVERIFY(QDir().mkpath(QFileInfo(installer).path()));
    // QFile::link() takes the existing name first: the link sits at the installer's path and leads
    // outside the downloads folder.
    QVERIFY(QFile::link(target, installer));
    if (!completes)
        m_server->route("/files/setup.dmg", loopback::Reply::bytes(installerBytes()).cutAfter(40000));
    serveRecord("1.0", m_server->url("/get/installer").toString());

    UpdateDialog *d = run(2);
    if (completes) {
        QTRY_VERIFY_WITH_TIMEOUT(!d->isVisible(), 10000);
        QCOMPARE(m_terminated->count(), 1);
        // The installer in the link's place, as a file of its own.
        QVERIFY(!QFileInfo(installer).isSymLink());
        QVERIFY(QFileInfo(installer).isFile());
        QCOMPARE(readFile(installer), installerBytes());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(page(d), 3, 10000);
        QCOMPARE(child<QLabel>(d, "lb_NewestVersion")->text(), Incomplete);
        // A failed download leaves the link as it was, so the replacement may happen only once the
        // whole installer has arrived.
        QCOMPARE(QFileInfo(installer).symLinkTarget(), target);
    }
    // No part left beside it.
    const QStringList everything = QDir(QFileInfo(installer).path())
                                       .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The System filter is needed besides Hidden because Qt lists dangling links under it; folders
    // count here as well, unlike in downloadsFolder().
    QCOMPARE(everything, QStringList{QFileInfo(installer).fileName()});
    // What the link led to is as it was.
    if (leadsTo == "file")
        QCOMPARE(readFile(target), QByteArray("the user's own file"));
    else if (leadsTo == "folder")
        QVERIFY(QDir(target).isEmpty());
    else
        QVERIFY(!QFileInfo::exists(target));
}

void TestGuiUpdateDialog::addressesAreLoggedWithoutTheirQuery()
{
    QLoggingCategory::setFilterRules(QStringLiteral("velasca.online.debug=true"));
    // Restores the rules on every way out, since a failed QVERIFY returns from the function early.
    const auto rules = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    const QString signature = QStringLiteral("X-Signature=c2lnbmVkLWJ5LXN0b3JhZ2U");
    m_server->route("/get/installer", loopback::Reply::redirect(m_server->url("/files/setup.dmg?" + signature + "&Expires=9")));
    serveRecord("1.0", m_server->url("/get/installer?email=ana%40example.invalid").toString());
    OutputCapture capture;
    UpdateDialog *d = run(2);
    QTRY_VERIFY_WITH_TIMEOUT(!d->isVisible(), 10000);
    // The query did reach the server, signature included: it is left out of the log only, as a
    // signed address would not work without it.
    QCOMPARE(m_server->requestsTo("/files/setup.dmg").value(0).query.toString(), signature + "&Expires=9");
    const QString base = m_server->baseUrl().toString();
    QVERIFY(capture.has("velasca.online", "download address " + base + "/get/installer"));
    QVERIFY(capture.has("velasca.online", "installer at " + base + "/files/setup.dmg"));
    for (const auto &line : capture.lines()) {
        QVERIFY2(!line.text.contains("Signature") && !line.text.contains("c2lnbmVk"), qPrintable(line.text));
        // The part after the @ is looked for because it reads the same whether the address is
        // logged percent-encoded or decoded.
        QVERIFY2(!line.text.contains("example.invalid"), qPrintable(line.text));
    }
}

void TestGuiUpdateDialog::refusedAndFailedDownloadsAreTold_data()
{
    QTest::addColumn<QString>("downloadUrl"); // "%1" is https://127.0.0.1:<port>
    QTest::addColumn<QByteArray>("failingPath");
    QTest::addColumn<loopback::Reply>("failure");
    QTest::addColumn<bool>("fileFetched");
    QTest::addColumn<QString>("told");

    using loopback::Reply;
    // Fills the column in rows without a failing path; the test never routes it.
    const Reply none;
    const QByteArray first = "/get/installer";
    const QByteArray file = "/files/setup.dmg";
    const QByteArray bytes = installerBytes();
    // The file is delivered at the first address, so it counts as fetched, and the download still
    // fails: the first reply has to be a redirect.
    QTest::newRow("no redirect: the file itself") << "%1/files/setup.dmg" << QByteArray() << none << true << Unavailable;
    QTest::newRow("no redirect: an endless body") << "%1/get/installer" << first << Reply::stream(Reply::Endless) << false
                                                  << Unavailable;
    QTest::newRow("redirect to another host") << "%1/get/installer" << first
                                              << Reply::redirect(QUrl("https://localhost:1/files/setup.dmg")) << false << Refused;
    // The host is the listed one, so only the missing encryption can cause the refusal.
    QTest::newRow("redirect in the clear") << "%1/get/installer" << first << Reply::redirect(QUrl("http://127.0.0.1:1/x"))
                                           << false << Refused;
    QTest::newRow("download address not on a download host") << "https://localhost:1/get/installer" << QByteArray() << none
                                                             << false << Refused;
    QTest::newRow("download address in the clear") << "http://127.0.0.1:1/get/installer" << QByteArray() << none << false
                                                   << Refused;
    QTest::newRow("first request fails") << "%1/get/installer" << first << Reply::status(500) << false << Unavailable;
    QTest::newRow("first request never answered") << "%1/get/installer" << first << Reply::hanging() << false << Unavailable;
    QTest::newRow("installer missing") << "%1/get/installer" << file << Reply::status(404) << true << Unavailable;
    QTest::newRow("installer: server error") << "%1/get/installer" << file << Reply::status(500) << true << Unavailable;
    QTest::newRow("installer never answered") << "%1/get/installer" << file << Reply::hanging() << true << Unavailable;
    // No byte of the installer arrives, so this counts as an unavailable service. In the next row
    // 40000 of 65536 bytes arrive before the end, and the text changes to an incomplete download.
    QTest::newRow("connection dropped") << "%1/get/installer" << file << Reply::dropped() << true << Unavailable;
    QTest::newRow("installer cut off") << "%1/get/installer" << file << Reply::bytes(bytes).cutAfter(40000) << true
                                       << Incomplete;
    // The first 20000 bytes come at once, then a minute of silence, far beyond the 3 second stall
    // limit.
    QTest::newRow("installer stalls") << "%1/get/installer" << file << Reply::bytes(bytes).inChunks(20000, 60000) << true
                                      << Incomplete;
    QTest::newRow("shorter than announced") << "%1/get/installer" << file
                                            << Reply::bytes(bytes).announcing(bytes.size() + 1000) << true << Incomplete;
    // The transfer itself ends properly here, one byte short of the announced 65537, so a clean
    // end alone must not count as complete.
    QTest::newRow("shorter than announced, chunked")
        << "%1/get/installer" << file << Reply::bytes(bytes).chunked().announcing(bytes.size() + 1) << true << Incomplete;
    // The opposite edge: 65537 bytes arrive where 65536 were announced, and a single byte too many
    // fails the download.
    QTest::newRow("longer than announced, chunked")
        << "%1/get/installer" << file << Reply::stream(bytes.size() + 1).chunked().announcing(bytes.size()) << true
        << Incomplete;
    QTest::newRow("endless beyond its announced length")
        << "%1/get/installer" << file << Reply::stream(Reply::Endless).chunked().announcing(bytes.size()) << true
        << Incomplete;
    // A hundred bytes a second never stalls, but is far below the pace a
    // download must keep.
    QTest::newRow("installer trickles") << "%1/get/installer" << file << Reply::bytes(bytes).inChunks(100, 1000) << true
                                        << Incomplete;
    // The announced size alone is above the 4 MiB limit set by the test; the next row gives no
    // size and must be stopped by counting.
    QTest::newRow("announcing 10 GB") << "%1/get/installer" << file << Reply::stream(10'000 * MiB) << true << TooLarge;
    QTest::newRow("endless without a length") << "%1/get/installer" << file << Reply::stream(Reply::Endless) << true
                                              << TooLarge;
    QTest::newRow("empty address") << "" << QByteArray() << none << false << Unavailable;
}

void TestGuiUpdateDialog::refusedAndFailedDownloadsAreTold()
{
    QFETCH(QString, downloadUrl);
    QFETCH(QByteArray, failingPath);
    QFETCH(loopback::Reply, failure);
    QFETCH(bool, fileFetched);
    QFETCH(QString, told);
    // Changed after init() and before the dialog runs; the next init() puts the default back.
    online::transferLimits().maxInstallerBytes = 4 * MiB; // the endless rows end there
    if (!failingPath.isEmpty())
        m_server->route(failingPath, failure);
    // Puts this test's own port into the address, as the table is built without knowing it. Rows
    // without the placeholder pass unchanged.
    serveRecord("1.0", downloadUrl.replace("%1", m_server->baseUrl().toString()));
    const QString installer = downloadedInstallerPath();
    QVERIFY(QDir().mkpath(QFileInfo(installer).path()));
    {
        QFile earlier(installer);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier installer");
    }
    UpdateDialog *d = run(2);
    QTRY_VERIFY_WITH_TIMEOUT(m_server->hits(CheckPath) == 1, 5000);
    // Told on the result page, whose OK closes the dialog.
    QTRY_COMPARE_WITH_TIMEOUT(page(d), 3, 10000);
    QCOMPARE(child<QLabel>(d, "lb_NewestVersion")->text(), told);
    QTRY_COMPARE(d->height(), 166);
    QVERIFY(d->isVisible());
    if (QTest::currentDataTag() == QByteArray("installer cut off")) {
        QTest::qWait(100);
        QVERIFY(d->grab().toImage().save(testenv::artefactDir() + "/update-download-failed.png"));
    }
    QTest::mouseClick(child<QPushButton>(d, "btn_ok"), Qt::LeftButton);
    QVERIFY(!d->isVisible());
    QCOMPARE(m_terminated->count(), 0);
    // Tells at which step the download ended: a refused address or a failed first request must
    // leave the file address untouched.
    QCOMPARE(m_server->hits("/files/setup.dmg") > 0, fileFetched);
    // The earlier file is neither replaced nor damaged, and no part is left.
    QCOMPARE(readFile(installer), QByteArray("earlier installer"));
    QCOMPARE(downloadsFolder(), QStringList{QFileInfo(installer).fileName()});
}

void TestGuiUpdateDialog::unwritableDownloadsFolderIsTold()
{
    serveRecord("1.0", m_server->url("/get/installer").toString());
    // A file where the downloads folder should be.
    const QString folder = QFileInfo(downloadedInstallerPath()).path();
    // init() removes a folder at this path but not a plain file, so without the guard the blocker
    // would break the tests that follow.
    const auto unblock = qScopeGuard([folder] { QFile::remove(folder); });
    {
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    UpdateDialog *d = run(2);
    QTRY_COMPARE_WITH_TIMEOUT(page(d), 3, 10000);
    QCOMPARE(child<QLabel>(d, "lb_NewestVersion")->text(), NotSaved);
    QCOMPARE(m_terminated->count(), 0);
    // The folder is found unusable before the installer is requested, so no transfer is spent on
    // it.
    QCOMPARE(m_server->hits("/files/setup.dmg"), 0);
}

void TestGuiUpdateDialog::installerStreamsToDiskInBoundedMemory_data()
{
    QTest::addColumn<loopback::Reply>("installer");
    QTest::addColumn<qint64>("wholeBytes"); // -1: a failed download
    QTest::addColumn<QString>("told");
    using loopback::Reply;
    QTest::newRow("128 MB installer") << Reply::stream(128 * MiB) << 128 * MiB << QString();
    QTest::newRow("128 MB installer, chunked, no length") << Reply::stream(128 * MiB).chunked() << 128 * MiB << QString();
    QTest::newRow("endless, to the limit") << Reply::stream(Reply::Endless) << -1LL << TooLarge;
    // 128 MiB are announced and the test's limit is 160, so the excess over the announcement is
    // reached first and decides the text.
    QTest::newRow("endless, past its announced length")
        << Reply::stream(Reply::Endless).chunked().announcing(128 * MiB) << -1LL << Incomplete;
}

void TestGuiUpdateDialog::installerStreamsToDiskInBoundedMemory()
{
    QFETCH(loopback::Reply, installer);
    QFETCH(qint64, wholeBytes);
    QFETCH(QString, told);
    // Above the 128 MiB of the complete installers and low enough that the endless one ends soon.
    online::transferLimits().maxInstallerBytes = 160 * MiB;
    m_server->route("/files/setup.dmg", installer);
    serveRecord("1.0", m_server->url("/get/installer").toString());
    const PeakGrowth growth;
    QElapsedTimer clock;
    clock.start();
    UpdateDialog *d = run(2);
    auto *bar = child<QProgressBar>(d, "progressBar_download");
    // Connected after show(), so a value set while the dialog was being built is not counted as a
    // step.
    QSignalSpy shown(bar, &QProgressBar::valueChanged);
    if (wholeBytes < 0) {
        QTRY_COMPARE_WITH_TIMEOUT(page(d), 3, 60000);
        QCOMPARE(child<QLabel>(d, "lb_NewestVersion")->text(), told);
        QCOMPARE(m_terminated->count(), 0);
        QVERIFY(downloadsFolder().isEmpty());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!d->isVisible(), 60000);
        QCOMPARE(m_terminated->count(), 1);
    }
    // Taken before the file is read back, so the comparison below does not add to it.
    const double grown = growth.mib();
    // Sets how many steps are allowed below: a download of 1000 ms may show at most 1000 / 250 + 2
    // = 6.
    const qint64 ms = clock.elapsed();
    qInfo("%s: %lld ms, memory +%.1f MiB, %d progress steps shown", QTest::currentDataTag(), ms, grown, int(shown.count()));
    QVERIFY2(grown < BoundMiB, qPrintable(QStringLiteral("%1 MiB").arg(grown)));
    // At most four times a second, and one more at the start.
    QVERIFY2(shown.count() <= ms / 250 + 2, qPrintable(QString::number(shown.count())));
    if (wholeBytes >= 0) {
        QFile file(downloadedInstallerPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.size(), wholeBytes);
        // The bytes as the server made them, compared a piece at a time.
        for (qint64 at = 0; at < wholeBytes; at += 4 * MiB) {
            // Reading in pieces keeps the 128 MiB out of memory; the offset lets the expected
            // bytes be made for just this piece.
            const QByteArray piece = file.read(4 * MiB);
            QVERIFY2(piece == loopback::streamBytes(piece.size(), at), qPrintable(QStringLiteral("differs at %1").arg(at)));
        }
    }
}

void TestGuiUpdateDialog::cancelDuringTheDownloadWritesNothing()
{
    // 65536 bytes in pieces of 4096 are 16 pieces, about 1.6 seconds in all: long enough to cancel
    // midway, and over before the 2 second wait below ends.
    m_server->route("/files/setup.dmg", loopback::Reply::bytes(installerBytes()).inChunks(4096, 100));
    serveRecord("1.0", m_server->url("/get/installer").toString());
    UpdateDialog *d = run(2);
    auto *bar = child<QProgressBar>(d, "progressBar_download");
    QTRY_VERIFY_WITH_TIMEOUT(bar->value() > 0, 5000);
    // The elapsed time shows from the first second.
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(d, "lb_time")->text(), QString("00:00"), 3000);
    QVERIFY(bar->value() < bar->maximum());
    QTest::mouseClick(child<QPushButton>(d, "btn_cancel_3"), Qt::LeftButton);
    QVERIFY(!d->isVisible());
    QTest::qWait(2000); // longer than the rest of the download would take
    QCOMPARE(m_terminated->count(), 0);
    QVERIFY(downloadsFolder().isEmpty());
}

// Calls the progress slot by hand, as a real transfer of this size is out of the question. The bar
// counts in int, which ends at 2,147,483,647, so bytes cannot be passed on: 3,000,000,000 of
// 6,000,000,000 becomes 500 of 1000.
void TestGuiUpdateDialog::progressOfLargeInstallers()
{
    UpdateDialog *d = run(2);
    auto *bar = child<QProgressBar>(d, "progressBar_download");
    // Past 2 GiB the bar still moves, in permille.
    d->Download_Progress(3'000'000'000LL, 6'000'000'000LL);
    QCOMPARE(bar->maximum(), 1000);
    QCOMPARE(bar->value(), 500);
    d->Download_Progress(1000, -1); // no size given: a busy bar
    // Waited for, because this second notification follows the first at once and the pacing holds
    // it back. Minimum and maximum both 0 is how Qt shows a busy bar.
    QTRY_COMPARE(bar->maximum(), 0);
    QCOMPARE(bar->minimum(), 0);
}

void TestGuiUpdateDialog::progressIsPaced()
{
    UpdateDialog *d = run(2);
    auto *bar = child<QProgressBar>(d, "progressBar_download");
    QSignalSpy shown(bar, &QProgressBar::valueChanged);
    // A flood of notifications, as a fast download gives them: the bar takes
    // the first only, so the rest cost no painting.
    for (qint64 received = 1; received <= 1000; ++received)
        d->Download_Progress(received * 1000, 1'000'000);
    // The event loop has not run since the dialog was shown, so only the first notification, 1
    // permille, can have reached the bar.
    QCOMPARE(shown.count(), 1);
    // The last one shows a moment later, from the event loop.
    QTRY_COMPARE_WITH_TIMEOUT(bar->value(), 1000, 5000);
    // Of the thousand notifications only the first and the last were shown. The last must not be
    // lost, or the bar would stay at 1 after a fast download.
    QCOMPARE(shown.count(), 2);
}

void TestGuiUpdateDialog::delayTimeIsATimer()
{
    UpdateDialog *d = run(1);
    bool ran = false;
    bool queuedBefore = false;
    // Queued before the call: a nested event loop inside it would run this.
    QTimer::singleShot(0, [&queuedBefore] { queuedBefore = true; });
    QElapsedTimer clock;
    clock.start();
    d->delayTime(300, [&ran] { ran = true; });
    // It returns at once; the continuation comes later, from the event loop.
    QVERIFY(!ran);
    // Still unset although its timer was due at once, which proves that the call ran no event loop
    // of its own.
    QVERIFY(!queuedBefore);
    QTRY_VERIFY_WITH_TIMEOUT(ran, 5000);
    // Ten milliseconds less than asked for, as slack for timer rounding.
    QVERIFY(clock.elapsed() >= 290);
}

void TestGuiUpdateDialog::helpMenuCheckHandsTheInstallerOver()
{
    serveRecord("1.5", m_server->url("/get/installer").toString());
    std::unique_ptr<MainWindow> window;
    {
        // The inner block ends its life before the update dialog opens; left active, it could
        // close that dialog too.
        ModalDialogCloser closer; // the no-printer message while it is built
        window = std::make_unique<MainWindow>();
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Opens the user panel, so that its closing by the menu action can be observed.
    window->on_btn_user_clicked();
    QVERIFY(peek(window).ui()->widget_UserInfo->isVisible());

    bool panelClosedDuring = false;
    // Registered beforehand, since the action below returns only after the dialog has closed. The
    // panel's state goes into a variable because a failed check in the lambda would leave only the
    // lambda; it is read at once, while the dialog is open.
    modalwatch::whenShown<UpdateDialog>([&](UpdateDialog *d) {
        panelClosedDuring = !peek(window).ui()->widget_UserInfo->isVisible() && !peek(window).ui()->widget_UserInfo->isEnabled();
        QTRY_COMPARE_WITH_TIMEOUT(page(d), 1, 5000);
        QTest::mouseClick(child<QPushButton>(d, "btn_update"), Qt::LeftButton);
    });
    window->on_actionCheck_for_Update_triggered();

    QVERIFY(panelClosedDuring);
    const QString installer = downloadedInstallerPath();
    QCOMPARE(readFile(installer), installerBytes());
    // Handed to the system, then the program ends as a successful one does.
    QCOMPARE(m_recorder.opened, QStringList{installer});
    QCOMPARE(m_recorder.exits, QList<int>{0});
    QVERIFY(!window->isVisible());
}

void TestGuiUpdateDialog::incompatiblePrinterDownloadDirectly()
{
    // The sibling program is not installed: its dialog offers the download,
    // which takes the installer whatever its version.
    serveRecord("1.0", m_server->url("/get/installer").toString());
    OpenVelascaDialog dialog;
    QCOMPARE(dialog.installStatus, 2);
    QSignalSpy handOver(&dialog, &OpenVelascaDialog::signalCloseForUpdateVelasca);
    bool directMode = false;
    // Read at the moment of showing, without waiting: the page is 2 from the start only in the
    // direct mode.
    modalwatch::whenShown<UpdateDialog>([&directMode](UpdateDialog *d) { directMode = page(d) == 2; });
    child<QPushButton>(&dialog, "pushButton_downloadVelasca")->click(); // returns when the download has ended
    QVERIFY(directMode);
    QCOMPARE(handOver.count(), 1);
    // The status moves from 2 to 1 once the installer is there, in step with the single hand-over
    // signal checked above.
    QCOMPARE(dialog.installStatus, 1);
    QCOMPARE(readFile(downloadedInstallerPath()), installerBytes());
    QCOMPARE(m_server->hits("/get/installer"), 1);
}

TEMP_HOME_TEST_MAIN(TestGuiUpdateDialog)
#include "tst_gui_updatedialog.moc"
