// The main window's crop mode: the crop buttons and keys over the camera
// pictures, the regions the bands report, and the regions sent to the bands
// and the picture savers. The scan session keeps each camera's region and
// decides it; the window shows it.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/logging.h"
#include "app/messages.h"
#include "capture/cameralabel.h"
#include "capture/camerapages.h"
#include "capture/resizerubberband.h"
#include "scan/scansession.h"

#include <QDebug>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// What crop mode touches of one camera picture on the form.
struct CropCamera {
    ScanCamera which;
    int number; // 1 bottom camera, 2 top camera
    CameraLabel *label;
    ResizeRubberBand *band;
    QPushButton *otherCutButton;
    int standardTop;
};

CropCamera bottomCamera(Ui::MainWindow &ui, CameraPages &pages)
{
    return {ScanCamera::Bottom, 1, ui.label_CameraImg1, pages.band1(), ui.pushButton_CutImg2, 4};
}

CropCamera topCamera(Ui::MainWindow &ui, CameraPages &pages)
{
    return {ScanCamera::Top, 2, ui.label_CameraImg2, pages.band2(), ui.pushButton_CutImg1, 8};
}

void setCropButtons(Ui::MainWindow &ui, const CropCamera &c, bool enabled)
{
    for (QPushButton *b : {c.otherCutButton, ui.pushButton_CamSet1, ui.pushButton_CamSet2, ui.pushButton_Start})
        b->setEnabled(enabled);
    ui.pushButton_Start->setVisible(true);
}

// The label's clip mode; switched off, the label asks its band for the
// region last released, which comes back through setImgRegion1 or
// setImgRegion2.
void clipPicture(const CropCamera &c, bool on)
{
    if (c.number == 1)
        c.label->startClipCamera1(on);
    else
        c.label->startClipCamera2(on);
}

void enterCropMode(MainWindow &w, Ui::MainWindow &ui, ScanSession &session, const CropCamera &c)
{
    // Both bands know whose crop mode it is before either is resized.
    emit w.signalSetFlagTB(c.number);
    clipPicture(c, true);
    const CropRect region = session.enterCropMode(c.which, c.label->size(), c.standardTop);
    c.band->placeOverRegion(QRect(region.x, region.y, region.width, region.height));
    c.band->flag_band = c.number;
    c.band->show();
    setCropButtons(ui, c, false);
    ui.label_hint->setText(MsgConfirmCrop);
}

void confirmCropMode(MainWindow &w, Ui::MainWindow &ui, ScanSession &session, const CropCamera &c)
{
    const QVariant current = QVariant::fromValue(session.confirmCropMode(c.which));
    if (c.number == 1)
        emit w.signalSetBand1DefaultValue(current);
    else
        emit w.signalSetBand2DefaultValue(current);
    emit w.signalSetFlagTB(0);
    ui.label_hint->setText(MsgPlaceObject);
    c.band->hide();
    clipPicture(c, false);
    setCropButtons(ui, c, true);
}

void cropButton(MainWindow &w, Ui::MainWindow &ui, ScanSession &session, const CropCamera &c)
{
    if (session.cropMode(c.which))
        confirmCropMode(w, ui, session, c);
    else
        enterCropMode(w, ui, session, c);
}

void storeRegion(ScanSession &session, const CropCamera &c, const cameracrop &region)
{
    if (!session.storeCropRegion(c.which, region, c.label->size()))
        qCDebug(lcCamera) << "setImgRegion" << c.number << "outside its picture, kept the region before";
}

}

void MainWindow::on_pushButton_CutImg1_clicked()
{
    cropButton(*this, *ui, *m_session, bottomCamera(*ui, *m_cameraPages));
}

void MainWindow::on_pushButton_CutImg2_clicked()
{
    cropButton(*this, *ui, *m_session, topCamera(*ui, *m_cameraPages));
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // Return or Enter confirms crop mode; the window has no other keys.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return;
    if (m_session->flag_CutCamera1())
        on_pushButton_CutImg1_clicked();
    else if (m_session->flag_CutCamera2())
        on_pushButton_CutImg2_clicked();
}

void MainWindow::setImgRegion1(cameracrop region)
{
    storeRegion(*m_session, bottomCamera(*ui, *m_cameraPages), region);
}

void MainWindow::setImgRegion2(cameracrop region)
{
    storeRegion(*m_session, topCamera(*ui, *m_cameraPages), region);
}

void MainWindow::reNewResizeRubberBand()
{
    const cameracrop region1 = m_session->reseedCropRegion(ScanCamera::Bottom, ui->label_CameraImg1->size());
    emit signalSetDefaultRegion1(QVariant::fromValue(region1));
    const cameracrop region2 = m_session->reseedCropRegion(ScanCamera::Top, ui->label_CameraImg2->size());
    emit signalSetDefaultRegion2(QVariant::fromValue(region2));
}

void MainWindow::setDefaultRegionTB()
{
    // A new session: a failed picture will be told again.
    m_session->setSaveFailureTold(false);
    emit signalSetDefaultRegionB(QVariant::fromValue(m_session->sensorRegion(ScanCamera::Bottom)));
    emit signalSetDefaultRegionT(QVariant::fromValue(m_session->sensorRegion(ScanCamera::Top)));
}

void MainWindow::saveImgFailed(QString message)
{
    qCWarning(lcCamera).noquote() << "saveImgFailed:" << message;
    if (m_session->saveFailureToTell())
        endCaptureOnSaveFault();
}
