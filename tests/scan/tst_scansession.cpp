// The scan session of the main window against the printer simulator (at a
// fortieth of the printer's pace) and picture-folder cameras: the first
// session up to a ready scan, the quality and environment buttons with the
// light commands, their retries and messages, the custom light slider, the
// turntable start with its retries, a lost or garbled answer to each of these
// asked again (and the box when the printer stays silent), the calibration
// entry, and New Scan
// (menu and toolbar) with the session fields, timers, cameras and working
// folder it leaves.
#include "app/constants.h"
#include "app/deployment.h"
#include "app/messages.h"
#include "app/settings.h"
#include "capture/camerabackend.h"
#include "capture/cameradiscovery.h"
#include "capture/cameralabel.h"
#include "capture/camerapages.h"
#include "capture/resizerubberband.h"
#include "mainwindow/mainwindow.h"
#include "scan/scanprogress.h"
#include "support/sessionprobe.h"
#include "support/windowparts.h"
#include "support/windowprobe.h"
#include "printer/linkmachine.h"
#include "printer/printerpace.h"
#include "printer/serialportcatalogue.h"
#include "scan/scansession.h"
#include "scan/workingfolder.h"
#include "support/modaldialogcloser.h"
#include "support/printersimulator.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "ui_mainwindow.h"
#include "view/viewwidget.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

using Reply = PrinterSimulator::Reply;
const double Pace = 0.025;

const QString Chosen = QStringLiteral(
    "QPushButton , QPushButton::item { background-color: rgb(136, 68, 135); color:white;font-size: 10pt;"
    "font-family: Roboto1200310;text-align : left;padding-left: 40px;}");
const QString Unchosen = QStringLiteral(
    "QPushButton , QPushButton::item { background-color: rgb(242, 242, 242); color:rgb(54, 54, 54);"
    "font-size: 10pt;font-family: Roboto1200310;text-align : left;padding-left: 40px;}");

const QString Custom5000 = QStringLiteral("HLVv3/config=scan:{\"LED_3D\":5000}");

// One picture-folder camera with the deployment file's ids.
void addCamera(const QString &root, const QString &folder, const QString &name, const QString &productId,
               const QString &uniqueId, QColor colour)
{
    QDir(root).mkpath(folder);
    {
        QSettings ini(root + "/" + folder + "/device.ini", QSettings::IniFormat);
        ini.setValue("name", name);
        ini.setValue("vendorId", "14973");
        ini.setValue("productId", productId);
        ini.setValue("uniqueId", uniqueId);
    }
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(picture.save(root + "/" + folder + "/0001.png"));
}

QList<Reply> times(int n, const QString &text)
{
    QList<Reply> replies;
    for (int i = 0; i < n; ++i)
        replies << Reply::text(text);
    return replies;
}

void writeFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("from an earlier scan");
}

}

class TestScanSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstSessionReachesAReadyScan();
    void resetLeavesTheStartValues();
    void qualityButtons_data();
    void qualityButtons();
    void environmentButtons_data();
    void environmentButtons();
    void environmentButtonWaitsForABusyPrinter();
    void customLightSlider();
    void turntableStart_data();
    void turntableStart();
    void scanTimeAnswerLostOrGarbled_data();
    void scanTimeAnswerLostOrGarbled();
    void calibrationEntryRunsTheWizardWithThePortClosed();
    void newScanDuringACaptureStartsAFreshSession_data();
    void newScanDuringACaptureStartsAFreshSession();

private:
    void start();
    // Up to the automatic light and quality choice confirmed: state 7.
    bool reachReady(int timeoutMs = 20000);
    // The commands from `from` on.
    QStringList wireFrom(int from) const { return m_printer->receivedTexts().mid(from); }
    // The scan-time commands (lights and turntable) from `from` on.
    QStringList scanCommandsFrom(int from) const;
    void expectGapAtLeast(int from, const QString &command, int ms);
    // The boxes closed so far, with their texts.
    QString closedBoxes() const;

    std::unique_ptr<QTemporaryDir> m_cameras;
    std::unique_ptr<PrinterSimulator> m_printer;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<ModalDialogCloser> m_closer;
};

void TestScanSession::initTestCase()
{
    testenv::keepWorkerThreadMessagesOffTheTestLog();
    qputenv("VELASCA_PRINTER_PACE", QByteArray::number(Pace));
    openAppSettings();
    // The scan tips stay away.
    HLVScanConfig->setValue("ScanTipNotShow", 1);
    QVERIFY(testenv::loadBuildDeployment());
}

void TestScanSession::init()
{
    QCOMPARE(printerpace::factor(), Pace);
    m_closer = std::make_unique<ModalDialogCloser>();
    m_printer = std::make_unique<PrinterSimulator>();
    QVERIFY(m_printer->isOpen());
    installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(
        QList<SerialPortEntry>{m_printer->portEntry(PrinterVidLower, PrinterPidColor)}));
    m_cameras = std::make_unique<QTemporaryDir>();
    addCamera(m_cameras->path(), "bottom", BottomCameraName, "3137", "cam-b", QColor(30, 30, 200));
    addCamera(m_cameras->path(), "top", TopCameraName, "3138", "cam-t", QColor(30, 200, 30));
    installCameraBackend(std::make_unique<PictureFolderCameraBackend>(m_cameras->path()));
}

