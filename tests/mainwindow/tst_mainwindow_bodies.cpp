// The main window's own small handlers: reconnect guard, calibration return,
// reconstruction errors, banner close, background colour, model-view reset,
// scan tips and the installer hand-over.
#include "app/messages.h"
#include "app/settings.h"
#include "dialogs/scantipdialog.h"
#include "mainwindow/mainwindow.h"
#include "support/windowparts.h"
#include "support/windowprobe.h"
#include "online/bannerlabel.h"
#include "online/updateinstaller.h"
#include "printer/serialportcatalogue.h"
#include "scan/scansession.h"
#include "support/handoverrecorder.h"
#include "support/modaldialogcloser.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// A new MainWindow is built for each test, and for each row of a data-driven one, while the dialog
// closer and the hand-over record last for the whole run and are emptied in init(). Settings
// written through HLVScanConfig are not reset by init() or cleanup(), so tests that change them
// put them back themselves.
class TestMainWindowBodies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void automaticReconnectHappensOncePerRun();
    void calibrationReturnWritesItsCropDefaults();
    void reconstructionErrorsGoToTheirBox_data();
    void reconstructionErrorsGoToTheirBox();
    void cancelledReconstructionRestartsWithoutABox();
    void closingTheBannerEmptiesIt();
    void bannerLabelReportsReleases();
    void backgroundColourAndCustomColours();
    void modelViewResetRestartsTheHistory();
    void scanTipsShowUntilTurnedOff();
    void installerHandOver_data();
    void installerHandOver();
    void siblingProgramMissingChangesNothing();

private:
    MainWindow *m_window = nullptr;
    ModalDialogCloser *m_closer = nullptr;
    HandoverRecord m_recorder;
};

// Runs once, before the first window exists. The empty port list keeps real serial devices of the
// test machine out of the results.
void TestMainWindowBodies::initTestCase()
{
    testenv::keepWorkerThreadMessagesOffTheTestLog();
    openAppSettings();
    installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{}));
    // Hands over the address of the member, so init() may assign a fresh record to it but the
    // object must stay where it is.
    recordHandovers(&m_recorder);
    m_closer = new ModalDialogCloser(this);
}

void TestMainWindowBodies::init()
{
    m_recorder = HandoverRecord();
    m_window = new MainWindow;
    // Comes after the window is built, so that a dialog closed during construction does not count
    // for the test.
    m_closer->clear();
}

void TestMainWindowBodies::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestMainWindowBodies::automaticReconnectHappensOncePerRun()
{
    QSignalSpy resets(m_window, &MainWindow::signalResetBuildCloud);
    // Plants a leftover hint from an earlier scan, so that the empty text checked below shows it
    // was cleared.
    peek(m_window).ui()->label_hint->setText(QStringLiteral("Scanning, please do not move your object."));
    m_window->reconnectUSB_R();
    QCOMPARE(peek(m_window).flag_connectUSB(), 1);
    QCOMPARE(resets.count(), 1);
    // Nothing of the last session's hints stays; without a printer no new
    // ones begin.
    QCOMPARE(peek(m_window).ui()->label_hint->text(), QString());
    m_window->reconnectUSB_R();
    QCOMPARE(resets.count(), 1);
    // The error boxes' other way back restarts every time.
    m_window->backtoMainWindow();
    m_window->backtoMainWindow();
    // One reset from the first reconnect, none from the second, and one from each of the two calls
    // above.
    QCOMPARE(resets.count(), 3);
}

// Leaving the calibration page replaces both crops with defaults computed from the current label
// sizes, but keeps the shift stored for the second camera.
void TestMainWindowBodies::calibrationReturnWritesItsCropDefaults()
{
    auto *w = m_window;
    peek(w).ui()->label_CameraImg1->resize(420, 560);
    peek(w).ui()->label_CameraImg2->resize(300, 500);
    // Values unlike the defaults, so that surviving parts can be told from rewritten ones:
    // position and size must change, shift_x = 7 must remain.
    cameracrop shifted;
    shifted.pos_x = 10;
    shifted.pos_y = 10;
    shifted.frame_width = 100;
    shifted.frame_height = 100;
    shifted.shift_x = 7;
    QVERIFY(w->session().storeCropRegion(ScanCamera::Top, shifted, peek(w).ui()->label_CameraImg2->size()));
    w->CalibDone();
    // Created after CalibDone(), so only resets caused by the button handler are counted.
    QSignalSpy resets(w, &MainWindow::signalResetBuildCloud);

    w->on_pushButton_BackToMain_clicked();

    // isVisible() would be false for any child here because the window is never shown; isHidden()
    // looks at the widget's own state.
    QVERIFY(peek(w).ui()->groupBox_CalibDone->isHidden());
    QVERIFY(!peek(w).ui()->pushButton_BackToMain->isEnabled());
    QCOMPARE(resets.count(), 1);
    const cameracrop &c1 = w->session().tempCameraCutSize1();
    QCOMPARE(QList<int>({c1.pos_x, c1.pos_y, c1.frame_width, c1.frame_height}), QList<int>({4, 4, 412, 535}));
    // For the 300x500 label the width is 300 - 8 = 292 and the height 292 * 535 / 412 = 379 in
    // whole numbers, starting 8 below the top. This is not the bottom-anchored crop of
    // layoutmath::defaultCrop2, which has the proportions 412 to 466.
    const cameracrop &c2 = w->session().tempCameraCutSize2();
    QCOMPARE(QList<int>({c2.pos_x, c2.pos_y, c2.frame_width, c2.frame_height}),
             QList<int>({4, 8, 292, 292 * 535 / 412}));
    QCOMPARE(c2.shift_x, 7);
    QCOMPARE(w->session().tempRatioBand2().ratio_pos_y, 8.0f / 500.0f);
    QCOMPARE(w->session().tempRatioBand2().ratio_frame_height, float(292 * 535 / 412) / 500.0f);
    QCOMPARE(w->session().tempRatioBand1().ratio_frame_width, 412.0f / 420.0f);
}

