// Texts and tool tips of the main window.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "mainwindow/formapply.h"
#include "mainwindow/tooltips.h"

#include <QDebug>

void MainWindow::Set_ToolTips()
{
    qDebug() << "Set_ToolTips";
    formapply::applyToolTips(this, tooltips::table());
}
