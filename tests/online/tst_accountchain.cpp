// The sign-in against a loopback account service over TLS with a test-made
// authority: member information with its picture (bounded in bytes, pixels
// and this process's memory), client registration, the sign-in dialog's
// pages, warnings, remember box and close during requests, a service that
// cannot be reached, never answers or answers without end told as
// unavailable rather than as a wrong e-mail or password, the silent sign-in,
// a server of another authority, the account links limited to web
// addresses, and at the end a search of everything logged for the password,
// hash, salt, token and keys, and for the member's e-mail address and
// nickname.
#include "app/language.h"
#include "app/settings.h"
#include "online/hlv_api.h"
#include "online/logindialog.h"
#include "online/networkstatus.h"
#include "online/onlinesettings.h"
#include "online/replylimits.h"
#include "online/savedsignin.h"
#include "online/usercache.h"
#include "support/linkrecorder.h"
#include "support/catalogues.h"
#include "support/fakeaccount.h"
#include "support/logcapture.h"
#include "support/loopbackserver.h"
#include "support/peakmemory.h"
#include "support/scanbomb.h"
#include "support/temphome.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTranslator>
#include <QtTest>

#include <memory>

// Lets a Reply travel through QVariant, which QTest's addColumn and QFETCH need for the data
// tables below. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(loopback::Reply)

namespace {

// These paths are used twice over: to replace an answer of the fake service with route(), and to
// look up afterwards which requests reached it.
const char MemberPath[] = "/Halvora/Members/WITHTOKEN/JSON";
const char RegisterPath[] = "/HLVSupport/Support/ClientRegister/JSON";
const char LoginPath[] = "/Halvora/Members/REQUESTLOGIN/JSON";
const char CheckPath[] = "/Halvora/Members/LOGINCHECKWITHKEY/JSON";
const char PicturePath[] = "/pic/member.png";
// Shown in the label lb_noInternet, which also carries the text for a machine without a network.
// Tests therefore compare the text as well as the page.
const QString Unavailable = QStringLiteral("Oops! Online service is not available. Please try again later!");
constexpr qint64 MiB = 1024 * 1024;

// A successful answer (retCode 0) with a single member, whose picture address is the one part the
// caller chooses.
loopback::Reply memberReply(const QString &pictureUrl)
{
    const QJsonObject member{{"nickname", "Bo"}, {"email", "bo@example.invalid"}, {"profileImageURL", pictureUrl}};
    return loopback::Reply::json(QJsonObject{{"retCode", 0}, {"memberList", QJsonArray{member}}});
}


// Finds a widget at any depth by its object name. The type must match too, so in a debug build the
// assert stops at a renamed widget as well as at one whose class has changed.
template <typename T>
T *child(QWidget *w, const char *name)
{
    T *found = w->findChild<T *>(QLatin1String(name));
    Q_ASSERT(found);
    return found;
}

}

// The authorities and the link recorder live for the whole run, while the server is made anew for
// each test. QTest runs the slots in the order they are declared, which the last test relies on.
// Dialogs are driven through their widgets, by object name, and the outcome is read from the
// process-wide sign-in variables, the stores on disk and the server's record of requests.
class TestAccountChain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void memberInformationTakesTheLastMemberAndItsPicture();
    void memberInformationOutcomes_data();
    void memberInformationOutcomes();
    void scanBombPictureIsDecodedOutsideTheWindowsThread_data();
    void scanBombPictureIsDecodedOutsideTheWindowsThread();
    void clientRegistrationGivesTheClientKey();
    void anotherAuthorityIsRefused();

    void signInRemembersTheMember();
    void signInWithoutRememberWritesNoStore();
    void failedStepsShowTheirWarning_data();
    void failedStepsShowTheirWarning();
    void typingHidesTheWarningAndTheNextTryTakesTheFieldsAgain();
    void emptyFieldsAndOfflineStopEarly();
    void closingDuringTheRequestsStillSignsIn();
    void silentSignInWithTheSavedToken();
    void registerAndPasswordLinksFollowTheLanguage();
    void titleBarDragsTheDialog();
    void everyCatalogueTranslatesTheDialog();

    // Runs last: everything the tests above made the process log.
    void logHoldsNoPasswordTokenOrKey();

private:
    // The dialog has no parent and is left to cleanup(), so a test may return early at a failed
    // check without leaking it.
    LoginDialog *openDialog();
    void signIn(LoginDialog *dialog, const QString &email, const QString &password);
    QString suiteValue(const QString &key);

    // Declared before the server, which receives a plain pointer to it; members are destroyed in
    // reverse order, so the authority outlives the server.
    std::unique_ptr<loopback::CertificateAuthority> m_ca;
    std::unique_ptr<loopback::CertificateAuthority> m_otherCa;
    std::unique_ptr<loopback::Server> m_server;
    // The one set of account data that both the fake service is given and the checks compare with.
    fakeaccount::Member m_member;
    LinkRecorder m_links;
};

// Log capture starts first, so that the lines of the following setup are caught as well. Only the
// first authority is trusted in this process; the second stays unknown and signs the certificate
// of the server that must be refused. The fixed network status keeps the tests independent of the
// machine's own connection.
void TestAccountChain::initTestCase()
{
    logcapture::start();
    m_ca = std::make_unique<loopback::CertificateAuthority>();
    QVERIFY2(m_ca->isValid(), qPrintable(m_ca->errorString()));
    m_ca->trustInThisProcess();
    m_otherCa = std::make_unique<loopback::CertificateAuthority>(QStringLiteral("Untrusted Authority"));
    QVERIFY2(m_otherCa->isValid(), qPrintable(m_otherCa->errorString()));
    installNetworkStatus(std::make_unique<FixedNetworkStatus>(true));
    // Takes https links away from the system's browser. Qt calls the named slot "open" with the
    // address.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_links, "open");
    openAppSettings();
}

