// The application binary left alone with neither printer nor cameras nor
// network, the scanner box answered: what it spends of a processor while
// nothing happens. Nothing it shows moves then, so next to nothing.
#include "support/appinstallation.h"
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
// Over a stretch of this long, the share of one processor it may take. The
// idle window takes under a quarter of it; the hidden animations that
// decoded their frames all along took about four times all of it.
constexpr int StretchMs = 12000;
constexpr double MostPercent = 0.75;
}

class TestGuiIdleApp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void idleWindowTakesNextToNoProcessor();
};

void TestGuiIdleApp::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display");
    QVERIFY(x11::holdDisplayOpen());
}

void TestGuiIdleApp::idleWindowTakesNextToNoProcessor()
{
    AppInstallation install;
    QVERIFY(install.isValid());
    install.keepLogAs(QStringLiteral("idle-app.log"));
    QProcessEnvironment env = install.environment();
    env.insert(QStringLiteral("VELASCA_NETWORK_ONLINE"), QStringLiteral("0"));
    QProcess app;
    QVERIFY(install.start(app, env));
    const quint32 window = install.waitForMainWindow(app, 60000);
    QVERIFY2(window, install.logLines("velasca").constData());
    // The scanner box came while the window was built and was cancelled.
    QTRY_VERIFY_WITH_TIMEOUT(fileText(install.modalLogPath()).contains("ErrorDialog"), 20000);
    // The start settles (first paints, the working folder).
    QTest::qWait(3000);

    const double before = processcost::cpuMsOf(app.processId());
    QElapsedTimer stretch;
    stretch.start();
    QTest::qWait(StretchMs);
    const double spent = processcost::cpuMsOf(app.processId()) - before;
    const double percent = 100.0 * spent / double(stretch.elapsed());
    QVERIFY(before >= 0);
    qInfo("idle window: %.0f ms of processor in %lld ms, %.2f %% of one", spent, stretch.elapsed(), percent);
    QVERIFY2(percent < MostPercent, qPrintable(QStringLiteral("%1 %").arg(percent)));

    QVERIFY(install.closeAndWait(app, window));
    QCOMPARE(app.exitCode(), 0);
}

TEMP_HOME_TEST_MAIN(TestGuiIdleApp)
#include "tst_gui_idle_app.moc"
