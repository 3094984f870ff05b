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
#include "scan/scansession.h"

#include <QTimer>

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
        if (!m_session->timerHint()->isActive())
            m_session->timerHint()->start();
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
    // A poll after a failed open writes nothing.
    linkMachine->pollStatus();
}

void MainWindow::readFWData()
{
    // The machine's handlers never wait inside: each reply is handled to
    // its end before the next one is taken.
    printerLink->readAvailable();
    while (printerLink->hasReply())
        linkMachine->handle(printerLink->takeReply());
}

void MainWindow::handle_USB_Error(QSerialPort::SerialPortError error)
{
    linkMachine->forgetPrinterIdentity();
    if (error == QSerialPort::NoError)
        return;
    const PrinterLink::Loss loss = printerLink->noteError(error);
    // A lost port repeats its error until it is closed; one line is enough.
    if (loss != PrinterLink::Loss::Repeated)
        qCDebug(lcPrinter) << "ERROR: Handle USB error" << error << serial->errorString();
    if (loss != PrinterLink::Loss::First)
        return;
    qCDebug(lcPrinter) << "close USB";
    linkMachine->stop();
    // A capture under way ends here, before its cameras close: a camera read
    // cut short by the close is not a camera's fault, and the user is told
    // what happened, once, by the printer's message.
    m_session->abandonCapture();
    closeWebcam();
    for (QTimer *timer : {timerCheckStatus, timerCheckStatus5s}) {
        if (timer->isActive())
            timer->stop();
    }
    // The port is closed from the event loop: the serial-port module is still
    // inside its own read or write here.
    QMetaObject::invokeMethod(this, &MainWindow::printerPortLost, Qt::QueuedConnection);
}

void MainWindow::printerPortLost()
{
    closeUSB();
    // Nothing is waited for any more: as without a printer, the waiting
    // pictures go, and on the camera page models can be opened.
    hideCameraLoading(*ui);
    if (ui->stackedWidget->currentIndex() == 0)
        ui->actionImport_Mesh->setEnabled(true);
    if (flag_PrinterLostShown)
        return;
    flag_PrinterLostShown = true;
    openMiddleErrorDialog(MsgPrinterDisconnected);
}

void MainWindow::resetLinkSession()
{
    linkMachine->resetSession();
    scannerPID = 0;
    // The printer-lost message is told once per session, by the port or the
    // capture, whichever notices first.
    flag_PrinterLostShown = false;
}