// Builds a fresh service and puts the shared state back for each test. The server has to be
// listening before the online settings are pointed at it.
void TestAccountChain::init()
{
    m_server = std::make_unique<loopback::Server>(m_ca.get());
    QVERIFY(m_server->start());
    fakeaccount::serve(*m_server, m_member);
    fakeaccount::useServer(*m_server);
    fakeaccount::forgetEverybody();
    m_links.opened.clear();
    // The limits are one object shared by the process. It is put back to its defaults first and
    // then given a 2 s reply time, so that unanswered requests end well within the 5 and 10 s
    // waits of the tests.
    online::transferLimits() = online::TransferLimits();
    online::transferLimits().replyTimeoutMs = 2000;
}

// QTest calls this after a failed test too, so dialogs left on the heap by an early return are
// removed here. They go before the server they may still be talking to.
void TestAccountChain::cleanup()
{
    // Dialogs of a test never outlive it.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows)
        if (qobject_cast<LoginDialog *>(w))
            delete w;
    m_server.reset();
}

// Opens the store anew for each read and owns the returned object. A missing key comes back as an
// empty string, which is why tests compare with QString() to show that nothing was saved.
QString TestAccountChain::suiteValue(const QString &key)
{
    std::unique_ptr<QSettings> store(openDesignSuiteStore());
    return store->value(key).toString();
}

LoginDialog *TestAccountChain::openDialog()
{
    auto *dialog = new LoginDialog(nullptr);
    dialog->show();
    return dialog;
}

// Fills both fields and clicks LOGIN, then returns at once. The requests run in the event loop, so
// the caller has to wait for a signal or a change of page.
void TestAccountChain::signIn(LoginDialog *dialog, const QString &email, const QString &password)
{
    child<QLineEdit>(dialog, "lineEdit_account")->setText(email);
    child<QLineEdit>(dialog, "lineEdit_pwd")->setText(password);
    QTest::mouseClick(child<QPushButton>(dialog, "btn_login"), Qt::LeftButton);
}

void TestAccountChain::memberInformationTakesTheLastMemberAndItsPicture()
{
    // The two entries differ in every field, so a result mixed from both would be noticed.
    const QJsonObject first{{"nickname", "old"}, {"email", "old@x"}, {"profileImageURL", ""}};
    const QJsonObject last{{"nickname", "Ana"}, {"email", "ana@x"},
                           {"profileImageURL", m_server->url(PicturePath).toString()}};
    m_server->route(MemberPath, loopback::Reply::json(QJsonObject{{"retCode", 0}, {"memberList", QJsonArray{first, last}}}));
    HLV_API api;
    // Both spies are connected before the request starts; a signal sent during the call would
    // otherwise be missed.
    QSignalSpy ok(&api, &HLV_API::login_sucess);
    QSignalSpy fail(&api, &HLV_API::login_fail);
    api.GetMemberInfo(QStringLiteral("tok"));
    QCOMPARE(ok.count(), 0); // never inside the start call
    QVERIFY(ok.wait(5000));
    QCOMPARE(fail.count(), 0);
    QCOMPARE(UserName, QString("Ana"));
    QCOMPARE(UserEmail, QString("ana@x"));
    QCOMPARE(UserThumbnail.size(), QSize(62, 62)); // as the account panel shows it
    // A sample of the served picture's green, which shows that the image was really decoded and
    // not merely given the right size.
    QCOMPARE(QColor(UserThumbnail.pixel(10, 10)), QColor(0, 200, 0));

    // value(0) gives an empty request when none arrived, so the comparisons below fail with a
    // readable message instead of reading past the end of the list.
    const loopback::Request sent = m_server->requestsTo(MemberPath).value(0);
    QCOMPARE(sent.method, QByteArray("GET"));
    QCOMPARE(sent.header("key"), QByteArray(fakeaccount::ApiKey));
    QCOMPARE(sent.header("token"), QByteArray("tok"));
    QVERIFY(sent.body.isEmpty());
    QCOMPARE(m_server->hits(PicturePath), 1);
}

