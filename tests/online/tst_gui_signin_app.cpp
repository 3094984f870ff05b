// The application binary signing in, against a loopback account service over
// TLS (its authority trusted through VELASCA_EXTRA_CA_FILE):
// - by itself: the design suite holds a complete sign-in, the machine is
//   online and no user is saved, so the first show fetches the member;
// - through the sign-in dialog offered at the first show: e-mail and password
//   typed on the keyboard, LOGIN clicked, the member remembered.
// Either way the member's picture shows in the menu strip and the member is
// remembered. Everything the process logged, with every debug category on,
// holds neither the password nor its hash, the token or a key.
#include "support/appinstallation.h"
#include "support/fakeaccount.h"
#include "support/loopbackserver.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "support/x11windows.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QtTest>

#include <memory>

class TestGuiSignInApp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void silentSignInShowsTheMemberAndLogsNoSecret();
    void dialogSignInTypedOnTheKeyboard();

private:
    // Starts the program against the server; the main window's id, or 0.
    quint32 startOnline(AppInstallation &install, QProcess &app, const loopback::Server &server,
                        const QProcessEnvironment &extra = QProcessEnvironment());
    // Waits for the member's picture in the menu strip and keeps a screenshot.
    void verifyMemberShown(quint32 window, const QString &screenshot);
    void verifyRememberedAndClosed(AppInstallation &install, QProcess &app, quint32 window,
                                   const fakeaccount::Member &member);

    std::unique_ptr<loopback::CertificateAuthority> m_ca;
};

void TestGuiSignInApp::initTestCase()
{
    X11_REQUIRE_DISPLAY_FOR_PROGRAMS();
    m_ca = std::make_unique<loopback::CertificateAuthority>();
    QVERIFY2(m_ca->isValid(), qPrintable(m_ca->errorString()));
}

quint32 TestGuiSignInApp::startOnline(AppInstallation &install, QProcess &app, const loopback::Server &server,
                                      const QProcessEnvironment &extra)
{
    // The deployment file beside the copy points the account service at the server.
    install.setDeployment("Account/BaseAddress", server.baseUrl().toString());
    install.setDeployment("Account/ClientRegistrationAddress", server.baseUrl().toString());
    install.setDeployment("Account/ApiKey", fakeaccount::ApiKey);
    install.setDeployment("Account/ClientSecret", fakeaccount::ClientSecret);
    QProcessEnvironment env = install.environment();
    env.insert("VELASCA_NETWORK_ONLINE", "1");
    env.insert("VELASCA_EXTRA_CA_FILE", m_ca->caFile());
    for (const QString &key : extra.keys())
        env.insert(key, extra.value(key));
    if (!install.start(app, env))
        return 0;
    return install.waitForMainWindow(app, 60000);
}

void TestGuiSignInApp::verifyMemberShown(quint32 window, const QString &screenshot)
{
    // The member's picture sits in the menu strip: only it is this green.
    QImage shot;
    auto greenInStrip = [&shot, window] {
        x11::raise(window);
        QTest::qWait(50);
        shot = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
        int green = 0;
        for (int y = 0; y < qMin(shot.height(), 80); ++y)
            for (int x = shot.width() / 2; x < shot.width(); ++x)
                if (QColor(shot.pixel(x, y)) == QColor(0, 200, 0))
                    ++green;
        return green;
    };
    // Each picture is taken once and judged once: a raised window repaints,
    // and a picture taken meanwhile may show it half drawn.
    int green = 0;
    QElapsedTimer waited;
    waited.start();
    while ((green = greenInStrip()) < 20 * 20 && waited.elapsed() < 20000)
        QTest::qWait(100);
    QVERIFY2(green >= 20 * 20, qPrintable(QString::number(green)));
    QVERIFY(shot.save(testenv::artefactDir() + "/" + screenshot));
}

void TestGuiSignInApp::verifyRememberedAndClosed(AppInstallation &install, QProcess &app, quint32 window,
                                                 const fakeaccount::Member &member)
{
    const QString cache = install.home() + "/.local/share/VelascaColor/UserInfo.ini";
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(cache), 10000);
    QCOMPARE(QSettings(cache, QSettings::IniFormat).value("UserName").toString(), member.nickname);
    const QSettings suite(install.home() + "/.config/halvora/corlinde.conf", QSettings::IniFormat);
    QCOMPARE(suite.value("token").toString(), member.token);
    QCOMPARE(suite.value("loginPicKey").toString(), member.clientKey);

    QVERIFY(install.closeAndWait(app, window));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
    const QByteArray everything = install.log();
    for (const QByteArray &secret : {member.password.toUtf8(), member.passwordHash, member.salt.toUtf8(),
                                     member.token.toUtf8(), member.clientKey.toUtf8(), QByteArray(fakeaccount::ApiKey),
                                     QByteArray(fakeaccount::ClientSecret)})
        QVERIFY2(!everything.contains(secret), secret.constData());
}

void TestGuiSignInApp::silentSignInShowsTheMemberAndLogsNoSecret()
{
    loopback::Server server(m_ca.get());
    QVERIFY(server.start());
    const fakeaccount::Member member;
    fakeaccount::serve(server, member);
    AppInstallation install;
    QVERIFY(install.isValid());
    {
        QSettings suite(install.home() + "/.config/halvora/corlinde.conf", QSettings::IniFormat);
        suite.setValue("token", member.token);
        suite.setValue("loginPicKey", member.clientKey);
    }
    QProcess app;
    const quint32 window = startOnline(install, app, server);
    QVERIFY2(window, install.log().right(2000).constData());
    QTRY_VERIFY_WITH_TIMEOUT(server.hits("/pic/member.png") == 1, 20000);
    QCOMPARE(server.hits("/Halvora/Members/WITHTOKEN/JSON"), 1);
    QCOMPARE(server.hits("/Halvora/Members/REQUESTLOGIN/JSON"), 0);
    verifyMemberShown(window, "signin-auto.png");
    QVERIFY2(install.log().contains("Auto login"), install.log().right(2000).constData());
    verifyRememberedAndClosed(install, app, window, member);
}

