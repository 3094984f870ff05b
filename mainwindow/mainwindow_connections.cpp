// The main window's standing connections, made by the constructor at three
// points: the groups the first scan session needs before it starts, the view
// buttons and slice signals after it, and the palette step buttons last.
// Where several receivers hang on one signal they run in the order made here.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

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
#include "online/bannerlabel.h"
#include "printer/openvelascadialog.h"
#include "printer/printerlink.h"
#include "scan/buildcloud.h"
#include "scan/scansession.h"
#include "view/viewwidget.h"

#include <QPushButton>
#include <QSignalMapper>
#include <QSlider>
#include <QTimer>

// Routes events between the window, the scan session, the dialogs, the 3D view and the worker
// objects. Timers, the serial port and widgets call window slots; the window answers through its
// own signals, which feed the crop bands, the reconstruction object and the picture savers, and
// their results come back to window slots. The session, the camera pages, the dialogs and the
// timers must exist before the first round, which also runs the rounds for the reconstruction and
// the savers. No connection is made unique, so repeating a round on the same objects would make
// each of its slots run twice per signal.
void MainWindow::connectBeforeScanStart()
{
    // Printer port.
    connect(serial, &QSerialPort::readyRead, this, &MainWindow::readFWData);
    connect(serial, &QSerialPort::errorOccurred, this, &MainWindow::handle_USB_Error);
    // readFWData has two triggers, new bytes at the port and this signal, so it must cope with a
    // call for which no new bytes have arrived.
    connect(printerLink, &PrinterLink::repliesWaiting, this, &MainWindow::readFWData);

    // Camera setting buttons: the camera is chosen before the dialog runs.
    connect(ui->pushButton_CamSet1, &QPushButton::clicked, this, &MainWindow::seletCam1);
    connect(ui->pushButton_CamSet2, &QPushButton::clicked, this, &MainWindow::seletCam2);

    // Timers and the light slider.
    connect(m_session->timerCatchT(), &QTimer::timeout, this, &MainWindow::catchFrameT);
    connect(m_session->timerCatchB(), &QTimer::timeout, this, &MainWindow::catchFrameB);
    connect(m_session->timerCatchT_Temp(), &QTimer::timeout, this, &MainWindow::catchFrameT_Temp);
    connect(m_session->timerCatchB_Temp(), &QTimer::timeout, this, &MainWindow::catchFrameB_Temp);
    connect(m_session->timerSaveFrame(), &QTimer::timeout, this, &MainWindow::saveFrame);
    connect(m_session, &ScanSession::captureStep, this, &MainWindow::takeCaptureStep);
    connect(timerCheckStatus, &QTimer::timeout, this, &MainWindow::checkStatus);
    // Both status timers end in the same slot, which is not told by an argument which of them
    // fired.
    connect(timerCheckStatus5s, &QTimer::timeout, this, &MainWindow::checkStatus);
    connect(m_session->timerWhiteCloud(), &QTimer::timeout, this, &MainWindow::checkWhiteCloud);
    connect(m_session->timerColorCloud(), &QTimer::timeout, this, &MainWindow::checkColorCloud);
    connect(m_session->timerColorModel(), &QTimer::timeout, this, &MainWindow::checkColorModel);
    connect(timerStartInit, &QTimer::timeout, this, &MainWindow::slotStartInit);
    // The slider's value is dropped here because setCustomLight takes no argument. valueChanged
    // also fires when code moves the slider, so setting it from the program reaches the slot just
    // as a drag does.
    connect(ui->horizontalSlider_CustomLight, &QSlider::valueChanged, this, &MainWindow::setCustomLight);
    connect(m_session->timerProgress(), &QTimer::timeout, this, &MainWindow::onTimerProgress);
    connect(m_session->timerHint(), &QTimer::timeout, this, &MainWindow::showHint);
    // Goes straight to the label, without a window slot in between, so the hint text disappears as
    // soon as the session reports the stop.
    connect(m_session, &ScanSession::hintsStopped, ui->label_hint, &QLabel::clear);

    // Crop band mode.
    connect(this, &MainWindow::signalSetFlagTB, m_cameraPages->band1(), &ResizeRubberBand::setFlagTB);
    connect(this, &MainWindow::signalSetFlagTB, m_cameraPages->band2(), &ResizeRubberBand::setFlagTB);

    // 3D view.
    ViewWidget *view = ui->widget_View;
    connect(this, &MainWindow::signalLoadMesh_View, view, &ViewWidget::slot_loadMesh);
    connect(this, &MainWindow::signalExportMesh, view, &ViewWidget::slot_exportMesh);
    // Three receivers share the load's success signal, and their order is fixed by these lines:
    // the view is updated, then the animation slot runs, then the view is reset. A finished export
    // needs only the second of them, since it brings no new model.
    connect(view, &ViewWidget::signal_loadMesh_finished, this, &MainWindow::updateGL_View);
    connect(view, &ViewWidget::signal_loadMesh_finished, this, &MainWindow::movieStop_View);
    connect(view, &ViewWidget::signal_loadMesh_finished, this, &MainWindow::ResetModelView);
    connect(view, &ViewWidget::signal_exportMesh_finished, this, &MainWindow::movieStop_View);
    connect(view, &ViewWidget::signal_loadMesh_failed, this, &MainWindow::loadMesh_failed);
    // A file that could not be written is told, not passed over in silence.
    connect(view, &ViewWidget::signal_exportMesh_failed, this, &MainWindow::exportMesh_failed);
    connect(this, &MainWindow::signalOpenQCT, view, &ViewWidget::slot_openQCT);

    // Camera settings dialog: the chosen camera's values are on its sliders
    // before it runs modally.
    connect(ui->pushButton_CamSet1, &QPushButton::clicked, m_cameraPages->setCameraDialog(), &SetCameraDialog::setIniFocalB);
    // exec() blocks in its own event loop until the dialog closes. It therefore has to be the last
    // receiver of this click, after seletCam1 and setIniFocalB; a receiver added below it would
    // run only once the user had finished with the dialog.
    connect(ui->pushButton_CamSet1, &QPushButton::clicked, m_cameraPages->setCameraDialog(), &QDialog::exec);
    connect(this, &MainWindow::signalSeletCam1, m_cameraPages->setCameraDialog(), &SetCameraDialog::seletCam);
    // Both buttons open the same dialog object, so each must load its own camera's values first:
    // button 1 the B values, button 2 the T values.
    connect(ui->pushButton_CamSet2, &QPushButton::clicked, m_cameraPages->setCameraDialog(), &SetCameraDialog::setIniFocalT);
    connect(ui->pushButton_CamSet2, &QPushButton::clicked, m_cameraPages->setCameraDialog(), &QDialog::exec);
    // Both selection signals arrive in one slot, so the integer they carry is what tells the
    // cameras apart.
    connect(this, &MainWindow::signalSeletCam2, m_cameraPages->setCameraDialog(), &SetCameraDialog::seletCam);
    connect(m_cameraPages->setCameraDialog(), &SetCameraDialog::signalUpdateCamSettings, this, &MainWindow::resetWebcam);
    connect(this, &MainWindow::signalResetCameraDialog, m_cameraPages->setCameraDialog(), &SetCameraDialog::resetCameraDialog);

    // Crop bands.
    connect(ui->label_CameraImg1, &CameraLabel::signalSetRegion1, m_cameraPages->band1(), &ResizeRubberBand::setRegion1);
    connect(ui->label_CameraImg2, &CameraLabel::signalSetRegion2, m_cameraPages->band2(), &ResizeRubberBand::setRegion2);
    connect(this, &MainWindow::signalSetDefaultRegion1, m_cameraPages->band1(), &ResizeRubberBand::setDefaultRegion1);
    connect(this, &MainWindow::signalSetDefaultRegion2, m_cameraPages->band2(), &ResizeRubberBand::setDefaultRegion2);
    connect(this, &MainWindow::signalSetBand1DefaultValue, m_cameraPages->band1(), &ResizeRubberBand::setBand1DefaultValue);
    connect(this, &MainWindow::signalSetBand2DefaultValue, m_cameraPages->band2(), &ResizeRubberBand::setBand2DefaultValue);
    connect(this, &MainWindow::signalResetRubberBand, m_cameraPages->band1(), &ResizeRubberBand::resetRubberBand);
    connect(this, &MainWindow::signalResetRubberBand, m_cameraPages->band2(), &ResizeRubberBand::resetRubberBand);
    // Closes the loop of a crop: the camera label hands a region to its band, and the band reports
    // the resulting crop to the window. Label, band and window slot must carry the same number all
    // the way.
    connect(m_cameraPages->band1(), &ResizeRubberBand::signalSetImgRegion1, this, &MainWindow::setImgRegion1);
    connect(m_cameraPages->band2(), &ResizeRubberBand::signalSetImgRegion2, this, &MainWindow::setImgRegion2);

    // Error boxes.
    connect(this, &MainWindow::signalSetErrorString, errorDialog, &ErrorDialog::setErrorString);
    connect(this, &MainWindow::signalSetMiddleErrorString, middleErrorDialog, &MiddleErrorDialog::setMiddleErrorString);
    // The destructor cuts every connection of this signal before it takes the window apart, so a
    // further receiver added here would be cut off at that point too.
    connect(this, &MainWindow::signalSetBigErrorString, bigErrorDialog, &BigErrorDialog::setBigErrorString);
    connect(bigErrorDialog, &BigErrorDialog::signalOpenBigErrorString, this, &MainWindow::openBigErrorString);
    connect(bigErrorDialog, &BigErrorDialog::signalBigReconnectUSB, this, &MainWindow::backtoMainWindow);
    connect(errorDialog, &ErrorDialog::signalReconnectUSB_R, this, &MainWindow::reconnectUSB_R);
    connect(errorDialog, &ErrorDialog::signalBacktoMainWindow, this, &MainWindow::backtoMainWindow);

    // Reconstruction thread and frame savers.
    connectBuildCloud();
    connectSaveImg();

    // Preferences dialogs.
    connect(settingDialog, &SettingDialog::signalNewBGColor, ui->widget_View, &ViewWidget::loadBGColor);
    // Both preference dialogs drive the same slot of the view directly, so the colour sent last is
    // the one the view receives last, whichever dialog it came from.
    connect(referanceDialog, &ReferanceDialog_mac::signalNewBGColor_mac, ui->widget_View, &ViewWidget::loadBGColor);

    // Banner.
    connect(ui->lb_CycleBanner, &BannerLabel::Clicked, this, &MainWindow::OpenLink);
    connect(timerBanner, &QTimer::timeout, this, &MainWindow::ShowCycleBanner);

    // Scan tips.
    connect(this, &MainWindow::signalSetPage01, scanTipDialog, &ScanTipDialog::setPage01);

    // Incompatible-printer dialog.
    connect(openVelascaDialog, &OpenVelascaDialog::signalExchangeToVelasca, this, &MainWindow::exchangeToVelasca);
    connect(openVelascaDialog, &OpenVelascaDialog::signalCloseForUpdateVelasca, this, &MainWindow::CloseForUpdate);
}

