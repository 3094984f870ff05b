// Texts and tool tips of the main window.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/logging.h"
#include "mainwindow/formapply.h"
#include "mainwindow/tooltips.h"

void MainWindow::Set_ToolTips()
{
    qCDebug(lcApp) << "Set_ToolTips";
    formapply::applyToolTips(this, tooltips::table());
}
