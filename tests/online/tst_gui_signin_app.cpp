// The application binary signing in by itself: the design suite holds a
// complete sign-in, the machine is online and no user is saved, so the first
// show fetches the member from a loopback account service over TLS (its
// authority trusted through VELASCA_EXTRA_CA_FILE), shows the member's
// picture in the menu strip and remembers the member. Everything the process
// logged, with every debug category on, holds neither the token nor a key.
#include "support/fakeaccount.h"
#include "support/loopbackserver.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "support/x11windows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestGuiSignInApp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void silentSignInShowsTheMemberAndLogsNoSecret();
};

void TestGuiSignInApp::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display");
    QVERIFY(x11::holdDisplayOpen());
}

void TestGuiSignInApp::silentSignInShowsTheMemberAndLogsNoSecret()
{
    loopback::CertificateAuthority ca;
    QVERIFY2(ca.isValid(), qPrintable(ca.errorString()));
    loopback::Server server(&ca);
    QVERIFY(server.start());
    const fakeaccount::Member member;
    fakeaccount::serve(server, member);

    // A copy of the program beside its own deployment file, which points the
    // account service at the loopback server.
    QTemporaryDir root;
    const QString bin = root.path() + "/bin";
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/VelascaColor", bin + "/VelascaColor"));
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/usbids.ini", bin + "/usbids.ini"));
    {
        QSettings deploy(bin + "/usbids.ini", QSettings::IniFormat);
        deploy.setValue("Account/BaseAddress", server.baseUrl().toString());
        deploy.setValue("Account/ClientRegistrationAddress", server.baseUrl().toString());
        deploy.setValue("Account/ApiKey", fakeaccount::ApiKey);
        deploy.setValue("Account/ClientSecret", fakeaccount::ClientSecret);
    }
    const QString home = root.path() + "/home";
    {
        QSettings suite(home + "/.config/halvora/corlinde.conf", QSettings::IniFormat);
        suite.setValue("token", member.token);
        suite.setValue("loginPicKey", member.clientKey);
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("QT_LOGGING_RULES", "*.debug=true");
    env.insert("VELASCA_NETWORK_ONLINE", "1");
    env.insert("VELASCA_EXTRA_CA_FILE", ca.caFile());
    env.insert("VELASCA_SERIAL_PORTS", "");
    env.insert("VELASCA_MODAL_LOG", root.path() + "/modal.log");
    env.remove("VELASCA_HANDOVER_LOG");
    env.remove("VELASCA_CAMERA_PICTURES");
    QProcess app;
    app.setProcessEnvironment(env);
    const QString logPath = root.path() + "/process.log";
    app.setStandardOutputFile(logPath);
    app.setStandardErrorFile(logPath, QIODevice::Append);
    app.start(bin + "/VelascaColor", QStringList());
    QVERIFY(app.waitForStarted());
    auto log = [&logPath] {
        QFile f(logPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    quint32 window = 0;
    QElapsedTimer clock;
    clock.start();
    while (!window && clock.elapsed() < 60000 && app.state() == QProcess::Running) {
        for (const auto &w : x11::windowsOfProcess(app.processId()))
            if (w.viewable && w.title == QLatin1String("Velasca Color"))
                window = w.id;
        QTest::qWait(50);
    }
    QVERIFY2(window, log().right(2000).constData());
    QTRY_VERIFY_WITH_TIMEOUT(server.hits("/pic/member.png") == 1, 20000);
    const QString cache = home + "/.local/share/VelascaColor/UserInfo.ini";
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(cache), 10000);
    QCOMPARE(QSettings(cache, QSettings::IniFormat).value("UserName").toString(), member.nickname);
    QCOMPARE(server.hits("/Halvora/Members/WITHTOKEN/JSON"), 1);
    QCOMPARE(server.hits("/Halvora/Members/REQUESTLOGIN/JSON"), 0);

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
    QVERIFY(shot.save(testenv::artefactDir() + "/signin-auto.png"));

    QVERIFY(x11::requestClose(window));
    for (int i = 0; i < 10 && !app.waitForFinished(2000); ++i)
        x11::requestClose(window);
    if (app.state() != QProcess::NotRunning)
        QVERIFY(app.waitForFinished(30000));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);

    const QByteArray everything = log();
    QVERIFY2(everything.contains("Auto login"), everything.right(2000).constData());
    for (const QByteArray &secret : {member.token.toUtf8(), member.clientKey.toUtf8(), QByteArray(fakeaccount::ApiKey),
                                     QByteArray(fakeaccount::ClientSecret)})
        QVERIFY2(!everything.contains(secret), secret.constData());
}

TEMP_HOME_TEST_MAIN(TestGuiSignInApp)
#include "tst_gui_signin_app.moc"
