// Toolbar icon states.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include <QDebug>

void MainWindow::ChangeIconStatus()
{
    qDebug() << "ChangeIconStatus";
}
