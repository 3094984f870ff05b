// The main window's printer port: the choice by USB identifiers, open and
// close, the start of the hand-shake, the status polls, reading replies into
// the state machine, and port errors.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/constants.h"
#include "app/logging.h"
#include "app/messages.h"
#include "capture/camerapages.h"
#include "capture/resizerubberband.h"
#include "dialogs/erroropeners.h"
#include "printer/linkmachine.h"
#include "printer/openvelascadialog.h"
#include "printer/portchoice.h"
#include "printer/portopenfailure.h"
#include "printer/printerlink.h"
#include "printer/printerport.h"
#include "printer/serialportcatalogue.h"
#include "printer/windowlinkactions.h"
#include "scan/scanprogress.h"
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
        // Before the box: its OK may start a session that finds the printer.
        noPrinterLook();
        openErrorDialog(MsgConnectScannerOk);
        break;
    }
}

void MainWindow::openUSB()
{
    closeUSB();
    setUSB();
    if (serial->open(QIODevice::ReadWrite)) {
        qCDebug(lcPrinter).noquote() << QStringLiteral("\nConnected to %1").arg(serial->portName());
        // The session's hints begin with their first. It is shown from the
        // event loop, once: the window's construction puts its form's texts
        // back after the first session has started.
        m_session->startHints();
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_session->timerHint()->isActive() && m_session->hintPage() == scanhints::Ready
                    && m_session->hintStep() == 0)
                    showHint();
            },
            Qt::QueuedConnection);
        startInit();
        return;
    }
    qCDebug(lcPrinter) << "ERROR: serial ReadWrite";
    if (scannerPID == qint32(PortKind::ServedPrinter)) {
        // The printer is listed, but its port does not open (another program
        // holds it, the user may not use it, it went): the user is told why,
        // and as without a printer may look again or go on without one.
        const PortOpenFailure failure = portOpenFailure(*serial);
        qCWarning(lcPrinter).noquote() << "the printer's port" << failure.port << "cannot be opened:" << serial->error()
                                       << failure.systemText;
        noPrinterLook();
        // This box's OK looks again, however often it was pressed before.
        flag_connectUSB = 0;
        openLookAgainBox(errorDialog, portNotOpenedMessage(failure));
        return;
    }
    if (flag_USB_Dead) {
        noPrinterLook();
        openErrorDialog(MsgSignalError);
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
    endPrinterWork();
    // The port is closed from the event loop: the serial-port module is still
    // inside its own read or write here.
    QMetaObject::invokeMethod(this, &MainWindow::printerPortLost, Qt::QueuedConnection);
}

void MainWindow::endPrinterWork()
{
    linkMachine->stop();
    for (QTimer *timer : {timerCheckStatus, timerCheckStatus5s}) {
        if (timer->isActive())
            timer->stop();
    }
    // A capture under way ends here, before its cameras close: a camera read
    // cut short by the close is not a camera's fault, and the user is told
    // what happened, once, by the printer's message. One whose pictures are
    // all taken needs the printer no more and goes on to the reconstruction.
    if (!m_session->captureTaken())
        m_session->abandonCapture();
    closeWebcam();
}

void MainWindow::printerPortLost()
{
    endPrinterWork();
    closeUSB();
    hideCameraLoading(*ui);
    // Nothing is waited for any more: on the camera page, as without a
    // printer, unless a capture whose pictures are all taken goes on to the
    // reconstruction; the cloud and model pages stay as they are.
    if (ui->stackedWidget->currentIndex() == 0 && !m_session->captureTaken())
        noPrinterLook();
    if (flag_PrinterLostShown)
        return;
    flag_PrinterLostShown = true;
    openMiddleErrorDialog(MsgPrinterDisconnected);
}

void MainWindow::noPrinterLook()
{
    hideCameraLoading(*ui);
    // A crop being drawn is dropped with its band, as at a session's reset:
    // its confirmation would start the hints again.
    m_cameraPages->band1()->hide();
    m_cameraPages->band2()->hide();
    m_session->resetCropModes();
    m_session->stopHints();
    withdrawScanControls(*ui);
    ui->actionImport_Mesh->setEnabled(true);
}

void MainWindow::resetLinkSession()
{
    linkMachine->resetSession();
    scannerPID = 0;
    // The printer-lost message is told once per session, by the port or the
    // capture, whichever notices first.
    flag_PrinterLostShown = false;
}
