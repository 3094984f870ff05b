// The model page's view menu and its seven preset views.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/logging.h"
#include "view/modelpagecontrols.h"
#include "view/presetview.h"
#include "view/viewwidget.h"

// Opens or closes the menu by flag_ViewMenu. Opening it hides the information panel, as opening
// that panel closes the menu, so the two do not cover each other.
void MainWindow::on_pushButton_ViewHover_clicked()
{
    closeAccountPopUp(*ui);
    if (flag_ViewMenu) {
        ui->groupBox_Mode_menu->setEnabled(false);
        ui->groupBox_Mode_menu->hide();
        flag_ViewMenu = false;
        return;
    }
    ui->groupBox_Mode_menu->setEnabled(true);
    ui->groupBox_Mode_menu->show();
    ui->groupBox_Mode_menu->raise();
    flag_ViewMenu = true;
    if (ui->widget_Info->isVisible())
        ui->widget_Info->hide();
}

void MainWindow::Change_Model_View(int view)
{
    qCDebug(lcView) << "Change_Model_View" << view;
    // A reference, since the preset has to change the view's own camera; a copy would leave the
    // picture as it was.
    DrawGL &drawer = ui->widget_View->drawGL;
    applyPresetView(view, drawer.camera, drawer.controlSet);
    ui->widget_View->update();
}
