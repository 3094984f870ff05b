// The main window's camera handlers: discovery and opening, live and
// warm-up previews, camera settings and the crop regions of the previews.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include <QDebug>
#include <QKeyEvent>

void MainWindow::seletCam1()
{
    emit signalSeletCam1(1);
}

void MainWindow::seletCam2()
{
    emit signalSeletCam2(2);
}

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

void MainWindow::catchFrameT()
{
    qDebug() << "catchFrameT";
}

void MainWindow::catchFrameB()
{
    qDebug() << "catchFrameB";
}

void MainWindow::catchFrameT_Temp()
{
    qDebug() << "catchFrameT_Temp";
}

void MainWindow::catchFrameB_Temp()
{
    qDebug() << "catchFrameB_Temp";
}

void MainWindow::setWebcam()
{
    qDebug() << "setWebcam";
}

void MainWindow::setWebcam_Temp()
{
    qDebug() << "setWebcam_Temp";
}

void MainWindow::resetWebcam()
{
    qDebug() << "resetWebcam";
}

void MainWindow::closeWebcam()
{
    qDebug() << "closeWebcam";
}

void MainWindow::findWebcamPIDVID()
{
    qDebug() << "findWebcamPIDVID";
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
