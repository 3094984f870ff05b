// Toolbar icon states.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/logging.h"
#include "mainwindow/iconstyle.h"

namespace {

// A button's own enabled state, whatever its parents' state.
bool ownEnabled(const QWidget *w)
{
    // Qt sets this attribute only on a widget that was itself disabled, whereas isEnabled() would
    // also turn false under a disabled parent.
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

}

// Nothing here watches the state it reads, so call it again after a change to the history, the
// panels or the buttons' enabled state. The constructor fills both sheet templates before its own
// call.
void MainWindow::ChangeIconStatus()
{
    qCDebug(lcApp) << "ChangeIconStatus";
    iconstyle::ToolbarState state;
    // isVisible() also needs every ancestor shown, so before the window first appears both panels
    // count as hidden.
    state.infoPanelVisible = ui->widget_Info->isVisible();
    state.textureEnabled = ownEnabled(ui->pushButton_Texture);
    state.historyIndex = historyIndex;
    state.historyCount = historyNames.size();
    state.sliceEnabled = ownEnabled(ui->btn_Slice);
    state.sliceModeOn = ui->widget_View->flag_isPlaneCut;
    state.paletteEnabled = ownEnabled(ui->btn_palette);
    state.palettePanelVisible = ui->widget_palette->isVisible();
    const iconstyle::ToolbarSheets sheets = iconstyle::toolbarSheets(state, styleSheetOne, styleSheetThree);
    const std::pair<QWidget *, const QString *> looks[] = {
        {ui->pushButton_Info, &sheets.info}, {ui->pushButton_Texture, &sheets.texture},
        {ui->btn_Undo, &sheets.undo},        {ui->btn_Redo, &sheets.redo},
        {ui->btn_Slice, &sheets.slice},      {ui->btn_palette, &sheets.palette},
    };
    for (const auto &look : looks) {
        styleSheetText = *look.second;
        look.first->setStyleSheet(styleSheetText);
    }
    update();
}
