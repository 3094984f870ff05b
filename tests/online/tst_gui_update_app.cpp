// The application binary updating itself: a signed-in user opens Help, then
// Check for Update, with a loopback update service and download server over
// TLS (their authority trusted through VELASCA_EXTRA_CA_FILE). The dialog
// shows the newer version's notes; Update follows the redirect, downloads
// the installer into the downloads folder, hands it to the system and ends
// the program with status 0 (VELASCA_HANDOVER_LOG records both). A download
// that runs without end past its announced length is told on the result
// page instead, the program's memory rising by a few megabytes while a
// hundred pass, and OK leaves the program running. The dialog is answered by
// clicks on the display; other modal windows go to the modal log.
// Screenshots: the open Help menu, the update page, the download page, the
// told failure.
#include "support/appinstallation.h"
#include "bench/procmemory.h"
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
#include <memory>

namespace {

const char CheckPath[] = "/Halvora/Members/api2/CheckForUpdates";
const char AppId[] = "invalid.example.velascacolor.e2e";
const QColor Purple(136, 68, 135);

// The dialog's picture once it has painted the page it now has: taken again
// until `painted` accepts it (the purple title band and what the page must
// show), for at most half a minute; the last one is kept as `name`.
QImage dialogShot(quint32 dialog, const QString &name, const std::function<bool(const QImage &)> &painted = {})
{
    QImage shot;
    // The caller checks the last picture, which tells what was missing.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            shot = appwindows::grab(dialog);
            return shot.width() > 300 && shot.height() > 5 && QColor(shot.pixel(300, 5)) == Purple
                   && (!painted || painted(shot));
        },
        30000));
    shot.save(testenv::artefactDir() + QLatin1Char('/') + name);
    return shot;
}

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
    void failedDownloadIsToldAndTheProgramGoesOn();

private:
    // Serves a newer version whose installer is `installer`, starts the
    // program signed in, opens Help, then Check for Update, and waits for the
    // update page; the dialog's window, or 0.
    quint32 openUpdatePage(AppInstallation &install, QProcess &app, loopback::Server &server,
                           const loopback::Reply &installer, quint32 *window);
    // Presses Update on the update page.
    void pressUpdate(quint32 dialog);

    std::unique_ptr<loopback::CertificateAuthority> m_ca;
    QString m_caFile;
};

void TestGuiUpdateApp::initTestCase()
{
    X11_REQUIRE_DISPLAY_FOR_PROGRAMS();
    m_ca = std::make_unique<loopback::CertificateAuthority>();
    QVERIFY2(m_ca->isValid(), qPrintable(m_ca->errorString()));
    m_caFile = m_ca->caFile();
}

quint32 TestGuiUpdateApp::openUpdatePage(AppInstallation &install, QProcess &app, loopback::Server &server,
                                         const loopback::Reply &installer, quint32 *window)
{
    const QJsonObject record{{"latest_version", "9.4.1"},
                             {"download_url", server.url("/get/installer").toString()},
                             {"description", QString::fromUtf8("Faster scans§§更快的掃描§§更快的扫描§§高速スキャン")}};
    server.route(CheckPath, loopback::Reply::json(QJsonObject{{AppId, record}}));
    server.route("/get/installer", loopback::Reply::redirect(server.url("/files/setup.dmg")));
    server.route("/files/setup.dmg", installer);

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
    env.insert("VELASCA_EXTRA_CA_FILE", m_caFile);
    env.insert("VELASCA_HANDOVER_LOG", install.handoverLogPath());
    env.insert("VELASCA_MODAL_LOG_SPARE", "UpdateDialog");
    if (!install.start(app, env))
        return 0;
    *window = install.waitForMainWindow(app, 60000);
    if (!*window)
        return 0;

    // Help is the third title of the menu bar.
    const quint32 menu = appwindows::openMenu(app, *window, 2, 30000);
    if (!menu)
        return 0;
    const QRect menuRect = x11::geometry(menu);
    appwindows::grab(menu).save(testenv::artefactDir() + "/update-app-help-menu.png");
    // About, Check for Update, Things to Know: the middle one.
    x11::click(menuRect.center());

    // The dialog (344 wide) reaches its update page, 358 high, only for a newer version.
    const quint32 dialog = appwindows::waitForWindow(app, *window, [](const QRect &r) { return r.width() == 344; }, 10000);
    if (!dialog)
        return 0;
    QElapsedTimer clock;
    clock.start();
    while (x11::geometry(dialog).height() != 358 && clock.elapsed() < 30000)
        QTest::qWait(50);
    return x11::geometry(dialog).height() == 358 ? dialog : 0;
}

void TestGuiUpdateApp::pressUpdate(quint32 dialog)
{
    // Update (90 x 36 at 120, 270 of the page, which starts 30 below the top).
    QVERIFY(x11::click(x11::geometry(dialog).topLeft() + QPoint(120 + 45, 30 + 270 + 18)));
    QTRY_COMPARE_WITH_TIMEOUT(x11::geometry(dialog).height(), 241, 10000);
}

