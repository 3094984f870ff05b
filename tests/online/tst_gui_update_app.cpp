// The application binary updating itself: a signed-in user opens Help, then
// Check for Update, with a loopback update service and download server over
// TLS (their authority trusted through VELASCA_EXTRA_CA_FILE). The dialog
// shows the newer version's notes; Update follows the redirect, downloads
// the installer into the downloads folder, hands it to the system and ends
// the program with status 0 (VELASCA_HANDOVER_LOG records both). The dialog
// is answered by clicks on the display; other modal windows go to the modal
// log. Screenshots: the open Help menu, the update page, the download page.
#include "support/appinstallation.h"
#include "support/appwindows.h"
#include "support/loopbackserver.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "support/x11windows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QScreen>
#include <QSettings>
#include <QtTest>

#include <functional>

namespace {

const char CheckPath[] = "/Halvora/Members/api2/CheckForUpdates";
const char AppId[] = "invalid.example.velascacolor.e2e";
const QColor Purple(136, 68, 135);

QByteArray installerBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 96 * 1024; ++i)
        bytes.append(char(i * 17 % 253));
    return bytes;
}

}

class TestGuiUpdateApp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void helpMenuUpdateDownloadsAndHandsTheInstallerOver();
};

void TestGuiUpdateApp::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display");
    QVERIFY(x11::holdDisplayOpen());
}

void TestGuiUpdateApp::helpMenuUpdateDownloadsAndHandsTheInstallerOver()
{
    loopback::CertificateAuthority ca;
    QVERIFY2(ca.isValid(), qPrintable(ca.errorString()));
    loopback::Server server(&ca);
    QVERIFY(server.start());
    const QJsonObject record{{"latest_version", "9.4.1"},
                             {"download_url", server.url("/get/installer").toString()},
                             {"description", QString::fromUtf8("Faster scans§§更快的掃描§§更快的扫描§§高速スキャン")}};
    server.route(CheckPath, loopback::Reply::json(QJsonObject{{AppId, record}}));
    server.route("/get/installer", loopback::Reply::redirect(server.url("/files/setup.dmg")));
    // Slow enough for a picture of the download page.
    server.route("/files/setup.dmg", loopback::Reply::bytes(installerBytes()).inChunks(8192, 250));

    AppInstallation install;
    QVERIFY(install.isValid());
    install.setDeployment("Update/FormalAddress", server.baseUrl().toString());
    install.setDeployment("Update/AppIdentifier", AppId);
    install.setDeployment("Update/DownloadHosts", "127.0.0.1");
    // A remembered user: the first show makes no request and offers no dialog.
    const QString home = install.home();
    {
        QSettings saved(home + "/.local/share/VelascaColor/UserInfo.ini", QSettings::IniFormat);
        saved.setValue("UserName", "Ana Lima");
        saved.setValue("UserEmail", "ana.lima@example.invalid");
        QSettings suite(home + "/.config/halvora/corlinde.conf", QSettings::IniFormat);
        suite.setValue("token", "tok-e2e");
        suite.setValue("loginPicKey", "pickey-e2e");
    }
    QProcessEnvironment env = install.environment();
    env.insert("VELASCA_NETWORK_ONLINE", "1");
    env.insert("VELASCA_EXTRA_CA_FILE", ca.caFile());
    env.insert("VELASCA_HANDOVER_LOG", install.handoverLogPath());
    env.insert("VELASCA_MODAL_LOG_SPARE", "UpdateDialog");
    QProcess app;
    QVERIFY(install.start(app, env));
    const quint32 window = install.waitForMainWindow(app, 60000);
    QVERIFY2(window, install.log().right(2000).constData());
    const QRect frame = x11::geometry(window);
    QVERIFY(!frame.isEmpty());

    // Help is the third title of the menu bar.
    const quint32 menu = appwindows::openMenu(app, window, 2, 30000);
    QVERIFY2(menu, "the Help menu did not open");
    const QRect menuRect = x11::geometry(menu);
    QVERIFY(appwindows::grab(menu).save(testenv::artefactDir() + "/update-app-help-menu.png"));
    // About, Check for Update, Things to Know: the middle one.
    QVERIFY(x11::click(menuRect.center()));

    // The dialog (344 wide) reaches its update page, 358 high, only for a newer version.
    const quint32 dialog = appwindows::waitForWindow(app, window, [](const QRect &r) { return r.width() == 344; }, 10000);
    QVERIFY2(dialog, install.log().right(2000).constData());
    QTRY_COMPARE_WITH_TIMEOUT(x11::geometry(dialog).height(), 358, 10000);
    QTest::qWait(200);
    const QImage available = appwindows::grab(dialog);
    QVERIFY(available.save(testenv::artefactDir() + "/update-app-available.png"));
    QCOMPARE(QColor(available.pixel(300, 5)), Purple); // the title band
    const loopback::Request check = server.requestsTo(CheckPath).value(0);
    QCOMPARE(check.query.queryItemValue("app"), QString(AppId));
    QCOMPARE(check.query.queryItemValue("os"), QString("m,10.10"));

    // Update (90 x 36 at 120, 270 of the page, which starts 30 below the top).
    QVERIFY(x11::click(x11::geometry(dialog).topLeft() + QPoint(120 + 45, 30 + 270 + 18)));
    QTRY_COMPARE_WITH_TIMEOUT(x11::geometry(dialog).height(), 241, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(server.hits("/files/setup.dmg") == 1, 10000);
    QTest::qWait(1200); // the elapsed time has shown its first second
    const QImage downloading = appwindows::grab(dialog);
    QVERIFY(downloading.save(testenv::artefactDir() + "/update-app-download.png"));
    QCOMPARE(QColor(downloading.pixel(300, 5)), Purple);

    // Downloaded, handed to the system, and the program ends as a successful one does.
    // The server lives in this test's event loop: wait without blocking it.
    QTRY_VERIFY2_WITH_TIMEOUT(app.state() == QProcess::NotRunning,
                              ("hand-over: " + fileText(install.handoverLogPath()) + "\n"
                               + install.logLines("velasca.online", 8)).constData(), 30000);
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
    const QString installer = home + "/Downloads/VelascaColorVexaSetup_osx.dmg";
    QCOMPARE(fileText(installer), installerBytes());
    QCOMPARE(QDir(home + "/Downloads").entryList(QDir::Files | QDir::Hidden), QStringList{"VelascaColorVexaSetup_osx.dmg"});
    QCOMPARE(QString::fromUtf8(fileText(install.handoverLogPath())), "open " + installer + "\nexit 0\n");
    QCOMPARE(server.hits("/get/installer"), 1);
    // Only the no-printer message went to the modal log, never the update dialog.
    QVERIFY2(!fileText(install.modalLogPath()).contains("UpdateDialog"), fileText(install.modalLogPath()).constData());
}

TEMP_HOME_TEST_MAIN(TestGuiUpdateApp)
#include "tst_gui_update_app.moc"
