// The main window's printer-link handlers: reconnect and restart of a scan
// session, port errors, the calibration return and the hand-over to the
// sibling scanning program.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/constants.h"
#include "app/handover.h"
#include "app/logging.h"
#include "app/messages.h"
#include "capture/cropregion.h"
#include "printer/openvelascadialog.h"
#include "printer/portchoice.h"
#include "printer/printerport.h"
#include "printer/serialportcatalogue.h"
#include "printer/siblingprogram.h"

#include <QFileInfo>
#include <QMovie>
#include <QTimer>

namespace {
// Without a printer to talk to, no camera is coming: the loading pictures go.
void hideCameraLoading(Ui::MainWindow &form)
{
    for (QLabel *label : {form.label_CameraLoading1, form.label_CameraLoading2}) {
        label->setEnabled(false);
        label->hide();
        if (QMovie *movie = label->movie())
            movie->stop();
    }
}
}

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
    ui->label_hint->setText(tr("Do not unplug the USB cable."));
    ui->label_hint_cloud->setText(tr("Do not unplug the USB cable."));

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
        setCropRect(tempCameraCutSize1, crop1);
        tempRatioBand1 = cropRatios(crop1, w1, ui->label_CameraImg1->height());

        const int w2 = ui->label_CameraImg2->width();
        const CropRect crop2 = standardCropRect(w2, 8);
        setCropRect(tempCameraCutSize2, crop2);
        tempRatioBand2 = cropRatios(crop2, w2, ui->label_CameraImg2->height());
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
    closeAndEndProcess();
}

void MainWindow::handle_USB_Error(QSerialPort::SerialPortError error)
{
    DeviceSerialNum.clear();
    FWVersion.clear();
    qCDebug(lcPrinter) << "handle_USB_Error" << error;
    if (error == QSerialPort::ResourceError || error == QSerialPort::UnknownError) {
        closeWebcam();
        timerSaveFrame->stop();
        timerCheckStatus->stop();
    }
}

bool MainWindow::CheckModelStatus()
{
    qCDebug(lcPrinter) << "CheckModelStatus";
    return true;
}

void MainWindow::slotStartInit()
{
    qCDebug(lcPrinter) << "slotStartInit";
}

void MainWindow::CalibDone()
{
    qCDebug(lcPrinter) << "CalibDone";
}

void MainWindow::setCustomLight()
{
    qCDebug(lcPrinter) << "setCustomLight";
}

void MainWindow::on_btn_ForQCT_clicked()
{
    qCDebug(lcPrinter) << "on_btn_ForQCT_clicked";
}

void MainWindow::on_actionCalibration_triggered()
{
    qCDebug(lcPrinter) << "on_actionCalibration_triggered";
}

void MainWindow::readFWData()
{
    qCDebug(lcPrinter) << "readFWData";
}

void MainWindow::checkStatus()
{
    qCDebug(lcPrinter) << "checkStatus";
}

void MainWindow::setUSB()
{
    currentSettings = printerPortSettings();

    const QList<SerialPortEntry> ports = serialPortCatalogue().availablePorts();
    for (const SerialPortEntry &port : ports) {
        portDescription = port.description;
        portManufacturer = port.manufacturer;
        portSerialNumber = port.serialNumber;
        portProductIdText = QString::number(port.productIdentifier, 16);
        portVendorIdText = QString::number(port.vendorIdentifier, 16);
        qCDebug(lcPrinter) << "description =" << portDescription;
        qCDebug(lcPrinter) << "manufacturer =" << portManufacturer;
        qCDebug(lcPrinter) << "serialNumber =" << portSerialNumber;
        qCDebug(lcPrinter).noquote() << describePort(port);
    }

    const PortChoice choice = choosePrinterPort(ports, loadedPrinterIds());
    if (choice.usbDead) {
        qCDebug(lcPrinter) << "flag_USB_Dead = true";
        flag_USB_Dead = true;
    }
    scannerPID = static_cast<qint32>(choice.kind);

    if (choice.kind == PortKind::ServedPrinter) {
        const SerialPortEntry &port = ports.at(choice.index);
        qCDebug(lcPrinter) << "scannerPID = " << QString::number(port.productIdentifier, 16);
        qCDebug(lcPrinter) << "scannerVID = " << QString::number(port.vendorIdentifier, 16);
        currentSettings.name = port.portName;
        if (!timerHint->isActive())
            timerHint->start();
        qCDebug(lcPrinter) << "serial->setPortName" << currentSettings.name;
    }
    // A choice without the served printer keeps the name no port has, so the
    // open that follows fails.
    applyPortSettings(*serial, currentSettings);

    switch (choice.kind) {
    case PortKind::ServedPrinter:
        break;
    case PortKind::OtherFamilyPrinter:
        qCDebug(lcPrinter) << "ERROR: (setUSB) Plese use Velasca";
        hideCameraLoading(*ui);
        openVelascaDialog->exec();
        break;
    case PortKind::NoPrinter:
        qCDebug(lcPrinter) << "ERROR: (setUSB) Plese connect a scanner";
        if (flag_USB_Dead)
            return;
        openErrorDialog(MsgConnectScannerOk);
        ui->actionImport_Mesh->setEnabled(true);
        hideCameraLoading(*ui);
        break;
    }
}

void MainWindow::openUSB()
{
    if (serial->isOpen()) {
        qCDebug(lcPrinter) << "serial->close()";
        serial->close();
    }
    setUSB();
    if (serial->open(QIODevice::ReadWrite)) {
        qCDebug(lcPrinter).noquote() << QStringLiteral("\nConnected to %1").arg(serial->portName());
        qCDebug(lcPrinter) << "Home and open LED";
        flag_FWindex = 1;
        serial->write(CmdQueryStatus.toLocal8Bit());
        return;
    }
    qCDebug(lcPrinter) << "ERROR: serial ReadWrite";
    if (flag_USB_Dead) {
        openErrorDialog(MsgSignalError);
        ui->actionImport_Mesh->setEnabled(true);
        hideCameraLoading(*ui);
    }
}