void TestMainWindowBodies::reconstructionErrorsGoToTheirBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box");
    QTest::newRow("first library failed") << MsgQualityNotOptimal << "BigErrorDialog";
    QTest::newRow("second library failed") << MsgQualityNotOptimalIndented << "BigErrorDialog";
    QTest::newRow("calibration out of range") << MsgCalibrationAbnormal << "ErrorDialog";
}

void TestMainWindowBodies::reconstructionErrorsGoToTheirBox()
{
    QFETCH(QString, text);
    QFETCH(QString, box);
    m_window->setErrorStringCloud(text);
    // Waits with the event loop running, since the box may open and be closed only after
    // setErrorStringCloud() has returned.
    QTRY_VERIFY(!m_closer->closed().isEmpty());
    QCOMPARE(m_closer->closed().last().className, box);
}

void TestMainWindowBodies::cancelledReconstructionRestartsWithoutABox()
{
    QSignalSpy resets(m_window, &MainWindow::signalResetBuildCloud);
    // The cancel request has to come before the error. The same text opens a BigErrorDialog in the
    // table above; after a cancel it must lead to one reset and no such box.
    m_window->session().requestCancel();
    m_window->setErrorStringCloud(MsgQualityNotOptimal);
    QCOMPARE(resets.count(), 1);
    for (const ClosedDialog &d : m_closer->closed())
        QVERIFY(d.className != "BigErrorDialog");
}

void TestMainWindowBodies::closingTheBannerEmptiesIt()
{
    auto *w = m_window;
    w->CloseCycleBanner();  // never shown: nothing to do, nothing breaks
    peek(w).bannerImages() << QPixmap(4, 4) << QPixmap(4, 4);
    peek(w).bannerLinks() << QUrl("https://example.org/a") << QUrl("https://example.org/b");
    // Points at the second of two images, so that the return to 0 is a visible change. Left at 1,
    // the index would lie beyond the emptied lists.
    peek(w).bannerIndex() = 1;
    windowPart<QTimer>(w, "timerBanner")->start();
    peek(w).ui()->lb_CycleBanner->setEnabled(true);
    // Clears the label's own hidden state even though the window is not on screen; without it the
    // isHidden() check below would prove nothing.
    peek(w).ui()->lb_CycleBanner->show();

    w->CloseCycleBanner();

    QVERIFY(!windowPart<QTimer>(w, "timerBanner")->isActive());
    QVERIFY(peek(w).ui()->lb_CycleBanner->isHidden());
    QVERIFY(!peek(w).ui()->lb_CycleBanner->isEnabled());
    QVERIFY(peek(w).ui()->btn_CloseBanner->isHidden());
    QCOMPARE(peek(w).bannerIndex(), 0);
    QVERIFY(peek(w).bannerImages().isEmpty() && peek(w).bannerLinks().isEmpty());
}

// A release counts as a click without a preceding press and with either button, hence two signals.
void TestMainWindowBodies::bannerLabelReportsReleases()
{
    BannerLabel label;
    label.resize(100, 20);
    QSignalSpy clicks(&label, &BannerLabel::Clicked);
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&label, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(clicks.count(), 2);
}

void TestMainWindowBodies::backgroundColourAndCustomColours()
{
    HLVScanConfig->setValue("BackgroundColorR", 10);
    HLVScanConfig->setValue("BackgroundColorG", 20);
    HLVScanConfig->setValue("BackgroundColorB", 30);
    m_window->setBGColor();
    QCOMPARE(peek(m_window).ui()->label_Mode_bg->styleSheet(),
             QString("QLabel , QLabel::item { background-color: rgb(10,20,30);}"));

    // Deletes the dialog and clears the window's pointer through the returned reference, so that
    // setDefaultCustomColor() has to create a new one. Without the null the window would keep a
    // dangling pointer.
    delete peek(m_window).colorDialog();
    peek(m_window).colorDialog() = nullptr;
    m_window->setDefaultCustomColor();
    QVERIFY(peek(m_window).colorDialog());
    QCOMPARE(peek(m_window).colorDialog()->parent(), m_window);
    // Custom colours are static in QColorDialog and shared by the whole process. The first slot
    // holds the grey 140, the second the configured background, and the last is white.
    QCOMPARE(QColorDialog::customColor(0), QColor(140, 140, 140));
    QCOMPARE(QColorDialog::customColor(1), QColor(10, 20, 30));
    QCOMPARE(QColorDialog::customColor(QColorDialog::customCount() - 1), QColor(Qt::white));
    // The settings outlive this test's window, so the background goes back to 140 for the tests
    // that follow.
    for (const char *key : {"BackgroundColorR", "BackgroundColorG", "BackgroundColorB"})
        HLVScanConfig->setValue(key, 140);
}

