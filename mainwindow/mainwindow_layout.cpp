// Window size rule and page layout.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include <QDebug>

void MainWindow::uiDefaultSetting()
{
    qDebug() << "uiDefaultSetting";
}

void MainWindow::resizeEvent(QResizeEvent *)
{
    qDebug() << "resizeEvent";
}
