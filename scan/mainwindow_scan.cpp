// The main window's scan controls once the cameras are open. The session's
// start and reset are mainwindow_session.cpp, quality and lighting
// mainwindow_scanmodes.cpp, capture mainwindow_capture.cpp and the
// reconstruction's progress, results and hints mainwindow_results.cpp.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/messages.h"
#include "app/settings.h"
#include "app/utils.h"
#include "dialogs/scantipdialog.h"
#include "scan/scanprogress.h"
#include "scan/scansession.h"

#include <QDebug>
#include <QDir>
#include <QSettings>
#include <QTime>
#include <QTimer>

void MainWindow::enableAfterOpenCam()
{
    qDebug() << "enableAfterOpenCam";
    auto enableAndShow = [](QWidget *w) {
        w->setEnabled(true);
        w->show();
    };
    for (QWidget *w : std::initializer_list<QWidget *>{ui->groupBox_EQ, ui->pushButton_Auto, ui->pushButton_Bright,
                                                        ui->pushButton_Normal, ui->pushButton_Dark})
        enableAndShow(w);
    ui->pushButton_Environment->setEnabled(false);
    ui->pushButton_Environment->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{ui->pushButton_High, ui->pushButton_Low, ui->pushButton_Medium})
        enableAndShow(w);
    ui->pushButton_Quality->setEnabled(false);
    ui->pushButton_Quality->hide();
    enableAndShow(ui->horizontalSlider_CustomLight);
    enableAndShow(ui->groupBox_Bottons);
    // A crop still being drawn must be confirmed before a scan can start.
    ui->pushButton_Start->setEnabled(!m_session->flag_CutCamera1() && !m_session->flag_CutCamera2());
    ui->pushButton_Start->show();
    for (QWidget *w : std::initializer_list<QWidget *>{ui->groupBox_Camera1, ui->pushButton_CamSet1,
                                                        ui->pushButton_CutImg1, ui->groupBox_Camera2,
                                                        ui->pushButton_CamSet2, ui->pushButton_CutImg2})
        enableAndShow(w);
    ui->actionCalibration->setEnabled(true);
    if (!ui->actionImport_Mesh->isEnabled())
        ui->actionImport_Mesh->setEnabled(true);
    m_session->setHint(scanhints::PlaceObject, 2);
}
