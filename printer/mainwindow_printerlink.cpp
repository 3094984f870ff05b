// The main window's printer port: the choice by USB identifiers, open and
// close, the start of the hand-shake, the status polls, reading replies into
// the state machine, and port errors.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/constants.h"
#include "app/logging.h"
#include "app/messages.h"
#include "printer/linkmachine.h"
#include "printer/openvelascadialog.h"
#include "printer/portchoice.h"
#include "printer/printerlink.h"
#include "printer/printerport.h"
#include "printer/serialportcatalogue.h"
#include "printer/windowlinkactions.h"

#include <QPointer>
#include <QTimer>

namespace {
// Replies handled inside the pauses of replies handled before them; deeper
// replies wait until the outer ones are done.
const int MaxReplyDepth = 4;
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
    closeUSB();
    setUSB();
    if (serial->open(QIODevice::ReadWrite)) {
        qCDebug(lcPrinter).noquote() << QStringLiteral("\nConnected to %1").arg(serial->portName());
        startInit();
        return;
    }
    qCDebug(lcPrinter) << "ERROR: serial ReadWrite";
    if (flag_USB_Dead) {
        openErrorDialog(MsgSignalError);
        ui->actionImport_Mesh->setEnabled(true);
        hideCameraLoading(*ui);
    }
}

void MainWindow::closeUSB()
{
    if (serial->isOpen()) {
        qCDebug(lcPrinter) << "serial->close()";
        serial->close();
    }
    printerLink->clear();
}

void MainWindow::startInit()
{
    linkMachine->startSession();
}

void MainWindow::slotStartInit()
{
    timerStartInit->stop();
    startInit();
}

void MainWindow::checkStatus()
{
    qCDebug(lcPrinter) << (flag_FWindex == 7 ? "checkStatus 7" : "checkStatus");
    // A poll after a failed open writes nothing.
    printerLink->send(CmdQueryStatus);
}

void MainWindow::readFWData()
{
    replyDrainPosted = false;
    if (replyDepth >= MaxReplyDepth)
        return;
    printerLink->readAvailable();
    while (printerLink->hasReply()) {
        replyFW = printerLink->takeReply();
        // Replies read together are handled as if each came on its own: the
        // next one is handled in the event loop, inside a pause of this
        // one's handler if it pauses.
        if (printerLink->hasReply() && !replyDrainPosted) {
            replyDrainPosted = true;
            QMetaObject::invokeMethod(this, &MainWindow::readFWData, Qt::QueuedConnection);
        }
        const QPointer<MainWindow> alive(this);
        ++replyDepth;
        linkMachine->handle(replyFW);
        if (!alive)
            return;
        --replyDepth;
        replyFW.clear();
    }
}

void MainWindow::handle_USB_Error(QSerialPort::SerialPortError error)
{
    DeviceSerialNum.clear();
    FWVersion.clear();
    if (error == QSerialPort::NoError)
        return;
    if (!PrinterLink::isLost(error) || !serial->isOpen() || portLostQueued) {
        // A lost port repeats its error until it is closed; one line is enough.
        if (!portLostQueued)
            qCDebug(lcPrinter) << "ERROR: Handle USB error" << error << serial->errorString();
        return;
    }
    qCDebug(lcPrinter) << "ERROR: Handle USB error" << error << serial->errorString();
    qCDebug(lcPrinter) << "close USB";
    // The port is closed from the event loop: the serial-port module is still
    // inside its own read or write here.
    portLostQueued = true;
    flag_FWindex = 0;
    closeWebcam();
    for (QTimer *timer : {timerSaveFrame, timerCheckStatus, timerCheckStatus5s}) {
        if (timer->isActive())
            timer->stop();
    }
    QMetaObject::invokeMethod(this, &MainWindow::printerPortLost, Qt::QueuedConnection);
}

void MainWindow::printerPortLost()
{
    closeUSB();
    portLostQueued = false;
    if (flag_PrinterLostShown)
        return;
    flag_PrinterLostShown = true;
    openMiddleErrorDialog(MsgPrinterDisconnected);
}

void MainWindow::resetLinkSession()
{
    flag_FWindex = 0;
    fwFailCount = 0;
    flag_FWok = false;
    flag_FWE0 = false;
    scannerPID = 0;
    // The printer-lost message is told once per session, by the port or the
    // capture, whichever notices first.
    flag_PrinterLostShown = false;
}
