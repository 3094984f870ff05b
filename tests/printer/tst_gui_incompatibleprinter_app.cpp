// The application binary with only one of the family's other printers
// attached: the incompatible-printer dialog comes up while the window is
// still being built, before it is shown, offering to open the sibling
// program where the installation's deployment file says it is, or else to
// download it. Answered through the modal log (closed), the program goes on
// to its window and ends with status 0 when that is closed, having handed
// nothing over.
#include "app/deployment.h"
#include "app/constants.h"
#include "support/temphome.h"
#include "support/x11windows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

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
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display");
    QVERIFY(x11::holdDisplayOpen());
    QVERIFY(loadDeploymentSettings(QCoreApplication::applicationDirPath() + "/usbids.ini").ok);
}

void TestGuiIncompatiblePrinterApp::dialogComesBeforeTheWindow_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<bool>("installed");
    QTest::newRow("first model, sibling installed") << PrinterPidOther1 << true;
    // Each model's detection is proven in the unit test; here the two variants.
    QTest::newRow("third model, no sibling") << PrinterPidOther3 << false;
}

void TestGuiIncompatiblePrinterApp::dialogComesBeforeTheWindow()
{
    QFETCH(QString, productId);
    QFETCH(bool, installed);

    // A copy of the program beside its own deployment file, which names the
    // sibling program: a file of this run, or one that is not there.
    QTemporaryDir root;
    const QString bin = root.path() + "/bin";
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/VelascaColor", bin + "/VelascaColor"));
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/usbids.ini", bin + "/usbids.ini"));
    const QString sibling = root.path() + "/opt/Velasca/Velasca";
    if (installed) {
        QVERIFY(QDir().mkpath(QFileInfo(sibling).path()));
        QFile program(sibling);
        QVERIFY(program.open(QIODevice::WriteOnly));
    }
    QSettings(bin + "/usbids.ini", QSettings::IniFormat).setValue("SiblingProgram/Executable", sibling);

    const QString home = root.path() + "/home";
    const QString modalLog = root.path() + "/modal.log";
    const QString handoverLog = root.path() + "/handover.log";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("LC_ALL", "C.UTF-8");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("VELASCA_NETWORK_ONLINE", "0");
    env.insert("VELASCA_SERIAL_PORTS", QStringLiteral("/dev/ttyVexa9,%1,%2").arg(PrinterVidLower, productId));
    env.insert("VELASCA_CAMERA_PICTURES", home + "/no-cameras");
    env.insert("VELASCA_MODAL_LOG", modalLog);
    env.insert("VELASCA_HANDOVER_LOG", handoverLog);
    QProcess app;
    app.setProcessEnvironment(env);
    app.setWorkingDirectory(root.path());
    const QString logPath = root.path() + "/process.log";
    app.setStandardOutputFile(logPath);
    app.setStandardErrorFile(logPath, QIODevice::Append);
    app.start(bin + "/VelascaColor", QStringList());
    QVERIFY(app.waitForStarted());
    auto tail = [&logPath] {
        QFile f(logPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll().right(2000) : QByteArray();
    };
    auto lines = [](const QString &path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return QStringList();
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    auto mainWindow = [&app] {
        for (const auto &w : x11::windowsOfProcess(app.processId()))
            if (w.viewable && w.title == QLatin1String("Velasca Color"))
                return w.id;
        return quint32(0);
    };

    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000 && lines(modalLog).isEmpty() && app.state() == QProcess::Running)
        QTest::qWait(20);
    QVERIFY2(!mainWindow(), "the window was shown before the dialog");
    const QStringList modal = lines(modalLog);
    QVERIFY2(modal.size() == 1, tail().constData());
    const QString content = installed
                                ? QStringLiteral("please open Velasca to use your scan module.")
                                : QStringLiteral("please download and install Velasca to use your scan module.");
    QVERIFY2(modal.first().startsWith("OpenVelascaDialog | Incompatible Device | If your printer is one of below, "),
             qPrintable(modal.first()));
    QVERIFY2(modal.first().contains(content), qPrintable(modal.first()));

    quint32 window = 0;
    while (!window && clock.elapsed() < 60000 && app.state() == QProcess::Running) {
        window = mainWindow();
        QTest::qWait(50);
    }
    QVERIFY2(window, tail().constData());
    QVERIFY(x11::requestClose(window));
    for (int i = 0; i < 10 && !app.waitForFinished(2000); ++i)
        x11::requestClose(window);
    if (app.state() != QProcess::NotRunning)
        QVERIFY(app.waitForFinished(30000));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QVERIFY2(app.exitCode() == 0, tail().constData());
    QCOMPARE(lines(modalLog).size(), 1);
    QVERIFY(!QFile::exists(handoverLog));
}

TEMP_HOME_TEST_MAIN(TestGuiIncompatiblePrinterApp)
#include "tst_gui_incompatibleprinter_app.moc"