void TestScanSession::cleanup()
{
    m_window.reset();
    m_printer.reset();
    m_closer.reset();
    installCameraBackend(nullptr);
    m_cameras.reset();
    installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{}));
}

void TestScanSession::start()
{
    m_window = std::make_unique<MainWindow>();
    // The previews tick fast, so that the warm-up takes a moment.
    for (QTimer *t : {m_window->session().timerCatchT(), m_window->session().timerCatchB(), m_window->session().timerCatchT_Temp(),
                      m_window->session().timerCatchB_Temp()})
        t->setInterval(2);
}

bool TestScanSession::reachReady(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // The automatic choice has been clicked (it is no longer due) and its
    // light confirmed.
    auto ready = [this] {
        return peek(m_window).linkMachine()->state() == LinkState::Idle && windowPart<QTimer>(m_window, "timerCheckStatus5s")->isActive() &&
               !m_window->session().flag_ExchangeLightOnce();
    };
    // Ready for a while: a status poll answered while the light was asked
    // for can bring the light command, and its acknowledgement, twice.
    for (;;) {
        while (!ready() && clock.elapsed() < timeoutMs)
            QTest::qWait(10);
        if (!ready())
            return false;
        QTest::qWait(80);
        if (ready())
            return true;
    }
}

QStringList TestScanSession::scanCommandsFrom(int from) const
{
    QStringList scan;
    for (const QString &c : wireFrom(from)) {
        // The camera light of the hand-shake sets the same LED; it is no
        // scan-time command.
        if (c.contains("SPEED") || (c.contains("\"LED_3D\":") && c != CmdCameraLightOn))
            scan << c;
    }
    return scan;
}

QString TestScanSession::closedBoxes() const
{
    QStringList boxes;
    for (const ClosedDialog &d : m_closer->closed())
        boxes << d.className + QLatin1String(": ") + d.texts.join(QLatin1Char('|'));
    return boxes.join(QLatin1Char('\n'));
}

void TestScanSession::expectGapAtLeast(int from, const QString &command, int ms)
{
    const auto got = m_printer->received().mid(from);
    int first = -1;
    for (int i = 0; i < got.size(); ++i) {
        if (got.at(i).text != command)
            continue;
        if (first >= 0) {
            const double gap = got.at(i).atMs - got.at(first).atMs;
            QVERIFY2(gap >= ms * Pace - 1, qPrintable(QString::number(gap)));
        }
        first = i;
    }
}

void TestScanSession::firstSessionReachesAReadyScan()
{
    start();
    MainWindow *w = m_window.get();
    // The working folder is in the application-data folder of the test's home.
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(appData.startsWith(QDir::homePath() + "/"));
    QCOMPARE(w->session().tempDirPath(), appData + "/temp");
    QVERIFY(QFileInfo(w->session().tempDirPath()).isDir());

    QVERIFY(reachReady());
    // The hand-shake, then the automatic light: a status query and, with the
    // printer ready, the Auto command.
    const QStringList wire = m_printer->receivedTexts();
    QCOMPARE(wire.mid(0, 9), (QStringList{CmdQueryStatus, CmdQueryInk, CmdQueryFirmware, CmdQuerySerial,
                                          CmdReadCalibration, CmdQueryStatus, CmdUpLightOn, CmdBackgroundLightOn,
                                          CmdCameraLightOn}));
    // Besides the slow poll's queries only the Auto command, right after a
    // status query (twice when a poll's answer crossed the light's query).
    const int autoLight = wire.indexOf(CmdLightAuto);
    QVERIFY(autoLight > 9);
    QCOMPARE(wire.at(autoLight - 1), CmdQueryStatus);
    const QStringList others = wire.mid(9).filter(QRegularExpression("^(?!HLVv3/query=j$)"));
    QVERIFY2(!others.isEmpty() && others.size() <= 2 && others.count(CmdLightAuto) == others.size(),
             qPrintable(others.join('\n')));
    QCOMPARE(w->session().environmentMode(), 0);
    QCOMPARE(w->session().qualityMode(), 1);
    QCOMPARE(peek(w).ui()->horizontalSlider_CustomLight->value(), 8000);
    QVERIFY(peek(w).ui()->horizontalSlider_CustomLight->isEnabled());
    QCOMPARE(peek(w).ui()->pushButton_Auto->styleSheet(), Chosen);
    QCOMPARE(peek(w).ui()->pushButton_Medium->styleSheet(), Chosen);
    QCOMPARE(peek(w).ui()->pushButton_Low->styleSheet(), Unchosen);
    QVERIFY(peek(w).ui()->pushButton_Start->isEnabled());
    QVERIFY(w->session().camB() && w->session().camT());
    QVERIFY2(m_closer->closed().isEmpty(), qPrintable(closedBoxes()));
}

