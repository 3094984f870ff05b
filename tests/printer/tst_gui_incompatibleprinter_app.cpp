// The application binary with only one of the family's other printers
// attached: the incompatible-printer dialog comes up while the window is
// still being built, before it is shown. Its button is clicked on the display:
// OPEN starts the sibling program where the installation's deployment file
// says it is; DOWNLOAD fetches the installer from a loopback update service
// and download server over TLS and hands it to the system. Both end the
// program with status 0 before its window was ever shown (VELASCA_HANDOVER_LOG
// records what was started or opened). Answered through the modal log
// instead (closed), the program goes on to its window and hands nothing over.
// Screenshot: the dialog in its open and its download variant.
#include "app/constants.h"
#include "app/deployment.h"
#include "support/appinstallation.h"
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
#include <QtTest>

#include <functional>

namespace {

const char CheckPath[] = "/Halvora/Members/api2/CheckForUpdates";
const char AppId[] = "invalid.example.velascacolor.sibling";

QByteArray installerBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 32 * 1024; ++i)
        bytes.append(char(i * 7 % 239));
    return bytes;
}

// A window of the process whose geometry `wanted` accepts; 0 after `ms`.
quint32 waitForWindow(const QProcess &app, const std::function<bool(const QRect &)> &wanted, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && app.state() == QProcess::Running) {
        for (const auto &w : x11::windowsOfProcess(app.processId()))
            if (w.viewable && wanted(x11::geometry(w.id)))
                return w.id;
        QTest::qWait(50);
    }
    return 0;
}

bool mainWindowShown(const QProcess &app)
{
    for (const auto &w : x11::windowsOfProcess(app.processId()))
        if (w.viewable && w.title == QLatin1String("Velasca Color"))
            return true;
    return false;
}

QStringList lines(const QString &path)
{
    return QString::fromUtf8(fileText(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}

class TestGuiIncompatiblePrinterApp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dialogComesBeforeTheWindow_data();
    void dialogComesBeforeTheWindow();
};

void TestGuiIncompatiblePrinterApp::initTestCase()
{
    X11_REQUIRE_DISPLAY_FOR_PROGRAMS();
    QVERIFY(testenv::loadBuildDeployment());
}

void TestGuiIncompatiblePrinterApp::dialogComesBeforeTheWindow_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("clicked");
    QTest::newRow("first model, OPEN") << PrinterPidOther1 << true << true;
    QTest::newRow("second model, DOWNLOAD") << PrinterPidOther2 << false << true;
    QTest::newRow("third model, closed") << PrinterPidOther3 << false << false;
}

