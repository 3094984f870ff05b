// The main window's scan session: its start, its timers stopped, its fields
// back to their start values, the picture savers renewed, the working folder
// and the two New Scan commands.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/logging.h"
#include "capture/cameralabel.h"
#include "capture/camerafeed.h"
#include "capture/resizerubberband.h"
#include "scan/workingfolder.h"
#include "view/viewwidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QTime>
#include <QTimer>

namespace {

QString workingFolderNotEmptiedMessage(const QString &path)
{
    return QCoreApplication::translate("WorkingFolder",
                                       "ERROR: The files of the last scan could not be deleted from %1. "
                                       "Please make the folder writable, then choose New Scan.")
        .arg(path);
}

}

void MainWindow::scanDoWork()
{
    qCDebug(lcScan) << QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) << "scanDoWork: session start";
    deleteImgDir();
    openUSB();
    setImgDir();
    setDefaultCustomColor();
    setDefaultRegionTB();
    emit signalSetQualityMode(qualityMode);
    emit signalCloudDoWork(qualityMode);
    if (!flag_TempDirRemoved) {
        // The session goes on (the printer and cameras still come up), but
        // the user is told that the folder holds an earlier scan's files.
        openMiddleErrorDialog(workingFolderNotEmptiedMessage(QDir::toNativeSeparators(tempDirPath)));
    }
}

void MainWindow::deleteImgDir()
{
    qCDebug(lcScan) << "Delete temp file path";
    flag_TempDirRemoved = workingfolder::clear(tempDirPath).fresh();
}

void MainWindow::setImgDir()
{
    // A folder that cannot be made is not told here: the savers tell their
    // failed pictures.
    if (!workingfolder::create(tempDirPath))
        qCWarning(lcScan).noquote() << "the working folder could not be created:" << tempDirPath;
}

void MainWindow::stopAllTimer()
{
    qCDebug(lcScan) << "stopAllTimer";
    // The start-init timer is left alone: nothing starts it.
    for (QTimer *timer : {timerCatchT, timerCatchB, timerCatchT_Temp, timerCatchB_Temp, timerSaveFrame,
                          timerCheckStatus, timerCheckStatus5s, timerWhiteCloud, timerColorCloud, timerColorModel,
                          timerProgress, timerBanner, timerHint}) {
        if (timer->isActive())
            timer->stop();
    }
}

void MainWindow::reSetParameter()
{
    qCDebug(lcScan) << "reSetParameter";
    resetLinkSession();

    flag_FindBottomCamera = false;
    flag_FindTopCamera = false;
    flag_WebCamVIDLower = false;
    tempFrameCountB = 0;
    cameraLockCountB = 0;
    cameraLockCountT = 0;
    exchangeLightCount = 0;
    flag_ExchangeLightDone = false;
    flag_ExchangeLightOnce = true;

    flag_CutCamera1 = false;
    flag_CutCamera2 = false;
    flag_initAutoCatch_B = true;
    flag_initAutoCatch_T = true;
    // A crop being drawn when the session ended is dropped with its band.
    band1->hide();
    band2->hide();

    qualityMode = flag_QCT ? 0 : 1;
    customLightSliderValue = flag_QCT ? 4000 : 8000;

    frameCountB = 0;
    frameCountT = 0;
    flag_SaveFrameTurn = false;
    progressPercent = 0;
    flag_ProgressFirst = true;
    flag_loadStage = 0;
    flag_checkWhiteCloud = true;
    flag_checkColorCloud = true;
    flag_checkColorModel = true;
    whiteCloudWatch = resultfile::Watch();
    colorCloudWatch = resultfile::Watch();
    modelWatch = resultfile::Watch();
    flag_Cancelling = false;
    flag_importFileType = 0;
    hintPage = 0;
    hintStep = 0;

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

    // The frames belong to their captures; the cameras are released for the
    // next session's discovery.
    frameB = nullptr;
    frameT = nullptr;
    if (camB) {
        qCDebug(lcScan) << "release camB";
        delete camB;
        camB = nullptr;
    }
    if (camT) {
        qCDebug(lcScan) << "release camT";
        delete camT;
        camT = nullptr;
    }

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