namespace {

// The session fields and what the reset sets on the view, by name.
QVariantMap sessionSnapshot(MainWindow &w)
{
    return {
        {"flag_FWindex", qint32(peek(w).linkMachine()->state())},
        {"flag_FWok", peek(w).linkMachine()->fields().ok},
        {"flag_FWE0", peek(w).linkMachine()->fields().error},
        {"fwFailCount", peek(w).linkMachine()->fields().failCount},
        {"flag_FindBottomCamera", w.session().flag_FindBottomCamera()},
        {"flag_FindTopCamera", w.session().flag_FindTopCamera()},
        {"flag_WebCamVIDLower", w.session().flag_WebCamVIDLower()},
        {"tempFrameCountB", w.session().tempFrameCountB()},
        {"cameraLockCountB", w.session().cameraLockCountB()},
        {"cameraLockCountT", w.session().cameraLockCountT()},
        {"exchangeLightCount", w.session().exchangeLightCount()},
        {"flag_ExchangeLightDone", w.session().flag_ExchangeLightDone()},
        {"flag_ExchangeLightOnce", w.session().flag_ExchangeLightOnce()},
        {"flag_CutCamera1", w.session().flag_CutCamera1()},
        {"flag_CutCamera2", w.session().flag_CutCamera2()},
        {"flag_initAutoCatch_B", w.session().flag_initAutoCatch_B()},
        {"flag_initAutoCatch_T", w.session().flag_initAutoCatch_T()},
        {"qualityMode", w.session().qualityMode()},
        {"customLightSliderValue", peek(w).customLightSliderValue()},
        {"frameCountB", w.session().frameCountB()},
        {"frameCountT", w.session().frameCountT()},
        {"flag_SaveFrameTurn", w.session().flag_SaveFrameTurn()},
        {"flag_PrinterLostShown", peek(w).flag_PrinterLostShown()},
        {"progressPercent", w.session().progressPercent()},
        {"flag_ProgressFirst", w.session().flag_ProgressFirst()},
        {"flag_loadStage", w.session().flag_loadStage()},
        {"flag_checkWhiteCloud", w.session().flag_checkWhiteCloud()},
        {"flag_checkColorCloud", w.session().flag_checkColorCloud()},
        {"flag_checkColorModel", w.session().flag_checkColorModel()},
        {"flag_Cancelling", w.session().flag_Cancelling()},
        {"flag_importFileType", peek(w).flag_importFileType()},
        {"hintPage", w.session().hintPage()},
        {"hintStep", w.session().hintStep()},
        {"flag_Texture", peek(w).flag_Texture()},
        {"textureGlFlag", peek(w).textureGlFlag()},
        {"slice mode", peek(w).ui()->widget_View->flag_isPlaneCut},
        {"held undo", peek(w).modelPageBusy().held().undo},
        {"held redo", peek(w).modelPageBusy().held().redo},
        {"held slice", peek(w).modelPageBusy().held().slice},
        {"held palette", peek(w).modelPageBusy().held().palette},
        {"camB", w.session().camB() != nullptr},
        {"camT", w.session().camT() != nullptr},
        {"frameB", w.session().frameB() != nullptr},
        {"frameT", w.session().frameT() != nullptr},
        {"label 1 crop", peek(w).ui()->label_CameraImg1->flag_ClipImg1},
        {"label 2 crop", peek(w).ui()->label_CameraImg2->flag_ClipImg2},
        {"band 1 shown", w.cameraPages().band1()->isVisible()},
        {"band 2 shown", w.cameraPages().band2()->isVisible()},
    };
}

// Every session field away from its start value, every scan timer running.
// The link's error count is the session's light errors; its error flag is
// set by an error reply read as such.
void scramble(MainWindow &w)
{
    peek(w).linkMachine()->handle("E0");
    ScanSession &s = w.session();
    CameraDiscovery found;
    found.bottomFound = true;
    found.bottomUniqueId = s.bottomCameraUniqueID();
    found.bottomHasCameraVendor = true;
    s.takeDiscovery(found);
    peek(s).cameraLockCountB() = 3;
    peek(s).cameraLockCountT() = 2;
    s.enterCropMode(ScanCamera::Bottom, peek(w).ui()->label_CameraImg1->size(), 4);
    s.enterCropMode(ScanCamera::Top, peek(w).ui()->label_CameraImg2->size(), 8);
    w.cameraPages().band1()->show();
    w.cameraPages().band2()->show();
    peek(w).ui()->label_CameraImg1->startClipCamera1(true);
    peek(w).ui()->label_CameraImg2->startClipCamera2(true);
    s.setQualityMode(2);
    peek(w).customLightSliderValue() = 3000;
    peek(s).frameCountB() = 12;
    peek(s).frameCountT() = 13;
    peek(s).flag_SaveFrameTurn() = true;
    peek(w).flag_PrinterLostShown() = true;
    // A progress tick of the cloud's stages takes the bar's first cover.
    s.progressTick(0);
    peek(s).progressPercent() = 55;
    s.setLoadStage(3);
    for (ScanSession::Result r :
         {ScanSession::Result::WhiteCloud, ScanSession::Result::ColourCloud, ScanSession::Result::Model})
        s.disarmResult(r);
    s.requestCancel();
    peek(w).flag_importFileType() = 3;
    s.setHint(scanhints::Scanning, 5);
    peek(w).flag_Texture() = true;
    peek(w).textureGlFlag() = 2;
    peek(w).ui()->widget_View->drawGL.setFlagGl(2);
    peek(w).ui()->widget_View->modeSwitch(true);
    peek(w).modelPageBusy().start(*peek(w).ui(), *peek(w).movieModelLoading());
    peek(w).modelPageBusy().holdEditButtons(*peek(w).ui());
    peek(w).modelPageBusy().giveBackEmpty(*peek(w).ui(), *peek(w).movieModelLoading());
    for (QTimer *t : {w.session().timerCatchT(), w.session().timerCatchB(), w.session().timerCatchT_Temp(), w.session().timerCatchB_Temp(), w.session().timerSaveFrame(),
                      windowPart<QTimer>(w, "timerCheckStatus"), windowPart<QTimer>(w, "timerCheckStatus5s"), w.session().timerWhiteCloud(), w.session().timerColorCloud(),
                      w.session().timerColorModel(), w.session().timerProgress(), windowPart<QTimer>(w, "timerBanner"), w.session().timerHint()})
        t->start();
}

// The fields whose value differs, with both values.
QString differences(const QVariantMap &actual, const QVariantMap &expected)
{
    QStringList d;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (actual.value(it.key()) != it.value())
            d << QStringLiteral("%1 is %2, not %3").arg(it.key(), actual.value(it.key()).toString(), it.value().toString());
    }
    if (actual.size() != expected.size())
        d << QStringLiteral("%1 fields, not %2").arg(actual.size()).arg(expected.size());
    return d.join(QStringLiteral("; "));
}

