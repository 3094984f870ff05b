// The main window's printer-link handlers: reconnect and restart of a scan
// session, the calibration-done panel's return and the hand-over to the sibling scanning
// program. The port itself is in mainwindow_printerlink.cpp.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/constants.h"
#include "app/handover.h"
#include "app/logging.h"
#include "app/messages.h"
#include "capture/cropregion.h"
#include "printer/linkmachine.h"
#include "printer/openvelascadialog.h"
#include "printer/printerlink.h"
#include "printer/printerprotocol.h"
#include "printer/siblingprogram.h"
#include "scan/scanmodes.h"
#include "scan/scansession.h"

#include <QFileInfo>

void MainWindow::reconnectUSB()
{
    qCDebug(lcPrinter) << "reconnectUSB";
    restartScanSession(SessionRestart::Reconnect);
}

void MainWindow::reconnectUSB_R()
{
    // The automatic reconnect from the "connect a scanner" box happens once
    // per run; later presses of its OK only close it.
    if (flag_connectUSB != 0)
        return;
    flag_connectUSB = 1;
    qCDebug(lcPrinter) << "flag_connectUSB = " << flag_connectUSB;
    reconnectUSB();
}

void MainWindow::backtoMainWindow()
{
    qCDebug(lcPrinter) << "backtoMainWindow";
    reconnectUSB();
}

void MainWindow::on_pushButton_BackToMain_clicked()
{
    qCDebug(lcPrinter) << "on_pushButton_BackToMain_clicked";
    for (QWidget *w : {static_cast<QWidget *>(ui->groupBox_CalibDone), static_cast<QWidget *>(ui->label_BackToMain),
                       static_cast<QWidget *>(ui->label_CalibBackground), static_cast<QWidget *>(ui->label_CalibTitle),
                       static_cast<QWidget *>(ui->pushButton_BackToMain)}) {
        w->setEnabled(false);
        w->hide();
    }
    restartScanSession(SessionRestart::CalibrationReturn);
}

void MainWindow::restartScanSession(SessionRestart kind)
{
    stopAllTimer();
    reSetParameter();
    uiRescanSetting();
    reNewSaveImg();
    emit signalResetBuildCloud();
    if (kind == SessionRestart::Reconnect)
        reNewResizeRubberBand();
    // Nothing of the last session's hints stays; this one's begin with its
    // first once its printer's port is open.
    ui->label_hint->clear();
    ui->label_hint_cloud->clear();

    switch (kind) {
    case SessionRestart::Reconnect:
        if (flag_QCT) {
            ui->pushButton_Normal->click();
            ui->pushButton_Low->click();
        } else {
            ui->pushButton_Auto->click();
            ui->pushButton_Medium->click();
        }
        break;
    case SessionRestart::CalibrationReturn: {
        const int w1 = ui->label_CameraImg1->width();
        const CropRect crop1 = standardCropRect(w1, 4);
        m_session->setCropRegion(ScanCamera::Bottom, crop1, cropRatios(crop1, w1, ui->label_CameraImg1->height()));

        const int w2 = ui->label_CameraImg2->width();
        const CropRect crop2 = standardCropRect(w2, 8);
        m_session->setCropRegion(ScanCamera::Top, crop2, cropRatios(crop2, w2, ui->label_CameraImg2->height()));
        break;
    }
    }
    scanDoWork();
}

void MainWindow::slotDeviceRemoved(uint, const QString &)
{
    openErrorDialog(MsgConnectScannerOk);
}

void MainWindow::exchangeToVelasca()
{
    qCDebug(lcPrinter) << "exchangeToVelasca";
    const QString program = siblingProgramPath();
    const QFileInfo info(program);
    if (!info.exists() || !info.isFile())
        return;
    qCDebug(lcPrinter) << program;
    if (!systemLauncher().startDetached(program, {program})) {
        // Ending here would leave the user with neither program.
        qCWarning(lcPrinter) << "exchangeToVelasca: the sibling program did not start";
        return;
    }
    // The hand-over worked: the program ends as a successful one does.
    closeAndEndProcess(0);
}

void MainWindow::setCustomLight()
{
    qCDebug(lcPrinter) << "setCustomLight";
    if (timerCheckStatus5s->isActive())
        timerCheckStatus5s->stop();
    for (QPushButton *b : {ui->pushButton_Auto, ui->pushButton_Dark, ui->pushButton_Normal, ui->pushButton_Bright})
        b->setStyleSheet(scanmodes::unchosenButtonSheet());
    customLightSliderValue = ui->horizontalSlider_CustomLight->value();
    qCDebug(lcPrinter) << "customLightSliderValue = " << customLightSliderValue;
    cmdCustomLight = printerprotocol::customLightCommand(customLightSliderValue);
    m_session->setEnvironmentMode(scanmodes::CustomEnvironment);
    linkMachine->requestCustomLight(cmdCustomLight);
    // Until the light is confirmed or has failed: a drag sends one request.
    ui->horizontalSlider_CustomLight->setEnabled(false);
}

void MainWindow::startTurnTable()
{
    // Nothing goes out for a quality without a command; the state is 21 either way.
    linkMachine->startTurntable(printerprotocol::turntableCommand(m_session->qualityMode(), m_session->flag_NewSaveImg()));
}
