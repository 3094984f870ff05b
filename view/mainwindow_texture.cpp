// The model page's texture switch: the model with or without its colours.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/logging.h"
#include "app/timers.h"
#include "view/modelpagecontrols.h"
#include "view/textureswitch.h"
#include "view/viewwidget.h"

// Flips the texture switch after closing the pop-ups that may cover the page.
void MainWindow::on_pushButton_Texture_clicked()
{
    qCDebug(lcView) << "(on_pushButton_Texture_clicked) flag_Texture = " << (flag_Texture ? "true" : "false");
    closeAccountPopUp(*ui);
    if (flag_ViewMenu) {
        ui->groupBox_Mode_menu->setEnabled(false);
        ui->groupBox_Mode_menu->hide();
        flag_ViewMenu = false;
    }

    // Both flags go in and come out as one state, so the button's style and the drawing cannot
    // disagree.
    const TextureSwitchState next = toggledTexture(TextureSwitchState{flag_Texture, textureGlFlag});
    flag_Texture = next.textureOff;
    textureGlFlag = next.glFlag;
    ui->pushButton_Texture->setStyleSheet(textureSwitchStyle(next));
    ui->widget_View->drawGL.setFlagGl(textureGlFlag);

    ViewWidget *view = ui->widget_View;
    // The repaint is asked for after drawGL has the new flag, so it draws with the new setting.
    afterPause(500, view, [view]() { view->update(); });
}
