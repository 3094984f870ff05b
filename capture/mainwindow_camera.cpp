// The main window's camera handlers: discovery and opening, live and
// warm-up previews and camera settings. Crop mode is mainwindow_crop.cpp.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/logging.h"
#include "app/messages.h"
#include "app/timers.h"
#include "capture/camerabackend.h"
#include "capture/cameradiscovery.h"
#include "capture/camerafeed.h"
#include "capture/camerasetup.h"
#include "capture/previewcount.h"
#include "capture/previewpicture.h"
#include "capture/setcameradialog.h"
#include "printer/linkmachine.h"

#include <QDebug>
#include <QPixmap>
#include <QTime>
#include <QTimer>

void MainWindow::seletCam1()
{
    emit signalSeletCam1(1);
}

void MainWindow::seletCam2()
{
    emit signalSeletCam2(2);
}

namespace {

QString timeNow()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

// The log line that goes with each missing-camera message.
const char *missingCameraLogLine(const QString &message)
{
    if (message == MsgBothCamerasDisconnected)
        return "ERROR: No bottom and top camera";
    if (message == MsgBottomCameraDisconnected)
        return "ERROR: No bottom camera";
    return "ERROR: No top camera";
}

// One of the four preview timers' slots: the camera it reads, where its
// picture goes, its count of empty frames and the timer pair it belongs to.
struct PreviewSlot {
    CameraFeed *MainWindow::*camera;
    cv::Mat *MainWindow::*frame;
    qint32 MainWindow::*emptyInARow;
    QTimer *MainWindow::*firstTimer;
    QTimer *MainWindow::*secondTimer;
    const char *lossLogLine;
    const QString *lossMessage;
};

const PreviewSlot TopMain{&MainWindow::camT, &MainWindow::frameT, &MainWindow::cameraLockCountT,
                          &MainWindow::timerCatchT, &MainWindow::timerCatchB,
                          "ERROR: CameraT disconnect", &MsgTopCameraDisconnected};
const PreviewSlot BottomMain{&MainWindow::camB, &MainWindow::frameB, &MainWindow::cameraLockCountB,
                             &MainWindow::timerCatchT, &MainWindow::timerCatchB,
                             "ERROR: CameraB disconnect", &MsgBottomCameraDisconnected};
const PreviewSlot TopWarmUp{&MainWindow::camT, &MainWindow::frameT, &MainWindow::cameraLockCountT,
                            &MainWindow::timerCatchT_Temp, &MainWindow::timerCatchB_Temp,
                            "ERROR: CameraT(temp) disconnect", &MsgTopCameraDisconnected};
const PreviewSlot BottomWarmUp{&MainWindow::camB, &MainWindow::frameB, &MainWindow::cameraLockCountB,
                               &MainWindow::timerCatchT_Temp, &MainWindow::timerCatchB_Temp,
                               "ERROR: CameraB(temp) disconnect", &MsgBottomCameraDisconnected};

QLabel *previewLabel(MainWindow &w, const PreviewSlot &slot)
{
    return slot.camera == &MainWindow::camB ? static_cast<QLabel *>(w.ui->label_CameraImg1)
                                            : static_cast<QLabel *>(w.ui->label_CameraImg2);
}

// One preview tick: takes the frame read since the last tick and shows it, or
// counts an empty one; on the empty frame that means the camera is lost, the
// pair's timers stop, the camera is released and the loss is told. A closed
// camera gives an empty frame on every tick. True for a good frame.
bool previewTick(MainWindow &w, const PreviewSlot &slot)
{
    CameraFeed *&camera = w.*slot.camera;
    QLabel *label = previewLabel(w, slot);
    const CameraFeed::Poll poll = camera ? camera->poll(label->size()) : CameraFeed::Poll::Empty;
    if (poll == CameraFeed::Poll::Pending)
        return false;
    w.*slot.frame = camera ? camera->frame() : nullptr;
    if (poll == CameraFeed::Poll::Good) {
        const QImage picture = camera->preview();
        if (!picture.isNull())
            label->setPixmap(QPixmap::fromImage(picture));
        w.*slot.emptyInARow = 0;
        return true;
    }
    const bool lost = countEmptyFrame(w.*slot.emptyInARow);
    if (slot.camera == &MainWindow::camB && slot.firstTimer == &MainWindow::timerCatchT_Temp)
        qCDebug(lcCamera) << "cameraLockCountB = " << w.cameraLockCountB;
    if (!lost)
        return false;
    stopIfRunning(w.*slot.firstTimer);
    stopIfRunning(w.*slot.secondTimer);
    w.*slot.frame = nullptr;
    delete camera;
    camera = nullptr;
    qCWarning(lcCamera) << slot.lossLogLine;
    w.openErrorDialog(*slot.lossMessage);
    return false;
}

}

