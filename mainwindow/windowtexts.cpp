/*
 * Fits widgets to the texts they hold at the call, so it must run again when those change, and
 * before the page layout reads the hint panel's height.
 */
#include "mainwindow/windowtexts.h"
#include "ui_mainwindow.h"

#include "dialogs/messagefit.h"
#include "dialogs/textfit.h"

void fitWindowTexts(Ui::MainWindow &ui)
{
    textfit::fitRow({ui.btn_palette_OK, ui.btn_palette_reset, ui.btn_palette_cancel});
    textfit::fitRow({ui.btn_login});
    textfit::fitRow({ui.btn_logout});
    textfit::fitRow({ui.label_CalibTitle});
    textfit::fitRow({ui.pushButton_BackToMain});
    // The page layout keeps the height the panel takes here.
    MessageFit(ui.widget_slice_hint, ui.lb_hint_content).setText(ui.lb_hint_content->text());
}
