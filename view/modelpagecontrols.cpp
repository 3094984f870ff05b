#include "view/modelpagecontrols.h"

#include "ui_mainwindow.h"

void setModelFileControlsEnabled(Ui::MainWindow &ui, bool enabled)
{
    for (QAction *action : {ui.actionImport_Mesh, ui.actionExport_Mesh, ui.actionNew_Scan, ui.actionCalibration})
        action->setEnabled(enabled);
    for (QWidget *button : {ui.pushButton_ToolBar_Open, ui.pushButton_ToolBar_Save, ui.pushButton_ToolBar_Scan})
        button->setEnabled(enabled);
}

void setModelViewToolsEnabled(Ui::MainWindow &ui, bool enabled)
{
    for (QWidget *button : {ui.pushButton_ViewHover, ui.pushButton_Texture, ui.pushButton_Info})
        button->setEnabled(enabled);
}

HeldEditButtons holdEditButtons(Ui::MainWindow &ui)
{
    HeldEditButtons held;
    auto hold = [](QWidget *button, bool &flag) {
        flag = button->isEnabled();
        if (flag)
            button->setEnabled(false);
    };
    hold(ui.btn_palette, held.palette);
    hold(ui.btn_Slice, held.slice);
    hold(ui.btn_Redo, held.redo);
    hold(ui.btn_Undo, held.undo);
    return held;
}

void releaseEditButtons(Ui::MainWindow &ui, const HeldEditButtons &held, bool paletteAllowed)
{
    if (held.slice)
        ui.btn_Slice->setEnabled(true);
    if (held.palette && paletteAllowed)
        ui.btn_palette->setEnabled(true);
    if (held.redo)
        ui.btn_Redo->setEnabled(true);
    if (held.undo)
        ui.btn_Undo->setEnabled(true);
}

void closeAccountPopUp(Ui::MainWindow &ui)
{
    if (ui.widget_UserInfo->isVisible()) {
        ui.widget_UserInfo->hide();
        ui.widget_UserInfo->setEnabled(false);
    }
}
