// Control visibility and the page-change rule.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include <QDebug>

void MainWindow::on_stackedWidget_currentChanged(int)
{
    qDebug() << "on_stackedWidget_currentChanged";
}

void MainWindow::uiRescanSetting()
{
    qDebug() << "uiRescanSetting";
}

void MainWindow::uiEnableVisible()
{
    qDebug() << "uiEnableVisible";
}
