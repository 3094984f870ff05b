// Control visibility and the page-change rule.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/logging.h"
#include "app/messages.h"
#include "capture/camerapages.h"
#include "mainwindow/controlvisibility.h"
#include "mainwindow/formapply.h"
#include "mainwindow/startlook.h"
#include "scan/scansession.h"

// One page change can ask for both actions, and the banner is then closed before the model view is
// reset.
void MainWindow::on_stackedWidget_currentChanged(int index)
{
    qCDebug(lcApp) << "on_stackedWidget_currentChanged" << index;
    const controlvisibility::PageChange change = controlvisibility::pageChange(index);
    if (change.closeBanner) {
        qCDebug(lcApp) << "stackedWidget: close banner";
        CloseCycleBanner();
    }
    if (change.resetModelView) {
        qCDebug(lcApp) << "stackedWidget: reset model view";
        ResetModelView();
    }
}

// Repeats the look, progress text and visibility steps of uiDefaultSetting() in the same order,
// but without its geometry, layout pass and crop regions, so the window keeps its present size.
void MainWindow::uiRescanSetting()
{
    qCDebug(lcApp) << "uiRescanSetting";
    uiOutlookSetting();
    ui->label_Percentage->setText(m_session->restartProgressText());
    uiEnableVisible();
    showStartLook(*ui, m_cameraPages->movieCameraLoading1(), m_cameraPages->movieCameraLoading2());
}

// The start table depends on flag_QCT, which the constructor sets before uiDefaultSetting() brings
// it here.
void MainWindow::uiEnableVisible()
{
    qCDebug(lcApp) << "uiEnableVisible";
    formapply::applyVisibility(this, controlvisibility::startTable(flag_QCT));
}