void TestGuiSignInApp::dialogSignInTypedOnTheKeyboard()
{
    loopback::Server server(m_ca.get());
    QVERIFY(server.start());
    fakeaccount::Member member;
    member.password = "Typed-Pass.42"; // what a keyboard map without dead keys can type
    member.passwordHash = QCryptographicHash::hash((member.password + member.salt).toUtf8(), QCryptographicHash::Sha1).toHex();
    fakeaccount::serve(server, member);
    AppInstallation install;
    QVERIFY(install.isValid());
    QProcess app;
    QProcessEnvironment spare;
    spare.insert("VELASCA_MODAL_LOG_SPARE", "LoginDialog");
    const quint32 window = startOnline(install, app, server, spare);
    QVERIFY2(window, install.log().right(2000).constData());

    // Nobody is remembered: the first show offers the dialog (280 wide), the
    // e-mail field holding the keyboard.
    quint32 dialog = 0;
    QElapsedTimer clock;
    clock.start();
    while (!dialog && clock.elapsed() < 20000) {
        for (const auto &w : x11::windowsOfProcess(app.processId()))
            if (w.viewable && x11::geometry(w.id).width() == 280)
                dialog = w.id;
        QTest::qWait(50);
    }
    QVERIFY2(dialog, install.log().right(2000).constData());
    QVERIFY(x11::focus(dialog));
    QTest::qWait(300);
    // Another test's program showing a window may take the keyboard focus: the
    // dialog is given it back before every key.
    for (const QChar key : QString(member.email + "\t" + member.password)) {
        QVERIFY(x11::focus(dialog));
        QVERIFY(x11::typeText(QString(key)));
    }
    // Typed text is dark grey, the placeholders half as dark: wait until both fields
    // (232 x 32 at 24, 26 and 24, 64 of the form page, 144 below the top) show
    // some, judging each picture once.
    auto typedIn = [](const QImage &shot, int top) {
        int dark = 0;
        for (int y = 144 + top + 4; y < 144 + top + 28; ++y)
            for (int x = 30; x < 250; ++x)
                if (qGray(shot.pixel(x, y)) < 100)
                    ++dark;
        return dark > 20;
    };
    QImage typed;
    clock.restart();
    do {
        x11::raise(dialog);
        QTest::qWait(100);
        typed = QGuiApplication::primaryScreen()->grabWindow(dialog).toImage();
    } while (!(typedIn(typed, 26) && typedIn(typed, 64)) && clock.elapsed() < 10000);
    QVERIFY(typed.save(testenv::artefactDir() + "/signin-dialog-typed.png"));
    QVERIFY(typedIn(typed, 26) && typedIn(typed, 64));
    // LOGIN: 232 x 36 at 24, 128 of the form page, which starts 144 below the top.
    // Other tests raise their own windows on the shared display, and one raised
    // between ours and the click takes the click. A click taken by LOGIN starts the
    // sign-in at once (the salt request); without one, the dialog is raised and
    // clicked again. A slow first click meeting a second does no harm: the second
    // lands on the busy page's animation, where the form page had LOGIN.
    auto dialogShown = [&app, dialog] {
        for (const auto &w : x11::windowsOfProcess(app.processId()))
            if (w.id == dialog && w.viewable)
                return true;
        return false;
    };
    const QByteArray signInStart = "/Halvora/Members/REQUESTLOGIN/JSON";
    for (int attempt = 0; attempt < 4 && server.hits(signInStart) == 0 && dialogShown(); ++attempt) {
        QVERIFY(x11::raise(dialog));
        QVERIFY(x11::click(x11::geometry(dialog).topLeft() + QPoint(24 + 116, 144 + 128 + 18)));
        clock.restart();
        while (server.hits(signInStart) == 0 && clock.elapsed() < 5000)
            QTest::qWait(50);
    }
    QCOMPARE(server.hits(signInStart), 1);
    QCOMPARE(server.requestsTo(signInStart).value(0).header("EMAIL"), member.email.toUtf8());
    const QByteArray passwordCheck = "/Halvora/Members/LOGINCHECKWITHKEY/JSON";
    QTRY_COMPARE_WITH_TIMEOUT(server.hits(passwordCheck), 1, 20000);
    const loopback::Request check = server.requestsTo(passwordCheck).value(0);
    QCOMPARE(check.header("EMAIL"), member.email.toUtf8());
    QCOMPARE(check.header("PASS"), member.passwordHash);

    QTRY_VERIFY2_WITH_TIMEOUT(server.hits("/pic/member.png") == 1, install.log().right(2000).constData(), 20000);
    // Signed in: the dialog has closed itself.
    QTRY_VERIFY_WITH_TIMEOUT(!dialogShown(), 10000);
    verifyMemberShown(window, "signin-dialog.png");
    verifyRememberedAndClosed(install, app, window, member);
    QVERIFY(!QFile(install.modalLogPath()).exists() || !fileText(install.modalLogPath()).contains("LoginDialog"));
}

TEMP_HOME_TEST_MAIN(TestGuiSignInApp)
#include "tst_gui_signin_app.moc"
