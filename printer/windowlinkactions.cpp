#include "printer/windowlinkactions.h"

#include "app/logging.h"
#include "calibration/calibrationdialog.h"
#include "dialogs/errordialog.h"
#include "dialogs/keepabove.h"
#include "mainwindow/mainwindow.h"
#include "printer/eventpause.h"
#include "printer/printerlink.h"
#include "printer/printerpace.h"
#include "printer/warningdialog.h"
#include "ui_mainwindow.h"

#include <QMovie>
#include <QSlider>
#include <QTimer>

namespace {
QTimer *pollTimer(MainWindow *w, LinkActions::Poll poll)
{
    return poll == LinkActions::Poll::Fast ? w->timerCheckStatus : w->timerCheckStatus5s;
}

WarningDialog *warningBox(MainWindow *w, LinkActions::Warning warning)
{
    return warning == LinkActions::Warning::Ink ? w->warningDialogInk : w->warningDialogModule;
}
}

void hideCameraLoading(Ui::MainWindow &form)
{
    for (QLabel *label : {form.label_CameraLoading1, form.label_CameraLoading2}) {
        label->setEnabled(false);
        label->hide();
        if (QMovie *movie = label->movie())
            movie->stop();
    }
}

void WindowLinkActions::send(const QString &command)
{
    w->printerLink->send(command);
}

bool WindowLinkActions::pause(int ms)
{
    return pauseWithEvents(printerpace::scaled(ms), w);
}

void WindowLinkActions::startPoll(Poll poll)
{
    QTimer *timer = pollTimer(w, poll);
    if (!timer->isActive())
        timer->start();
}

void WindowLinkActions::stopPoll(Poll poll)
{
    QTimer *timer = pollTimer(w, poll);
    if (timer->isActive())
        timer->stop();
}

void WindowLinkActions::showWarning(Warning warning)
{
    warningBox(w, warning)->show();
}

void WindowLinkActions::closeWarning(Warning warning)
{
    WarningDialog *box = warningBox(w, warning);
    if (box->isVisible() || box->isActiveWindow())
        box->close();
}

void WindowLinkActions::showMessage(const QString &text)
{
    w->openErrorDialog(text);
}

bool WindowLinkActions::messageShown()
{
    return w->errorDialog->isActiveWindow() || w->errorDialog->isVisible();
}

void WindowLinkActions::closeMessage()
{
    w->errorDialog->close();
}

void WindowLinkActions::backToStartLook()
{
    w->closeWebcam();
    w->uiDefaultSetting();
}

void WindowLinkActions::scheduleScanTips(int ms)
{
    QTimer::singleShot(printerpace::scaled(ms), w, &MainWindow::showScanTip);
}

void WindowLinkActions::calibrationRead(const QString &payload)
{
    emit w->signalSetCalibrationPara(payload);
}

void WindowLinkActions::startCameras()
{
    qCDebug(lcPrinter) << "lights on: camera discovery";
    hideCameraLoading(*w->ui);
    w->findWebcamPIDVID();
}

void WindowLinkActions::startTurnTable()
{
    w->startTurnTable();
}

void WindowLinkActions::startCapture()
{
    if (!w->timerSaveFrame->isActive())
        w->timerSaveFrame->start();
}

void WindowLinkActions::connectCustomLight()
{
    QObject::connect(w->ui->horizontalSlider_CustomLight, &QSlider::valueChanged, w, &MainWindow::setCustomLight,
                     Qt::UniqueConnection);
}

void WindowLinkActions::enableCustomLight()
{
    w->ui->horizontalSlider_CustomLight->setEnabled(true);
}

void WindowLinkActions::enableScanControls()
{
    w->enableAfterOpenCam();
}

void WindowLinkActions::runCalibration()
{
    w->CalibDone();
    w->closeWebcam();
    if (w->ui->stackedWidget->currentIndex() != 0)
        w->ui->stackedWidget->setCurrentIndex(0);
    // The wizard talks to the printer through its own port; this one stays
    // closed until a new session starts.
    w->closeUSB();
    w->ui->groupBox_CalibDone->hide();
    runCalibrationWizard(w);
    w->ui->groupBox_CalibDone->show();
    qCDebug(lcPrinter) << "CLOSE";
}

void runCalibrationWizard(QWidget *owner)
{
    CalibrationDialog wizard;
    keepAboveWindow(&wizard, owner);
    wizard.exec();
}
