// The main window's standing connections, row by row: each row's sender is
// made to emit and the receiver's effect is checked; where the receiver's
// body is still to come, the row's exact connection (sender, signal,
// receiver, slot) must exist. Also the order of construction around the
// first scan session.
#include "app/messages.h"
#include "app/settings.h"
#include "capture/cameralabel.h"
#include "capture/camerapages.h"
#include "capture/picturesavers.h"
#include "capture/resizerubberband.h"
#include "capture/saveimgb.h"
#include "capture/saveimgt.h"
#include "capture/setcameradialog.h"
#include "dialogs/bigerrordialog.h"
#include "dialogs/errordialog.h"
#include "dialogs/middleerrordialog.h"
#include "dialogs/referancedialog_mac.h"
#include "dialogs/scantipdialog.h"
#include "dialogs/settingdialog.h"
#include "mainwindow/mainwindow.h"
#include "support/windowparts.h"
#include "support/windowprobe.h"
#include "online/bannerlabel.h"
#include "printer/openvelascadialog.h"
#include "printer/serialportcatalogue.h"
#include "scan/buildcloud.h"
#include "scan/scansession.h"
#include "support/modaldialogcloser.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "ui_mainwindow.h"
#include "view/viewwidget.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMovie>
#include <QSignalMapper>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <functional>

namespace {

// True when exactly this connection exists. It is taken down to find out and
// made again, so the window keeps its wiring for the rows that follow.
template <typename S, typename Signal, typename R, typename Slot>
bool connected(S *sender, Signal signal, R *receiver, Slot slot)
{
    // disconnect() returns true once it has removed a match, and it removes every match at once,
    // so a connection that was made twice comes back as one. The arguments must be the very signal
    // and slot pointers of the wiring; a lambda slot cannot be found this way.
    if (!QObject::disconnect(sender, signal, receiver, slot))
        return false;
    // Made again with the default connection type, and last in the sender's list for this signal.
    // Slots run in the order they were connected, so a checked row can change which receiver of a
    // shared signal runs first.
    QObject::connect(sender, signal, receiver, slot);
    return true;
}

QString labelText(QWidget *dialog, const char *name)
{
    // A missing label gives a marker text instead of a null pointer, so a QCOMPARE on the result
    // fails with the label's name in the output.
    auto *label = dialog->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

// Palette step buttons: button, its slider and the step.
struct PaletteStep {
    // Pointers to members, not widgets: the table names a field of the form, and the row applies
    // it to the window's own form with ui->*step.button.
    QPushButton *Ui::MainWindow::*button;
    QSlider *Ui::MainWindow::*slider;
    int delta;
};

}

// Qt Test runs the private slots in the order they are declared, and all of them share the one
// window made in initTestCase(). That order matters: the construction checks and the camera button
// test need wiring that no row has taken down yet. Slider values, stored crops and the printer
// flag carry over from row to row, so a row sets or reads what it depends on first.
class TestMainWindowConnections : public QObject
{
    Q_OBJECT

    MainWindow *w = nullptr;
    // Ends the modal dialogs that the window runs and keeps a record of them, which the rows read
    // through closed() and sawText().
    ModalDialogCloser *closer = nullptr;
    // What the window under construction looked like when the first
    // session's message came up.
    bool sawWindowDuringScanStart = false;
    // These two start as true and the one above as false, the values that fail the test. If the
    // probe never catches the window in construction, the checks fail instead of passing on
    // untouched flags.
    bool viewMapperMadeBeforeScanStart = true;
    bool paletteStepWiredBeforeScanStart = true;
    // Each entry is the row's number and the check to run. The number becomes the data tag; the
    // position in the list is what row() looks up.
    QList<QPair<int, std::function<void()>>> rows;

