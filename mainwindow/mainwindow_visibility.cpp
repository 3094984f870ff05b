// Control visibility and the page-change rule.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/messages.h"
#include "mainwindow/controlvisibility.h"
#include "mainwindow/formapply.h"
#include "mainwindow/startlook.h"

#include <QDebug>

void MainWindow::on_stackedWidget_currentChanged(int index)
{
    qDebug() << "on_stackedWidget_currentChanged" << index;
    const controlvisibility::PageChange change = controlvisibility::pageChange(index);
    if (change.closeBanner) {
        qDebug() << "stackedWidget: close banner";
        CloseCycleBanner();
    }
    if (change.resetModelView) {
        qDebug() << "stackedWidget: reset model view";
        ResetModelView();
    }
}

void MainWindow::uiRescanSetting()
{
    qDebug() << "uiRescanSetting";
    uiOutlookSetting();
    progressLabelText = TextGeneratingCloud;
    progressText = progressLabelText;
    ui->label_Percentage->setText(progressText);
    uiEnableVisible();
    showStartLook(*ui, movieCameraLoading1, movieCameraLoading2);
}

void MainWindow::uiEnableVisible()
{
    qDebug() << "uiEnableVisible";
    formapply::applyVisibility(this, controlvisibility::startTable(flag_QCT));
}
