// The main window's capture: the SCAN button, the capture tick that takes the
// cameras' pictures in turn while the turntable turns, the end of the capture
// that starts the reconstruction, the cloud page and its Cancel.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/logging.h"
#include "app/messages.h"
#include "app/settings.h"
#include "app/timers.h"
#include "capture/camerafeed.h"
#include "capture/cropregion.h"
#include "capture/framesaver.h"
#include "capture/previewpicture.h"
#include "capture/saveimgb.h"
#include "capture/saveimgt.h"
#include "scan/buildcloud.h"
#include "scan/capturetick.h"

#include <QMovie>
#include <QSettings>
#include <QTimer>

#include <opencv2/core.hpp>

namespace {

recon::PictureRegion pictureRegion(const cameracrop &crop)
{
    return {crop.pos_x, crop.pos_y, crop.frame_width, crop.frame_height};
}

} // namespace

void MainWindow::on_pushButton_Start_clicked()
{
    qCDebug(lcScan) << "on_pushButton_Start_clicked";
    hintPage = 2;
    hintStep = 3;
    for (QTimer *timer : {timerCatchT, timerCatchB, timerCatchT_Temp, timerCatchB_Temp})
        stopIfRunning(timer);

    const cameracrop regionB = sensorCrop(tempRatioBand1);
    const cameracrop regionT = sensorCrop(tempRatioBand2);
    emit signalSetRegionB(QVariant::fromValue(regionB));
    emit signalSetRegionT(QVariant::fromValue(regionT));
    // The reconstruction maps the cut pictures back into the whole picture.
    buildCloud->setPictureRegions(pictureRegion(regionB), pictureRegion(regionT));

    stopIfRunning(timerCheckStatus);
    stopIfRunning(timerCheckStatus5s);
    frameCountB = 0;
    frameCountT = 0;
    flag_SaveFrameTurn = false;
    bottomMissCount = 0;
    startTurnTable();

    for (QWidget *w : std::initializer_list<QWidget *>{ui->groupBox_EQ, ui->pushButton_Auto, ui->pushButton_Bright,
                                                        ui->pushButton_Normal, ui->pushButton_Dark,
                                                        ui->pushButton_High, ui->pushButton_Low,
                                                        ui->pushButton_Medium, ui->horizontalSlider_CustomLight})
        w->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{ui->pushButton_Environment, ui->pushButton_Quality,
                                                        ui->groupBox_Bottons, ui->pushButton_Start,
                                                        ui->pushButton_CamSet1, ui->pushButton_CamSet2,
                                                        ui->pushButton_CutImg1, ui->pushButton_CutImg2}) {
        w->setEnabled(false);
        w->hide();
    }
    ui->actionImport_Mesh->setEnabled(false);
    ui->actionCalibration->setEnabled(false);

    ui->label_SelectQ_cloud->setText(qualityMode == 0   ? tr("Normal")
                                     : qualityMode == 1 ? tr("High")
                                                        : tr("Excellent"));
    static const char *const lights[] = {QT_TR_NOOP("Auto"), QT_TR_NOOP("Dark"), QT_TR_NOOP("Normal"),
                                         QT_TR_NOOP("Bright")};
    ui->label_SelectE_cloud->setText(environmentMode >= 0 && environmentMode < 4 ? tr(lights[environmentMode])
                                                                                 : tr("Custom"));
}

