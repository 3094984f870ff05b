// The end of a model load or export on the model page, and a failed load.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/logging.h"
#include "app/messages.h"
#include "dialogs/erroropeners.h"
#include "formats/modelfiletype.h"
#include "formats/simple_file.h"
#include "scan/scansession.h"
#include "view/modelpagecontrols.h"
#include "view/modelviewplacement.h"
#include "view/textureswitch.h"
#include "view/viewpresence.h"
#include "view/viewwidget.h"

#include <QMovie>

void MainWindow::updateGL_View()
{
    qCDebug(lcView) << "updateGL_View";
    ui->widget_View->update();
    if (m_session->flag_loadStage() == 3)
        CheckModelStatus();
}

void MainWindow::updateGL_View_Texture()
{
    ui->widget_View->update();
}

void MainWindow::movieStop_View()
{
    qCDebug(lcView) << "movieStop_View";
    if (m_session->flag_loadStage() == 1) {
        movieCloudLoading->stop();
        return;
    }
    if (m_session->flag_loadStage() != 3)
        return;
    const bool imported = modelBeforeImport.valid;
    modelBeforeImport = ShownModel();
    giveModelPageBack();
    // A texture that was refused leaves the model in one colour, and one of
    // several pictures would paint the whole model with that one; the user is
    // told once, at its import, without the model being hidden behind a box
    // that waits.
    const Mesh *shown = ui->widget_View->mesh();
    if (!imported || !shown)
        return;
    if (!shown->textureProblem().isEmpty())
        showErrorNotice(errorDialog, messageWithCause(textureNotShownMessage(), shown->textureProblem()));
    else if (shown->severalPicturesNotShown())
        showErrorNotice(errorDialog, severalPicturesNotShownMessage());
}

void MainWindow::giveModelPageBack()
{
    // An STL model has no colours to switch or adjust.
    modelPageBusy.giveBack(*ui, *movieModelLoading, flag_importFileType != modelfile::Stl);

    ModelViewFrame frame;
    frame.eqWidth = ui->groupBox_EQ->width();
    frame.hintHeight = ui->groupBox_Hint->height();
    frame.frameWidth = frameGeometry().width();
    frame.frameHeight = frameGeometry().height();
    frame.buttonsHeight = ui->groupBox_Bottons->height();
    frame.statusHeight = ui->statusBar->height();
    ui->widget_View->setGeometry(modelViewRect(frame, viewResizeStep));
    viewResizeStep = nextViewResizeStep(viewResizeStep);
    bringViewUp(ui->widget_View);
}

void MainWindow::loadMesh_failed(int code)
{
    const Mesh *shown = ui->widget_View->mesh();
    const bool previousModelShown = shown && !shown->fileVertices.isEmpty();
    if (previousModelShown && modelBeforeImport.valid) {
        // The view went back to the model it showed before this import; the
        // page goes back to it too, with all its controls, and the texture
        // switch to the way that model was drawn.
        modelFileInfo = modelBeforeImport.file;
        flag_importFileType = modelBeforeImport.fileType;
        m_session->setLoadStage(modelBeforeImport.loadStage);
        const TextureSwitchState drawn = modelBeforeImport.textureSwitch;
        flag_Texture = drawn.textureOff;
        textureGlFlag = drawn.glFlag;
        ui->widget_View->drawGL.setFlagGl(textureGlFlag);
        ui->pushButton_Texture->setStyleSheet(textureSwitchStyle(drawn));
        giveModelPageBack();
    } else {
        modelPageBusy.giveBackEmpty(*ui, *movieModelLoading);
    }
    modelBeforeImport = ShownModel();

    openErrorDialog(messageWithCause(MsgUnreadableFormat, shown ? shown->lastError() : QString()));

    if (const char *cause = Simple_FILE::readCodeText(code))
        qCDebug(lcView) << cause;
}
