// The application binary with the printer's port listed but not opening: the
// box comes up while the window is still being built and says which port and
// why. Its buttons are clicked on the display: OK looks again (the box again
// while a second open holds the port, the hand-shake once it is free),
// CANCEL goes on without a printer, whose File menu opens a model.
// Screenshot: the box of a port that is no serial line.
#include "app/constants.h"
#include "app/deployment.h"
#include "support/appinstallation.h"
#include "support/appwindows.h"
#include "support/printersimulator.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "support/x11windows.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSerialPort>
#include <QtTest>

namespace {

// The small error box: 344 pixels wide, taller when its text needs it. Its
// OK and CANCEL buttons (113 x 28, from 102 and 225 pixels in) stay 42
// pixels above its bottom edge when it grows.
bool isSmallBox(const QRect &r)
{
    return r.width() == 344 && r.height() >= 172;
}

QPoint buttonOf(quint32 box, bool ok)
{
    const QRect r = x11::geometry(box);
    return r.topLeft() + QPoint((ok ? 102 : 225) + 56, r.height() - 42 + 14);
}

int looks(const QByteArray &log)
{
    return QString::fromUtf8(log).count(QRegularExpression(QStringLiteral("the printer's port \\S+ cannot be opened:")));
}

}

class TestGuiPrinterPortApp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boxLooksAgainOrGoesOnWithoutAPrinter_data();
    void boxLooksAgainOrGoesOnWithoutAPrinter();
};

void TestGuiPrinterPortApp::initTestCase()
{
    X11_REQUIRE_DISPLAY_FOR_PROGRAMS();
    QVERIFY(testenv::loadBuildDeployment());
}

void TestGuiPrinterPortApp::boxLooksAgainOrGoesOnWithoutAPrinter_data()
{
    QTest::addColumn<bool>("held");
    QTest::newRow("held by a second open: OK, then OK once it is free") << true;
    QTest::newRow("a file that is no serial line: CANCEL") << false;
}

void TestGuiPrinterPortApp::boxLooksAgainOrGoesOnWithoutAPrinter()
{
    QFETCH(bool, held);
    AppInstallation install;
    QVERIFY(install.isValid());
    install.keepLogAs(held ? QStringLiteral("printerport-app-held.log") : QStringLiteral("printerport-app-file.log"));
    PrinterSimulator simulator;
    QVERIFY(simulator.isOpen());
    QSerialPort holder;
    QString entry = simulator.portListEntry(PrinterVidLower, PrinterPidColor);
    const QString file = install.home() + QStringLiteral("/ttyVexa0");
    if (held) {
        holder.setPortName(simulator.slavePath());
        QVERIFY2(holder.open(QIODevice::ReadWrite), qPrintable(holder.errorString()));
    } else {
        QFile port(file);
        QVERIFY(port.open(QIODevice::WriteOnly));
        entry.replace(simulator.slavePath(), file);
        QVERIFY(entry.startsWith(file));
    }
    const QString model = install.home() + QStringLiteral("/tetra.obj");
    {
        QFile obj(model);
        QVERIFY(obj.open(QIODevice::WriteOnly));
        obj.write("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n");
    }
    QProcessEnvironment env = install.environment();
    env.insert(QStringLiteral("VELASCA_SERIAL_PORTS"), entry);
    env.insert(QStringLiteral("VELASCA_PRINTER_PACE"), QStringLiteral("0.05"));
    env.insert(QStringLiteral("VELASCA_MODAL_LOG_SPARE"), QStringLiteral("ErrorDialog,QFileDialog"));
    QProcess app;
    QVERIFY(install.start(app, env));

    quint32 box = appwindows::waitForWindow(app, 0, isSmallBox, 60000);
    QVERIFY2(box, install.logLines("velasca.printer").constData());
    QCOMPARE(looks(install.log()), 1);
    if (!held) {
        QVERIFY(install.log().contains("UnsupportedOperationError"));
        QVERIFY(!appwindows::keepShotWhen(box, QStringLiteral("printerport-app-box.png"),
                                          [](const QImage &shot) { return shot.width() == 344; }, 10000)
                     .isNull());
    }

    if (held) {
        // Still held: the second look finds it so and says so again.
        QVERIFY(x11::click(buttonOf(box, true)));
        QTRY_VERIFY2_WITH_TIMEOUT(looks(install.log()) == 2, install.logLines("velasca.printer").constData(), 30000);
        box = appwindows::waitForWindow(app, 0, isSmallBox, 30000);
        QVERIFY(box);
        holder.close();
        QVERIFY(x11::click(buttonOf(box, true)));
        // The third look opens it: the hand-shake begins.
        QVERIFY2(simulator.waitForCommand(CmdQueryStatus, 30000), install.logLines("velasca.printer").constData());
        QVERIFY(install.waitForLog(app, QStringLiteral("Connected to"), 10000).hasMatch());
    } else {
        QVERIFY(x11::click(buttonOf(box, false)));
    }
    const quint32 window = install.waitForMainWindow(app, 60000);
    QVERIFY2(window, install.logLines("velasca").constData());
    QCOMPARE(looks(install.log()), held ? 2 : 1);

    if (!held) {
        // On without a printer: no other look was taken, and a model opens
        // through the File menu.
        QVERIFY2(appwindows::chooseFile(app, window, 0, 3, model).isEmpty(), "the file dialog was not answered");
        QVERIFY2(install.waitForLog(app, QStringLiteral("loaded tetra.obj with \\d+ vertices and 4 triangles"), 30000)
                     .hasMatch(),
                 install.logLines("velasca.view").constData());
        QCOMPARE(looks(install.log()), 1);
        QVERIFY(!install.log().contains("Connected to"));
    }
    // No box the modal log had to answer but the tips.
    for (const QByteArray &line : fileText(install.modalLogPath()).split('\n'))
        QVERIFY2(line.isEmpty() || line.startsWith("ScanTipDialog"), line.constData());
    QVERIFY(install.closeAndWait(app, window));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
}

TEMP_HOME_TEST_MAIN(TestGuiPrinterPortApp)
#include "tst_gui_printerport_app.moc"