// Connections belong to the object that buildCloud points to at this moment. If that object is
// replaced, they vanish with it and this method has to run again for the new one.
void MainWindow::connectBuildCloud()
{
    // The reconstruction object lives in this thread, so the window's signals
    // reach it at once; what its run() emits arrives queued.
    connect(this, &MainWindow::signalCloudDoWork, buildCloud, &BuildCloud::cloudDoWork);
    connect(buildCloud, &BuildCloud::signalCloudDone, this, &MainWindow::endBuildCloud);
    connect(buildCloud, &BuildCloud::signalSetErrorStringCloud, this, &MainWindow::setErrorStringCloud);
    connect(this, &MainWindow::signalResetBuildCloud, buildCloud, &BuildCloud::resetBuildCloud);
    // The stop has to be a direct call. The destructor emits it and then blocks in wait(), so a
    // queued call would still be pending while the thread it should stop is being waited for. The
    // slot thus runs in the window's thread while run() works in the other.
    connect(this, &MainWindow::signalStopAlgorithm, buildCloud, &BuildCloud::stopAlgorithmCloud);
    connect(buildCloud, &BuildCloud::signalModelDone, this, &MainWindow::endBuild3D);
    connect(this, &MainWindow::signalSetCalibrationPara, buildCloud, &BuildCloud::setCalibrationPara);
    connect(buildCloud, &BuildCloud::signalAlgoStage, this, &MainWindow::algoStage);
}