QStringList runningTimers(MainWindow &w)
{
    const QList<QPair<const char *, QTimer *>> timers{
        {"timerCatchT", w.session().timerCatchT()},         {"timerCatchB", w.session().timerCatchB()},
        {"timerCatchT_Temp", w.session().timerCatchT_Temp()}, {"timerCatchB_Temp", w.session().timerCatchB_Temp()},
        {"timerSaveFrame", w.session().timerSaveFrame()},   {"timerCheckStatus", windowPart<QTimer>(w, "timerCheckStatus")},
        {"timerCheckStatus5s", windowPart<QTimer>(w, "timerCheckStatus5s")}, {"timerWhiteCloud", w.session().timerWhiteCloud()},
        {"timerColorCloud", w.session().timerColorCloud()}, {"timerColorModel", w.session().timerColorModel()},
        {"timerStartInit", windowPart<QTimer>(w, "timerStartInit")},   {"timerProgress", w.session().timerProgress()},
        {"timerBanner", windowPart<QTimer>(w, "timerBanner")},         {"timerHint", w.session().timerHint()}};
    QStringList running;
    for (const auto &t : timers) {
        if (t.second->isActive())
            running << t.first;
    }
    return running;
}

}

void TestScanSession::resetLeavesTheStartValues()
{
    // A session just begun: the hand-shake's first status query is out
    // (state 1), nothing else has happened yet.
    const QVariantMap expected{
        {"flag_FWindex", 1}, {"flag_FWok", false}, {"flag_FWE0", false}, {"fwFailCount", 0},
        {"flag_FindBottomCamera", false}, {"flag_FindTopCamera", false}, {"flag_WebCamVIDLower", false},
        {"tempFrameCountB", 0}, {"cameraLockCountB", 0}, {"cameraLockCountT", 0}, {"exchangeLightCount", 0},
        {"flag_ExchangeLightDone", false}, {"flag_ExchangeLightOnce", true}, {"flag_CutCamera1", false},
        {"flag_CutCamera2", false}, {"flag_initAutoCatch_B", true}, {"flag_initAutoCatch_T", true},
        {"qualityMode", 1}, {"customLightSliderValue", 8000}, {"frameCountB", 0}, {"frameCountT", 0},
        {"flag_SaveFrameTurn", false}, {"flag_PrinterLostShown", false}, {"progressPercent", 0},
        {"flag_ProgressFirst", true}, {"flag_loadStage", 0}, {"flag_checkWhiteCloud", true},
        {"flag_checkColorCloud", true}, {"flag_checkColorModel", true}, {"flag_Cancelling", false},
        {"flag_importFileType", 0}, {"hintPage", 0}, {"hintStep", 0}, {"flag_Texture", false},
        {"textureGlFlag", 3}, {"slice mode", false}, {"held undo", false},
        {"held redo", false}, {"held slice", true}, {"held palette", true}, {"camB", false}, {"camT", false},
        {"frameB", false}, {"frameT", false}, {"label 1 crop", false}, {"label 2 crop", false},
        {"band 1 shown", false}, {"band 2 shown", false}};
    // Of the scan timers only the hint rotation runs: the port choice of the
    // new session starts it.
    const QStringList timers{"timerHint"};

    start();
    MainWindow *w = m_window.get();
    QVERIFY2(differences(sessionSnapshot(*w), expected).isEmpty(), qPrintable(differences(sessionSnapshot(*w), expected)));
    QCOMPARE(runningTimers(*w), timers);

    QVERIFY(reachReady());
    QVERIFY(w->session().camB() && w->session().camT());
    // A light refused once: the session's error count.
    m_printer->script(CmdLightDark, times(1, "E0"));
    peek(w).ui()->pushButton_Dark->click();
    QVERIFY(m_printer->waitForCommand(CmdLightDark, 5000, 2));
    QVERIFY(reachReady());
    scramble(*w);
    QCOMPARE(sessionSnapshot(*w).value("fwFailCount").toInt(), 1);
    QCOMPARE(sessionSnapshot(*w).value("flag_FWE0").toBool(), true);
    QSignalSpy rubberBand(w, &MainWindow::signalResetRubberBand);
    QSignalSpy cameraDialog(w, &MainWindow::signalResetCameraDialog);
    QSignalSpy saverB(w, &MainWindow::signalResetSaveImgB);
    QSignalSpy saverT(w, &MainWindow::signalResetSaveImgT);
    QSignalSpy driver(w, &MainWindow::signalResetBuildCloud);
    QSignalSpy quality(w, &MainWindow::signalSetQualityMode);
    QSignalSpy regionB(w, &MainWindow::signalSetDefaultRegionB);

    w->backtoMainWindow();
    QVERIFY2(differences(sessionSnapshot(*w), expected).isEmpty(), qPrintable(differences(sessionSnapshot(*w), expected)));
    QCOMPARE(runningTimers(*w), timers);
    for (QSignalSpy *spy : {&rubberBand, &cameraDialog, &saverB, &saverT, &driver})
        QCOMPARE(spy->count(), 1);
    // The renderer draws the model's colours again.
    QCOMPARE(peek(w).ui()->widget_View->drawGL.flag_Gl, 3);
    // The session start tells the savers the middle quality. (The reset's
    // own Auto and Medium clicks land on the camera page's panel, which the
    // start look has disabled: the new session's automatic choice makes them.)
    QCOMPARE(quality.count(), 1);
    QCOMPARE(quality.at(0).at(0).toInt(), 1);
    // The savers' regions, by the reset and by the session start.
    QCOMPARE(regionB.count(), 2);

    // The new session comes up as the first did.
    QVERIFY(reachReady());
    QVERIFY2(m_closer->closed().isEmpty(), qPrintable(closedBoxes()));
}