void TestAccountChain::memberInformationOutcomes_data()
{
    // A member whose "profileImageURL" is pictureField ("%1" is the server's
    // address without scheme, "%2" its port) when that is set, else memberAnswer.
    QTest::addColumn<QString>("pictureField");
    QTest::addColumn<loopback::Reply>("memberAnswer");
    QTest::addColumn<loopback::Reply>("pictureAnswer");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<bool>("hasPicture");
    QTest::addColumn<bool>("pictureFetched");

    // This valid picture is also set where no fetch is expected, so that a fetch made by mistake
    // would be answered and noticed.
    const auto png = loopback::Reply::bytes(fakeaccount::picturePng(), "image/png");
    // A placeholder for rows that set pictureField; the test then builds the member answer itself.
    const loopback::Reply useField;
    QTest::newRow("empty member list: no picture request")
        << "" << loopback::Reply::json(QJsonObject{{"retCode", 0}, {"memberList", QJsonArray()}}) << png << true << false << false;
    // With port 40123 the address becomes "localhost:40123/pic/member.png". A plain URL parse
    // would take "localhost" for the scheme, so the missing scheme has to be recognised before
    // parsing.
    QTest::newRow("address without scheme gets https") << "localhost:%2/pic/member.png" << useField << png << true << true << true;
    // A picture that may not be fetched does not fail the request: member information still
    // succeeds, without a picture and without a hit on the picture's path.
    QTest::newRow("plain http picture is not fetched") << "http://%1/pic/member.png" << useField << png << true << false << false;
    QTest::newRow("picture redirect is not followed")
        << "https://%1/pic/member.png" << useField << loopback::Reply::redirect(QUrl("https://127.0.0.1:1/x.png")) << true << false << true;
    QTest::newRow("picture that does not decode") << "https://%1/pic/member.png" << useField << loopback::Reply::text("not a picture") << true << false << true;
    QTest::newRow("picture with an error status") << "https://%1/pic/member.png" << useField << loopback::Reply::status(404) << true << false << true;
    // No length is announced here, so the excess can be noticed only while the bytes arrive. The
    // next row sends the same 5 MiB with its length in the header, where it can be refused
    // beforehand.
    QTest::newRow("picture larger than the limit")
        << "https://%1/pic/member.png" << useField << loopback::Reply::stream(5 * MiB).withoutLength() << true << false << true;
    QTest::newRow("picture announcing more than the limit")
        << "https://%1/pic/member.png" << useField << loopback::Reply::stream(5 * MiB) << true << false << true;
    QTest::newRow("picture without end")
        << "https://%1/pic/member.png" << useField << loopback::Reply::stream(loopback::Reply::Endless) << true << false << true;
    // Nothing arrives to be measured, so the reply time set in init() has to end this request. The
    // member is still reported, without a picture.
    QTest::newRow("picture that never comes") << "https://%1/pic/member.png" << useField << loopback::Reply::hanging() << true << false << true;
    // A few kilobytes that would decode to 50 MB: refused from its header.
    QImage huge(20000, 20000, QImage::Format_Mono);
    // A new QImage holds undefined pixels. One uniform value makes them defined and lets PNG
    // shrink them to a few kilobytes.
    huge.fill(0);
    QByteArray hugePng;
    {
        QBuffer buffer(&hugePng);
        buffer.open(QIODevice::WriteOnly);
        huge.save(&buffer, "PNG");
    }
    // Lets go of the 20000 x 20000 / 8 = 50 million bytes at once, so that the source image does
    // not stay in memory while the rows run.
    huge = QImage();
    QTest::newRow("picture of 20000 x 20000 pixels")
        << "https://%1/pic/member.png" << useField << loopback::Reply::bytes(hugePng, "image/png") << true << false << true;
    QTest::newRow("picture connection dropped") << "https://%1/pic/member.png" << useField << loopback::Reply::dropped() << true << false << true;
    // From here on the member answer itself is bad: the request must fail and the picture must not
    // be asked for, although a good one is on offer.
    QTest::newRow("refusal") << "" << loopback::Reply::json(QJsonObject{{"retCode", 5}}) << png << false << false << false;
    // An HTTP status of 200 alone is not success; the body has to be the service's JSON.
    QTest::newRow("200 that is not JSON fails") << "" << loopback::Reply::text("<html>proxy</html>") << png << false << false << false;
    QTest::newRow("HTTP error status") << "" << loopback::Reply::status(500) << png << false << false << false;
    QTest::newRow("redirect is not followed") << "" << loopback::Reply::redirect(QUrl("https://127.0.0.1:1/")) << png << false << false << false;
    QTest::newRow("connection dropped") << "" << loopback::Reply::dropped() << png << false << false << false;
}

// Runs one row and requires exactly one of the two signals. Where the request succeeds, it also
// checks whether a picture was stored; in all rows it checks whether one was fetched.
void TestAccountChain::memberInformationOutcomes()
{
    QFETCH(QString, pictureField);
    QFETCH(loopback::Reply, memberAnswer);
    QFETCH(loopback::Reply, pictureAnswer);
    QFETCH(bool, succeeds);
    QFETCH(bool, hasPicture);
    QFETCH(bool, pictureFetched);

    const QString port = QString::number(m_server->serverPort());
    pictureField.replace("%1", "127.0.0.1:" + port).replace("%2", port);
    m_server->route(MemberPath, pictureField.isEmpty() ? memberAnswer : memberReply(pictureField));
    m_server->route(PicturePath, pictureAnswer);
    UserThumbnail = QImage(8, 8, QImage::Format_RGB32); // an earlier picture is dropped

    HLV_API api;
    QSignalSpy ok(&api, &HLV_API::login_sucess);
    QSignalSpy fail(&api, &HLV_API::login_fail);
    // Created just before the request, so that it measures the growth from here on. Decoding the
    // 20000 x 20000 picture would take about 50 MB and break the 16 MiB bound.
    const PeakGrowth growth;
    api.GetMemberInfo(QStringLiteral("tok"));
    // Waits for the sum of both counts, so a wrong outcome ends the wait at once and is reported
    // by the comparison below rather than as a timeout.
    QTRY_COMPARE_WITH_TIMEOUT(ok.count() + fail.count(), 1, 5000);
    QVERIFY2(growth.mib() < 16, qPrintable(QStringLiteral("%1 MiB").arg(growth.mib())));
    QTest::qWait(50); // nothing further arrives
    QCOMPARE(ok.count() + fail.count(), 1);
    QCOMPARE(ok.count(), succeeds ? 1 : 0);
    if (succeeds)
        QCOMPARE(!UserThumbnail.isNull(), hasPicture);
    // A dropped connection is asked again by the toolkit, so count only whether.
    QCOMPARE(m_server->hits(PicturePath) > 0, pictureFetched);
}