// The connections hold for the two saver objects fetched here; savers created later receive
// nothing until this method is run for them.
void MainWindow::connectSaveImg()
{
    // Everything reaches the savers queued in their threads, in the order it
    // was emitted.
    SaveImgT *saveImgT = m_session->savers().saveImgT();
    SaveImgB *saveImgB = m_session->savers().saveImgB();
    // The image travels by value in the queued call, so the sender may reuse or change its own
    // QImage afterwards without altering the picture waiting to be saved.
    connect(this, &MainWindow::signalSaveTopImg, saveImgT, &SaveImgT::saveTopImg);
    connect(this, &MainWindow::signalSaveBottomImg, saveImgB, &SaveImgB::saveBottomImg);
    connect(this, &MainWindow::signalSetRegionB, saveImgB, &SaveImgB::setRegionB);
    // A region emitted before a picture is in force when that picture is handled, because both
    // wait in the same saver's queue. Emitted after it, the region counts only for later pictures.
    connect(this, &MainWindow::signalSetRegionT, saveImgT, &SaveImgT::setRegionT);
    connect(this, &MainWindow::signalResetSaveImgB, saveImgB, &SaveImgB::resetSaveImgB);
    connect(this, &MainWindow::signalResetSaveImgT, saveImgT, &SaveImgT::resetSaveImgT);
    connect(this, &MainWindow::signalSetDefaultRegionB, saveImgB, &SaveImgB::setDefaultRegionB);
    connect(this, &MainWindow::signalSetDefaultRegionT, saveImgT, &SaveImgT::setDefaultRegionT);
    // One emission is queued to both savers, but each works through its own queue, so one may
    // already have the new setting while the other is still busy with older pictures.
    connect(this, &MainWindow::signalSetNewSaveImg, saveImgB, &SaveImgB::setNewSaveImgB);
    connect(this, &MainWindow::signalSetNewSaveImg, saveImgT, &SaveImgT::setNewSaveImgT);
    connect(this, &MainWindow::signalSetQualityMode, saveImgB, &SaveImgB::setQualityModeB);
    connect(this, &MainWindow::signalSetQualityMode, saveImgT, &SaveImgT::setQualityModeT);
    // A picture that could not be written is told, not found out later.
    connect(saveImgT, &SaveImgT::signalSaveImgFailed, this, &MainWindow::saveImgFailed);
    // Both savers report to one slot with the message alone. The report arrives queued, so more
    // pictures may have been sent to the savers by the time the window hears of the failure.
    connect(saveImgB, &SaveImgB::signalSaveImgFailed, this, &MainWindow::saveImgFailed);
}

