// The main window's capture: the SCAN button, the capture tick that takes the
// cameras' pictures in turn while the turntable turns, the end of the capture
// that starts the reconstruction, the cloud page and its Cancel.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/logging.h"
#include "app/messages.h"
#include "app/settings.h"
#include "app/timers.h"
#include "capture/framesaver.h"
#include "capture/picturesavers.h"
#include "scan/buildcloud.h"
#include "scan/capturetick.h"
#include "scan/scansession.h"

#include <QMovie>
#include <QSettings>
#include <QTimer>


namespace {

recon::PictureRegion pictureRegion(const cameracrop &crop)
{
    return {crop.pos_x, crop.pos_y, crop.frame_width, crop.frame_height};
}

} // namespace

void MainWindow::on_pushButton_Start_clicked()
{
    qCDebug(lcScan) << "on_pushButton_Start_clicked";
    const ScanSession::CaptureRegions regions = m_session->beginCapture();
    emit signalSetRegionB(QVariant::fromValue(regions.bottom));
    emit signalSetRegionT(QVariant::fromValue(regions.top));
    // The reconstruction maps the cut pictures back into the whole picture.
    buildCloud->setPictureRegions(pictureRegion(regions.bottom), pictureRegion(regions.top));

    m_session->setCapturePreviewSize(ScanCamera::Bottom, ui->label_CameraImg1->size());
    m_session->setCapturePreviewSize(ScanCamera::Top, ui->label_CameraImg2->size());

    stopIfRunning(timerCheckStatus);
    stopIfRunning(timerCheckStatus5s);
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

    const int quality = m_session->qualityMode();
    ui->label_SelectQ_cloud->setText(quality == 0 ? tr("Normal") : quality == 1 ? tr("High") : tr("Excellent"));
    static const char *const lights[] = {QT_TR_NOOP("Auto"), QT_TR_NOOP("Dark"), QT_TR_NOOP("Normal"),
                                         QT_TR_NOOP("Bright")};
    const int environment = m_session->environmentMode();
    ui->label_SelectE_cloud->setText(environment >= 0 && environment < 4 ? tr(lights[environment]) : tr("Custom"));
}

void MainWindow::saveFrame()
{
    // The tick only decides; the frame is read, turned and fitted on its
    // camera's feed thread and comes back through takeCaptureStep().
    m_session->setCapturePreviewSize(ScanCamera::Bottom, ui->label_CameraImg1->size());
    m_session->setCapturePreviewSize(ScanCamera::Top, ui->label_CameraImg2->size());
    m_session->captureTick();
}

void MainWindow::takeCaptureStep(const ScanSession::CaptureStep &step)
{
    if (step.save) {
        if (step.bottom)
            emit signalSaveBottomImg(step.picture);
        else
            emit signalSaveTopImg(step.picture);
    }
    if (!step.preview.isNull()) {
        QLabel *label = step.bottom ? ui->label_CameraImg1 : ui->label_CameraImg2;
        label->setPixmap(QPixmap::fromImage(step.preview));
    }
    if (step.outcome == capturetick::Outcome::Continue && !step.arrived)
        qCWarning(lcScan) << "capture: no frame from the" << (step.bottom ? "bottom" : "top") << "camera";

    switch (step.outcome) {
    case capturetick::Outcome::Continue:
        break;
    case capturetick::Outcome::Complete:
        if (!step.anglesWritten) {
            endCaptureOnSaveFault(messageWithCause(pictureAnglesNotSavedMessage(), step.anglesCause));
            break;
        }
        saveImgDone();
        break;
    case capturetick::Outcome::BottomStopped:
        endCaptureOnCameraFault(MsgBottomCameraDisconnected);
        break;
    case capturetick::Outcome::TopMissing:
        endCaptureOnCameraFault(MsgTopCameraDisconnected);
        break;
    case capturetick::Outcome::Gaps:
    case capturetick::Outcome::StartUnknown:
        endCaptureOnGaps(MsgCaptureIncomplete);
        break;
    case capturetick::Outcome::PrinterLate:
        // Not the computer's doing: closing programs would change nothing.
        endCaptureOnGaps(printerAnsweredLateMessage(step.answerDelayMs));
        break;
    }
}

void MainWindow::endCaptureOnGaps(const QString &text)
{
    // The pictures were placed at the angles they were taken at, but too
    // much of the turn has none (or, the turn's start unknown, none could be
    // placed): a model from them would be wrong, and the scan can be started
    // again.
    qCWarning(lcScan) << "capture ended: the pictures do not cover the turn;" << m_session->frameCountB()
                      << "bottom and" << m_session->frameCountT() << "top pictures taken";
    m_session->abandonCapture();
    openErrorDialog(text);
    backtoMainWindow();
}

void MainWindow::endCaptureOnCameraFault(const QString &text)
{
    // A series with pictures missing would reach the reconstruction short of
    // its count, at the wrong angles: the capture ends here and the session
    // starts again once the message is answered.
    qCWarning(lcScan) << "capture ended: a camera stopped delivering pictures;" << m_session->frameCountB()
                      << "bottom and" << m_session->frameCountT() << "top pictures taken";
    m_session->abandonCapture();
    openErrorDialog(text);
    backtoMainWindow();
}

void MainWindow::endCaptureOnSaveFault(const QString &message)
{
    // As for a camera fault: the series is not whole, so it is not
    // reconstructed. The savers logged each picture's cause.
    qCWarning(lcScan) << "capture ended:" << (message.isEmpty() ? "a scan picture" : "the pictures' angle file")
                      << "could not be saved;" << m_session->frameCountB() << "bottom and"
                      << m_session->frameCountT() << "top pictures taken";
    m_session->abandonCapture();
    // Told once: failures still on their way belong to this capture.
    m_session->setSaveFailureTold(true);
    openMiddleErrorDialog(message.isEmpty() ? scanPictureNotSavedMessage() : message);
    backtoMainWindow();
}

void MainWindow::saveImgDone()
{
    qCDebug(lcScan) << "saveImgDone";
    // The cameras are let go of and the savers write in their own threads,
    // the last pictures may still be queued there: the reconstruction lists
    // the working folder, so it starts once the cameras are released and
    // both savers have written what they were given, and only when every
    // picture was written. Nothing here waits for them.
    closeWebcam();
    m_session->handOverCapture([this](int failedPictures) {
        if (failedPictures > 0) {
            endCaptureOnSaveFault();
            return;
        }
        showCloud();
        m_session->beginReconstruction();
        buildCloud->start();
        whiteCloudStart();
    });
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
    m_session->markScanStart();
    qCDebug(lcScan) << "startScanTime" << m_session->scanStartTime().toString(QStringLiteral("hh:mm:ss"));
}

void MainWindow::on_pushButton_CancelProgress_clicked()
{
    if (!m_session->requestCancel()) {
        qCDebug(lcScan) << "Canceling...Please wait";
        return;
    }
    qCDebug(lcScan) << "on_pushButton_CancelProgress_clicked";
    emit signalStopAlgorithm();
}