namespace {

// When and in which thread the member picture's decode began and ended, as
// its log lines tell.
struct PictureDecodeLines {
    // Starts as true and is cleared by the first picture line logged in the window's thread. It
    // would also stay true if no line came, so the test checks the two times as well; -1 there
    // means that no such line was seen.
    bool otherThread = true;
    qint64 beganAt = -1;
    qint64 endedAt = -1;
};
// A Qt message handler is a plain function and can carry no state of its own, hence these
// variables. A null pointer here means that nothing is being watched.
PictureDecodeLines *watched = nullptr;
QElapsedTimer watchClock;
QtMessageHandler chained = nullptr;

// Runs in whichever thread logs the line, which is how it can tell where the decoding takes place.
// A line with "decoding" marks the start; "member picture read" or "not taken" marks the end.
void watchPictureLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (watched && message.contains(QLatin1String("member picture"))) {
        if (QThread::currentThread() == qApp->thread())
            watched->otherThread = false;
        if (message.contains(QLatin1String("decoding")))
            watched->beganAt = watchClock.elapsed();
        else if (message.contains(QLatin1String("member picture read")) || message.contains(QLatin1String("not taken")))
            watched->endedAt = watchClock.elapsed();
    }
    // Passes every line on to the handler that was there before. Without this, the log capture
    // would miss what is logged during the test, including the refusal the test looks for.
    chained(type, context, message);
}

}

void TestAccountChain::scanBombPictureIsDecodedOutsideTheWindowsThread_data()
{
    QTest::addColumn<int>("scans");
    QTest::addColumn<bool>("taken");
    // The counterpart to the refusal: the same size with a single scan must be accepted, so the
    // limit is shown to rest on the scans and not on the pixels.
    QTest::newRow("one scan") << 1 << true;
    QTest::newRow("30000 scans") << 30000 << false;
}

// A JPEG of 4096 x 4096 pixels (the largest taken) made of empty scans, which
// would decode for minutes: refused, or taken, within 2 s of its decode's
// start, and never decoded in the window's thread.
void TestAccountChain::scanBombPictureIsDecodedOutsideTheWindowsThread()
{
    QFETCH(int, scans);
    QFETCH(bool, taken);
    m_server->route(MemberPath, memberReply(m_server->url(PicturePath).toString()));
    m_server->route(PicturePath, loopback::Reply::bytes(scanBombJpeg(4096, scans), "image/jpeg"));
    // Cleared so that a picture left by an earlier test cannot pass for this one.
    UserThumbnail = QImage();

    PictureDecodeLines lines;
    // The clock and the record are ready before the handler is installed, since it uses both from
    // its first line on.
    watchClock.start();
    watched = &lines;
    chained = qInstallMessageHandler(watchPictureLines);
    HLV_API api;
    QSignalSpy ok(&api, &HLV_API::login_sucess);
    api.GetMemberInfo(QStringLiteral("tok"));
    // The result is kept and checked later. A failed QVERIFY returns from the function, which
    // would leave the handler installed with a pointer to the local record.
    const bool ended = ok.wait(10000);
    qInstallMessageHandler(chained);
    watched = nullptr;
    QVERIFY(ended);
    // Proves that both log lines were seen, in the right order. Without this the duration and
    // thread checks below could pass on the initial values.
    QVERIFY(lines.beganAt >= 0 && lines.endedAt >= lines.beganAt);
    QVERIFY(lines.otherThread);
    // Measures from the start of decoding to its end, so the time spent on the transfer does not
    // count.
    QVERIFY2(lines.endedAt - lines.beganAt < 2000, qPrintable(QStringLiteral("%1 ms").arg(lines.endedAt - lines.beganAt)));
    QCOMPARE(!UserThumbnail.isNull(), taken);
    if (taken)
        QCOMPARE(UserThumbnail.size(), QSize(62, 62));
    else
        QVERIFY(!logcapture::containing("is a JPEG of 30000 scans; at most 100 are read").isEmpty());
}

// A good registration stores the client key; a second one with a wrong secret must fail and leave
// that key as it was.
void TestAccountChain::clientRegistrationGivesTheClientKey()
{
    {
        HLV_API api;
        QSignalSpy ok(&api, &HLV_API::login_sucess);
        api.GetLoginPicKey();
        QVERIFY(ok.wait(5000));
        QCOMPARE(UserLoginPicKey, m_member.clientKey);
        // The client secret travels in the "groupid" header and the program's name in
        // "sourcename".
        const loopback::Request sent = m_server->requestsTo(RegisterPath).value(0);
        QCOMPARE(sent.header("groupid"), QByteArray(fakeaccount::ClientSecret));
        QCOMPARE(sent.header("sourcename"), QByteArray("Pellarin"));
    }
    onlineSettings().clientSecret = QStringLiteral("ffffffffffffffffffffffffffffffff20240101120000");
    HLV_API refused;
    QSignalSpy fail(&refused, &HLV_API::login_fail);
    refused.GetLoginPicKey();
    QVERIFY(fail.wait(5000));
    QCOMPARE(UserLoginPicKey, m_member.clientKey);
}

void TestAccountChain::anotherAuthorityIsRefused()
{
    // Offers the same working service, but with a certificate from the untrusted authority. A
    // failure can thus come only from the TLS check and not from the answers.
    loopback::Server rogue(m_otherCa.get());
    QVERIFY(rogue.start());
    fakeaccount::serve(rogue, m_member);
    fakeaccount::useServer(rogue);

    HLV_API api;
    QSignalSpy fail(&api, &HLV_API::login_fail);
    api.GetMemberInfo(m_member.token);
    QVERIFY(fail.wait(5000));
    QVERIFY(rogue.requests().isEmpty()); // the token never left the handshake
    // Waited for, because the server may learn of the broken handshake only after the client has
    // already reported its failure.
    QTRY_VERIFY(rogue.failedHandshakes() >= 1);

    // This is what lets the dialog tell a service it could not reach from one that refused the
    // sign-in.
    QVERIFY(api.serviceUnavailable());

    // In the dialog the refused server shows as a service not available, not
    // as a wrong e-mail address.
    LoginDialog *dialog = openDialog();
    signIn(dialog, m_member.email, m_member.password);
    // The dialog's pages are 0 for the form, 1 for the message with RETRY and 2 for the loading
    // animation. A refused certificate has to end on page 1.
    QTRY_COMPARE_WITH_TIMEOUT(child<QStackedWidget>(dialog, "stackedWidget")->currentIndex(), 1, 5000);
    QCOMPARE(child<QLabel>(dialog, "lb_noInternet")->text(), Unavailable);
    QVERIFY(!child<QWidget>(dialog, "widget_error")->isVisible());
    QVERIFY(rogue.requests().isEmpty());
    QVERIFY(!LoginStatus);
}

