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
#include "capture/cameralabel.h"
#include "capture/camerapages.h"
#include "capture/camerasetup.h"
#include "capture/previewcount.h"
#include "capture/previewpicture.h"
#include "capture/setcameradialog.h"
#include "printer/linkmachine.h"
#include "scan/scansession.h"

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

// The camera settings dialog's picture values for one camera and stage, set
// on the open camera.
void applyPictureValues(ScanSession &session, SetCameraDialog &dialog, ScanCamera which, CameraStage stage)
{
    const QString &id = which == ScanCamera::Bottom ? session.bottomCameraUniqueID() : session.topCameraUniqueID();
    applyCameraValues(cameraBackend().controls(), session.camera(which), id, which, stage,
                      pictureValues(dialog.returncamCurrentSettings(), which));
}

// One preview tick of one camera: the picture to its label, or the loss
// told (the session has stopped the stage's timers and released the camera).
// While the window has not yet painted the label's last picture, the tick
// passes. True for a good frame.
bool previewTick(MainWindow &w, ScanCamera which, CameraStage stage, CameraLabel *label)
{
    // The label holds the tick back only while the camera is open. Without a camera the session is
    // asked at once, so a label that stays unpainted does not delay news of a loss.
    if (w.session().camera(which) && !label->readyForPicture())
        return false;
    const bool bottom = which == ScanCamera::Bottom;
    switch (w.session().previewTick(which, stage, label->size())) {
    case ScanSession::Preview::Pending:
    case ScanSession::Preview::Empty:
        return false;
    case ScanSession::Preview::Good: {
        const QImage picture = w.session().previewPicture(which);
        // A null picture leaves the label as it was, but the frame still counts as good, so the
        // caller's own frame step goes on.
        if (!picture.isNull())
            label->showPicture(picture);
        return true;
    }
    case ScanSession::Preview::Lost:
        break;
    }
    const bool warmUp = stage == CameraStage::WarmUp;
    qCWarning(lcCamera) << (bottom ? (warmUp ? "ERROR: CameraB(temp) disconnect" : "ERROR: CameraB disconnect")
                                   : (warmUp ? "ERROR: CameraT(temp) disconnect" : "ERROR: CameraT disconnect"));
    w.openErrorDialog(bottom ? MsgBottomCameraDisconnected : MsgTopCameraDisconnected);
    return false;
}

}

void MainWindow::catchFrameT()
{
    previewTick(*this, ScanCamera::Top, CameraStage::Main, ui->label_CameraImg2);
}

void MainWindow::catchFrameB()
{
    // A busy label, an empty frame and a loss all end here, so the session's bottom-frame step
    // runs once per good frame and not once per timer tick.
    if (!previewTick(*this, ScanCamera::Bottom, CameraStage::Main, ui->label_CameraImg1))
        return;
    switch (m_session->mainBottomFrame()) {
    case AutoSelection::None:
        break;
    case AutoSelection::Pass:
        qCDebug(lcCamera) << "Exchange light, timeNew = " << timeNow();
        break;
    case AutoSelection::Click:
        qCDebug(lcCamera) << "Exchange light, timeNew = " << timeNow();
        // Through the buttons' own handlers, exactly as the user's clicks.
        if (flag_QCT) {
            // A direct connection runs the slot inside the emit, so the first button's handler has
            // finished before the second one's starts. The order matters: Normal then Low with
            // flag_QCT set, Auto then Medium without it.
            emit ui->pushButton_Normal->clicked(false);
            emit ui->pushButton_Low->clicked(false);
        } else {
            emit ui->pushButton_Auto->clicked(false);
            emit ui->pushButton_Medium->clicked(false);
        }
        break;
    }
}

// The result is dropped: top frames are shown but have no say in ending the warm-up, which
// catchFrameB_Temp decides.
void MainWindow::catchFrameT_Temp()
{
    previewTick(*this, ScanCamera::Top, CameraStage::WarmUp, ui->label_CameraImg2);
}

