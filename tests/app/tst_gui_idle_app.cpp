// The application binary left alone without cameras or network: what it
// spends of a processor while nothing happens. Without a printer, the
// scanner box answered, nothing it shows moves, so next to nothing; waiting
// for a printer that never answers, only its small waiting animations move,
// drawn without recomposing the whole window, so a few percent at most.
#include "app/constants.h"
#include "app/deployment.h"
#include "support/appinstallation.h"
#include "support/printersimulator.h"
#include "support/processcost.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "support/x11windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QtTest>

namespace {
// Over a stretch of this long, the share of one processor it may take.
constexpr int StretchMs = 12000;
}

class TestGuiIdleApp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void idleWindowTakesNextToNoProcessor_data();
    void idleWindowTakesNextToNoProcessor();
};

void TestGuiIdleApp::initTestCase()
{
    X11_REQUIRE_DISPLAY_FOR_PROGRAMS();
    QVERIFY(testenv::loadBuildDeployment());
}

void TestGuiIdleApp::idleWindowTakesNextToNoProcessor_data()
{
    QTest::addColumn<bool>("silentPrinter");
    QTest::addColumn<double>("mostPercent");
    // The idle window took 0.12 to 0.16 % on a quiet machine and up to 1.8 %
    // beside a full build (load 17 on 8 processors), where each wake-up costs
    // more; the bound leaves room for a loaded machine. Hidden animations are
    // caught frame by frame in their own test.
    QTest::newRow("no printer, scanner box answered") << false << 3.0;
    // Its animations recomposing the whole window through OpenGL on every
    // frame took a third of a processor and more.
    QTest::newRow("waiting for a printer that never answers") << true << 5.0;
}

void TestGuiIdleApp::idleWindowTakesNextToNoProcessor()
{
    QFETCH(bool, silentPrinter);
    QFETCH(double, mostPercent);
    AppInstallation install;
    QVERIFY(install.isValid());
    install.keepLogAs(silentPrinter ? QStringLiteral("idle-app-silent-printer.log") : QStringLiteral("idle-app.log"));
    QProcessEnvironment env = install.environment();
    env.insert(QStringLiteral("VELASCA_NETWORK_ONLINE"), QStringLiteral("0"));
    PrinterSimulator printer;
    QVERIFY(printer.isOpen());
    printer.onCommand(CmdQueryStatus, [](PrinterSimulator &, const QString &) {
        return QList<PrinterSimulator::Reply>{PrinterSimulator::Reply::silence()};
    });
    if (silentPrinter)
        env.insert(QStringLiteral("VELASCA_SERIAL_PORTS"), printer.portListEntry(PrinterVidLower, PrinterPidColor));
    QProcess app;
    QVERIFY(install.start(app, env));
    const quint32 window = install.waitForMainWindow(app, 60000);
    QVERIFY2(window, install.logLines("velasca").constData());
    if (silentPrinter) {
        // The hand-shake asks, and waits.
        QVERIFY(printer.waitForCommand(CmdQueryStatus, 20000));
    } else {
        // The scanner box came while the window was built and was cancelled.
        QTRY_VERIFY_WITH_TIMEOUT(fileText(install.modalLogPath()).contains("ErrorDialog"), 20000);
    }
    // The start settles (first paints, the working folder). The link asks a
    // silent printer five times, three seconds apart, before it gives up:
    // the stretch lies within that wait.
    QTest::qWait(silentPrinter ? 1000 : 3000);

    const double before = processcost::cpuMsOf(app.processId());
    QElapsedTimer stretch;
    stretch.start();
    QTest::qWait(StretchMs);
    const double spent = processcost::cpuMsOf(app.processId()) - before;
    const double percent = 100.0 * spent / double(stretch.elapsed());
    QVERIFY(before >= 0);
    qInfo("idle window: %.0f ms of processor in %lld ms, %.2f %% of one", spent, stretch.elapsed(), percent);
    QVERIFY2(percent < mostPercent, qPrintable(QStringLiteral("%1 %").arg(percent)));
    if (silentPrinter) {
        // It was asking all along.
        QVERIFY(printer.receivedTexts().count(CmdQueryStatus) >= 4);
    }

    QVERIFY(install.closeAndWait(app, window));
    QCOMPARE(app.exitCode(), 0);
}

TEMP_HOME_TEST_MAIN(TestGuiIdleApp)
#include "tst_gui_idle_app.moc"