void TestScanSession::qualityButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("quality");
    QTest::newRow("Normal") << "pushButton_Low" << 0;
    QTest::newRow("High") << "pushButton_Medium" << 1;
    QTest::newRow("Excellent") << "pushButton_High" << 2;
}

void TestScanSession::qualityButtons()
{
    QFETCH(QString, button);
    QFETCH(int, quality);
    start();
    MainWindow *w = m_window.get();
    QVERIFY(reachReady());
    QSignalSpy savers(w, &MainWindow::signalSetQualityMode);
    QSignalSpy driver(w, &MainWindow::signalCloudDoWork);
    const int sent = m_printer->received().size();

    QPushButton *clicked = w->findChild<QPushButton *>(button);
    clicked->click();
    QCOMPARE(w->session().qualityMode(), quality);
    for (QPushButton *b : {peek(w).ui()->pushButton_Low, peek(w).ui()->pushButton_Medium, peek(w).ui()->pushButton_High})
        QCOMPARE(b->styleSheet(), b == clicked ? Chosen : Unchosen);
    // Clicked again: both told again, alike.
    clicked->click();
    QCOMPARE(savers.count(), 2);
    QCOMPARE(driver.count(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(savers.at(i).at(0).toInt(), quality);
        QCOMPARE(driver.at(i).at(0).toInt(), quality);
    }
    // The printer hears of the quality only at SCAN.
    QTest::qWait(300);
    QCOMPARE(scanCommandsFrom(sent), QStringList());
    QCOMPARE(peek(w).linkMachine()->state(), LinkState::Idle);
}

void TestScanSession::environmentButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("errors");

    const QList<std::tuple<const char *, const char *, QString, int>> buttons{
        {"Auto", "pushButton_Auto", CmdLightAuto, 8000},
        {"Dim", "pushButton_Dark", CmdLightDark, 1000},
        {"Normal", "pushButton_Normal", CmdLightNormal, 4000},
        {"Brighten", "pushButton_Bright", CmdLightBright, 7000}};
    // Every button acknowledged at once; the retry and the retry limit are
    // the same code for all four, shown on two of them.
    const QList<QPair<int, int>> rows{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 5}};
    for (const auto &r : rows) {
        const auto &b = buttons.at(r.first);
        const QString row = QStringLiteral("%1, %2 E0").arg(std::get<0>(b)).arg(r.second);
        QTest::newRow(qPrintable(row)) << std::get<1>(b) << r.first << std::get<2>(b) << std::get<3>(b) << r.second;
    }
}