    void buildRows();

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void firstSessionMessageComesDuringConstruction();
    // Before the rows: checking a row makes its connection again, last.
    void cameraSettingButtonSelectsTheCameraBeforeTheDialogRuns();
    void row_data();
    void row();
    void viewButtonsPassTheirNumbers();
    void paletteStepsMoveOneSliderAndStopAtTheEnds();
};

// The order is fixed by the window's constructor, which starts a scan session and shows a modal
// message. Settings, port list, dialog closer and probe must all be in place before it is called,
// and buildRows() needs the finished window.
void TestMainWindowConnections::initTestCase()
{
    testenv::keepWorkerThreadMessagesOffTheTestLog();
    openAppSettings();
    // An empty port list makes every session start end in the no-printer message, whatever is
    // plugged into the machine running the test.
    installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{}));
    // Must exist before the window: the message blocks the constructor in a nested event loop
    // until something closes the dialog.
    closer = new ModalDialogCloser(this);

    // Looks at the window while the first session's message is up, that is
    // from inside its constructor.
    auto *probe = new QTimer(this);
    // The timer can fire only while an event loop runs. During construction that is the message's
    // own loop, so a tick has to come before the closer ends the dialog, hence the short interval.
    probe->setInterval(5);
    connect(probe, &QTimer::timeout, this, [this, probe] {
        // Ticks without a modal dialog say nothing about the moment of the scan start and are
        // passed over.
        if (!QApplication::activeModalWidget())
            return;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            // A widget is listed as top-level as soon as its QWidget part is built. The cast
            // succeeds once MainWindow's own constructor is running, and the ui() test leaves out
            // a window whose form is not there yet.
            auto *window = qobject_cast<MainWindow *>(top);
            if (!window || !peek(window).ui())
                continue;
            sawWindowDuringScanStart = true;
            viewMapperMadeBeforeScanStart = windowPart<QSignalMapper>(window, "viewMapper") != nullptr;
            // The step wiring is tested by its effect: a click on plus must leave the slider where
            // it was if nothing is connected yet. The old value is put back, so the probe leaves
            // no trace in the window.
            const int before = peek(window).ui()->slider_brightness->value();
            emit peek(window).ui()->btn_brightness_plus->clicked(false);
            paletteStepWiredBeforeScanStart = peek(window).ui()->slider_brightness->value() != before;
            peek(window).ui()->slider_brightness->setValue(before);
            // One look is enough, and a further tick would overwrite the flags.
            probe->stop();
        }
    });
    probe->start();
    w = new MainWindow;
    // Needed when no tick ever found the window; the probe would otherwise go on during the tests
    // and take a later dialog for the first session's message.
    probe->stop();
    // Only now, because the rows keep pointers to the window's parts.
    buildRows();
}

void TestMainWindowConnections::cleanupTestCase()
{
    // The rows still hold pointers into the window at this point, but none of them runs after
    // this.
    delete w;
}

void TestMainWindowConnections::init()
{
    // Runs before every data row as well as every test function, so closed() and sawText() speak
    // of the current row alone. It also wipes the message from construction, which is why that one
    // is tested through the flags.
    closer->clear();
}

void TestMainWindowConnections::firstSessionMessageComesDuringConstruction()
{
    // initTestCase built the window with an empty port list.
    QVERIFY(sawWindowDuringScanStart);
    // Read together with the checks below: the mapper was absent while the message was up and is
    // present now, so it was made after the scan start.
    QVERIFY2(!viewMapperMadeBeforeScanStart, "the view buttons were wired before the scan start");
    QVERIFY2(!paletteStepWiredBeforeScanStart, "the palette steps were wired before the scan start");
    QVERIFY(windowPart<QSignalMapper>(w, "viewMapper"));
    QCOMPARE(windowPart<QSignalMapper>(w, "viewMapper")->parent(), w);
    QVERIFY(!w->isVisible());
    // Construction went on after the message and finished the window.
    QCOMPARE(w->windowTitle(), QString("Velasca Color"));
    // The menu bar does not sit in the window directly. A container of fixed height takes the
    // menu's place, and the bar is a child of it.
    QVERIFY(w->menuWidget());
    QCOMPARE(w->menuWidget()->height(), 36);
    QCOMPARE(peek(w).ui()->menuBar->parentWidget(), w->menuWidget());
    for (QWidget *hidden : {static_cast<QWidget *>(peek(w).ui()->widget_UserInfo), static_cast<QWidget *>(peek(w).ui()->widget_slice),
                            static_cast<QWidget *>(peek(w).ui()->widget_slice_hint),
                            static_cast<QWidget *>(peek(w).ui()->widget_palette),
                            static_cast<QWidget *>(peek(w).ui()->lb_CycleBanner),
                            static_cast<QWidget *>(peek(w).ui()->btn_CloseBanner)}) {
        // isHidden() is true only for a widget hidden on its own account; !isVisible() would hold
        // for every child here, since the window was never shown. In the same way isEnabledTo(w)
        // leaves out the state of the window itself.
        QVERIFY2(hidden->isHidden() && !hidden->isEnabledTo(w), qPrintable(hidden->objectName()));
    }
    // Undecorated, and of the dialog type that window managers keep above
    // the window it belongs to.
    for (QDialog *box : {static_cast<QDialog *>(peek(w).errorDialog()), static_cast<QDialog *>(peek(w).middleErrorDialog()),
                         static_cast<QDialog *>(peek(w).bigErrorDialog())})
        QCOMPARE(box->windowFlags(), Qt::WindowFlags(Qt::CustomizeWindowHint | Qt::Dialog));
    // Without a parent these dialogs are not deleted along with the window through Qt's object
    // tree, and they are top-level windows of their own.
    QVERIFY(!peek(w).errorDialog()->parent() && !peek(w).middleErrorDialog()->parent() && !peek(w).bigErrorDialog()->parent());
    QVERIFY(!peek(w).scanTipDialog()->parent() && !peek(w).openVelascaDialog()->parent());
    QVERIFY(w->cameraPages().band1()->isHidden() && w->cameraPages().band2()->isHidden());
    QCOMPARE(w->cameraPages().band1()->parentWidget(), peek(w).ui()->label_CameraImg1);
    // Compares the pointers: the label must play the very movie object that the pages hold, or
    // starting and stopping that movie would not show in the label.
    QCOMPARE(peek(w).ui()->label_CameraLoading1->movie(), w->cameraPages().movieCameraLoading1());
    QCOMPARE(peek(w).ui()->label_widget_GL_bg->movie(), peek(w).movieCloudLoading());
    QCOMPARE(peek(w).movieModelLoading()->scaledSize(), QSize(90, 90));
    QCOMPARE(w->cameraPages().movieCameraLoading2()->scaledSize(), QSize(72, 72));
    // The working folder was made again by the session start.
    QVERIFY(QDir(w->session().tempDirPath()).exists());
    QCOMPARE(peek(w).scannerPID(), 0);
}

