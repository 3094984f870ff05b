// The main window's model-page handlers: background colour, view reset and
// edit history, palette, slice, texture, import and export.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/messages.h"
#include "app/settings.h"
#include "view/edit_history.h"
#include "view/viewwidget.h"

#include <QColorDialog>
#include <QDebug>
#include <QSettings>

void MainWindow::setBGColor()
{
    qDebug() << "setBGColor";
    if (!HLVScanConfig)
        return;
    const QString r = HLVScanConfig->value(QStringLiteral("BackgroundColorR"), 140).toString();
    const QString g = HLVScanConfig->value(QStringLiteral("BackgroundColorG"), 140).toString();
    const QString b = HLVScanConfig->value(QStringLiteral("BackgroundColorB"), 140).toString();
    ui->label_Mode_bg->setStyleSheet(QStringLiteral("QLabel , QLabel::item { background-color: rgb(") + r
                                     + QLatin1Char(',') + g + QLatin1Char(',') + b + QStringLiteral(");}"));
}

void MainWindow::setDefaultCustomColor()
{
    qDebug() << "setDefaultCustomColor";
    const int r = HLVScanConfig ? readIntSetting(HLVScanConfig, QStringLiteral("BackgroundColorR"), 140) : 140;
    const int g = HLVScanConfig ? readIntSetting(HLVScanConfig, QStringLiteral("BackgroundColorG"), 140) : 140;
    const int b = HLVScanConfig ? readIntSetting(HLVScanConfig, QStringLiteral("BackgroundColorB"), 140) : 140;
    if (!colorDialog)
        colorDialog = new QColorDialog(this);
    QColorDialog::setCustomColor(0, QColor(140, 140, 140, 255));
    QColorDialog::setCustomColor(1, QColor(r, g, b));
    for (int i = 2; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor(Qt::white));
}

void MainWindow::ResetModelView()
{
    qDebug() << "ResetModelView";
    for (QWidget *w : {ui->widget_slice_hint, ui->widget_palette, ui->widget_slice}) {
        w->hide();
        w->setEnabled(false);
        w->lower();
    }
    ui->widget_Info->hide();
    ui->widget_Info->lower();
    if (flag_importFileType != 3)
        ui->btn_palette->setEnabled(true);
    ui->btn_Slice->setEnabled(true);
    ui->slider_brightness->setValue(50);
    ui->slider_contrast->setValue(50);
    ui->slider_saturation->setValue(50);
    resetEditHistory(historyNames, historyValues, historyIndex);
    ui->widget_View->modeSwitch(false);
    ChangeIconStatus();
}

void MainWindow::on_actionImport_Mesh_triggered()
{
    stackIndex = ui->stackedWidget->currentIndex();
    ui->stackedWidget->setCurrentIndex(2);
}

void MainWindow::exportMesh_failed(int)
{
    openErrorDialog(MsgExportFailed);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::loadMesh_failed(int)
{
    qDebug() << "loadMesh_failed";
}

void MainWindow::updateGL_View()
{
    qDebug() << "updateGL_View";
}

void MainWindow::updateGL_View_Texture()
{
    qDebug() << "updateGL_View_Texture";
}

void MainWindow::movieStop_View()
{
    qDebug() << "movieStop_View";
}

void MainWindow::slice_function(int)
{
    qDebug() << "slice_function";
}

void MainWindow::slice_function_Mac()
{
    qDebug() << "slice_function_Mac";
}

void MainWindow::slice_hint()
{
    qDebug() << "slice_hint";
}

void MainWindow::Change_Model_View(int)
{
    qDebug() << "Change_Model_View";
}

void MainWindow::Palette(int, int, int)
{
    qDebug() << "Palette";
}

void MainWindow::EditModelInfo()
{
    qDebug() << "EditModelInfo";
}

void MainWindow::on_pushButton_Texture_clicked()
{
    qDebug() << "on_pushButton_Texture_clicked";
}

void MainWindow::on_actionExport_Mesh_triggered()
{
    qDebug() << "on_actionExport_Mesh_triggered";
}

void MainWindow::on_pushButton_ViewHover_clicked()
{
    qDebug() << "on_pushButton_ViewHover_clicked";
}

void MainWindow::on_pushButton_Info_clicked()
{
    qDebug() << "on_pushButton_Info_clicked";
}

void MainWindow::on_pushButton_ToolBar_Save_clicked()
{
    qDebug() << "on_pushButton_ToolBar_Save_clicked";
}

void MainWindow::on_pushButton_ToolBar_Open_clicked()
{
    qDebug() << "on_pushButton_ToolBar_Open_clicked";
}

void MainWindow::on_btn_palette_clicked()
{
    qDebug() << "on_btn_palette_clicked";
}

void MainWindow::on_slider_saturation_sliderReleased()
{
    qDebug() << "on_slider_saturation_sliderReleased";
}

void MainWindow::on_slider_contrast_sliderReleased()
{
    qDebug() << "on_slider_contrast_sliderReleased";
}

void MainWindow::on_slider_brightness_sliderReleased()
{
    qDebug() << "on_slider_brightness_sliderReleased";
}

void MainWindow::on_slider_brightness_valueChanged(int)
{
    qDebug() << "on_slider_brightness_valueChanged";
}

void MainWindow::on_slider_contrast_valueChanged(int)
{
    qDebug() << "on_slider_contrast_valueChanged";
}

void MainWindow::on_slider_saturation_valueChanged(int)
{
    qDebug() << "on_slider_saturation_valueChanged";
}

void MainWindow::on_btn_Slice_clicked()
{
    qDebug() << "on_btn_Slice_clicked";
}

void MainWindow::on_btn_Undo_clicked()
{
    qDebug() << "on_btn_Undo_clicked";
}

void MainWindow::on_btn_Redo_clicked()
{
    qDebug() << "on_btn_Redo_clicked";
}

void MainWindow::on_btn_Slice_Confirm_clicked()
{
    qDebug() << "on_btn_Slice_Confirm_clicked";
}

void MainWindow::on_btn_Slice_Invert_clicked()
{
    qDebug() << "on_btn_Slice_Invert_clicked";
}

void MainWindow::on_btn_palette_OK_clicked()
{
    qDebug() << "on_btn_palette_OK_clicked";
}

void MainWindow::on_btn_palette_reset_clicked()
{
    qDebug() << "on_btn_palette_reset_clicked";
}

void MainWindow::on_btn_palette_cancel_clicked()
{
    qDebug() << "on_btn_palette_cancel_clicked";
}

void MainWindow::on_slider_brightness_sliderMoved(int)
{
    qDebug() << "on_slider_brightness_sliderMoved";
}

void MainWindow::on_slider_contrast_sliderMoved(int)
{
    qDebug() << "on_slider_contrast_sliderMoved";
}

void MainWindow::on_slider_saturation_sliderMoved(int)
{
    qDebug() << "on_slider_saturation_sliderMoved";
}
