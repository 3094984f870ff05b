// Opening a model file on the model page: the File menu's Import and the
// toolbar's Open. The file is read in the view's mesh thread; the end of the
// load comes back through movieStop_View or loadMesh_failed.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/logging.h"
#include "app/settings.h"
#include "scan/scansession.h"
#include "view/backgroundcolour.h"
#include "view/modelfilechooser.h"
#include "formats/modelfiletype.h"
#include "view/modelpagecontrols.h"
#include "view/textureswitch.h"
#include "view/viewwidget.h"

#include <QMovie>
#include <QTimer>

void MainWindow::on_actionImport_Mesh_triggered()
{
    if (m_session->timerHint()->isActive())
        m_session->timerHint()->stop();
    closeAccountPopUp(*ui);

    const QString path = modelFileChooser().openFileName(this, tr("Open 3D object"), modelFileFolder(),
                                                          tr("Color Mesh File (*.obj);;Mesh File (*.stl)"));
    const QFileInfo file(path);
    if (file.baseName().isEmpty())
        return;
    rememberModelFileFolder(path);

    modelBeforeImport = ShownModel{true, modelFileInfo, flag_importFileType, m_session->flag_loadStage(),
                                   TextureSwitchState{flag_Texture, textureGlFlag}};
    modelFileInfo = file;

    ui->groupBox_Mode_menu->setEnabled(false);
    ui->groupBox_Mode_menu->hide();
    flag_ViewMenu = false;

    const QString background = backgroundLabelStyle(readBackgroundColour(HLVScanConfig));
    ui->label_ModelLoading->setStyleSheet(background);
    ui->label_Mode_bg->setStyleSheet(background);
    modelPageBusy.start(*ui, *movieModelLoading);

    stackIndex = ui->stackedWidget->currentIndex();
    qCDebug(lcView) << "stackIndex= " << stackIndex;
    if (stackIndex != 2)
        ui->stackedWidget->setCurrentIndex(2);
    modelPageBusy.holdEditButtons(*ui);

    qCDebug(lcView) << "Extension = " << file.suffix();
    m_session->setLoadStage(3);
    flag_importFileType = modelFileTypeForSuffix(file.suffix());
    qCDebug(lcView) << "flag_importFileType = " << flag_importFileType;

    // A new model is shown with its colours, and the switch says so: the
    // drawer's mode goes back to colours together with the flag.
    const TextureSwitchState shown = textureShown();
    flag_Texture = shown.textureOff;
    textureGlFlag = shown.glFlag;
    ui->widget_View->drawGL.setFlagGl(textureGlFlag);
    ui->pushButton_Texture->setStyleSheet(textureSwitchStyle(shown));

    emit signalLoadMesh_View(file);
    qCDebug(lcView) << "(on_actionImport_Mesh_triggered) flag_Texture = " << (flag_Texture ? "true" : "false");
}

void MainWindow::on_pushButton_ToolBar_Open_clicked()
{
    qCDebug(lcView) << "on_pushButton_ToolBar_Open_clicked";
    emit ui->actionImport_Mesh->triggered(false);
}
