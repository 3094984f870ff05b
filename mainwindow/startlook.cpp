/*
 * Hides the information panel and the disabled mode menu, centres four picture labels and starts
 * both loading movies, which the caller must have created beforehand.
 */
#include "mainwindow/startlook.h"
#include "ui_mainwindow.h"

#include <QMovie>

void showStartLook(Ui::MainWindow &form, QMovie *cameraLoading1, QMovie *cameraLoading2)
{
    form.widget_Info->hide();
    form.groupBox_Mode_menu->setEnabled(false);
    form.groupBox_Mode_menu->hide();
    for (QLabel *label : {form.label_ModelLoading, form.label_widget_GL_bg, form.label_CameraLoading1,
                          form.label_CameraLoading2})
        label->setAlignment(Qt::AlignCenter);
    cameraLoading1->start();
    cameraLoading2->start();
}
