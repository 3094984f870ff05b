// The application binary left alone without cameras or network: what it
// spends of a processor while nothing happens. Without a printer, the
// scanner box answered, nothing it shows moves, so next to nothing; so too
// once a printer was lost during the hand-shake, its lights failed for good,
// or its port was held by another program, each message answered: nothing
// is waited for any more, the window's thread wakes for nothing but the
// stand-in that answers boxes, and pictures of the window taken through the
// stretch are all alike (no waiting animation, no hint). Waiting for a
// printer that never answers, only its small waiting animations move, drawn
// without recomposing the whole window, so a few percent at most.
#include "app/constants.h"
#include "app/deployment.h"
#include "support/appinstallation.h"
#include "support/printerscenarios.h"
#include "support/printersimulator.h"
#include "support/processcost.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "support/x11windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSerialPort>
#include <QtTest>

namespace {
// Over a stretch of this long, the share of one processor it may take.
constexpr int StretchMs = 12000;
// The modal log looks for boxes to answer 20 times a second, on the window's
// thread, so that thread waits for its next event at least that often.
constexpr double ModalLogPollsPerSecond = 20.0;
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
    QTest::addColumn<QString>("printer");
    QTest::addColumn<double>("mostPercent");
    // How often a second the window's thread may wait beyond the modal log's
    // polls (each wait ends in a timer or an event); negative: unbounded.
    QTest::addColumn<double>("mostExtraWaits");
    QTest::addColumn<QString>("log");
    // The idle window took 0.12 to 0.16 % on a quiet machine and up to 1.8 %
    // beside a full build (load 17 on 8 processors), where each wake-up costs
    // more; the bound leaves room for a loaded machine. Its thread waited 20
    // to 20.3 times a second, the modal log's polls. A load slows the wakes
    // that come, but adds none. Hidden animations are caught frame by frame
    // in their own test.
    QTest::newRow("no printer, scanner box answered") << "none" << 3.0 << 10.0 << "idle-app.log";
    // With the waiting animations left turning these took 2 to 3.2 % of a
    // processor, which a loaded machine takes for an idle window too, and
    // their frames woke the window's thread 41 to 45 times a second: 21 to
    // 25 beyond the polls. Stopped, as little as the row before.
    QTest::newRow("printer lost during the hand-shake, its box answered")
        << "lost" << 3.0 << 10.0 << "idle-app-printer-lost.log";
    QTest::newRow("up light failed five times, its box answered")
        << "lights fail" << 3.0 << 10.0 << "idle-app-lights-failed.log";
    // Its box answered with CANCEL: on without a printer.
    QTest::newRow("printer's port held by another program, its box answered")
        << "held" << 3.0 << 10.0 << "idle-app-port-held.log";
    // Its animations recomposing the whole window through OpenGL on every
    // frame took a third of a processor and more.
    QTest::newRow("waiting for a printer that never answers")
        << "silent" << 5.0 << -1.0 << "idle-app-silent-printer.log";
}