void TestScanSession::environmentButtons()
{
    QFETCH(QString, button);
    QFETCH(int, mode);
    QFETCH(QString, command);
    QFETCH(int, level);
    QFETCH(int, errors);
    start();
    MainWindow *w = m_window.get();
    QVERIFY(reachReady());
    // A different level first, so that the button's own level shows.
    peek(w).ui()->horizontalSlider_CustomLight->blockSignals(true);
    peek(w).ui()->horizontalSlider_CustomLight->setValue(level == 1000 ? 2000 : 1000);
    peek(w).ui()->horizontalSlider_CustomLight->blockSignals(false);
    m_printer->script(command, times(errors, "E0"));
    // No status poll answer on its way: it would stand for this button's
    // ready status and bring the light twice.
    windowPart<QTimer>(w, "timerCheckStatus5s")->stop();
    QTest::qWait(200);
    const int from = m_printer->received().size();

    QPushButton *clicked = w->findChild<QPushButton *>(button);
    clicked->click();
    QVERIFY(!windowPart<QTimer>(w, "timerCheckStatus5s")->isActive());
    QCOMPARE(int(peek(w).linkMachine()->state()), 40 + mode);
    QCOMPARE(w->session().environmentMode(), mode);
    // The slider shows the level and asked for no custom light.
    QCOMPARE(peek(w).ui()->horizontalSlider_CustomLight->value(), level);
    for (QPushButton *b : {peek(w).ui()->pushButton_Auto, peek(w).ui()->pushButton_Dark, peek(w).ui()->pushButton_Normal,
                           peek(w).ui()->pushButton_Bright})
        QCOMPARE(b->styleSheet(), b == clicked ? Chosen : Unchosen);

    const int lightsSent = errors >= 5 ? 5 : errors + 1;
    if (errors >= 5) {
        QTRY_VERIFY_WITH_TIMEOUT(m_closer->sawText(MsgCameraLightFwError), 15000);
        QCOMPARE(int(peek(w).linkMachine()->state()), 40 + mode);
        QCOMPARE(peek(w).linkMachine()->fields().failCount, 5);
    } else {
        QVERIFY(reachReady());
        QCOMPARE(peek(w).linkMachine()->fields().failCount, errors);
    }
    QTest::qWait(100);
    QCOMPARE(scanCommandsFrom(from), QStringList(QVector<QString>(lightsSent, command).toList()));
    // The status query first, then the light; retries follow 5 s apart.
    QCOMPARE(wireFrom(from).mid(0, 2), (QStringList{CmdQueryStatus, command}));
    expectGapAtLeast(from, command, 5000);
    QCOMPARE(w->session().environmentMode(), mode);
    QVERIFY(peek(w).ui()->horizontalSlider_CustomLight->isEnabled());

    // The slider was connected again with the light command: a move now asks
    // for a custom light, once.
    const int before = m_printer->received().size();
    peek(w).ui()->horizontalSlider_CustomLight->setValue(5000);
    QVERIFY(m_printer->waitForCommand(Custom5000, 5000));
    QCOMPARE(scanCommandsFrom(before), QStringList{Custom5000});
}

void TestScanSession::environmentButtonWaitsForABusyPrinter()
{
    start();
    MainWindow *w = m_window.get();
    QVERIFY(reachReady());
    const int from = m_printer->received().size();
    m_printer->scriptStatus({9801, 9802});
    peek(w).ui()->pushButton_Bright->click();
    QVERIFY(m_printer->waitForCommand(CmdLightBright, 5000));
    // Asked again on the fast poll until ready.
    QCOMPARE(wireFrom(from), (QStringList{CmdQueryStatus, CmdQueryStatus, CmdQueryStatus, CmdLightBright}));
    QVERIFY(reachReady());
    QVERIFY(!windowPart<QTimer>(w, "timerCheckStatus")->isActive());
}

void TestScanSession::customLightSlider()
{
    start();
    MainWindow *w = m_window.get();
    QVERIFY(reachReady());
    QSlider *slider = peek(w).ui()->horizontalSlider_CustomLight;
    const int from = m_printer->received().size();
    // The acknowledgement comes late, so that the slider's wait shows.
    m_printer->script(Custom5000, {Reply::text("ok").after(300)});

    slider->setValue(5000);
    QVERIFY(!slider->isEnabled());
    QCOMPARE(peek(w).customLightSliderValue(), 5000);
    QCOMPARE(w->session().environmentMode(), 4);
    QCOMPARE(peek(w).linkMachine()->state(), LinkState::LightCustom);
    for (QPushButton *b : {peek(w).ui()->pushButton_Auto, peek(w).ui()->pushButton_Dark, peek(w).ui()->pushButton_Normal,
                           peek(w).ui()->pushButton_Bright})
        QCOMPARE(b->styleSheet(), Unchosen);
    QVERIFY(m_printer->waitForCommand(Custom5000, 5000));
    QVERIFY(!slider->isEnabled());
    QTRY_VERIFY(slider->isEnabled());
    QVERIFY(reachReady());
    QCOMPARE(wireFrom(from).mid(0, 2), (QStringList{CmdQueryStatus, Custom5000}));
    QCOMPARE(scanCommandsFrom(from), QStringList{Custom5000});
}

void TestScanSession::turntableStart_data()
{
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("errors");
    QTest::addColumn<QString>("command");
    QTest::newRow("High, acknowledged") << 1 << 0 << CmdTurnStart60;
    QTest::newRow("Normal, acknowledged") << 0 << 0 << CmdTurnStart60;
    QTest::newRow("Excellent, acknowledged") << 2 << 0 << CmdTurnStart90;
    QTest::newRow("E0, E0, ok") << 1 << 2 << CmdTurnStart60;
    QTest::newRow("E0 three times") << 2 << 3 << CmdTurnStart90;
}

void TestScanSession::turntableStart()
{
    QFETCH(int, quality);
    QFETCH(int, errors);
    QFETCH(QString, command);
    start();
    MainWindow *w = m_window.get();
    QVERIFY(reachReady());
    w->session().setQualityMode(quality);
    m_printer->script(command, times(errors, "E0"));
    const int from = m_printer->received().size();

    // As the Start button does.
    windowPart<QTimer>(w, "timerCheckStatus5s")->stop();
    w->startTurnTable();
    QCOMPARE(peek(w).linkMachine()->state(), LinkState::TurntableSent);

    const int sent = qMin(errors + 1, 3);
    if (errors < 3) {
        QTRY_VERIFY_WITH_TIMEOUT(w->session().timerSaveFrame()->isActive(), 10000);
        QCOMPARE(peek(w).linkMachine()->state(), LinkState::Capturing);
        QCOMPARE(peek(w).linkMachine()->fields().failCount, 0);
        QVERIFY(!m_closer->sawText(MsgTurnTableFwError));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(m_closer->sawText(MsgTurnTableFwError), 10000);
        QVERIFY(!w->session().timerSaveFrame()->isActive());
        QCOMPARE(peek(w).linkMachine()->state(), LinkState::TurntableSent);
    }
    QTest::qWait(400);
    QCOMPARE(scanCommandsFrom(from), QStringList(QVector<QString>(sent, command).toList()));
    expectGapAtLeast(from, command, 5000);
    // During the capture the idle poll stays off.
    QVERIFY(!windowPart<QTimer>(w, "timerCheckStatus5s")->isActive());
}

