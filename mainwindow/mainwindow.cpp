// The main window's close event and its ordered destructor; construction is
// mainwindow_construction.cpp.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/handover.h"
#include "app/logging.h"
#include "app/timers.h"
#include "capture/camerapages.h"
#include "capture/picturesavers.h"
#include "capture/setcameradialog.h"
#include "dialogs/bigerrordialog.h"
#include "dialogs/errordialog.h"
#include "dialogs/middleerrordialog.h"
#include "dialogs/referancedialog_mac.h"
#include "dialogs/scantipdialog.h"
#include "dialogs/settingdialog.h"
#include "online/logindialog.h"
#include "printer/linkmachine.h"
#include "printer/openvelascadialog.h"
#include "scan/buildcloud.h"
#include "scan/scansession.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMovie>
#include <QTimer>

MainWindow::~MainWindow()
{
    qCDebug(lcApp) << "~MainWindow";
    // The large box is the only receiver; it must not be reached while the
    // window comes apart.
    disconnect(this, &MainWindow::signalSetBigErrorString, nullptr, nullptr);

    if (buildCloud->isRunning())
        emit signalStopAlgorithm();
    buildCloud->quit();
    buildCloud->wait();

    // The previews, the capture tick, the progress and the status polls
    // stop, and the cameras are released, before the link goes; the result
    // polls and the hints after it.
    m_session->stopPreviews();
    for (QTimer *timer : {m_session->timerSaveFrame(), timerCheckStatus, timerCheckStatus5s, timerStartInit,
                          m_session->timerProgress()})
        stopIfRunning(timer);
    m_session->releaseCamerasAndWait();

    if (serial->isOpen())
        serial->close();
    delete linkMachine;
    linkMachine = nullptr;
    delete linkActions;
    linkActions = nullptr;

    m_session->stopTimers();
    stopIfRunning(timerBanner);

    m_session->savers().stop();

    delete ui;
    ui = nullptr;
    qCDebug(lcApp) << "~MainWindow1";

    // Top-level helpers have no parent; nothing uses them after this point.
    delete buildCloud;
    delete m_cameraPages;
    delete errorDialog;
    delete middleErrorDialog;
    delete bigErrorDialog;
    delete openVelascaDialog;
    delete scanTipDialog;
    delete settingDialog;
    delete referanceDialog;
    delete autoLoginDialog;
    delete movieCloudLoading;
    delete movieModelLoading;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    qCDebug(lcApp) << "Close button event....";
    SetCameraDialog *cameraDialog = m_cameraPages->setCameraDialog();
    if (!cameraDialog->isHidden()) {
        qCDebug(lcApp) << "Close App directly...";
        cameraDialog->close();
        QCoreApplication::quit();
    }
    event->accept();
}

void MainWindow::closeAndEndProcess(int status)
{
    close();
    processTerminator().terminate(status);
}