void MainWindow::catchFrameT()
{
    previewTick(*this, TopMain);
}

void MainWindow::catchFrameB()
{
    if (!previewTick(*this, BottomMain))
        return;
    switch (countMainBottomFrame(exchangeLightCount, flag_ExchangeLightDone, flag_ExchangeLightOnce)) {
    case AutoSelection::None:
        break;
    case AutoSelection::Pass:
        qCDebug(lcCamera) << "Exchange light, timeNew = " << timeNow();
        break;
    case AutoSelection::Click:
        qCDebug(lcCamera) << "Exchange light, timeNew = " << timeNow();
        // Through the buttons' own handlers, exactly as the user's clicks.
        if (flag_QCT) {
            emit ui->pushButton_Normal->clicked(false);
            emit ui->pushButton_Low->clicked(false);
        } else {
            emit ui->pushButton_Auto->clicked(false);
            emit ui->pushButton_Medium->clicked(false);
        }
        break;
    }
}

void MainWindow::catchFrameT_Temp()
{
    previewTick(*this, TopWarmUp);
}

void MainWindow::catchFrameB_Temp()
{
    if (!previewTick(*this, BottomWarmUp))
        return;
    if (countWarmUpFrame(tempFrameCountB, flag_StandardBrand == 1)) {
        stopIfRunning(timerCatchT_Temp);
        stopIfRunning(timerCatchB_Temp);
        setWebcam();
    }
}

void MainWindow::setWebcamPropB()
{
    applyCameraValues(cameraBackend().controls(), camB, bottomCameraUniqueID, ScanCamera::Bottom, CameraStage::Main,
                      pictureValues(setCameraDialog->returncamCurrentSettings(), ScanCamera::Bottom));
}

void MainWindow::setWebcamPropT()
{
    applyCameraValues(cameraBackend().controls(), camT, topCameraUniqueID, ScanCamera::Top, CameraStage::Main,
                      pictureValues(setCameraDialog->returncamCurrentSettings(), ScanCamera::Top));
}

void MainWindow::setWebcamPropB_Temp()
{
    applyCameraValues(cameraBackend().controls(), camB, bottomCameraUniqueID, ScanCamera::Bottom,
                      CameraStage::WarmUp, pictureValues(setCameraDialog->returncamCurrentSettings(), ScanCamera::Bottom));
}

void MainWindow::setWebcamPropT_Temp()
{
    applyCameraValues(cameraBackend().controls(), camT, topCameraUniqueID, ScanCamera::Top, CameraStage::WarmUp,
                      pictureValues(setCameraDialog->returncamCurrentSettings(), ScanCamera::Top));
}

void MainWindow::setWebcam()
{
    qCDebug(lcCamera) << "setWebcam";
    setWebcamPropB();
    setWebcamPropT();
    qCDebug(lcCamera) << "timerCatchT->start, timeNew = " << timeNow();
    startIfIdle(timerCatchT);
    startIfIdle(timerCatchB);
    linkMachine->returnToIdle();
}

