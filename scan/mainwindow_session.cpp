// The main window's scan session: its start, its timers stopped, its fields
// back to their start values, the picture savers renewed, the working folder
// and the two New Scan commands.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/logging.h"
#include "app/messages.h"
#include "app/timers.h"
#include "capture/cameralabel.h"
#include "capture/camerapages.h"
#include "capture/resizerubberband.h"
#include "scan/scansession.h"
#include "view/viewwidget.h"

#include <QDir>
#include <QTime>
#include <QTimer>

void MainWindow::scanDoWork()
{
    qCDebug(lcScan) << QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) << "scanDoWork: session start";
    deleteImgDir();
    openUSB();
    setImgDir();
    setDefaultCustomColor();
    setDefaultRegionTB();
    emit signalSetQualityMode(m_session->qualityMode());
    emit signalCloudDoWork(m_session->qualityMode());
    if (!m_session->flag_TempDirRemoved()) {
        // The session goes on (the printer and cameras still come up), but
        // the user is told that the folder holds an earlier scan's files.
        openMiddleErrorDialog(workingFolderNotEmptiedMessage(QDir::toNativeSeparators(m_session->tempDirPath())));
    }
}

void MainWindow::deleteImgDir()
{
    m_session->clearWorkingFolder();
}

void MainWindow::setImgDir()
{
    m_session->createWorkingFolder();
}

void MainWindow::stopAllTimer()
{
    qCDebug(lcScan) << "stopAllTimer";
    // The start-init timer is left alone: nothing starts it.
    m_session->stopTimers();
    for (QTimer *timer : {timerCheckStatus, timerCheckStatus5s, timerBanner})
        stopIfRunning(timer);
}

void MainWindow::reSetParameter()
{
    qCDebug(lcScan) << "reSetParameter";
    resetLinkSession();
    // The session's counters, regions, polls and paths back to their start;
    // its cameras are released for the next session's discovery.
    m_session->reset(flag_QCT);
    customLightSliderValue = flag_QCT ? 4000 : 8000;
    flag_importFileType = 0;

    // A crop being drawn when the session ended is dropped with its band.
    m_cameraPages->band1()->hide();
    m_cameraPages->band2()->hide();

    // The model page: texture off, colours drawn, slice mode off, the edit
    // buttons' remembered states of an empty page.
    flag_Texture = false;
    textureGlFlag = 3;
    ui->widget_View->drawGL.setFlagGl(textureGlFlag);
    ui->widget_View->modeSwitch(false);
    modelPageBusy.forgetHeldButtons();
    // Nothing of the last result stays to be shown on the new session's
    // pages, not even by a load still running.
    ui->widget_View->dropModels();
    modelBeforeImport = ShownModel();

    ui->label_CameraImg1->resetCameraLabel();
    ui->label_CameraImg2->resetCameraLabel();
    emit signalResetCameraDialog();
    emit signalResetRubberBand();
}

void MainWindow::reNewSaveImg()
{
    qCDebug(lcScan) << "reNewSaveImg";
    // The next pictures are numbered from 0 again, cut to the stored regions.
    emit signalResetSaveImgB();
    emit signalResetSaveImgT();
    setDefaultRegionTB();
}

void MainWindow::reNewBuildCloud()
{
    emit signalResetBuildCloud();
}

void MainWindow::on_actionNew_Scan_triggered()
{
    qCDebug(lcScan) << "on_actionNew_Scan_triggered";
    ui->widget_UserInfo->hide();
    ui->widget_UserInfo->setEnabled(false);
    backtoMainWindow();
}

void MainWindow::on_pushButton_ToolBar_Scan_clicked()
{
    qCDebug(lcScan) << "on_pushButton_ToolBar_Scan_clicked";
    backtoMainWindow();
}