// Starts from a history of three entries with the last one current. The reset must leave a single
// unnamed entry with all three values at 50 and the index at 0, so that the index still names an
// existing entry.
void TestMainWindowBodies::modelViewResetRestartsTheHistory()
{
    auto *w = m_window;
    peek(w).historyNames() = {QString(), "slice", "palette"};
    peek(w).historyValues() = {Color_Adjustments{}, Color_Adjustments{}, Color_Adjustments{70, 40, 60}};
    peek(w).historyIndex() = 2;
    peek(w).ui()->slider_brightness->setValue(80);
    peek(w).ui()->widget_palette->show();
    peek(w).flag_importFileType() = 3;
    peek(w).ui()->btn_palette->setEnabled(false);

    w->ResetModelView();

    QCOMPARE(peek(w).historyNames(), QList<QString>{QString()});
    QCOMPARE(peek(w).historyValues().size(), 1);
    QVERIFY(peek(w).historyValues().at(0) == (Color_Adjustments{50, 50, 50}));
    QCOMPARE(peek(w).historyIndex(), 0);
    QCOMPARE(peek(w).ui()->slider_brightness->value(), 50);
    QVERIFY(peek(w).ui()->widget_palette->isHidden());
    QVERIFY(!peek(w).ui()->btn_palette->isEnabled());  // an STL model has no colours to adjust
    QVERIFY(peek(w).ui()->btn_Slice->isEnabled());
    QVERIFY(!peek(w).ui()->widget_View->flag_isPlaneCut);
}

void TestMainWindowBodies::scanTipsShowUntilTurnedOff()
{
    HLVScanConfig->remove("ScanTipNotShow");
    m_window->showScanTip();
    QCOMPARE(HLVScanConfig->value("ScanTipNotShow").toInt(), 0);
    QVERIFY(peek(m_window).scanTipDialog()->isVisible());
    // Hidden by hand so that the second check cannot see the dialog left open by the first call.
    peek(m_window).scanTipDialog()->hide();

    HLVScanConfig->setValue("ScanTipNotShow", 1);
    m_window->showScanTip();
    QVERIFY(!peek(m_window).scanTipDialog()->isVisible());
    HLVScanConfig->remove("ScanTipNotShow");
}

// The window may end only when the installer exists and the opener reports success; the other two
// rows break one condition each.
void TestMainWindowBodies::installerHandOver_data()
{
    QTest::addColumn<bool>("installerPresent");
    QTest::addColumn<bool>("openSucceeds");
    QTest::addColumn<bool>("ends");
    QTest::newRow("installer downloaded") << true << true << true;
    QTest::newRow("no installer") << false << true << false;
    QTest::newRow("opener fails") << true << false << false;
}

void TestMainWindowBodies::installerHandOver()
{
    QFETCH(bool, installerPresent);
    QFETCH(bool, openSucceeds);
    QFETCH(bool, ends);
    const QString installer = downloadedInstallerPath();
    QDir().mkpath(QFileInfo(installer).path());
    // Clears what an earlier row or run left behind, so that the file's presence depends on this
    // row alone.
    QFile::remove(installer);
    if (installerPresent) {
        // An empty file is enough, as only its presence matters. It is closed at the end of this
        // block, before the hand-over.
        QFile f(installer);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    m_recorder.openSucceeds = openSucceeds;
    m_window->show();

    m_window->CloseForUpdate();

    // A failed opening is still recorded as an attempt, so the third row expects the path here but
    // no exit and a window that stays visible.
    QCOMPARE(m_recorder.opened, installerPresent ? QStringList{installer} : QStringList{});
    QCOMPARE(m_recorder.exits, ends ? QList<int>{0} : QList<int>{});
    QCOMPARE(m_window->isVisible(), !ends);
    QFile::remove(installer);
}

void TestMainWindowBodies::siblingProgramMissingChangesNothing()
{
    // The window must be on screen first, or the closing isVisible() check could not show that it
    // stayed open.
    m_window->show();
    m_window->exchangeToVelasca();
    QVERIFY(m_recorder.started.isEmpty());
    QVERIFY(m_recorder.exits.isEmpty());
    QVERIFY(m_window->isVisible());
}

TEMP_HOME_TEST_MAIN(TestMainWindowBodies)
#include "tst_mainwindow_bodies.moc"
