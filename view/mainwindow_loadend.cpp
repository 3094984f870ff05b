// The end of a model load or export on the model page, and a failed load.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/messages.h"
#include "view/modelfiletype.h"
#include "view/modelpagecontrols.h"
#include "view/modelviewplacement.h"
#include "view/viewwidget.h"

#include <QDebug>
#include <QMovie>

void MainWindow::updateGL_View()
{
    qDebug() << "updateGL_View";
    ui->widget_View->update();
    if (flag_loadStage == 3)
        CheckModelStatus();
}

void MainWindow::updateGL_View_Texture()
{
    ui->widget_View->update();
}

void MainWindow::movieStop_View()
{
    qDebug() << "movieStop_View";
    if (flag_loadStage == 1) {
        movieCloudLoading->stop();
        return;
    }
    if (flag_loadStage != 3)
        return;
    modelBeforeImport = ShownModel();
    giveModelPageBack();
}

void MainWindow::giveModelPageBack()
{
    movieModelLoading->stop();
    ui->label_ModelLoading->setEnabled(false);
    ui->label_ModelLoading->hide();

    setModelFileControlsEnabled(*ui, true);
    ui->pushButton_ViewHover->setEnabled(true);
    ui->pushButton_Info->setEnabled(true);
    // An STL model has no colours to switch.
    const bool coloured = flag_importFileType != modelfile::Stl;
    if (coloured)
        ui->pushButton_Texture->setEnabled(true);
    ui->btn_palette->setEnabled(false);

    ModelViewFrame frame;
    frame.eqWidth = ui->groupBox_EQ->width();
    frame.hintHeight = ui->groupBox_Hint->height();
    frame.frameWidth = frameGeometry().width();
    frame.frameHeight = frameGeometry().height();
    frame.buttonsHeight = ui->groupBox_Bottons->height();
    frame.statusHeight = ui->statusBar->height();
    ui->widget_View->setGeometry(modelViewRect(frame, viewResizeStep));
    viewResizeStep = nextViewResizeStep(viewResizeStep);

    HeldEditButtons held;
    held.palette = flag_PaletteEnabled;
    held.slice = flag_SliceEnabled;
    held.redo = flag_RedoEnabled;
    held.undo = flag_UndoEnabled;
    releaseEditButtons(*ui, held, coloured);

    ui->widget_View->raise();
}

void MainWindow::loadMesh_failed(int code)
{
    const bool previousModelShown = !ui->widget_View->isBusy() && !ui->widget_View->mesh.fileVertices.isEmpty();
    if (previousModelShown && modelBeforeImport.valid) {
        // The view went back to the model it showed before this import; the
        // page goes back to it too, with all its controls.
        modelFileInfo = modelBeforeImport.file;
        flag_importFileType = modelBeforeImport.fileType;
        flag_loadStage = modelBeforeImport.loadStage;
        giveModelPageBack();
    } else {
        movieModelLoading->stop();
        ui->label_ModelLoading->setEnabled(false);
        ui->label_ModelLoading->hide();
        for (QAction *action : {ui->actionImport_Mesh, ui->actionNew_Scan, ui->actionCalibration})
            action->setEnabled(true);
        ui->pushButton_ToolBar_Open->setEnabled(true);
        ui->pushButton_ToolBar_Scan->setEnabled(true);
        ui->actionExport_Mesh->setEnabled(false);
        ui->pushButton_ToolBar_Save->setEnabled(false);
    }
    modelBeforeImport = ShownModel();

    openErrorDialog(MsgUnreadableFormat);

    static const char *const causes[] = {
        "STL ascii Read Error.",
        "Read File Error.",
        "PLY Vertices Number Error.",
        "PLY Faces Number Error.",
        "ERROR: Unreadable format",
    };
    if (code >= 0 && code <= 4)
        qDebug() << causes[code];
}