void MainWindow::saveFrame()
{
    const int perCamera = capturetick::picturesPerCamera(qualityMode);
    const bool bottom = flag_SaveFrameTurn;
    CameraFeed *feed = bottom ? camB : camT;
    const bool arrived = feed && feed->readNow() == CameraFeed::Poll::Good;
    cv::Mat *&lastFrame = bottom ? frameB : frameT;
    lastFrame = arrived ? feed->frame() : nullptr;
    int &count = bottom ? frameCountB : frameCountT;
    const capturetick::Tick tick = capturetick::advance(bottom, arrived, perCamera, count, bottomMissCount);
    flag_SaveFrameTurn = !bottom;

    if (arrived) {
        const QImage picture = capturePicture(*lastFrame);
        if (tick.save) {
            if (bottom)
                emit signalSaveBottomImg(picture);
            else
                emit signalSaveTopImg(picture);
        }
        QLabel *label = bottom ? ui->label_CameraImg1 : ui->label_CameraImg2;
        label->setPixmap(QPixmap::fromImage(picture.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    } else {
        qCWarning(lcScan) << "capture: no frame from the" << (bottom ? "bottom" : "top") << "camera";
    }

    switch (tick.outcome) {
    case capturetick::Outcome::Continue:
        break;
    case capturetick::Outcome::Complete:
        stopIfRunning(timerSaveFrame);
        saveImgDone();
        break;
    case capturetick::Outcome::BottomStopped:
        endCaptureOnCameraFault(MsgBottomCameraDisconnected);
        break;
    case capturetick::Outcome::TopMissing:
        endCaptureOnCameraFault(MsgTopCameraDisconnected);
        break;
    }
}

void MainWindow::endCaptureOnCameraFault(const QString &text)
{
    // A series with pictures missing would reach the reconstruction short of
    // its count, at the wrong angles: the capture ends here and the session
    // starts again once the message is answered.
    qCWarning(lcScan) << "capture ended: a camera stopped delivering pictures;" << frameCountB << "bottom and"
                      << frameCountT << "top pictures taken";
    stopIfRunning(timerSaveFrame);
    frameCountB = 0;
    frameCountT = 0;
    openErrorDialog(text);
    backtoMainWindow();
}

void MainWindow::endCaptureOnSaveFault()
{
    // As for a camera fault: the series is not whole, so it is not
    // reconstructed. The savers logged each picture's cause.
    qCWarning(lcScan) << "capture ended: a scan picture could not be saved;" << frameCountB << "bottom and"
                      << frameCountT << "top pictures taken";
    stopIfRunning(timerSaveFrame);
    frameCountB = 0;
    frameCountT = 0;
    // Told once: failures still on their way belong to this capture.
    flag_SaveImgFailedShown = true;
    openMiddleErrorDialog(scanPictureNotSavedMessage());
    backtoMainWindow();
}

void MainWindow::saveImgDone()
{
    qCDebug(lcScan) << "saveImgDone";
    // The savers write in their own threads, the last pictures may still be
    // queued there: the reconstruction lists the working folder, so it starts
    // once both savers have written what they were given, and only when
    // every picture was written.
    int failed = 0;
    for (FrameSaver *saver : std::initializer_list<FrameSaver *>{saveImgB, saveImgT}) {
        int n = 0;
        QMetaObject::invokeMethod(saver, [saver] { return saver->failedPictures(); }, Qt::BlockingQueuedConnection,
                                  &n);
        failed += n;
    }
    if (failed > 0) {
        endCaptureOnSaveFault();
        return;
    }
    frameCountB = 0;
    frameCountT = 0;
    closeWebcam();
    showCloud();
    hintPage = 3;
    hintStep = 4;
    startIfIdle(timerProgress);
    buildCloud->start();
    whiteCloudStart();
}

void MainWindow::showCloud()
{
    qCDebug(lcScan) << "showCloud";
    auto channel = [](const char *key) {
        const QString fallback = QStringLiteral("140");
        return HLVScanConfig ? HLVScanConfig->value(QLatin1String(key), fallback).toString() : fallback;
    };
    const QString r = channel("BackgroundColorR");
    const QString g = channel("BackgroundColorG");
    const QString b = channel("BackgroundColorB");
    ui->label_widget_GL_bg->setStyleSheet(
        QStringLiteral("QLabel , QLabel::item { background-color: rgb(%1,%2,%3);}").arg(r, g, b));
    ui->stackedWidget->setCurrentIndex(1);
    InitCycleBanner();
    if (movieCloudLoading)
        movieCloudLoading->start();
    for (QWidget *w : std::initializer_list<QWidget *>{ui->label_GreyLeft, ui->label_GreyMiddle, ui->label_GreyRight,
                                                        ui->label_Percentage, ui->label_Purple,
                                                        ui->pushButton_CancelProgress, ui->groupBox_ProgressBar}) {
        w->setEnabled(true);
        w->show();
    }
    scanStartTime = QTime::currentTime();
    qCDebug(lcScan) << "startScanTime" << scanStartTime.toString(QStringLiteral("hh:mm:ss"));
}

void MainWindow::on_pushButton_CancelProgress_clicked()
{
    if (flag_Cancelling) {
        qCDebug(lcScan) << "Canceling...Please wait";
        return;
    }
    qCDebug(lcScan) << "on_pushButton_CancelProgress_clicked";
    for (QTimer *timer : {timerWhiteCloud, timerColorCloud, timerColorModel, timerProgress})
        stopIfRunning(timer);
    emit signalStopAlgorithm();
    flag_Cancelling = true;
}