// The warm-up ends here. The && keeps warmUpBottomFrame from being asked on a tick without a good
// frame; once it answers true, setWebcam gives both cameras their live values, whatever the top
// preview last showed.
void MainWindow::catchFrameB_Temp()
{
    if (previewTick(*this, ScanCamera::Bottom, CameraStage::WarmUp, ui->label_CameraImg1) &&
        m_session->warmUpBottomFrame())
        setWebcam();
}

void MainWindow::setWebcamPropB()
{
    applyPictureValues(*m_session, *m_cameraPages->setCameraDialog(), ScanCamera::Bottom, CameraStage::Main);
}

void MainWindow::setWebcamPropT()
{
    applyPictureValues(*m_session, *m_cameraPages->setCameraDialog(), ScanCamera::Top, CameraStage::Main);
}

void MainWindow::setWebcamPropB_Temp()
{
    applyPictureValues(*m_session, *m_cameraPages->setCameraDialog(), ScanCamera::Bottom, CameraStage::WarmUp);
}

void MainWindow::setWebcamPropT_Temp()
{
    applyPictureValues(*m_session, *m_cameraPages->setCameraDialog(), ScanCamera::Top, CameraStage::WarmUp);
}

// Goes from warm-up to live preview. Both cameras are given their Main values before the live
// timers start, so the first live tick comes after them; the machine is sent back to idle last.
void MainWindow::setWebcam()
{
    qCDebug(lcCamera) << "setWebcam";
    setWebcamPropB();
    setWebcamPropT();
    qCDebug(lcCamera) << "timerCatchT->start, timeNew = " << timeNow();
    startIfIdle(m_session->timerCatchT());
    startIfIdle(m_session->timerCatchB());
    linkMachine->returnToIdle();
}

void MainWindow::setWebcam_Temp()
{
    qCDebug(lcCamera) << "1 flag_WebCamVIDLower = " << int(m_session->flag_WebCamVIDLower());
    qCDebug(lcCamera) << "setWebcam_Temp, CAMERAAUTO == 2";
    // The session does the opening and calls back with the camera whose warm-up values are due. It
    // returns messages, each shown in a dialog of its own, so two messages give two dialogs.
    const QStringList missing = m_session->openScanCameras(sharedCameraBackend(), [this](ScanCamera which) {
        which == ScanCamera::Bottom ? setWebcamPropB_Temp() : setWebcamPropT_Temp();
    });
    for (const QString &message : missing)
        openErrorDialog(message);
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
    stopIfRunning(timerCheckStatus5s);
    m_session->closeCameras();
    for (QLabel *label : {static_cast<QLabel *>(ui->label_CameraImg1), static_cast<QLabel *>(ui->label_CameraImg2)})
        label->setPixmap(QPixmap::fromImage(closedPreview(label->size())));
}

void MainWindow::findWebcamPIDVID()
{
    qCDebug(lcCamera) << "findWebcamPIDVID";
    const QList<CameraDeviceInfo> devices = cameraBackend().devices();
    qCDebug(lcCamera) << "cameraCount = " << devices.size();
    // With no device at all the search ends before takeDiscovery, so this call hands the session
    // no new result, and the error goes to the log without a dialog.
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
    m_session->takeDiscovery(found);
    if (found.bottomFound) {
        qCDebug(lcCamera) << "Find bottom camera";
        qCDebug(lcCamera) << "flag_WebCamVIDLower = " << int(m_session->flag_WebCamVIDLower());
    }
    if (found.topFound)
        qCDebug(lcCamera) << "Find top camera";
    const QStringList missing = missingCameraMessages(found.bottomFound, found.topFound);
    for (const QString &message : missing) {
        qCWarning(lcCamera) << missingCameraLogLine(message);
        openErrorDialog(message);
    }
    // One missing camera is enough to stop. With the bottom camera found and the top one not, the
    // session has the discovery and the user a message, but neither camera is opened and the crop
    // regions are not reseeded.
    if (!missing.isEmpty())
        return;

    setWebcam_Temp();
    // The bands start from the stored regions at the pictures' sizes now.
    reNewResizeRubberBand();
    // Reached once both cameras were discovered, even if opening one then failed, since
    // setWebcam_Temp reports failures by dialog and returns nothing.
    emit signalSetNewSaveImg(m_session->flag_NewSaveImg());
}