void MainWindow::connectViewButtonsAndSlice()
{
    // View buttons 1 to 7: left, right, top, bottom, front, back, reset.
    QPushButton *const viewButtons[] = {ui->pushButton_LeftView,   ui->pushButton_RightView, ui->pushButton_TopView,
                                        ui->pushButton_BottomView, ui->pushButton_FrontView, ui->pushButton_BackView,
                                        ui->pushButton_ResetView};
    int number = 1;
    for (QPushButton *button : viewButtons) {
        // map() is overloaded, and qOverload<> picks the form without arguments. That form finds
        // the button through sender(), so it must be connected to the button itself and not called
        // from a lambda.
        connect(button, &QPushButton::clicked, viewMapper, qOverload<>(&QSignalMapper::map));
        // The position in the array is the number Change_Model_View gets: the left view gives 1,
        // the top view 3 and the reset button 7. Reordering the array or inserting a button in the
        // middle renumbers the views that follow.
        viewMapper->setMapping(button, number++);
    }
    connect(viewMapper, &QSignalMapper::mappedInt, this, &MainWindow::Change_Model_View);

    // Slice line in the 3D view.
    ViewWidget *view = ui->widget_View;
    // One drag passes through all three slots: the press shows the hint, the moves go to
    // slice_function_Mac, and the release hands its integer to slice_function.
    connect(view, &ViewWidget::signal_mouse_release, this, &MainWindow::slice_function);
    connect(view, &ViewWidget::signal_mouse_move_Mac, this, &MainWindow::slice_function_Mac);
    connect(view, &ViewWidget::signal_mouse_press, this, &MainWindow::slice_hint);
}

void MainWindow::connectPaletteSteps()
{
    // Each step button moves its slider by one (the slider keeps its range)
    // and re-applies the palette with all three current values.
    struct Step {
        QPushButton *button;
        QSlider *slider;
        // Added to the slider's value as it stands, so the sign alone makes a plus or a minus
        // button.
        int delta;
    };
    const Step steps[] = {
        {ui->btn_brightness_plus, ui->slider_brightness, +1}, {ui->btn_brightness_minus, ui->slider_brightness, -1},
        {ui->btn_contrast_plus, ui->slider_contrast, +1},     {ui->btn_contrast_minus, ui->slider_contrast, -1},
        {ui->btn_saturation_plus, ui->slider_saturation, +1}, {ui->btn_saturation_minus, ui->slider_saturation, -1},
    };
    for (const Step &step : steps) {
        // Copied out of the step because the lambda outlives this function, while the array is
        // gone when it returns. The slider itself belongs to the form and can be held by pointer.
        QSlider *slider = step.slider;
        const int delta = step.delta;
        connect(step.button, &QPushButton::clicked, this, [this, slider, delta] {
            slider->setValue(slider->value() + delta);
            // The values are read after the move, so they include the step: with contrast at 10,
            // the plus button passes 11 and the other two unchanged. At the end of a slider's
            // range setValue changes nothing, yet the palette is applied again with the same
            // values.
            Palette(ui->slider_brightness->value(), ui->slider_contrast->value(), ui->slider_saturation->value());
        });
    }
}