// Fills the list without running anything: the lambdas run later, one for each data row. They
// capture by value, so the pointers taken here must stay good for as long as the window lives.
// Numbers run from 1 without a gap, and viewButtonsPassTheirNumbers() checks this; a new row
// therefore also changes the count there.
void TestMainWindowConnections::buildRows()
{
    const MainWindowProbe p = peek(w);
    Ui::MainWindow *ui = p.ui();
    ScanSession *s = &w->session();
    ViewWidget *view = ui->widget_View;
    // The return inside QVERIFY2 leaves only this lambda, but the failure is still recorded for
    // the row that is running.
    auto exists = [](bool found) { QVERIFY2(found, "connection missing"); };
    auto add = [this](int number, std::function<void()> probe) { rows.append({number, std::move(probe)}); };

    // Printer port.
    add(1, [=] { exists(connected(p.serial(), &QSerialPort::readyRead, w, &MainWindow::readFWData)); });
    add(2, [=] { exists(connected(p.serial(), &QSerialPort::errorOccurred, w, &MainWindow::handle_USB_Error)); });
    // Camera setting buttons (the click itself is its own test).
    add(3, [=] { exists(connected(ui->pushButton_CamSet1, &QPushButton::clicked, w, &MainWindow::seletCam1)); });
    // Buttons 1 and 2 have separate slots without a camera number; the number first appears in the
    // signals of rows 31 and 34.
    add(4, [=] { exists(connected(ui->pushButton_CamSet2, &QPushButton::clicked, w, &MainWindow::seletCam2)); });
    // Timers and the light slider.
    add(5, [=] { exists(connected(s->timerCatchT(), &QTimer::timeout, w, &MainWindow::catchFrameT)); });
    add(6, [=] { exists(connected(s->timerCatchB(), &QTimer::timeout, w, &MainWindow::catchFrameB)); });
    add(7, [=] { exists(connected(s->timerCatchT_Temp(), &QTimer::timeout, w, &MainWindow::catchFrameT_Temp)); });
    add(8, [=] { exists(connected(s->timerCatchB_Temp(), &QTimer::timeout, w, &MainWindow::catchFrameB_Temp)); });
    add(9, [=] { exists(connected(s->timerSaveFrame(), &QTimer::timeout, w, &MainWindow::saveFrame)); });
    // This timer and the next are owned by the window, not the session, so they are looked up by
    // name. Both lead to the same slot, at different intervals.
    add(10, [=] { exists(connected(windowPart<QTimer>(w, "timerCheckStatus"), &QTimer::timeout, w, &MainWindow::checkStatus)); });
    add(11, [=] { exists(connected(windowPart<QTimer>(w, "timerCheckStatus5s"), &QTimer::timeout, w, &MainWindow::checkStatus)); });
    add(12, [=] { exists(connected(s->timerWhiteCloud(), &QTimer::timeout, w, &MainWindow::checkWhiteCloud)); });
    add(13, [=] { exists(connected(s->timerColorCloud(), &QTimer::timeout, w, &MainWindow::checkColorCloud)); });
    add(14, [=] { exists(connected(s->timerColorModel(), &QTimer::timeout, w, &MainWindow::checkColorModel)); });
    add(15, [=] { exists(connected(windowPart<QTimer>(w, "timerStartInit"), &QTimer::timeout, w, &MainWindow::slotStartInit)); });
    add(16, [=] {
        exists(connected(ui->horizontalSlider_CustomLight, &QSlider::valueChanged, w, &MainWindow::setCustomLight));
    });
    add(17, [=] { exists(connected(s->timerProgress(), &QTimer::timeout, w, &MainWindow::onTimerProgress)); });
    add(18, [=] { exists(connected(s->timerHint(), &QTimer::timeout, w, &MainWindow::showHint)); });
    // Crop band mode.
    add(19, [=] { exists(connected(w, &MainWindow::signalSetFlagTB, w->cameraPages().band1(), &ResizeRubberBand::setFlagTB)); });
    // One signal serves both bands, so each band needs a row of its own; a band left out would
    // keep its old mode unnoticed.
    add(20, [=] { exists(connected(w, &MainWindow::signalSetFlagTB, w->cameraPages().band2(), &ResizeRubberBand::setFlagTB)); });
    // 3D view.
    add(21, [=] { exists(connected(w, &MainWindow::signalLoadMesh_View, view, &ViewWidget::slot_loadMesh)); });
    add(22, [=] { exists(connected(w, &MainWindow::signalExportMesh, view, &ViewWidget::slot_exportMesh)); });
    add(23, [=] { exists(connected(view, &ViewWidget::signal_loadMesh_finished, w, &MainWindow::updateGL_View)); });
    add(24, [=] { exists(connected(view, &ViewWidget::signal_loadMesh_finished, w, &MainWindow::movieStop_View)); });
    // The slider and the palette are first moved away from the expected state, so the row cannot
    // pass by chance: 80 must come back as 50, and the shown palette must be hidden again. The
    // emit also runs the slots of rows 23 and 24.
    add(25, [=] {
        ui->slider_contrast->setValue(80);
        ui->widget_palette->show();
        emit view->signal_loadMesh_finished();
        QCOMPARE(ui->slider_contrast->value(), 50);
        QVERIFY(ui->widget_palette->isHidden());
    });
    add(26, [=] { exists(connected(view, &ViewWidget::signal_exportMesh_finished, w, &MainWindow::movieStop_View)); });
    add(27, [=] { exists(connected(view, &ViewWidget::signal_loadMesh_failed, w, &MainWindow::loadMesh_failed)); });
    add(28, [=] { exists(connected(w, &MainWindow::signalOpenQCT, view, &ViewWidget::slot_openQCT)); });
    // Camera settings dialog.
    SetCameraDialog *cam = w->cameraPages().setCameraDialog();
    // The dialog runs modally inside the emit, which returns only after the closer has ended it.
    // That makes it possible to read the record on the next line, and a size of exactly 1 shows
    // that one click opens one dialog.
    add(29, [=] {
        emit ui->pushButton_CamSet1->clicked(false);
        QCOMPARE(closer->closed().size(), 1);
        QCOMPARE(closer->closed().first().className, QString("SetCameraDialog"));
    });
    // Button 1 belongs with the B slot and button 2 with the T slot in row 33. The two are easily
    // swapped when editing, as the signatures fit either way.
    add(30, [=] { exists(connected(ui->pushButton_CamSet1, &QPushButton::clicked, cam, &SetCameraDialog::setIniFocalB)); });
    // This signal and the one of row 34 end in the same slot, so the dialog can tell the cameras
    // apart only by the number that is passed.
    add(31, [=] { exists(connected(w, &MainWindow::signalSeletCam1, cam, &SetCameraDialog::seletCam)); });
    add(32, [=] {
        emit ui->pushButton_CamSet2->clicked(false);
        QCOMPARE(closer->closed().size(), 1);
        QCOMPARE(closer->closed().first().className, QString("SetCameraDialog"));
    });
    add(33, [=] { exists(connected(ui->pushButton_CamSet2, &QPushButton::clicked, cam, &SetCameraDialog::setIniFocalT)); });
    add(34, [=] { exists(connected(w, &MainWindow::signalSeletCam2, cam, &SetCameraDialog::seletCam)); });
    add(35, [=] { exists(connected(cam, &SetCameraDialog::signalUpdateCamSettings, w, &MainWindow::resetWebcam)); });
    add(36, [=] { exists(connected(w, &MainWindow::signalResetCameraDialog, cam, &SetCameraDialog::resetCameraDialog)); });
    // Crop bands.
    add(37, [=] {
        exists(connected(ui->label_CameraImg1, &CameraLabel::signalSetRegion1, w->cameraPages().band1(), &ResizeRubberBand::setRegion1));
    });
    add(38, [=] {
        exists(connected(ui->label_CameraImg2, &CameraLabel::signalSetRegion2, w->cameraPages().band2(), &ResizeRubberBand::setRegion2));
    });
    add(39, [=] { exists(connected(w, &MainWindow::signalSetDefaultRegion1, w->cameraPages().band1(), &ResizeRubberBand::setDefaultRegion1)); });
    add(40, [=] { exists(connected(w, &MainWindow::signalSetDefaultRegion2, w->cameraPages().band2(), &ResizeRubberBand::setDefaultRegion2)); });
    add(41, [=] {
        exists(connected(w, &MainWindow::signalSetBand1DefaultValue, w->cameraPages().band1(), &ResizeRubberBand::setBand1DefaultValue));
    });
    add(42, [=] {
        exists(connected(w, &MainWindow::signalSetBand2DefaultValue, w->cameraPages().band2(), &ResizeRubberBand::setBand2DefaultValue));
    });
    // As with the band mode, one signal resets both bands; this row and the next check one band
    // each.
    add(43, [=] { exists(connected(w, &MainWindow::signalResetRubberBand, w->cameraPages().band1(), &ResizeRubberBand::resetRubberBand)); });
    add(44, [=] { exists(connected(w, &MainWindow::signalResetRubberBand, w->cameraPages().band2(), &ResizeRubberBand::resetRubberBand)); });
    // A crop reported by a band must reach the session in two forms: the values as they are, and
    // as fractions of the camera label's size. On a label 200 wide, a pos_x of 10 becomes 0.05.
    // The expected value is computed from the label's present width, so the row does not depend on
    // the layout.
    add(45, [=] {
        cameracrop crop;
        crop.pos_x = 10;
        crop.pos_y = 20;
        crop.frame_width = 100;
        crop.frame_height = 200;
        crop.shift_x = 3;
        emit w->cameraPages().band1()->signalSetImgRegion1(crop);
        QCOMPARE(s->tempCameraCutSize1().frame_height, 200);
        QCOMPARE(s->tempCameraCutSize1().shift_x, 3);
        QCOMPARE(s->tempRatioBand1().ratio_pos_x, 10.0f / float(ui->label_CameraImg1->width()));
    });
    // Looks at other fields than row 45: there a position over the label's width, here a size over
    // its height. With a label 240 high, a frame_height of 60 gives 0.25.
    add(46, [=] {
        cameracrop crop;
        crop.pos_x = 7;
        crop.frame_width = 50;
        crop.frame_height = 60;
        emit w->cameraPages().band2()->signalSetImgRegion2(crop);
        QCOMPARE(s->tempCameraCutSize2().frame_width, 50);
        QCOMPARE(s->tempRatioBand2().ratio_frame_height, 60.0f / float(ui->label_CameraImg2->height()));
    });
    // Error boxes.
    add(47, [=] {
        // The text is read straight from the box's label, so the row does not depend on whether
        // the box is open.
        emit w->signalSetErrorString(MsgExportFailed);
        QCOMPARE(labelText(p.errorDialog(), "label_ErrorContent"), MsgExportFailed);
    });
    add(48, [=] {
        emit w->signalSetMiddleErrorString(MsgPrinterDisconnected);
        QCOMPARE(labelText(p.middleErrorDialog(), "label_MiddleErrorContent"), MsgPrinterDisconnected);
    });
    add(49, [=] {
        exists(connected(w, &MainWindow::signalSetBigErrorString, p.bigErrorDialog(), &BigErrorDialog::setBigErrorString));
    });
    add(50, [=] {
        // Setting the big box's text makes it ask to be opened: it runs modally.
        emit w->signalSetBigErrorString(MsgQualityNotOptimal);
        // The box has been opened, read and closed again by the time the emit returns, so its
        // class and text are already in the record.
        QCOMPARE(closer->closed().size(), 1);
        QCOMPARE(closer->closed().first().className, QString("BigErrorDialog"));
        QVERIFY(closer->sawText(MsgQualityNotOptimal));
    });
    // Each of the reconnects starts a new session, which finds no printer again.
    auto reconnects = [=](std::function<void()> emitter) {
        // The emit runs the whole session start, including its modal message, before it returns.
        // The message is the sign that a session was really started.
        emitter();
        QVERIFY(closer->sawText(MsgConnectScannerOk));
    };
    add(51, [=] { reconnects([=] { emit p.bigErrorDialog()->signalBigReconnectUSB(); }); });
    // The outcome depends on the flag left by earlier rows. With 0 before, a session starts and
    // its message must be seen; with 1 before, there must be no message. The flag is 1 afterwards
    // in both cases, so the row also works when it is run alone.
    add(52, [=] {
        const int before = p.flag_connectUSB();
        emit p.errorDialog()->signalReconnectUSB_R();
        QCOMPARE(p.flag_connectUSB(), 1);
        QCOMPARE(closer->sawText(MsgConnectScannerOk), before == 0);
    });
    add(53, [=] { reconnects([=] { emit p.errorDialog()->signalBacktoMainWindow(); }); });
    // Reconstruction thread.
    BuildCloud *cloud = p.buildCloud();
    add(54, [=] { exists(connected(w, &MainWindow::signalCloudDoWork, cloud, &BuildCloud::cloudDoWork)); });
    add(55, [=] { exists(connected(cloud, &BuildCloud::signalCloudDone, w, &MainWindow::endBuildCloud)); });
    // The signal is emitted here from the window's own thread, so the slot is called directly and
    // the message has come and gone before the check.
    add(56, [=] {
        emit cloud->signalSetErrorStringCloud(MsgCalibrationAbnormal);
        QVERIFY(closer->sawText(MsgCalibrationAbnormal));
    });
    add(57, [=] { exists(connected(w, &MainWindow::signalResetBuildCloud, cloud, &BuildCloud::resetBuildCloud)); });
    add(58, [=] { exists(connected(w, &MainWindow::signalStopAlgorithm, cloud, &BuildCloud::stopAlgorithmCloud)); });
    add(59, [=] { exists(connected(cloud, &BuildCloud::signalModelDone, w, &MainWindow::endBuild3D)); });
    add(60, [=] { exists(connected(w, &MainWindow::signalSetCalibrationPara, cloud, &BuildCloud::setCalibrationPara)); });
    add(61, [=] { exists(connected(cloud, &BuildCloud::signalAlgoStage, w, &MainWindow::algoStage)); });
    // Frame savers, in their own threads.
    SaveImgT *t = w->session().savers().saveImgT();
    SaveImgB *b = w->session().savers().saveImgB();
    // The saver must live in the very thread whose end deletes it. A QThread still handles
    // deferred deletes after finished is emitted, so the saver is destroyed there without needing
    // the main event loop.
    add(62, [=] {
        QCOMPARE(t->thread(), &w->session().savers().saveImgThreadT());
        exists(connected(&w->session().savers().saveImgThreadT(), &QThread::finished, t, &QObject::deleteLater));
    });
    add(63, [=] {
        QCOMPARE(b->thread(), &w->session().savers().saveImgThreadB());
        exists(connected(&w->session().savers().saveImgThreadB(), &QThread::finished, b, &QObject::deleteLater));
    });
    // From here to row 75 the receivers live in other threads, where a slot called through a
    // default connection runs at some later time. The rows therefore look for the connection and
    // do not wait for an effect.
    add(64, [=] { exists(connected(w, &MainWindow::signalSaveTopImg, t, &SaveImgT::saveTopImg)); });
    add(65, [=] { exists(connected(w, &MainWindow::signalSaveBottomImg, b, &SaveImgB::saveBottomImg)); });
    add(66, [=] { exists(connected(w, &MainWindow::signalSetRegionB, b, &SaveImgB::setRegionB)); });
    add(67, [=] { exists(connected(w, &MainWindow::signalSetRegionT, t, &SaveImgT::setRegionT)); });
    add(68, [=] { exists(connected(w, &MainWindow::signalResetSaveImgB, b, &SaveImgB::resetSaveImgB)); });
    add(69, [=] { exists(connected(w, &MainWindow::signalResetSaveImgT, t, &SaveImgT::resetSaveImgT)); });
    add(70, [=] { exists(connected(w, &MainWindow::signalSetDefaultRegionB, b, &SaveImgB::setDefaultRegionB)); });
    add(71, [=] { exists(connected(w, &MainWindow::signalSetDefaultRegionT, t, &SaveImgT::setDefaultRegionT)); });
    // This signal and signalSetQualityMode below are each meant for both savers, under slot names
    // that differ by the last letter. If one of the pair were missing, the two cameras would work
    // with different settings.
    add(72, [=] { exists(connected(w, &MainWindow::signalSetNewSaveImg, b, &SaveImgB::setNewSaveImgB)); });
    add(73, [=] { exists(connected(w, &MainWindow::signalSetNewSaveImg, t, &SaveImgT::setNewSaveImgT)); });
    add(74, [=] { exists(connected(w, &MainWindow::signalSetQualityMode, b, &SaveImgB::setQualityModeB)); });
    add(75, [=] { exists(connected(w, &MainWindow::signalSetQualityMode, t, &SaveImgT::setQualityModeT)); });
    // Preferences dialogs.
    add(76, [=] { exists(connected(p.settingDialog(), &SettingDialog::signalNewBGColor, view, &ViewWidget::loadBGColor)); });
    add(77, [=] {
        exists(connected(p.referanceDialog(), &ReferanceDialog_mac::signalNewBGColor_mac, view, &ViewWidget::loadBGColor));
    });
    // Banner.
    add(78, [=] { exists(connected(ui->lb_CycleBanner, &BannerLabel::Clicked, w, &MainWindow::OpenLink)); });
    add(79, [=] { exists(connected(windowPart<QTimer>(w, "timerBanner"), &QTimer::timeout, w, &MainWindow::ShowCycleBanner)); });
    // Scan tips.
    add(80, [=] { exists(connected(w, &MainWindow::signalSetPage01, p.scanTipDialog(), &ScanTipDialog::setPage01)); });
    // Incompatible-printer dialog.
    add(81, [=] {
        exists(connected(p.openVelascaDialog(), &OpenVelascaDialog::signalExchangeToVelasca, w, &MainWindow::exchangeToVelasca));
    });
    add(82, [=] {
        exists(connected(p.openVelascaDialog(), &OpenVelascaDialog::signalCloseForUpdateVelasca, w, &MainWindow::CloseForUpdate));
    });
    // View buttons: the numbers are their own test; here the mapper's rows.
    QPushButton *const viewButtons[] = {ui->pushButton_LeftView,   ui->pushButton_RightView, ui->pushButton_TopView,
                                        ui->pushButton_BottomView, ui->pushButton_FrontView, ui->pushButton_BackView,
                                        ui->pushButton_ResetView};
    // Fills rows 83 to 89: i = 0 is the left view at 83 and i = 6 the reset button at 89, so the
    // next fixed row is 90.
    for (int i = 0; i < 7; ++i) {
        // A copy for each turn, which the lambda then holds by value. map() is overloaded, so
        // qOverload<> is needed to pick the form without arguments.
        QPushButton *button = viewButtons[i];
        add(83 + i, [=] {
            exists(connected(button, &QPushButton::clicked, windowPart<QSignalMapper>(w, "viewMapper"), qOverload<>(&QSignalMapper::map)));
        });
    }
    // The second half of the path: a click reaches the mapper, and the mapper passes the button's
    // number to this one slot.
    add(90, [=] { exists(connected(windowPart<QSignalMapper>(w, "viewMapper"), &QSignalMapper::mappedInt, w, &MainWindow::Change_Model_View)); });
    // Slice line.
    add(91, [=] { exists(connected(view, &ViewWidget::signal_mouse_release, w, &MainWindow::slice_function)); });
    add(92, [=] { exists(connected(view, &ViewWidget::signal_mouse_move_Mac, w, &MainWindow::slice_function_Mac)); });
    add(93, [=] { exists(connected(view, &ViewWidget::signal_mouse_press, w, &MainWindow::slice_hint)); });
    // Palette step buttons.
    const PaletteStep steps[] = {
        {&Ui::MainWindow::btn_brightness_plus, &Ui::MainWindow::slider_brightness, +1},
        {&Ui::MainWindow::btn_brightness_minus, &Ui::MainWindow::slider_brightness, -1},
        {&Ui::MainWindow::btn_contrast_plus, &Ui::MainWindow::slider_contrast, +1},
        {&Ui::MainWindow::btn_contrast_minus, &Ui::MainWindow::slider_contrast, -1},
        {&Ui::MainWindow::btn_saturation_plus, &Ui::MainWindow::slider_saturation, +1},
        {&Ui::MainWindow::btn_saturation_minus, &Ui::MainWindow::slider_saturation, -1},
    };
    // Fills rows 94 to 99, in the order of the table.
    for (int i = 0; i < 6; ++i) {
        const PaletteStep step = steps[i];
        // All three sliders start from 50, so one that moves wrongly is noticed too. Row 97 is
        // contrast minus: its slider must read 49, and the count of sliders no longer at 50 must
        // be 1. A button wired to two sliders would give 2.
        add(94 + i, [=] {
            for (QSlider *s : {ui->slider_brightness, ui->slider_contrast, ui->slider_saturation})
                s->setValue(50);
            emit (ui->*step.button)->clicked(false);
            QCOMPARE((ui->*step.slider)->value(), 50 + step.delta);
            int moved = 0;
            for (QSlider *s : {ui->slider_brightness, ui->slider_contrast, ui->slider_saturation})
                moved += s->value() != 50;
            QCOMPARE(moved, 1);
        });
    }
}