void TestGuiUpdateApp::helpMenuUpdateDownloadsAndHandsTheInstallerOver()
{
    loopback::Server server(m_ca.get());
    QVERIFY(server.start());
    AppInstallation install;
    QVERIFY(install.isValid());
    QProcess app;
    quint32 window = 0;
    // Slow enough for a picture of the download page.
    const quint32 dialog = openUpdatePage(install, app, server, loopback::Reply::bytes(installerBytes()).inChunks(8192, 250), &window);
    QVERIFY2(dialog, install.log().right(2000).constData());
    const QImage available = dialogShot(dialog, "update-app-available.png",
                                        [](const QImage &shot) { return shot.height() == 358; });
    QCOMPARE(available.height(), 358);
    QCOMPARE(QColor(available.pixel(300, 5)), Purple); // the title band
    const loopback::Request check = server.requestsTo(CheckPath).value(0);
    QCOMPARE(check.query.queryItemValue("app"), QString(AppId));
    QCOMPARE(check.query.queryItemValue("os"), QString("m,10.10"));

    pressUpdate(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(server.hits("/files/setup.dmg") == 1, 10000);
    const QImage downloading = dialogShot(dialog, "update-app-download.png",
                                          [](const QImage &shot) { return shot.height() == 241; });
    QCOMPARE(downloading.height(), 241);
    QCOMPARE(QColor(downloading.pixel(300, 5)), Purple);

    // Downloaded, handed to the system, and the program ends as a successful one does.
    // The server lives in this test's event loop: wait without blocking it.
    QTRY_VERIFY2_WITH_TIMEOUT(app.state() == QProcess::NotRunning,
                              ("hand-over: " + fileText(install.handoverLogPath()) + "\n"
                               + install.logLines("velasca.online", 8)).constData(), 30000);
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
    const QString home = install.home();
    const QString installer = home + "/Downloads/VelascaColorVexaSetup_osx.dmg";
    QCOMPARE(fileText(installer), installerBytes());
    QCOMPARE(QDir(home + "/Downloads").entryList(QDir::Files | QDir::Hidden), QStringList{"VelascaColorVexaSetup_osx.dmg"});
    QCOMPARE(QString::fromUtf8(fileText(install.handoverLogPath())), "open " + installer + "\nexit 0\n");
    QCOMPARE(server.hits("/get/installer"), 1);
    // Only the no-printer message went to the modal log, never the update dialog.
    QVERIFY2(!fileText(install.modalLogPath()).contains("UpdateDialog"), fileText(install.modalLogPath()).constData());
}

void TestGuiUpdateApp::failedDownloadIsToldAndTheProgramGoesOn()
{
    loopback::Server server(m_ca.get());
    QVERIFY(server.start());
    AppInstallation install;
    QVERIFY(install.isValid());
    install.keepLogAs("update-app-failed.log");
    QProcess app;
    quint32 window = 0;
    // Made while it is sent and never ending: past the 96 MiB it announces.
    constexpr qint64 Announced = 96 * 1024 * 1024;
    const quint32 dialog = openUpdatePage(install, app, server,
                                          loopback::Reply::stream(loopback::Reply::Endless).chunked().announcing(Announced),
                                          &window);
    QVERIFY2(dialog, install.log().right(2000).constData());

    // The program's peak memory from here on.
    {
        QFile marks(QStringLiteral("/proc/%1/clear_refs").arg(app.processId()));
        QVERIFY(marks.open(QIODevice::WriteOnly));
        QVERIFY(marks.write("5") == 1);
    }
    const long startKb = statusKb("VmRSS", app.processId());
    QVERIFY(startKb > 0);
    pressUpdate(dialog);

    // Told on the result page (166 high), which stays until OK.
    const QByteArray told = "the user is told: The download did not complete. Please try again later!";
    QTRY_VERIFY2_WITH_TIMEOUT(install.log().contains(told), install.logLines("velasca.online", 12).constData(), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(x11::geometry(dialog).height(), 166, 10000);
    const double grownMiB = double(statusKb("VmHWM", app.processId()) - startKb) / 1024.0;
    qInfo("program memory rose by %.1f MiB while the download ran", grownMiB);
    QVERIFY2(grownMiB < 48, qPrintable(QString::number(grownMiB)));
    // The message's words: dark text where lb_NewestVersion (278 x 74 at 63, 15 of the page) stands.
    const auto words = [](const QImage &shot) {
        return appwindows::countPixels(shot.copy(63, 30 + 15, 278, 74),
                                       [](const QColor &c) { return qGray(c.rgb()) < 110; });
    };
    const QImage failed = dialogShot(dialog, "update-app-download-failed.png",
                                     [&words](const QImage &shot) { return shot.height() == 166 && words(shot) > 100; });
    QCOMPARE(QColor(failed.pixel(300, 5)), Purple);
    QVERIFY2(words(failed) > 100, "no text on the result page");

    // OK (90 x 36 at 230, 80 of the page) closes the dialog; the program goes on.
    QVERIFY(x11::click(x11::geometry(dialog).topLeft() + QPoint(230 + 45, 30 + 80 + 18)));
    auto dialogShown = [&app, dialog] {
        for (const auto &w : x11::windowsOfProcess(app.processId()))
            if (w.id == dialog && w.viewable)
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!dialogShown(), 10000);
    QCOMPARE(app.state(), QProcess::Running);
    QVERIFY2(!fileText(install.handoverLogPath()).contains("open"), fileText(install.handoverLogPath()).constData());
    QVERIFY(QDir(install.home() + "/Downloads").entryList(QDir::Files | QDir::Hidden).isEmpty());
    QVERIFY(install.closeAndWait(app, window));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
}

TEMP_HOME_TEST_MAIN(TestGuiUpdateApp)
#include "tst_gui_update_app.moc"