void MainWindow::setWebcam_Temp()
{
    qCDebug(lcCamera) << "1 flag_WebCamVIDLower = " << int(flag_WebCamVIDLower);
    qCDebug(lcCamera) << "setWebcam_Temp, CAMERAAUTO == 2";
    CameraBackend &backend = cameraBackend();
    const QList<CameraDeviceInfo> devices = backend.devices();
    const ScanCameraOpenIds ids = scanCameraOpenIds(flag_StandardBrand == 1);
    const int bottom = positionByIds(devices, ids.bottom);
    const int top = positionByIds(devices, ids.top);
    if (bottom < 0 || top < 0) {
        // Another device in a scan camera's place would be previewed and
        // calibrated as if it were that camera: open nothing, say which is
        // missing.
        const QStringList messages = missingCameraMessages(bottom >= 0, top >= 0);
        for (const QString &message : messages) {
            qCWarning(lcCamera) << missingCameraLogLine(message) << "with the opening ids";
            openErrorDialog(message);
        }
        return;
    }
    auto openFeed = [&backend](const CameraDeviceInfo &device) {
        return new CameraFeed([&backend, device] { return backend.openDevice(device); });
    };
    delete camB;
    camB = openFeed(devices.at(bottom));
    setWebcamPropB_Temp();
    delete camT;
    camT = openFeed(devices.at(top));
    setWebcamPropT_Temp();
    startIfIdle(timerCatchT_Temp);
    startIfIdle(timerCatchB_Temp);
}

void MainWindow::resetWebcam()
{
    qCDebug(lcCamera) << "resetWebcam";
    setWebcamPropB();
    setWebcamPropT();
}

void MainWindow::closeWebcam()
{
    qCDebug(lcCamera) << "closeWebcam";
    for (QTimer *timer : {timerCatchT, timerCatchB, timerCatchT_Temp, timerCatchB_Temp, timerCheckStatus5s})
        stopIfRunning(timer);
    frameB = nullptr;
    frameT = nullptr;
    if (camB) {
        qCDebug(lcCamera) << "release camB";
        delete camB;
        camB = nullptr;
    }
    if (camT) {
        qCDebug(lcCamera) << "release camT";
        delete camT;
        camT = nullptr;
    }
    for (QLabel *label : {static_cast<QLabel *>(ui->label_CameraImg1), static_cast<QLabel *>(ui->label_CameraImg2)})
        label->setPixmap(QPixmap::fromImage(closedPreview(label->size())));
}

void MainWindow::findWebcamPIDVID()
{
    qCDebug(lcCamera) << "findWebcamPIDVID";
    const QList<CameraDeviceInfo> devices = cameraBackend().devices();
    qCDebug(lcCamera) << "cameraCount = " << devices.size();
    if (devices.isEmpty()) {
        qCWarning(lcCamera) << "ERROR: No camera";
        return;
    }
    for (int i = 0; i < devices.size(); ++i) {
        const CameraDeviceInfo &d = devices.at(i);
        qCDebug(lcCamera).noquote() << "CameraUniqueID   : " << d.uniqueId << "i = " << i << "deviceName = " << d.name
                          << "vidTemp = " << d.vendorId << "pidTemp = " << d.productId;
    }
    const CameraDiscovery found = discoverScanCameras(devices, scanCameraIdentity());
    if (found.bottomFound) {
        qCDebug(lcCamera) << "Find bottom camera";
        flag_FindBottomCamera = true;
        bottomCameraUniqueID = found.bottomUniqueId;
        flag_WebCamVIDLower = found.bottomHasCameraVendor;
        qCDebug(lcCamera) << "flag_WebCamVIDLower = " << int(flag_WebCamVIDLower);
    }
    if (found.topFound) {
        qCDebug(lcCamera) << "Find top camera";
        flag_FindTopCamera = true;
        topCameraUniqueID = found.topUniqueId;
    }
    const QStringList missing = missingCameraMessages(found.bottomFound, found.topFound);
    for (const QString &message : missing) {
        qCWarning(lcCamera) << missingCameraLogLine(message);
        openErrorDialog(message);
    }
    if (!missing.isEmpty())
        return;

    setWebcam_Temp();

    const CropRect crop1 = labelCropRect(tempRatioBand1, ui->label_CameraImg1->width(), ui->label_CameraImg1->height());
    setCropRect(tempCameraCutSize1, crop1);
    emit signalSetDefaultRegion1(QVariant::fromValue(tempCameraCutSize1));
    const CropRect crop2 = labelCropRect(tempRatioBand2, ui->label_CameraImg2->width(), ui->label_CameraImg2->height());
    setCropRect(tempCameraCutSize2, crop2);
    emit signalSetDefaultRegion2(QVariant::fromValue(tempCameraCutSize2));
    emit signalSetNewSaveImg(flag_NewSaveImg);
}