// Runs after initTestCase(), so the list is already filled. The tag is the row's number, which
// allows a single row to be run by name, while the column holds its position: tag 83 has index 82.
void TestMainWindowConnections::row_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(qPrintable(QString::number(rows.at(i).first))) << i;
}

void TestMainWindowConnections::row()
{
    QFETCH(int, index);
    // A failed check inside the lambda returns only to here, and Qt Test books it under the
    // current tag.
    rows.at(index).second();
}

void TestMainWindowConnections::viewButtonsPassTheirNumbers()
{
    // Guards the numbering made in buildRows(), where the loops compute theirs as 83 + i and 94 +
    // i. A row added twice or left out shifts the positions, and the first mismatch shows where.
    QCOMPARE(rows.size(), 99);
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(rows.at(i).first, i + 1);

    // The spy must be listening before the first click. The clicks also change the view for real,
    // since Change_Model_View() stays connected.
    QSignalSpy mapped(windowPart<QSignalMapper>(w, "viewMapper"), &QSignalMapper::mappedInt);
    for (QPushButton *button : {peek(w).ui()->pushButton_LeftView, peek(w).ui()->pushButton_RightView, peek(w).ui()->pushButton_TopView,
                                peek(w).ui()->pushButton_BottomView, peek(w).ui()->pushButton_FrontView, peek(w).ui()->pushButton_BackView,
                                peek(w).ui()->pushButton_ResetView}) {
        emit button->clicked(false);
    }
    // Seven clicks must give seven numbers, 1 for the left view up to 7 for reset, following the
    // order of the list above. Argument 0 of each recorded signal is the number.
    QCOMPARE(mapped.size(), 7);
    for (int i = 0; i < 7; ++i)
        QCOMPARE(mapped.at(i).at(0).toInt(), i + 1);
}

