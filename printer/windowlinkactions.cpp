#include "printer/windowlinkactions.h"

#include "app/logging.h"
#include "app/messages.h"
#include "calibration/calibrationdialog.h"
#include "dialogs/errordialog.h"
#include "dialogs/keepabove.h"
#include "mainwindow/mainwindow.h"
#include "printer/printerlink.h"
#include "printer/printerpace.h"
#include "printer/warningdialog.h"
#include "scan/scansession.h"
#include "ui_mainwindow.h"

#include <QMovie>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {
// How soon the end of a wait for an answer is looked at again.
constexpr int ReplyRecheckMs = 10;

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

void withdrawScanControls(Ui::MainWindow &form)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             form.groupBox_EQ, form.pushButton_Auto, form.pushButton_Bright, form.pushButton_Normal,
             form.pushButton_Dark, form.pushButton_High, form.pushButton_Low, form.pushButton_Medium,
             form.horizontalSlider_CustomLight, form.pushButton_CamSet1, form.pushButton_CutImg1,
             form.pushButton_CamSet2, form.pushButton_CutImg2})
        w->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{form.groupBox_Bottons, form.pushButton_Start}) {
        w->setEnabled(false);
        w->hide();
    }
    form.actionCalibration->setEnabled(false);
}

WindowLinkActions::WindowLinkActions(MainWindow *window) : w(window)
{
    for (Timer timer : {Timer::Pause, Timer::Reply}) {
        QTimer &t = timerOf(timer);
        t.setSingleShot(true);
        // A pause never ends early.
        t.setTimerType(Qt::PreciseTimer);
        QObject::connect(&t, &QTimer::timeout, w, [this, timer]() {
            if (timer == Timer::Reply)
                replyWaitEnded();
            else if (w->linkMachine)
                w->linkMachine->timerEnded(timer);
        });
    }
}

QTimer *WindowLinkActions::pollTimer(Poll poll) const
{
    return poll == Poll::Fast ? w->timerCheckStatus : w->timerCheckStatus5s;
}

WarningDialog *WindowLinkActions::warningBox(Warning warning) const
{
    return warning == Warning::Ink ? w->warningDialogInk : w->warningDialogModule;
}

void WindowLinkActions::replyWaitEnded()
{
    if (!w->linkMachine)
        return;
    // A window kept busy finds the end of the wait and the answer waiting
    // together, in either order: what the line holds is read first, and the
    // answer ends the wait as it would have in time.
    const quint64 wait = m_replyWait;
    w->printerLink->takeWhatTheLineHolds();
    w->readFWData();
    if (wait != m_replyWait)
        return;
    // The wait counts from when the command left for the line, by the
    // monotonic clock, not from when it was handed to the port: a command
    // that a busy window sent late is still waited for in full.
    const qint64 since = w->printerLink->msSinceTimedCommandLeft();
    if (since >= 0 && since < m_replyWaitMs) {
        m_reply.start(int(m_replyWaitMs - since));
        return;
    }
    // A command that is still leaving (its notice may come in this round of
    // the event loop), or bytes that have come and are not a whole reply
    // yet, put the end off a little at a time; a line that takes nothing or
    // never stops sending, for the link's long gap at most.
    const bool leaving = since < 0;
    if ((leaving || w->printerLink->replyComingIn()) && m_replyWaitPutOff < PrinterLink::PieceGapMs / ReplyRecheckMs) {
        ++m_replyWaitPutOff;
        m_reply.start(ReplyRecheckMs);
        return;
    }
    ++m_replyWait;
    w->linkMachine->timerEnded(Timer::Reply);
}

void WindowLinkActions::later(std::function<void()> step)
{
    QMetaObject::invokeMethod(w, std::move(step), Qt::QueuedConnection);
}

void WindowLinkActions::send(const QString &command)
{
    w->printerLink->send(command);
}

void WindowLinkActions::startTimer(Timer timer, int ms)
{
    if (timer == Timer::Pause) {
        m_pause.start(printerpace::scaled(ms));
        return;
    }
    // The wait is for the answer to the command just written. An answer in
    // pieces is whole only once the line has been quiet for the link's long
    // gap: the wire's own time, which the printer's pace leaves.
    ++m_replyWait;
    m_replyWaitMs = PrinterLink::PieceGapMs + printerpace::scaled(ms);
    m_replyWaitPutOff = 0;
    w->printerLink->timeLastCommand();
    m_reply.start(m_replyWaitMs);
}

void WindowLinkActions::stopTimer(Timer timer)
{
    if (timer == Timer::Reply)
        ++m_replyWait;
    timerOf(timer).stop();
}

void WindowLinkActions::startPoll(Poll poll)
{
    QTimer *timer = pollTimer(poll);
    if (!timer->isActive())
        timer->start();
}

void WindowLinkActions::stopPoll(Poll poll)
{
    QTimer *timer = pollTimer(poll);
    if (timer->isActive())
        timer->stop();
}

void WindowLinkActions::showWarning(Warning warning)
{
    warningBox(warning)->show();
}

void WindowLinkActions::closeWarning(Warning warning)
{
    WarningDialog *box = warningBox(warning);
    if (box->isVisible() || box->isActiveWindow())
        box->close();
}

void WindowLinkActions::showMessage(const QString &text)
{
    MainWindow *window = w;
    later([window, text]() { window->openErrorDialog(text); });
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
    MainWindow *window = w;
    later([window]() { window->findWebcamPIDVID(); });
}

void WindowLinkActions::startCapture()
{
    // The turn's acknowledgement: the turntable started on its command, and
    // the capture counts its angles from when that command left, however
    // late this answer is handled.
    w->session().beginTurn(w->printerLink->timedCommand());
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
    MainWindow *window = w;
    later([window]() { runCalibrationEntry(*window); });
}

void WindowLinkActions::printerSilent()
{
    // As without a printer: the cameras close, the waiting pictures and the
    // hints go, SCAN is not offered and models can be opened; the box's OK
    // starts a new session, once per box.
    w->closeWebcam();
    w->noPrinterLook();
    w->flag_connectUSB = 0;
    showMessage(MsgConnectScannerOk);
}

void WindowLinkActions::lightsFailed()
{
    // The cameras will not come in this session.
    w->noPrinterLook();
}

void WindowLinkActions::runCalibrationEntry(MainWindow &w)
{
    w.CalibDone();
    w.closeWebcam();
    if (w.ui->stackedWidget->currentIndex() != 0)
        w.ui->stackedWidget->setCurrentIndex(0);
    // The wizard talks to the printer through its own port; this one stays
    // closed until a new session starts.
    w.closeUSB();
    w.ui->groupBox_CalibDone->hide();
    MainWindow *window = &w;
    // The window's port is closed already; its link ends as at any loss of
    // the printer, with the printer's message.
    const bool printerKept = runCalibrationWizard(&w, [window]() { window->printerPortLost(); });
    // The panel's OK starts a new session, which a lost printer cannot have.
    if (printerKept)
        w.ui->groupBox_CalibDone->show();
    qCDebug(lcPrinter) << "CLOSE";
}

bool runCalibrationWizard(QWidget *owner, std::function<void()> printerLost)
{
    CalibrationDialog wizard;
    keepAboveWindow(&wizard, owner);
    // Queued: the wizard has ended its calibration before the message
    // runs its own event loop.
    if (printerLost)
        QObject::connect(&wizard, &CalibrationDialog::printerLost, owner, std::move(printerLost), Qt::QueuedConnection);
    wizard.exec();
    return !wizard.hasLostPrinter();
}