void TestGuiIncompatiblePrinterApp::dialogComesBeforeTheWindow()
{
    QFETCH(QString, productId);
    QFETCH(bool, installed);
    QFETCH(bool, clicked);

    loopback::CertificateAuthority ca;
    QVERIFY2(ca.isValid(), qPrintable(ca.errorString()));
    loopback::Server server(&ca);
    QVERIFY(server.start());
    const QJsonObject record{{"latest_version", "0.1"}, {"download_url", server.url("/get/installer").toString()}};
    server.route(CheckPath, loopback::Reply::json(QJsonObject{{AppId, record}}));
    server.route("/get/installer", loopback::Reply::redirect(server.url("/files/setup.dmg")));
    server.route("/files/setup.dmg", loopback::Reply::bytes(installerBytes()));

    // The deployment file names the sibling program: a file of this run, or
    // one that is not there.
    AppInstallation install;
    QVERIFY(install.isValid());
    const QString sibling = install.home() + "/opt/Velasca/Velasca";
    if (installed) {
        QVERIFY(QDir().mkpath(QFileInfo(sibling).path()));
        QFile program(sibling);
        QVERIFY(program.open(QIODevice::WriteOnly));
    }
    install.setDeployment("SiblingProgram/Executable", sibling);
    install.setDeployment("Update/FormalAddress", server.baseUrl().toString());
    install.setDeployment("Update/AppIdentifier", AppId);
    install.setDeployment("Update/DownloadHosts", "127.0.0.1");
    QProcessEnvironment env = install.environment();
    env.insert("LC_ALL", "C.UTF-8");
    // Offline unless the dialog is answered: a shown window would offer the sign-in.
    env.insert("VELASCA_NETWORK_ONLINE", clicked ? "1" : "0");
    env.insert("VELASCA_EXTRA_CA_FILE", ca.caFile());
    env.insert("VELASCA_SERIAL_PORTS", QStringLiteral("/dev/ttyVexa9,%1,%2").arg(PrinterVidLower, productId));
    env.insert("VELASCA_CAMERA_PICTURES", install.home() + "/no-cameras");
    env.insert("VELASCA_HANDOVER_LOG", install.handoverLogPath());
    if (clicked)
        env.insert("VELASCA_MODAL_LOG_SPARE", "OpenVelascaDialog,UpdateDialog");
    QProcess app;
    QVERIFY(install.start(app, env));

    if (!clicked) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000 && lines(install.modalLogPath()).isEmpty() && app.state() == QProcess::Running)
            QTest::qWait(20);
        QVERIFY2(!mainWindowShown(app), "the window was shown before the dialog");
        const QStringList modal = lines(install.modalLogPath());
        QVERIFY2(modal.size() == 1, install.log().right(2000).constData());
        QVERIFY2(modal.first().startsWith("OpenVelascaDialog | Incompatible Device | If your printer is one of below, "
                                          "please download and install Velasca to use your scan module."),
                 qPrintable(modal.first()));
        const quint32 window = install.waitForMainWindow(app, 60000);
        QVERIFY2(window, install.log().right(2000).constData());
        QVERIFY(install.closeAndWait(app, window));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QVERIFY2(app.exitCode() == 0, install.log().right(2000).constData());
        QCOMPARE(lines(install.modalLogPath()).size(), 1);
        QVERIFY(!QFile::exists(install.handoverLogPath()));
        QCOMPARE(server.hits(CheckPath), 0);
        return;
    }

    const quint32 dialog = waitForWindow(app, [](const QRect &r) { return r.size() == QSize(550, 414); }, 60000);
    QVERIFY2(dialog, install.log().right(2000).constData());
    QVERIFY2(!mainWindowShown(app), "the window was shown before the dialog");
    x11::raise(dialog);
    // The title strip, once the dialog has painted it.
    const QColor titleStrip(136, 68, 135);
    QImage shot;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            shot = QGuiApplication::primaryScreen()->grabWindow(dialog).toImage();
            return shot.width() > 300 && QColor(shot.pixel(300, 20)) == titleStrip;
        },
        30000));
    QVERIFY(shot.save(testenv::artefactDir()
                      + QStringLiteral("/incompatible-printer-app-%1.png").arg(installed ? "open" : "download")));
    QVERIFY(shot.width() > 300);
    QCOMPARE(QColor(shot.pixel(300, 20)), titleStrip);

    // The action button: 200 x 36 at 320, 356.
    QVERIFY(x11::click(x11::geometry(dialog).topLeft() + QPoint(320 + 100, 356 + 18)));
    // The server lives in this test's event loop: wait without blocking it.
    QTRY_VERIFY2_WITH_TIMEOUT(app.state() == QProcess::NotRunning,
                              ("hand-over: " + fileText(install.handoverLogPath()) + "\n"
                               + install.logLines("velasca.", 12)).constData(), 30000);
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
    const QString installer = install.home() + "/Downloads/VelascaColorVexaSetup_osx.dmg";
    if (installed) {
        QCOMPARE(lines(install.handoverLogPath()), QStringList({"start " + sibling + " " + sibling, "exit 0"}));
        QCOMPARE(server.hits(CheckPath), 0);
    } else {
        QCOMPARE(lines(install.handoverLogPath()), QStringList({"open " + installer, "exit 0"}));
        QCOMPARE(fileText(installer), installerBytes());
        QCOMPARE(server.hits("/files/setup.dmg"), 1);
    }
    QVERIFY2(lines(install.modalLogPath()).isEmpty(), fileText(install.modalLogPath()).constData());
}

TEMP_HOME_TEST_MAIN(TestGuiIncompatiblePrinterApp)
#include "tst_gui_incompatibleprinter_app.moc"