// Follows a complete sign-in: the page while waiting, the requests sent, the process-wide
// variables, the suite's store, the user cache with its picture, and finally reading that cache
// back.
void TestAccountChain::signInRemembersTheMember()
{
    LoginDialog *dialog = openDialog();
    QSignalSpy done(dialog, &LoginDialog::terminate);
    QVERIFY(child<QCheckBox>(dialog, "checkBox")->isChecked());
    signIn(dialog, m_member.email, m_member.password);
    // The loading page shows as soon as the click returns, before a reply has been handled.
    QCOMPARE(child<QStackedWidget>(dialog, "stackedWidget")->currentIndex(), 2);
    QVERIFY(done.wait(5000));

    // The salted hash of the UTF-8 password went out, never the password.
    const loopback::Request check = m_server->requestsTo(CheckPath).value(0);
    // Other headers, which the network library adds, are left out. The rest is compared exactly,
    // which fixes the upper and lower case of the three names as well as their order.
    QList<QByteArray> ours;
    for (const QByteArray &name : check.headerNames())
        if (name == "EMAIL" || name == "key" || name == "PASS")
            ours << name;
    QCOMPARE(ours, (QList<QByteArray>{"EMAIL", "key", "PASS"}));
    QCOMPARE(check.header("PASS"), m_member.passwordHash);
    QCOMPARE(m_server->requests().size(), 5); // salt, check, member, picture, registration

    QVERIFY(LoginStatus);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(UserToken, m_member.token);
    QCOMPARE(UserLoginPicKey, m_member.clientKey);
    QCOMPARE(UserName, m_member.nickname);
    QCOMPARE(suiteValue("token"), m_member.token);
    QCOMPARE(suiteValue("loginPicKey"), m_member.clientKey);
    // Reads the file the sign-in wrote, through a separate settings object, to show that the
    // values reached the cache.
    QSettings cache(UserInfoPath, QSettings::IniFormat);
    QCOMPARE(cache.value("UserName").toString(), m_member.nickname);
    QCOMPARE(cache.value("UserEmail").toString(), m_member.memberEmail);
    QCOMPARE(cache.value("thumbnail").toString(), UserThumbnailPath);
    QCOMPARE(QImage(UserThumbnailPath).size(), QSize(62, 62)); // saved at the size it is shown

    // What the next start reads back.
    LoginStatus = false;
    QVERIFY(CheckUserInfo(UserInfoPath));
    QCOMPARE(UserName, m_member.nickname);
}

// With the box unchecked the member is signed in for this run, but neither the cache, the picture
// file nor the suite's store receives anything.
void TestAccountChain::signInWithoutRememberWritesNoStore()
{
    LoginDialog *dialog = openDialog();
    QSignalSpy done(dialog, &LoginDialog::terminate);
    child<QCheckBox>(dialog, "checkBox")->setChecked(false);
    signIn(dialog, m_member.email, m_member.password);
    QVERIFY(done.wait(5000));
    QVERIFY(LoginStatus);
    QCOMPARE(UserName, m_member.nickname);
    QVERIFY(!QFile::exists(UserInfoPath));
    QVERIFY(!QFile::exists(UserThumbnailPath));
    QCOMPARE(suiteValue("token"), QString());
    QCOMPARE(suiteValue("loginPicKey"), QString());
}

// Each row breaks one thing: the typed e-mail or password, one request's answer through
// failingPath and failure, or the service's address through serviceAt. Steps 1 to 4 are the salt,
// the password check, the member information and the registration.
void TestAccountChain::failedStepsShowTheirWarning_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("failingPath");
    QTest::addColumn<loopback::Reply>("failure");
    QTest::addColumn<QString>("serviceAt"); // the account service's address instead of the server's, when set
    // 0 none (the form page), 1 account at y 60, 2 password at y 98,
    // 3 the service is not available (the no-connection page, with RETRY)
    QTest::addColumn<int>("warning");

    using loopback::Reply;
    const fakeaccount::Member m;
    const Reply scripted; // the fake service's own answer
    const QByteArray none;
    // No path is replaced in these two rows. The fake service itself refuses the unknown address
    // or the wrong password, and the dialog has to mark the field concerned.
    QTest::newRow("wrong e-mail") << "nobody@example.invalid" << m.password << none << scripted << "" << 1;
    QTest::newRow("wrong password") << m.email << "wrong" << none << scripted << "" << 2;
    // A refusal after the password was accepted blames neither field: the form comes back without
    // a warning.
    QTest::newRow("step 3 refused") << m.email << m.password << QByteArray(MemberPath) << Reply::json(QJsonObject{{"retCode", 9}})
                                    << "" << 0;
    QTest::newRow("step 4 refused") << m.email << m.password << QByteArray(RegisterPath)
                                    << Reply::json(QJsonObject{{"retCode", 9}}) << "" << 0;
    // A service that does not answer as the service does is not a refusal.
    QTest::newRow("connection refused") << m.email << m.password << none << scripted << "https://127.0.0.1:1" << 3;
    // Names under .invalid are reserved and do not resolve, so this row fails at the name lookup
    // and the one before it at the connection.
    QTest::newRow("host not found") << m.email << m.password << none << scripted << "https://account.host.invalid" << 3;
    QTest::newRow("step 1 connection dropped") << m.email << m.password << QByteArray(LoginPath) << Reply::dropped() << "" << 3;
    QTest::newRow("step 1 never answered") << m.email << m.password << QByteArray(LoginPath) << Reply::hanging() << "" << 3;
    QTest::newRow("step 1 not JSON") << m.email << m.password << QByteArray(LoginPath) << Reply::text("<html/>") << "" << 3;
    QTest::newRow("step 1 without end") << m.email << m.password << QByteArray(LoginPath)
                                        << Reply::stream(Reply::Endless, "application/json") << "" << 3;
    QTest::newRow("step 1 announcing 100 MB") << m.email << m.password << QByteArray(LoginPath)
                                              << Reply::stream(100 * MiB, "application/json") << "" << 3;
    QTest::newRow("step 2 server error") << m.email << m.password << QByteArray(CheckPath) << Reply::status(503) << "" << 3;
    // A hundred single bytes, 100 ms apart, take about 10 s. Data keeps arriving, so a limit on
    // silence alone would not end this reply; the limit has to cover the whole transfer.
    QTest::newRow("step 2 trickling") << m.email << m.password << QByteArray(CheckPath)
                                      << Reply::text(QByteArray(100, ' ')).inChunks(1, 100) << "" << 3;
    QTest::newRow("step 3 never answered") << m.email << m.password << QByteArray(MemberPath) << Reply::hanging() << "" << 3;
    // Without a length nothing can be refused beforehand, so reading has to stop on the way; the
    // memory bound in the test would show a reply collected in full.
    QTest::newRow("step 3 100 MB without a length") << m.email << m.password << QByteArray(MemberPath)
                                                    << Reply::stream(100 * MiB, "application/json").withoutLength() << "" << 3;
    QTest::newRow("step 4 server error") << m.email << m.password << QByteArray(RegisterPath) << Reply::status(500) << "" << 3;
}

