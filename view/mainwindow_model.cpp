// The main window's model-page handlers for the view reset, edit history,
// palette, slice and model information.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/logging.h"
#include "view/edit_history.h"
#include "view/viewwidget.h"

void MainWindow::ResetModelView()
{
    qCDebug(lcView) << "ResetModelView";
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

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::slice_function(int)
{
    qCDebug(lcView) << "slice_function";
}

void MainWindow::slice_function_Mac()
{
    qCDebug(lcView) << "slice_function_Mac";
}

void MainWindow::slice_hint()
{
    qCDebug(lcView) << "slice_hint";
}

void MainWindow::Palette(int, int, int)
{
    qCDebug(lcView) << "Palette";
}

void MainWindow::EditModelInfo()
{
    qCDebug(lcView) << "EditModelInfo";
}

void MainWindow::on_pushButton_Info_clicked()
{
    qCDebug(lcView) << "on_pushButton_Info_clicked";
}

void MainWindow::on_btn_palette_clicked()
{
    qCDebug(lcView) << "on_btn_palette_clicked";
}

void MainWindow::on_slider_saturation_sliderReleased()
{
    qCDebug(lcView) << "on_slider_saturation_sliderReleased";
}

void MainWindow::on_slider_contrast_sliderReleased()
{
    qCDebug(lcView) << "on_slider_contrast_sliderReleased";
}

void MainWindow::on_slider_brightness_sliderReleased()
{
    qCDebug(lcView) << "on_slider_brightness_sliderReleased";
}

void MainWindow::on_slider_brightness_valueChanged(int)
{
    qCDebug(lcView) << "on_slider_brightness_valueChanged";
}

void MainWindow::on_slider_contrast_valueChanged(int)
{
    qCDebug(lcView) << "on_slider_contrast_valueChanged";
}

void MainWindow::on_slider_saturation_valueChanged(int)
{
    qCDebug(lcView) << "on_slider_saturation_valueChanged";
}

void MainWindow::on_btn_Slice_clicked()
{
    qCDebug(lcView) << "on_btn_Slice_clicked";
}

void MainWindow::on_btn_Undo_clicked()
{
    qCDebug(lcView) << "on_btn_Undo_clicked";
}

void MainWindow::on_btn_Redo_clicked()
{
    qCDebug(lcView) << "on_btn_Redo_clicked";
}

void MainWindow::on_btn_Slice_Confirm_clicked()
{
    qCDebug(lcView) << "on_btn_Slice_Confirm_clicked";
}

void MainWindow::on_btn_Slice_Invert_clicked()
{
    qCDebug(lcView) << "on_btn_Slice_Invert_clicked";
}

void MainWindow::on_btn_palette_OK_clicked()
{
    qCDebug(lcView) << "on_btn_palette_OK_clicked";
}

void MainWindow::on_btn_palette_reset_clicked()
{
    qCDebug(lcView) << "on_btn_palette_reset_clicked";
}

void MainWindow::on_btn_palette_cancel_clicked()
{
    qCDebug(lcView) << "on_btn_palette_cancel_clicked";
}

void MainWindow::on_slider_brightness_sliderMoved(int)
{
    qCDebug(lcView) << "on_slider_brightness_sliderMoved";
}

void MainWindow::on_slider_contrast_sliderMoved(int)
{
    qCDebug(lcView) << "on_slider_contrast_sliderMoved";
}

void MainWindow::on_slider_saturation_sliderMoved(int)
{
    qCDebug(lcView) << "on_slider_saturation_sliderMoved";
}
