// The main window's crop mode: the crop buttons and keys over the camera
// pictures, the regions the bands report, and the regions sent to the bands
// and the picture savers. Each camera keeps its region in label pixels and
// as ratios of its label's size; the ratios are the lasting form.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/logging.h"
#include "app/messages.h"
#include "capture/cameralabel.h"
#include "capture/framesaver.h"
#include "capture/resizerubberband.h"
#include "scan/scansession.h"

#include <QDebug>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// What crop mode touches of one camera picture.
struct CropCamera {
    Ui::MainWindow *ui;
    ScanSession *session;
    int number;  // 1 bottom camera, 2 top camera
    CameraLabel *label;
    ResizeRubberBand *band;
    QPushButton *otherCutButton;
    cameracrop &pixels;
    ratioband &ratios;
    bool &cropMode;
    bool &startFromStandard;
    int standardTop;
};

CropCamera bottomCamera(Ui::MainWindow &ui, ResizeRubberBand *band, ScanSession &s)
{
    return {&ui, &s, 1, ui.label_CameraImg1, band, ui.pushButton_CutImg2, s.tempCameraCutSize1,
            s.tempRatioBand1, s.flag_CutCamera1, s.flag_initAutoCatch_B, 4};
}

CropCamera topCamera(Ui::MainWindow &ui, ResizeRubberBand *band, ScanSession &s)
{
    return {&ui, &s, 2, ui.label_CameraImg2, band, ui.pushButton_CutImg1, s.tempCameraCutSize2,
            s.tempRatioBand2, s.flag_CutCamera2, s.flag_initAutoCatch_T, 8};
}

// The stored ratios as a region inside the label at its current size.
CropRect labelRegion(const ratioband &ratios, const QWidget *label)
{
    return normalisedCropRect(labelCropRect(ratios, label->width(), label->height()), label->width(),
                              label->height());
}

void setCropButtons(const CropCamera &c, bool enabled)
{
    for (QPushButton *b : {c.otherCutButton, c.ui->pushButton_CamSet1, c.ui->pushButton_CamSet2,
                           c.ui->pushButton_Start})
        b->setEnabled(enabled);
    c.ui->pushButton_Start->setVisible(true);
}

void enterCropMode(MainWindow &w, const CropCamera &c)
{
    if (c.session->timerHint->isActive())
        c.session->timerHint->stop();
    c.cropMode = true;
    // Both bands know whose crop mode it is before either is resized.
    emit w.signalSetFlagTB(c.number);
    if (c.number == 1)
        c.label->startClipCamera1(true);
    else
        c.label->startClipCamera2(true);

    const int width = c.label->width(), height = c.label->height();
    if (c.startFromStandard) {
        // Kept inside the label: on a wide, low label the 412:535 rectangle
        // would reach below it.
        const CropRect standard = normalisedCropRect(standardCropRect(width, c.standardTop), width, height);
        setCropRect(c.pixels, standard);
        c.ratios = cropRatios(standard, width, height);
    }
    const CropRect region = labelRegion(c.ratios, c.label);
    c.band->placeOverRegion(QRect(region.x, region.y, region.width, region.height));
    c.band->flag_band = c.number;
    c.band->show();

    setCropButtons(c, false);
    c.ui->label_hint->setText(MsgConfirmCrop);
    c.startFromStandard = false;
}

void confirmCropMode(MainWindow &w, const CropCamera &c)
{
    const QVariant current = QVariant::fromValue(c.pixels);
    if (c.number == 1)
        emit w.signalSetBand1DefaultValue(current);
    else
        emit w.signalSetBand2DefaultValue(current);
    emit w.signalSetFlagTB(0);
    c.ui->label_hint->setText(MsgPlaceObject);
    c.cropMode = false;
    c.band->hide();
    // The label asks its band for the region last released, which comes back
    // through setImgRegion1 or setImgRegion2.
    if (c.number == 1)
        c.label->startClipCamera1(false);
    else
        c.label->startClipCamera2(false);
    setCropButtons(c, true);
    if (!c.session->timerHint->isActive())
        c.session->timerHint->start();
}

void cropButton(MainWindow &w, const CropCamera &c)
{
    if (c.cropMode)
        confirmCropMode(w, c);
    else
        enterCropMode(w, c);
}

// Stores a region a band reports, kept inside the label with its edges in
// order. A region with nothing inside the label leaves the old one.
void storeRegion(const CropCamera &c, const cameracrop &region)
{
    const int width = c.label->width(), height = c.label->height();
    cameracrop stored = region;
    if (width > 0 && height > 0) {
        const CropRect inside = normalisedCropRect(cropRectOf(region), width, height);
        if (inside.isEmpty()) {
            qCDebug(lcCamera) << "setImgRegion" << c.number << "outside its picture, kept the region before";
            return;
        }
        setCropRect(stored, inside);
    }
    c.pixels = stored;
    c.ratios = cropRatios(cropRectOf(stored), width, height);
}

void reseedBand(const CropCamera &c)
{
    setCropRect(c.pixels, labelRegion(c.ratios, c.label));
}

}

void MainWindow::on_pushButton_CutImg1_clicked()
{
    cropButton(*this, bottomCamera(*ui, band1, *m_session));
}

void MainWindow::on_pushButton_CutImg2_clicked()
{
    cropButton(*this, topCamera(*ui, band2, *m_session));
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // Return or Enter confirms crop mode; the window has no other keys.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return;
    if (m_session->flag_CutCamera1)
        on_pushButton_CutImg1_clicked();
    else if (m_session->flag_CutCamera2)
        on_pushButton_CutImg2_clicked();
}

void MainWindow::setImgRegion1(cameracrop region)
{
    storeRegion(bottomCamera(*ui, band1, *m_session), region);
}

void MainWindow::setImgRegion2(cameracrop region)
{
    storeRegion(topCamera(*ui, band2, *m_session), region);
}

void MainWindow::reNewResizeRubberBand()
{
    reseedBand(bottomCamera(*ui, band1, *m_session));
    emit signalSetDefaultRegion1(QVariant::fromValue(m_session->tempCameraCutSize1));
    reseedBand(topCamera(*ui, band2, *m_session));
    emit signalSetDefaultRegion2(QVariant::fromValue(m_session->tempCameraCutSize2));
}

void MainWindow::setDefaultRegionTB()
{
    // A new session: a failed picture will be told again.
    m_session->flag_SaveImgFailedShown = false;
    emit signalSetDefaultRegionB(QVariant::fromValue(sensorCrop(m_session->tempRatioBand1)));
    emit signalSetDefaultRegionT(QVariant::fromValue(sensorCrop(m_session->tempRatioBand2)));
}

void MainWindow::saveImgFailed(QString message)
{
    qCWarning(lcCamera).noquote() << "saveImgFailed:" << message;
    // After the capture's end the failure was counted there (saveImgDone),
    // or it belongs to a capture that ended for another cause.
    if (!m_session->timerSaveFrame->isActive() || m_session->flag_SaveImgFailedShown)
        return;
    endCaptureOnSaveFault();
}