// The rows test the steps from the middle of the range; here a step is made at either end. The
// limits are read from the slider, so a changed range in the form needs no change here. A step
// past the end must leave the value as it is and not wrap round.
void TestMainWindowConnections::paletteStepsMoveOneSliderAndStopAtTheEnds()
{
    QSlider *brightness = peek(w).ui()->slider_brightness;
    brightness->setValue(brightness->maximum());
    emit peek(w).ui()->btn_brightness_plus->clicked(false);
    QCOMPARE(brightness->value(), brightness->maximum());
    brightness->setValue(brightness->minimum());
    emit peek(w).ui()->btn_brightness_minus->clicked(false);
    QCOMPARE(brightness->value(), brightness->minimum());
}

void TestMainWindowConnections::cameraSettingButtonSelectsTheCameraBeforeTheDialogRuns()
{
    QList<int> selected;
    // Starts as the failing value, so only a selection made while the dialog is not showing can
    // clear it.
    bool dialogOpenAtSelection = true;
    auto noteSelection = [&](int camera) {
        selected << camera;
        dialogOpenAtSelection = w->cameraPages().setCameraDialog()->isVisible();
    };
    // A signal's slots run in the order they were connected, so these listeners come after the
    // dialog's own seletCam().
    auto c1 = connect(w, &MainWindow::signalSeletCam1, this, noteSelection);
    auto c2 = connect(w, &MainWindow::signalSeletCam2, this, noteSelection);
    emit peek(w).ui()->pushButton_CamSet1->clicked(false);
    // Checked between the clicks, because the second selection overwrites the flag.
    QVERIFY(!dialogOpenAtSelection);
    emit peek(w).ui()->pushButton_CamSet2->clicked(false);
    disconnect(c1);
    disconnect(c2);
    // One selection for each click, in the order of the clicks, and one dialog closed for each.
    QCOMPARE(selected, QList<int>({1, 2}));
    QCOMPARE(closer->closed().size(), 2);
    QVERIFY(!dialogOpenAtSelection);
}

TEMP_HOME_TEST_MAIN(TestMainWindowConnections)
#include "tst_mainwindow_connections.moc"
