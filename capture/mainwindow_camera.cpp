// The main window's camera handlers: discovery and opening, live and
// warm-up previews and camera settings. Crop mode is mainwindow_crop.cpp.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include <QDebug>

void MainWindow::seletCam1()
{
    emit signalSeletCam1(1);
}

void MainWindow::seletCam2()
{
    emit signalSeletCam2(2);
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
