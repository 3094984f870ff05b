// Help and Settings menu entries that open the general dialogs.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include <QDebug>

void MainWindow::on_actionAbout_Velasca_Vexa_triggered()
{
    qDebug() << "on_actionAbout_Velasca_Vexa_triggered";
}

void MainWindow::on_actionPreference_triggered()
{
    qDebug() << "on_actionPreference_triggered";
}

void MainWindow::on_actionThings_to_Know_triggered()
{
    qDebug() << "on_actionThings_to_Know_triggered";
}