// Runs one failing sign-in and checks the page, the warning's place and text, the time and memory
// used, and that no trace of a sign-in remains.
void TestAccountChain::failedStepsShowTheirWarning()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QByteArray, failingPath);
    QFETCH(loopback::Reply, failure);
    QFETCH(QString, serviceAt);
    QFETCH(int, warning);
    if (!failingPath.isEmpty())
        m_server->route(failingPath, failure);
    if (!serviceAt.isEmpty())
        onlineSettings().accountBase = QUrl(serviceAt);

    LoginDialog *dialog = openDialog();
    QSignalSpy done(dialog, &LoginDialog::terminate);
    auto *pages = child<QStackedWidget>(dialog, "stackedWidget");
    // Created after the dialog is shown, so that the dialog's own memory does not count towards
    // the bound.
    const PeakGrowth growth;
    QElapsedTimer clock;
    clock.start();
    signIn(dialog, email, password);
    QCOMPARE(pages->currentIndex(), 2);
    // Every wait is bounded: a silent service ends in its time.
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentIndex() != 2, 10000);
    // Stricter than the 10 s wait above, which leaves room to report the measured time when a row
    // is too slow.
    QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(growth.mib() < 16, qPrintable(QStringLiteral("%1 MiB").arg(growth.mib())));

    auto *box = child<QWidget>(dialog, "widget_error");
    // Only an unavailable service leads to page 1. Refusals return to the form, with or without
    // the warning box.
    QCOMPARE(pages->currentIndex(), warning == 3 ? 1 : 0);
    QCOMPARE(box->isVisible(), warning == 1 || warning == 2);
    if (warning == 1 || warning == 2) {
        // One box serves both warnings and is moved below the field concerned: y 60 for the e-mail
        // address, y 98 for the password. Its two labels take turns.
        QCOMPARE(box->pos(), QPoint(24, warning == 1 ? 60 : 98));
        QCOMPARE(child<QLabel>(dialog, "lb_warning_account")->isVisible(), warning == 1);
        QCOMPARE(child<QLabel>(dialog, "lb_warning_pwd")->isVisible(), warning == 2);
    }
    if (warning == 3) {
        QCOMPARE(child<QLabel>(dialog, "lb_noInternet")->text(), Unavailable);
        // RETRY goes back to the form.
        QTest::mouseClick(child<QPushButton>(dialog, "btn_retry"), Qt::LeftButton);
        QCOMPARE(pages->currentIndex(), 0);
    }
    QVERIFY(!LoginStatus);
    // A failure sends no terminate and leaves the dialog open, so that the user can try again.
    QCOMPARE(done.count(), 0);
    QVERIFY(dialog->isVisible());
    QVERIFY(!QFile::exists(UserInfoPath));
    QCOMPARE(suiteValue("token"), QString());
}

// A warning has to go when the text changes, and a second attempt must read the fields, the salt
// and the hash afresh.
void TestAccountChain::typingHidesTheWarningAndTheNextTryTakesTheFieldsAgain()
{
    LoginDialog *dialog = openDialog();
    QSignalSpy done(dialog, &LoginDialog::terminate);
    signIn(dialog, m_member.email, QStringLiteral("first-wrong"));
    auto *box = child<QWidget>(dialog, "widget_error");
    QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), 5000);
    QTest::keyClick(child<QLineEdit>(dialog, "lineEdit_account"), Qt::Key_End);
    QVERIFY(box->isVisible()); // moving the cursor changes no text
    // Clearing the other field is enough: the warning goes whichever of the two texts changes.
    child<QLineEdit>(dialog, "lineEdit_pwd")->clear();
    QVERIFY(!box->isVisible());

    // A second salt for the second try: the first one is not carried over.
    fakeaccount::Member second = m_member;
    second.salt = QStringLiteral("Salz-2");
    second.password = QStringLiteral("Zweiter-Versuch9");
    second.passwordHash = "0dd29c5b15e9178c890fed2176d9cb52362f0cc6";
    // Replaces the answers on the running server, so the same dialog meets a changed account.
    fakeaccount::serve(*m_server, second);
    signIn(dialog, second.email, second.password);
    QVERIFY(done.wait(5000));
    // Index 1 is the second password check; index 0 belongs to the wrong password of the first
    // attempt. A salt kept from that attempt would give another hash.
    QCOMPARE(m_server->requestsTo(CheckPath).value(1).header("PASS"), second.passwordHash);
    QVERIFY(LoginStatus);
}

