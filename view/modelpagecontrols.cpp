/*
 * Locks the model page's controls while a model is loaded or exported and unlocks them afterwards.
 * start and holdEditButtons disable them, the latter noting which edit buttons were enabled;
 * giveBack uses those notes when there is a model to show, and giveBackEmpty serves a page without
 * one.
 */
#include "view/modelpagecontrols.h"

#include "ui_mainwindow.h"
#include "view/viewpresence.h"

#include <QMovie>

namespace {

// The File actions (import, export, new scan, calibration) and the toolbar's
// Open, Save and Scan buttons.
void setFileControlsEnabled(Ui::MainWindow &ui, bool enabled)
{
    for (QAction *action : {ui.actionImport_Mesh, ui.actionExport_Mesh, ui.actionNew_Scan, ui.actionCalibration})
        action->setEnabled(enabled);
    for (QWidget *button : {ui.pushButton_ToolBar_Open, ui.pushButton_ToolBar_Save, ui.pushButton_ToolBar_Scan})
        button->setEnabled(enabled);
}

void stopLoading(Ui::MainWindow &ui, QMovie &loading)
{
    loading.stop();
    ui.label_ModelLoading->setEnabled(false);
    ui.label_ModelLoading->hide();
}

}

void ModelPageBusy::start(Ui::MainWindow &ui, QMovie &loading)
{
    m_busy = true;
    ui.label_ModelLoading->setEnabled(true);
    ui.label_ModelLoading->show();
    putViewAway(ui.widget_View);
    loading.start();
    setFileControlsEnabled(ui, false);
    for (QWidget *button : {ui.pushButton_ViewHover, ui.pushButton_Texture, ui.pushButton_Info})
        button->setEnabled(false);
}

// Remembers each edit button's state before disabling it. A second call before giveBack would find
// them disabled and overwrite the notes with false.
void ModelPageBusy::holdEditButtons(Ui::MainWindow &ui)
{
    auto hold = [](QWidget *button, bool &flag) {
        flag = button->isEnabled();
        if (flag)
            button->setEnabled(false);
    };
    hold(ui.btn_palette, m_held.palette);
    hold(ui.btn_Slice, m_held.slice);
    hold(ui.btn_Redo, m_held.redo);
    hold(ui.btn_Undo, m_held.undo);
}

void ModelPageBusy::giveBack(Ui::MainWindow &ui, QMovie &loading, bool coloured)
{
    m_busy = false;
    stopLoading(ui, loading);
    setFileControlsEnabled(ui, true);
    ui.pushButton_ViewHover->setEnabled(true);
    ui.pushButton_Info->setEnabled(true);
    // Without colours the texture button stays as start left it, disabled.
    if (coloured)
        ui.pushButton_Texture->setEnabled(true);
    // Disabled first, so that a model without colours does not keep a palette button that was
    // enabled before.
    ui.btn_palette->setEnabled(false);

    if (m_held.slice)
        ui.btn_Slice->setEnabled(true);
    if (m_held.palette && coloured)
        ui.btn_palette->setEnabled(true);
    if (m_held.redo)
        ui.btn_Redo->setEnabled(true);
    if (m_held.undo)
        ui.btn_Undo->setEnabled(true);
}

// With no model there is nothing to export or save, so these two stay disabled while opening and
// scanning come back. The view, texture, information and edit buttons are not touched.
void ModelPageBusy::giveBackEmpty(Ui::MainWindow &ui, QMovie &loading)
{
    m_busy = false;
    stopLoading(ui, loading);
    for (QAction *action : {ui.actionImport_Mesh, ui.actionNew_Scan, ui.actionCalibration})
        action->setEnabled(true);
    ui.pushButton_ToolBar_Open->setEnabled(true);
    ui.pushButton_ToolBar_Scan->setEnabled(true);
    ui.actionExport_Mesh->setEnabled(false);
    ui.pushButton_ToolBar_Save->setEnabled(false);
}

// Does nothing when the pop-up is not on screen, so click handlers can call it without a check.
void closeAccountPopUp(Ui::MainWindow &ui)
{
    if (ui.widget_UserInfo->isVisible()) {
        ui.widget_UserInfo->hide();
        ui.widget_UserInfo->setEnabled(false);
    }
}