void TestScanSession::scanTimeAnswerLostOrGarbled_data()
{
    // What is done: "Dim" (the button), "custom" (the slider to 5000),
    // "turntable" (SCAN's command), "calibration" (the Calibration entry).
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("command");
    QTest::addColumn<Reply>("fault");
    QTest::addColumn<int>("faults");
    // The wire from the action on, of the commands named here only.
    QTest::addColumn<QStringList>("wire");
    // The link gave up and told the silent printer's box.
    QTest::addColumn<bool>("told");

    const Reply lost = Reply::silence();
    const Reply garbled = Reply::text("#?%");
    QTest::newRow("light's status query lost") << "Dim" << CmdQueryStatus << lost << 1
                                               << QStringList{CmdQueryStatus, CmdQueryStatus, CmdLightDark} << false;
    QTest::newRow("light lost") << "Dim" << CmdLightDark << lost << 1
                                << QStringList{CmdQueryStatus, CmdLightDark, CmdLightDark} << false;
    QTest::newRow("light garbled") << "Dim" << CmdLightDark << garbled << 1
                                   << QStringList{CmdQueryStatus, CmdLightDark, CmdLightDark} << false;
    QTest::newRow("light in pieces 400 ms apart")
        << "Dim" << CmdLightDark << [] {
               Reply r = Reply::text("ok").cutAfter({1});
               r.pieceGapMs = 400;
               return r;
           }() << 1 << QStringList{CmdQueryStatus, CmdLightDark} << false;
    QTest::newRow("custom light lost") << "custom" << Custom5000 << lost << 1
                                       << QStringList{CmdQueryStatus, Custom5000, Custom5000} << false;
    QTest::newRow("turntable lost") << "turntable" << CmdTurnStart60 << lost << 1
                                    << QStringList{CmdTurnStart60, CmdTurnStart60} << false;
    QTest::newRow("turntable garbled") << "turntable" << CmdTurnStart60 << Reply::text("k") << 1
                                       << QStringList{CmdTurnStart60, CmdTurnStart60} << false;
    QTest::newRow("turntable lost three times") << "turntable" << CmdTurnStart60 << lost << 3
                                                << QStringList{CmdTurnStart60, CmdTurnStart60, CmdTurnStart60} << true;
    QTest::newRow("calibration light lost") << "calibration" << CmdCalibrationLightOn << lost << 1
                                            << QStringList{CmdCalibrationLightOn, CmdCalibrationLightOn} << false;
}

void TestScanSession::scanTimeAnswerLostOrGarbled()
{
    QFETCH(QString, action);
    QFETCH(QString, command);
    QFETCH(Reply, fault);
    QFETCH(int, faults);
    QFETCH(QStringList, wire);
    QFETCH(bool, told);
    start();
    MainWindow *w = m_window.get();
    QVERIFY(reachReady());
    // No status poll answer on its way.
    windowPart<QTimer>(w, "timerCheckStatus5s")->stop();
    QTest::qWait(200);
    m_printer->script(command, QVector<Reply>(faults, fault).toList());
    const int from = m_printer->received().size();

    if (action == QLatin1String("Dim"))
        peek(w).ui()->pushButton_Dark->click();
    else if (action == QLatin1String("custom"))
        peek(w).ui()->horizontalSlider_CustomLight->setValue(5000);
    else if (action == QLatin1String("turntable"))
        w->startTurnTable();
    else
        peek(w).linkMachine()->enterCalibration();

    if (told) {
        QTRY_VERIFY_WITH_TIMEOUT(m_closer->sawText(MsgConnectScannerOk), 15000);
        QCOMPARE(peek(w).linkMachine()->state(), LinkState::NoLink);
        QVERIFY(!w->session().timerSaveFrame()->isActive());
        QVERIFY(!windowPart<QTimer>(w, "timerCheckStatus")->isActive() && !windowPart<QTimer>(w, "timerCheckStatus5s")->isActive());
    } else if (action == QLatin1String("turntable")) {
        QTRY_VERIFY_WITH_TIMEOUT(w->session().timerSaveFrame()->isActive(), 10000);
        QCOMPARE(peek(w).linkMachine()->state(), LinkState::Capturing);
    } else if (action == QLatin1String("calibration")) {
        QTRY_VERIFY_WITH_TIMEOUT(peek(w).linkMachine()->state() == LinkState::CamerasOpening, 10000);
        QVERIFY(!peek(w).serial()->isOpen());
    } else {
        QVERIFY(reachReady());
        QVERIFY(peek(w).ui()->horizontalSlider_CustomLight->isEnabled());
    }
    QTest::qWait(300);
    QStringList sent;
    for (const QString &c : wireFrom(from)) {
        if (wire.contains(c))
            sent << c;
    }
    QCOMPARE(sent.mid(0, wire.size()), wire);
    // Nothing more of the command went out (the idle poll asks the status on).
    if (command != CmdQueryStatus)
        QCOMPARE(sent.count(command), wire.count(command));
    QCOMPARE(m_closer->sawText(MsgConnectScannerOk), told);
}