// An empty password, an empty e-mail address and a missing network each have to stop the sign-in
// before a request goes out. Empty fields keep the form on screen, while a missing network shows
// the message page.
void TestAccountChain::emptyFieldsAndOfflineStopEarly()
{
    LoginDialog *dialog = openDialog();
    auto *pages = child<QStackedWidget>(dialog, "stackedWidget");
    signIn(dialog, m_member.email, QString());
    QCOMPARE(pages->currentIndex(), 0);
    signIn(dialog, QString(), m_member.password);
    QCOMPARE(pages->currentIndex(), 0);

    // Offline just for the one click. The status is put back before the checks, since a failed
    // check returns at once and would leave the later tests offline.
    installNetworkStatus(std::make_unique<FixedNetworkStatus>(false));
    signIn(dialog, m_member.email, m_member.password);
    installNetworkStatus(std::make_unique<FixedNetworkStatus>(true));
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(child<QLabel>(dialog, "lb_noInternet")->text(), QString("Please connect to the Internet."));
    QTest::mouseClick(child<QPushButton>(dialog, "btn_retry"), Qt::LeftButton);
    QCOMPARE(pages->currentIndex(), 0);
    // Gives a request sent by mistake time to arrive before the server's list is found empty.
    QTest::qWait(50);
    QVERIFY(m_server->requests().isEmpty());
}

void TestAccountChain::closingDuringTheRequestsStillSignsIn()
{
    // The salt comes 300 ms late, so that the click on the close button falls while the first
    // request is still open.
    m_server->route(LoginPath, loopback::Reply::json(QJsonObject{{"retCode", 0}, {"retMessage", m_member.salt}}).after(300));
    LoginDialog *dialog = openDialog();
    // Turns null when the dialog is deleted, which makes it possible to see that the dialog has
    // removed itself.
    QPointer<LoginDialog> alive(dialog);
    dialog->setReleaseWhenDone(true);
    QSignalSpy done(dialog, &LoginDialog::terminate);
    signIn(dialog, m_member.email, m_member.password);
    auto *movie = child<QLabel>(dialog, "lb_loading")->movie();
    QCOMPARE(movie->state(), QMovie::Running);
    QTest::mouseClick(child<QPushButton>(dialog, "btn_Close"), Qt::LeftButton);
    // The close button hides the dialog and sends the first terminate at once, although nobody is
    // signed in yet. A receiver therefore has to look at LoginStatus and not take the signal for
    // success.
    QCOMPARE(done.count(), 1);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!LoginStatus);

    // The chain runs on and ends with a second terminate, then the dialog goes.
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, 5000);
    QVERIFY(LoginStatus);
    QCOMPARE(suiteValue("token"), m_member.token);
    // Waited for, because the deletion may follow the second signal only after a return to the
    // event loop.
    QTRY_VERIFY(alive.isNull());
}

// Signs in from a token alone, with a dialog that is not shown. A valid token ends in terminate;
// an expired one must pass without a message.
void TestAccountChain::silentSignInWithTheSavedToken()
{
    UserToken = m_member.token;
    UserLoginPicKey = QStringLiteral("key-read-at-start");
    LoginDialog dialog;
    QSignalSpy done(&dialog, &LoginDialog::terminate);
    dialog.GetInfo();
    QVERIFY(done.wait(5000));
    QVERIFY(!dialog.isVisible());
    QVERIFY(LoginStatus);
    QCOMPARE(UserName, m_member.nickname);
    // Only member information (and its picture) is asked for.
    QCOMPARE(m_server->hits(LoginPath) + m_server->hits(CheckPath) + m_server->hits(RegisterPath), 0);
    // No registration was made, so the key present beforehand is kept, and it is also the one
    // written to the store below.
    QCOMPARE(UserLoginPicKey, QString("key-read-at-start"));
    // The box of the hidden dialog is checked: the member is remembered.
    QCOMPARE(QSettings(UserInfoPath, QSettings::IniFormat).value("UserName").toString(), m_member.nickname);
    QCOMPARE(suiteValue("loginPicKey"), QString("key-read-at-start"));

    // An expired token: no message, no terminate, the dialog stays on page 0.
    LoginStatus = false;
    UserToken = QStringLiteral("expired");
    LoginDialog second;
    QSignalSpy secondDone(&second, &LoginDialog::terminate);
    second.GetInfo();
    // The count covers both dialogs: one request from the first and one from this one. It rises
    // when the server receives the request, so the short wait that follows lets the client handle
    // the refusal.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->hits(MemberPath), 2, 5000);
    QTest::qWait(100);
    QCOMPARE(secondDone.count(), 0);
    QVERIFY(!LoginStatus);
    QCOMPARE(child<QStackedWidget>(&second, "stackedWidget")->currentIndex(), 0);
}

