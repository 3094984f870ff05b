// The main window's crop mode: the crop buttons and keys over the camera
// pictures, the regions the bands report, and the regions sent to the bands
// and the picture savers.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include <QDebug>
#include <QKeyEvent>

void MainWindow::setImgRegion1(cameracrop region)
{
    tempCameraCutSize1 = region;
    tempRatioBand1 = cropRatios(CropRect{region.pos_x, region.pos_y, region.frame_width, region.frame_height},
                                ui->label_CameraImg1->width(), ui->label_CameraImg1->height());
}

void MainWindow::setImgRegion2(cameracrop region)
{
    tempCameraCutSize2 = region;
    tempRatioBand2 = cropRatios(CropRect{region.pos_x, region.pos_y, region.frame_width, region.frame_height},
                                ui->label_CameraImg2->width(), ui->label_CameraImg2->height());
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    qDebug() << "keyPressEvent";
    QMainWindow::keyPressEvent(event);
}

void MainWindow::reNewResizeRubberBand()
{
    qDebug() << "reNewResizeRubberBand";
}

void MainWindow::on_pushButton_CutImg1_clicked()
{
    qDebug() << "on_pushButton_CutImg1_clicked";
}

void MainWindow::on_pushButton_CutImg2_clicked()
{
    qDebug() << "on_pushButton_CutImg2_clicked";
}

void MainWindow::setDefaultRegionTB()
{
    emit signalSetDefaultRegionB(QVariant::fromValue(sensorCrop(tempRatioBand1)));
    emit signalSetDefaultRegionT(QVariant::fromValue(sensorCrop(tempRatioBand2)));
}