void TestScanSession::calibrationEntryRunsTheWizardWithThePortClosed()
{
    start();
    MainWindow *w = m_window.get();
    QVERIFY(reachReady());
    peek(w).ui()->stackedWidget->setCurrentIndex(2);
    const int from = m_printer->received().size();
    m_printer->scriptStatus({9801});

    // As the Calibration menu action does.
    windowPart<QTimer>(w, "timerCheckStatus5s")->stop();
    peek(w).linkMachine()->enterCalibration();
    QVERIFY(windowPart<QTimer>(w, "timerCheckStatus")->isActive());
    QVERIFY(m_printer->waitForCommand(CmdCalibrationLightOn, 5000));
    QTRY_COMPARE(peek(w).linkMachine()->state(), LinkState::CamerasOpening);
    // What follows is the wizard's, on a port of its own.
    QCOMPARE(wireFrom(from).mid(0, 3), (QStringList{CmdQueryStatus, CmdQueryStatus, CmdCalibrationLightOn}));
    QVERIFY(!peek(w).serial()->isOpen());
    QVERIFY(!w->session().camB() && !w->session().camT());
    QCOMPARE(peek(w).ui()->stackedWidget->currentIndex(), 0);
    QVERIFY(!peek(w).ui()->groupBox_CalibDone->isHidden());
    QVERIFY(!windowPart<QTimer>(w, "timerCheckStatus")->isActive());
    QVERIFY(!windowPart<QTimer>(w, "timerCheckStatus5s")->isActive());
    // The wizard itself came up modally (and was closed by the test).
    bool wizardShown = false;
    for (const ClosedDialog &d : m_closer->closed())
        wizardShown = wizardShown || d.className == QLatin1String("CalibrationDialog");
    QVERIFY(wizardShown);
}

void TestScanSession::newScanDuringACaptureStartsAFreshSession_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("File menu") << true;
    QTest::newRow("model page toolbar") << false;
}

void TestScanSession::newScanDuringACaptureStartsAFreshSession()
{
    QFETCH(bool, fromMenu);
    start();
    MainWindow *w = m_window.get();
    QVERIFY(reachReady());
    // The capture runs: the turntable was acknowledged.
    windowPart<QTimer>(w, "timerCheckStatus5s")->stop();
    w->startTurnTable();
    QTRY_VERIFY(w->session().timerSaveFrame()->isActive());
    // What an earlier scan left in the working folder.
    for (const char *name : {"0_0000.jpg", "1_0003.jpg", "pictureangles.txt", "finalCloud.ply", "finalColorized.ply",
                             "model_color.ply", "undistImages/0_0000.png", "my_model.obj", "my_model.mtl", "my_model.png"})
        writeFile(w->session().tempDirPath() + "/" + name);
    peek(w).ui()->widget_UserInfo->show();
    peek(w).ui()->widget_UserInfo->setEnabled(true);
    QSignalSpy saverB(w, &MainWindow::signalResetSaveImgB);
    const int from = m_printer->received().size();

    if (fromMenu)
        peek(w).ui()->actionNew_Scan->trigger();
    else {
        // As on the model page, where the button is shown.
        peek(w).ui()->pushButton_ToolBar_Scan->setEnabled(true);
        peek(w).ui()->pushButton_ToolBar_Scan->click();
    }

    QVERIFY(!w->session().timerSaveFrame()->isActive());
    QVERIFY(!w->session().camB() && !w->session().camT());
    QCOMPARE(saverB.count(), 1);
    QCOMPARE(peek(w).linkMachine()->state(), LinkState::AwaitReady);
    QCOMPARE(peek(w).ui()->widget_UserInfo->isHidden(), fromMenu);
    QCOMPARE(peek(w).ui()->widget_UserInfo->isEnabled(), !fromMenu);
    // Nothing of the earlier scan is left to be read; a model the user
    // saved there stays, and so does a folder of theirs.
    QVERIFY(QFileInfo(w->session().tempDirPath()).isDir());
    QCOMPARE(workingfolder::filesUnder(w->session().tempDirPath()),
             (QStringList{"my_model.mtl", "my_model.obj", "my_model.png", "undistImages/0_0000.png"}));

    // No command stops the turntable; the new session comes up as the first.
    QVERIFY(reachReady());
    const QStringList wire = wireFrom(from);
    QVERIFY2(wire.contains(CmdReadCalibration), qPrintable(wire.join('\n')));
    // Only the automatic light (twice when a status poll crossed its query).
    const QStringList scan = scanCommandsFrom(from);
    QVERIFY2(!scan.isEmpty() && scan.count(CmdLightAuto) == scan.size(), qPrintable(wire.join('\n')));
    QVERIFY2(m_closer->closed().isEmpty(), qPrintable(closedBoxes()));
}

TEMP_HOME_TEST_MAIN(TestScanSession)
#include "tst_scansession.moc"