void TestAccountChain::registerAndPasswordLinksFollowTheLanguage()
{
    // The link lists and the language are shared by the whole process, so they are saved here and
    // put back before the final checks, where a failure would return early.
    const QStringList savedRegister = RegisterLinkList;
    const QStringList savedForget = ForgetPasswordLinkList;
    for (int i = 0; i < RegisterLinkList.size(); ++i) {
        // The index is part of the address, so opening ".../signup/3" shows that the entry of the
        // current language was taken.
        RegisterLinkList[i] = QStringLiteral("https://acc.example.invalid/signup/%1").arg(i);
        ForgetPasswordLinkList[i] = QStringLiteral("https://acc.example.invalid/reset");
    }
    LanguageIndex = 3;
    LoginDialog *dialog = openDialog();
    QTest::mouseClick(child<QPushButton>(dialog, "btn_register"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(dialog, "btn_link"), Qt::LeftButton);
    QCOMPARE(m_links.opened, (QList<QUrl>{QUrl("https://acc.example.invalid/signup/3"), QUrl("https://acc.example.invalid/reset")}));

    // The installation's settings give the links: anything but a web address
    // is never handed to the system.
    LinkRecorder others;
    for (const char *scheme : {"file", "smb", "javascript", "mailto", "ftp"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &others, "open");
    // Besides other schemes, the list holds a bare path without a scheme and an https address
    // without a host.
    const QStringList notWeb = {"file:///etc/passwd", "smb://share.example.invalid/x", "javascript:alert(1)",
                                "mailto:help@example.invalid", "ftp://files.example.invalid/x", "/usr/bin/xterm", "https://"};
    // The entries are changed while the dialog is open, so the clicks also show that the link is
    // read at the click and not when the dialog is built.
    for (const QString &link : notWeb) {
        RegisterLinkList[3] = link;
        ForgetPasswordLinkList[3] = link;
        QTest::mouseClick(child<QPushButton>(dialog, "btn_register"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(dialog, "btn_link"), Qt::LeftButton);
    }
    for (const char *scheme : {"file", "smb", "javascript", "mailto", "ftp"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    // Put back after the handlers are removed; those had to go first because the recorder they
    // point to is local to this test.
    LanguageIndex = 0;
    RegisterLinkList = savedRegister;
    ForgetPasswordLinkList = savedForget;
    QCOMPARE(others.opened, QList<QUrl>());
    // Still the two links from the start: the address without a host did not reach the https
    // recorder either.
    QCOMPARE(m_links.opened.size(), 2);
}

void TestAccountChain::titleBarDragsTheDialog()
{
    LoginDialog *dialog = openDialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    dialog->move(100, 100);
    auto *title = child<QWidget>(dialog, "wTitle");
    QTest::mousePress(title, Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
    // Built by hand so that it carries the left button as held, which marks the movement as a
    // drag. The global position is worked out while the dialog is still in its old place.
    QMouseEvent move(QEvent::MouseMove, QPointF(90, 40), title->mapToGlobal(QPoint(90, 40)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(title, &move);
    QTest::mouseRelease(title, Qt::LeftButton, Qt::NoModifier, QPoint(90, 40));
    // The pointer goes from (40, 10) to (90, 40), that is by 50 and 30, so the dialog moves from
    // (100, 100) to (150, 130).
    QCOMPARE(dialog->pos(), QPoint(150, 130));
    QCOMPARE(dialog->size(), QSize(280, 396));
}

// First looks up the dialog's source texts in the catalogues, then builds a dialog in English to
// see that its widgets really use them.
void TestAccountChain::everyCatalogueTranslatesTheDialog()
{
    const QStringList sources = {"Dialog", "Login", "Please login with Halvora account", "Email address", "Password",
                                 "Remember me", "LOGIN", "or", "REGISTER", "Forgot your password?",
                                 "Invalid email address", "Invalid password", "Please connect to the Internet.", "RETRY"};
    const QStringList missing = catalogues::untranslated("LoginDialog", sources);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));

    QTranslator english;
    QVERIFY(english.load(LanguageQmFileList[0]));
    // Installed just while the dialog is built, so the texts checked below are those set during
    // construction, and later tests see the source texts again.
    QCoreApplication::installTranslator(&english);
    LoginDialog dialog;
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(dialog.windowTitle(), QString("Login"));
    // The English catalogue rewords some sources: "Email address" becomes "E-mail". An
    // untranslated text would thus be noticed even in English.
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit_account")->placeholderText(), QString("E-mail"));
    QCOMPARE(child<QCheckBox>(&dialog, "checkBox")->text(), QString("Keep me logged in"));
    QCOMPARE(child<QPushButton>(&dialog, "btn_link")->text(), QString("Forgot password?"));
    QCOMPARE(child<QLabel>(&dialog, "lb_noInternet")->text(), QString("Check the network connection and try again."));
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit_pwd")->echoMode(), QLineEdit::Password);
}

// Searches what the earlier tests logged, so run alone it has no sign-in lines and fails at its
// first check.
void TestAccountChain::logHoldsNoPasswordTokenOrKey()
{
    const QStringList all = logcapture::messages();
    // The capture works: the sign-ins above left their lines.
    QVERIFY(!logcapture::containing(QStringLiteral("signed in")).isEmpty());
    // Holds what the tests typed, sent or received, including the wrong password of a failed
    // attempt and the key set by hand for the silent sign-in. A test that brings in a new secret
    // has to add it here.
    const QStringList secrets = {m_member.password, QStringLiteral("first-wrong"), QStringLiteral("Zweiter-Versuch9"),
                                 m_member.salt, QStringLiteral("Salz-2"), QString::fromLatin1(m_member.passwordHash),
                                 m_member.token, m_member.clientKey, QString::fromLatin1(fakeaccount::ApiKey),
                                 QString::fromLatin1(fakeaccount::ClientSecret), QStringLiteral("key-read-at-start"),
                                 m_member.email, m_member.memberEmail, m_member.nickname};
    for (const QString &secret : secrets)
        QVERIFY2(logcapture::containing(secret).isEmpty(), qPrintable(secret + " logged: " + logcapture::containing(secret).join('\n')));
}

TEMP_HOME_TEST_MAIN(TestAccountChain)
#include "tst_accountchain.moc"
