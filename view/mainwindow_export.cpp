// Saving the shown model on the model page: the File menu's Save and the
// toolbar's Save. The file is written in the view's mesh thread; the end
// comes back through movieStop_View or exportMesh_failed.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/logging.h"
#include "app/messages.h"
#include "scan/scansession.h"
#include "view/modelfilechooser.h"
#include "formats/modelfiletype.h"
#include "view/modelpagecontrols.h"
#include "view/viewwidget.h"

#include <QMovie>

void MainWindow::on_actionExport_Mesh_triggered()
{
    closeAccountPopUp(*ui);

    // A model read from STL has no colours or texture to keep.
    const QString filter = flag_importFileType == modelfile::Stl
                               ? tr("STL File (*.stl);;All Files (*)")
                               : tr("OBJ File (*.obj);;STL File (*.stl);;All Files (*)");
    QString chosenFilter;
    const QString path = withFilterSuffix(
        modelFileChooser().saveFileName(this, tr("Export Mesh"), modelSaveFolder(m_session->tempDirPath()), filter,
                                        &chosenFilter),
        chosenFilter);
    const QFileInfo file(path);
    if (file.baseName().isEmpty())
        return;
    rememberModelFileFolder(path);
    qCDebug(lcView) << "Export fileName = " << file.fileName();

    modelPageBusy.start(*ui, *movieModelLoading);

    // Open panels are closed through their own handlers, so that what they
    // show is settled before the model is written.
    if (ui->widget_palette->isVisible())
        on_btn_palette_OK_clicked();
    if (ui->widget_slice->isVisible())
        on_btn_Slice_clicked();
    if (ui->widget_InfoContent->isVisible())
        on_pushButton_Info_clicked();
    if (ui->groupBox_Mode_menu->isVisible())
        on_pushButton_ViewHover_clicked();
    if (ui->btn_Slice->isEnabled() && ui->widget_slice_hint->isVisible())
        on_btn_Slice_clicked();

    modelPageBusy.holdEditButtons(*ui);

    emit signalExportMesh(file);
}

void MainWindow::on_pushButton_ToolBar_Save_clicked()
{
    qCDebug(lcView) << "on_pushButton_ToolBar_Save_clicked";
    emit ui->actionExport_Mesh->triggered(false);
}

void MainWindow::exportMesh_failed(int code)
{
    // The model was not touched by the failed write and is still shown, so
    // the page comes back whole before the user is told.
    qCDebug(lcView) << "exportMesh_failed, code" << code;
    giveModelPageBack();
    const Mesh *shown = ui->widget_View->mesh();
    openErrorDialog(messageWithCause(MsgExportFailed, shown ? shown->lastError() : QString()));
}
