// The three error boxes' openers. The boxes themselves are dialogs/.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include <QDebug>

void MainWindow::openErrorDialog(QString)
{
    qDebug() << "openErrorDialog";
}

void MainWindow::openBigErrorDialog(QString)
{
    qDebug() << "openBigErrorDialog";
}

void MainWindow::openMiddleErrorDialog(QString)
{
    qDebug() << "openMiddleErrorDialog";
}

void MainWindow::openBigErrorString()
{
    qDebug() << "openBigErrorString";
}