void TestGuiIdleApp::idleWindowTakesNextToNoProcessor()
{
    QFETCH(QString, printer);
    QFETCH(double, mostPercent);
    QFETCH(double, mostExtraWaits);
    QFETCH(QString, log);
    const bool silentPrinter = printer == QLatin1String("silent");
    AppInstallation install;
    QVERIFY(install.isValid());
    install.keepLogAs(log);
    QProcessEnvironment env = install.environment();
    env.insert(QStringLiteral("VELASCA_NETWORK_ONLINE"), QStringLiteral("0"));
    PrinterSimulator simulator;
    QVERIFY(simulator.isOpen());
    // A second program holding the printer's port.
    QSerialPort holder;
    if (printer == QLatin1String("held")) {
        holder.setPortName(simulator.slavePath());
        QVERIFY2(holder.open(QIODevice::ReadWrite), qPrintable(holder.errorString()));
    }
    if (silentPrinter) {
        simulator.onCommand(CmdQueryStatus, [](PrinterSimulator &, const QString &) {
            return QList<PrinterSimulator::Reply>{PrinterSimulator::Reply::silence()};
        });
    } else if (printer == QLatin1String("lights fail")) {
        QVERIFY(applyPrinterScenario(simulator, QStringLiteral("up-light-e0=5")));
        // The five tries of the light, at a twentieth of the printer's pace.
        env.insert(QStringLiteral("VELASCA_PRINTER_PACE"), QStringLiteral("0.05"));
    }
    if (printer != QLatin1String("none"))
        env.insert(QStringLiteral("VELASCA_SERIAL_PORTS"), simulator.portListEntry(PrinterVidLower, PrinterPidColor));
    QProcess app;
    QVERIFY(install.start(app, env));
    const quint32 window = install.waitForMainWindow(app, 60000);
    QVERIFY2(window, install.logLines("velasca").constData());
    // The box each row ends with, cancelled through the modal log.
    const QString box = printer == QLatin1String("lost")          ? QStringLiteral("Printer Disconnected")
                        : printer == QLatin1String("lights fail") ? QStringLiteral("Up-light FW error")
                        : printer == QLatin1String("held")
                            ? QStringLiteral("ERROR: The printer's port %1 cannot be opened. Another program is using it")
                                  .arg(simulator.slavePath())
                            : QStringLiteral("ErrorDialog");
    if (silentPrinter) {
        // The hand-shake asks, and waits.
        QVERIFY(simulator.waitForCommand(CmdQueryStatus, 20000));
    } else {
        if (printer == QLatin1String("lost")) {
            // Unplugged while the hand-shake asks for the ink.
            QVERIFY(simulator.waitForCommand(CmdQueryInk, 30000));
            simulator.vanish();
        }
        QTRY_VERIFY2_WITH_TIMEOUT(fileText(install.modalLogPath()).contains(box.toUtf8()),
                                  install.logLines("velasca").constData(), 60000);
    }
    // The start settles (first paints, the working folder). The link asks a
    // silent printer five times, three seconds apart, before it gives up:
    // the stretch lies within that wait.
    QTest::qWait(silentPrinter ? 1000 : 3000);

    const double before = processcost::cpuMsOf(app.processId());
    const qint64 waitsBefore = processcost::mainThreadWaitsOf(app.processId());
    QElapsedTimer stretch;
    stretch.start();
    // Pictures of the window through the stretch, taken from the display
    // without a word to the program.
    const QImage first = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
    int moved = 0;
    while (stretch.elapsed() < StretchMs) {
        QTest::qWait(500);
        if (QGuiApplication::primaryScreen()->grabWindow(window).toImage() != first)
            ++moved;
    }
    const double spent = processcost::cpuMsOf(app.processId()) - before;
    const qint64 waitsAfter = processcost::mainThreadWaitsOf(app.processId());
    const double seconds = stretch.elapsed() / 1000.0;
    const double percent = 100.0 * spent / double(stretch.elapsed());
    const double extraWaits = double(waitsAfter - waitsBefore) / seconds - ModalLogPollsPerSecond;
    QVERIFY(before >= 0 && waitsBefore >= 0 && waitsAfter >= 0);
    qInfo("idle window: %.0f ms of processor in %lld ms, %.2f %% of one; its thread waited %.1f times a second "
          "beyond the modal log's polls",
          spent, stretch.elapsed(), percent, extraWaits);
    QVERIFY2(percent < mostPercent, qPrintable(QStringLiteral("%1 %").arg(percent)));
    // Whatever moves wakes the window's thread for each of its frames.
    if (mostExtraWaits >= 0)
        QVERIFY2(extraWaits < mostExtraWaits, qPrintable(QStringLiteral("%1 waits a second beyond the polls").arg(extraWaits)));
    if (silentPrinter) {
        // It was asking all along.
        QVERIFY(simulator.receivedTexts().count(CmdQueryStatus) >= 4);
    } else {
        // Nothing it shows moves. The window was drawn: more than one colour.
        QVERIFY(first.width() > 100 && first.pixel(10, 10) != first.pixel(first.width() / 2, first.height() / 2));
        QVERIFY2(moved == 0, qPrintable(QStringLiteral("%1 pictures differ from the first").arg(moved)));
        if (printer == QLatin1String("held"))
            QVERIFY(simulator.receivedBytes().isEmpty());
        // One box, the row's own.
        const QList<QByteArray> boxes = fileText(install.modalLogPath()).trimmed().split('\n');
        QStringList others;
        for (const QByteArray &line : boxes) {
            if (!line.contains(box.toUtf8()) && !line.startsWith("ScanTipDialog"))
                others << QString::fromUtf8(line);
        }
        QVERIFY2(others.isEmpty(), qPrintable(others.join('\n')));
    }

    QVERIFY(install.closeAndWait(app, window));
    QCOMPARE(app.exitCode(), 0);
}

TEMP_HOME_TEST_MAIN(TestGuiIdleApp)
#include "tst_gui_idle_app.moc"
