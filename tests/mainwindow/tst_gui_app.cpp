// The application binary itself: started with a fresh home folder, no
// printer, no cameras and no network, it writes its settings file, shows the
// main window and ends cleanly when the window is closed.
#include "support/x11windows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestGuiApp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsAndEndsCleanlyWhenClosed_data();
    void startsAndEndsCleanlyWhenClosed();
};

// Runs once before the rows. Without a display nothing is opened here, and the rows then skip
// themselves.
void TestGuiApp::initTestCase()
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        QVERIFY(x11::holdDisplayOpen());
}

void TestGuiApp::startsAndEndsCleanlyWhenClosed_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("blockDataFolder");
    QTest::addColumn<int>("languageIndex");
    QTest::addColumn<int>("closeDelayMs");
    QTest::newRow("German desktop") << "de_DE.UTF-8" << false << 6 << 2000;
    QTest::newRow("locale without a language row, closed at once") << "C.UTF-8" << false << 0 << 0;
    // The -1 is never compared: with the folder blocked the test returns before it reads
    // config.ini.
    QTest::newRow("data folder cannot be created") << "C.UTF-8" << true << -1 << 1500;
}

void TestGuiApp::startsAndEndsCleanlyWhenClosed()
{
    QFETCH(QString, locale);
    QFETCH(bool, blockDataFolder);
    QFETCH(int, languageIndex);

    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display");
    // The application has to be built into the same folder as this test.
    const QString binary = QCoreApplication::applicationDirPath() + "/VelascaColor";
    QVERIFY2(QFile::exists(binary), qPrintable(binary));

    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString dataHome = home.path() + "/.local/share";
    if (blockDataFolder) {
        QDir().mkpath(home.path() + "/.local");
        // A plain file takes the place of the data folder, so no folder can be made at or below
        // that path.
        QFile blocker(dataHome);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }

    // The inherited environment passes DISPLAY on; the entries below then point the home, config,
    // data and cache folders into the temporary home, so the user's own settings stay out of the
    // test.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
    env.insert("XDG_DATA_HOME", dataHome);
    env.insert("XDG_CACHE_HOME", home.path() + "/.cache");
    // LC_ALL overrides LANG and the other locale variables that may have been inherited.
    env.insert("LC_ALL", locale);
    env.insert("LANG", locale);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("VELASCA_SERIAL_PORTS", "");
    env.insert("VELASCA_NETWORK_ONLINE", "0");
    env.insert("VELASCA_CAMERA_PICTURES", home.path() + "/no-cameras");
    env.insert("VELASCA_HANDOVER_LOG", home.path() + "/handover.log");
    // Stands in for the person who answers the no-printer message.
    env.insert("VELASCA_MODAL_LOG", home.path() + "/modal.log");

    QProcess app;
    app.setProcessEnvironment(env);
    app.setWorkingDirectory(home.path());
    app.start(binary, QStringList());
    QVERIFY(app.waitForStarted(10000));

    quint32 mainWindow = 0;
    QElapsedTimer clock;
    clock.start();
    // Also stops as soon as the process ends, so a failed start does not use up the whole minute.
    while (!mainWindow && clock.elapsed() < 60000 && app.state() == QProcess::Running) {
        const auto windows = x11::windowsOfProcess(app.processId());
        for (const auto &w : windows) {
            // The title tells the main window from other windows of the process, and one that is
            // not yet viewable is passed over until a later round.
            if (w.viewable && w.title == QLatin1String("Velasca Color"))
                mainWindow = w.id;
        }
        if (!mainWindow)
            QTest::qWait(100);
    }
    if (!mainWindow) {
        app.kill();
        // Waiting after the kill lets the process end before its last error output is read.
        app.waitForFinished();
        QFAIL(qPrintable("main window never appeared:\n" + app.readAllStandardError().right(3000)));
    }
    // Closing right away (while the start picture finishes) and closing
    // later from the event loop must both end the application.
    QFETCH(int, closeDelayMs);
    // qWait keeps the event loop turning, so the child's output is read meanwhile and cannot fill
    // the pipe and block it.
    QTest::qWait(closeDelayMs);
    // Without a window manager a request that lands while the window is
    // still being mapped can be dropped by the toolkit; a user would click
    // again, and so does the test.
    QVERIFY(x11::requestClose(mainWindow));
    // Up to ten waits of two seconds, with a new request after each that fails. The result is
    // ignored because the window may be gone by then.
    for (int i = 0; i < 10 && !app.waitForFinished(2000); ++i)
        x11::requestClose(mainWindow);
    // waitForFinished also returns false for a process that has already ended, so the state is
    // asked first.
    if (app.state() != QProcess::NotRunning && !app.waitForFinished(10000)) {
        app.kill();
        app.waitForFinished();
        QFAIL(qPrintable("the application did not end after its window closed:\n"
                         + app.readAllStandardError().right(1500)));
    }
    // Reading empties the buffers, so both texts are kept for the checks below.
    const QByteArray out = app.readAllStandardOutput();
    const QByteArray err = app.readAllStandardError();

    // The exit code means something only after a normal exit, so the status is checked first.
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QVERIFY2(app.exitCode() == 0, err.right(3000).constData());
    QVERIFY(err.contains("Close button event...."));
    QVERIFY(!out.contains("Close button event...."));
    QVERIFY(err.contains("~MainWindow1"));
    QVERIFY(!QFile::exists(home.path() + "/handover.log"));
    QFile modalLog(home.path() + "/modal.log");
    QVERIFY(modalLog.open(QIODevice::ReadOnly));
    QVERIFY(modalLog.readAll().startsWith("ErrorDialog"));

    const QString ini = dataHome + "/VelascaColor/config.ini";
    if (blockDataFolder) {
        // Even without a data folder the application must have started, closed and returned 0, as
        // checked above; only the settings file is absent.
        QVERIFY(!QFile::exists(ini));
        return;
    }
    QVERIFY2(QFile::exists(ini), qPrintable(ini));
    QSettings config(ini, QSettings::IniFormat);
    QCOMPARE(config.value("LanguageIndex").toInt(), languageIndex);
    // A missing key would read as 0, so the non-zero values from here on also show that the keys
    // were written.
    QCOMPARE(config.value("BackgroundColorR").toInt(), 140);
    QCOMPARE(config.value("BackgroundColorG").toInt(), 140);
    QCOMPARE(config.value("BackgroundColorB").toInt(), 140);
    QCOMPARE(config.value("BottomCameraFocus").toInt(), 240);
    QCOMPARE(config.value("TopCameraFocus").toInt(), 240);
    QCOMPARE(config.value("FormalStatus").toInt(), 1);

    // The format is named because QSettings does not derive it from the .conf suffix.
    QSettings platformStore(home.path() + "/.config/VelascaColor/hlvsetting.conf", QSettings::IniFormat);
    QCOMPARE(platformStore.value("currentVersion").toString(), QString("1.2.0 (7Q40516)"));
}

// The test opens no window through Qt itself, but it needs an application object for
// applicationDirPath and the event loop.
QTEST_GUILESS_MAIN(TestGuiApp)
#include "tst_gui_app.moc"
