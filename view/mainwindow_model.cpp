// The main window's model-page handlers for the view reset, edit history,
// palette, slice and model information.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/constants.h"
#include "app/logging.h"
#include "scan/scansession.h"
#include "view/edit_history.h"
#include "view/modelinfo.h"
#include "view/panelstack.h"
#include "view/viewwidget.h"

#include <QDateTime>
#include <QMouseEvent>
#include <cstdlib>

namespace {

// The history keeps a name for each step. Undo and Redo compare it with SliceStep and treat
// whatever else they find as a palette step, so a new kind of step needs its own branch in both
// handlers.
const QString SliceStep = QStringLiteral("slice");
const QString PaletteStep = QStringLiteral("palette");

// A slider dragged to within this of the middle snaps back to it.
constexpr int SliderSnap = 2;

// The order brightness, contrast, saturation matters here: the three values fill Color_Adjustments
// by position.
Color_Adjustments sliderValues(const Ui::MainWindow &ui)
{
    return {ui.slider_brightness->value(), ui.slider_contrast->value(), ui.slider_saturation->value()};
}

// The date a model file was made, or, where the file system keeps no birth
// time, the last change of its contents.
QString createdText(const QFileInfo &file)
{
    QDateTime when = file.birthTime();
    if (!when.isValid())
        when = file.lastModified();
    // Without a valid date, as for a file that does not exist, the text stays empty.
    return when.isValid() ? when.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

}

// Takes the page back to an unedited model: panels closed, sliders in the middle, history reset
// and slice mode off. ChangeIconStatus comes last, so that it runs on the state after the reset.
void MainWindow::ResetModelView()
{
    qCDebug(lcView) << "ResetModelView";
    for (QWidget *w : {ui->widget_slice_hint, ui->widget_palette, ui->widget_slice}) {
        w->hide();
        w->setEnabled(false);
        w->lower();
    }
    ui->widget_Info->hide();
    ui->widget_Info->lower();
    // Type 3 is modelfile::Stl, a model without colours to adjust; for it the button keeps the
    // state it has.
    if (flag_importFileType != 3)
        ui->btn_palette->setEnabled(true);
    ui->btn_Slice->setEnabled(true);
    // Setting a slider from code moves its number label through valueChanged but does not emit
    // sliderReleased, so these three lines do not recolour the view.
    ui->slider_brightness->setValue(50);
    ui->slider_contrast->setValue(50);
    ui->slider_saturation->setValue(50);
    resetEditHistory(historyNames, historyValues, historyIndex);
    appliedAdjustments = Color_Adjustments{};
    ui->widget_View->modeSwitch(false);
    ChangeIconStatus();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui->wTitle_palette)
        return QMainWindow::eventFilter(watched, event);
    // The palette is dragged by its title bar, within the page and below the
    // tool bar; the title bar itself gets none of its events.
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            // The offset is measured in the panel, not in its title bar, because the whole panel
            // is moved later. Grabbed at panel point (30, 10) with the cursor at page point (200,
            // 150), the panel goes to (170, 140).
            const QPoint inPanel = ui->wTitle_palette->mapTo(ui->widget_palette, mouse->pos());
            paletteDragOffsetX = inPanel.x();
            paletteDragOffsetY = inPanel.y();
        }
    } else if (event->type() == QEvent::MouseMove) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A move event carries no single button, so the held ones are read from buttons().
        if (mouse->buttons() & Qt::LeftButton) {
            // The position comes from global coordinates because the title bar moves along with
            // the panel, and a position relative to it would shift under the cursor.
            QPoint p = ui->stackedWidget->mapFromGlobal(mouse->globalPos()) -
                       QPoint(paletteDragOffsetX, paletteDragOffsetY);
            // The left and top limits come first, the right and bottom ones after them. On a page
            // 800 wide, a panel 300 wide at x = 600 would end at 900 and is set back to 500. For a
            // panel larger than the room it has, the later limits win and its left or top edge
            // lies outside.
            if (p.x() < 0)
                p.setX(0);
            if (p.y() < ui->label_ToolBar_bg->height())
                p.setY(ui->label_ToolBar_bg->height());
            if (p.x() + ui->widget_palette->width() > ui->stackedWidget->width())
                p.setX(ui->stackedWidget->width() - ui->widget_palette->width());
            if (p.y() + ui->widget_palette->height() > ui->stackedWidget->height())
                p.setY(ui->stackedWidget->height() - ui->widget_palette->height());
            qCDebug(lcView) << "p " << p.x() << "," << p.y();
            // move() takes coordinates of the panel's parent, so the page point is mapped there
            // first; mapTo needs that parent to be the stacked widget or one of its ancestors.
            ui->widget_palette->move(ui->stackedWidget->mapTo(ui->widget_palette->parentWidget(), p));
        }
    }
    return true;
}

// In slice mode the hint takes the place of the slice panel; outside it just the hint is hidden
// and the slice panel is left alone.
void MainWindow::slice_hint()
{
    qCDebug(lcView) << "slice_hint";
    if (ui->widget_View->flag_isPlaneCut) {
        showPanel(ui->widget_slice_hint);
        hidePanel(ui->widget_slice);
    } else {
        hidePanel(ui->widget_slice_hint);
    }
}

// Restacks the panels over the view, but only while the slice panel or its hint is on screen.
void MainWindow::slice_function_Mac()
{
    if (!ui->widget_slice->isVisible() && !ui->widget_slice_hint->isVisible())
        return;
    qCDebug(lcView) << "slice_function_Mac";
    restackOverView(ui->widget_View, {ui->widget_slice, ui->widget_slice_hint, ui->widget_palette});
}

// Chooses the slice panel from the view's cut state after a selection; count goes into the log and
// has no part in the choice.
void MainWindow::slice_function(int count)
{
    ViewWidget *view = ui->widget_View;
    view->lower();
    const Mesh *mesh = view->mesh();
    // A view without a mesh counts as nothing selected.
    const int selected = mesh ? mesh->selection.selected_faceVSet.size() : 0;
    qCDebug(lcView) << "slice_function";
    qCDebug(lcView) << "selected_faceVSet.size = " << selected;
    qCDebug(lcView) << "diffSize = " << selected - count;
    // Invert and Confirm are offered whenever a cut is previewed.
    if (view->flag_isPlaneCut && view->hasCutPreview()) {
        showPanel(ui->widget_slice);
        hidePanel(ui->widget_slice_hint);
    } else {
        // Without a preview the hint is left as it is; slice_hint decides about it.
        hidePanel(ui->widget_slice);
    }
    raiseAfterPause(view, {ui->widget_slice, ui->widget_slice_hint, ui->widget_palette});
}

// The one way to colour the view, shared by slider release, RESET, CANCEL, undo and redo. It
// brings sliders and labels in line with the values but touches neither the history nor
// appliedAdjustments, so a caller that wants the change recorded must do that itself.
void MainWindow::Palette(int brightness, int contrast, int saturation)
{
    qCDebug(lcView) << "Palette" << brightness << contrast << saturation;
    ui->widget_View->applyPalette({brightness, contrast, saturation});
    ui->slider_brightness->setValue(brightness);
    ui->slider_contrast->setValue(contrast);
    ui->slider_saturation->setValue(saturation);
    // The labels are written here too, since setValue emits no valueChanged when the slider
    // already stands at the value.
    ui->lb_brightness_value->setText(QString::number(brightness));
    ui->lb_contrast_value->setText(QString::number(contrast));
    ui->lb_saturation_value->setText(QString::number(saturation));
    restackOverView(ui->widget_View, {ui->widget_palette});
    ui->widget_View->update();
}

// Fills the panel anew from the mesh as it now is. The handlers that cut, undo or redo call it
// after the change, or the panel would keep the old figures; without a mesh the figures are the
// defaults of ModelInfo.
void MainWindow::EditModelInfo()
{
    qCDebug(lcView) << "EditModelInfo";
    const Mesh *mesh = ui->widget_View->mesh();
    const ModelInfo info = mesh ? modelInfo(*mesh) : ModelInfo{};
    ui->lb_Info_SW_value->setText(QStringLiteral("Velasca Color V") + SoftwareVersion);
    ui->lb_Info_Height_value->setText(infoLengthText(info.height));
    ui->lb_Info_Length_value->setText(infoLengthText(info.length));
    ui->lb_Info_Width_value->setText(infoLengthText(info.width));
    ui->lb_Info_Volume_value->setText(infoVolumeText(info.volume));
    ui->lb_Info_Vertices_value->setText(QString::number(info.vertices));
    ui->lb_Info_Faces_value->setText(QString::number(info.faces));
    ui->lb_Info_Create_value->setText(mesh ? createdText(mesh->import_path) : QString());
    ui->lb_Info_Elapsed_value->setText(QString());
    qCDebug(lcView) << "3 elapsedScanhours = " << m_session->elapsedScanhours();
    qCDebug(lcView) << "3 elapsedScanmins = " << m_session->elapsedScanmins();
    qCDebug(lcView) << "3 elapsedScansecs = " << m_session->elapsedScansecs();
    ui->lb_Info_Elapsed_value->setText(infoElapsedText(m_session->elapsedScanMs()));
}

// Opens or closes the information panel. Opening it first closes the view menu and the palette;
// the account pop-up is closed in either case.
void MainWindow::on_pushButton_Info_clicked()
{
    if (ui->widget_UserInfo->isVisible()) {
        ui->widget_UserInfo->hide();
        ui->widget_UserInfo->setEnabled(false);
    }
    if (ui->widget_Info->isVisible()) {
        ui->widget_Info->hide();
    } else {
        if (flag_ViewMenu) {
            ui->groupBox_Mode_menu->setEnabled(false);
            ui->groupBox_Mode_menu->hide();
            flag_ViewMenu = false;
        }
        if (ui->widget_palette->isVisible()) {
            // An unconfirmed palette change is dropped, as by its CANCEL.
            hidePanel(ui->widget_palette);
            Palette(appliedAdjustments.brightness, appliedAdjustments.contrast, appliedAdjustments.saturation);
            // Opening the palette disabled the Slice button, so closing it by this route has to
            // enable the button again, as OK and CANCEL do.
            ui->btn_Slice->setEnabled(true);
        }
        EditModelInfo();
        ui->widget_Info->show();
        ui->widget_Info->raise();
    }
    ChangeIconStatus();
}

// Opens the palette and remembers the slider values as the state that CANCEL goes back to. The
// texts are set before the visibility check, so a click with the panel already open still
// refreshes them.
void MainWindow::on_btn_palette_clicked()
{
    qCDebug(lcView) << "on_btn_palette_clicked";
    ui->btn_palette_cancel->setText(tr("CANCEL"));
    ui->btn_palette_OK->setText(tr("OK"));
    ui->btn_palette_reset->setText(tr("RESET"));
    ui->lb_brightness->setText(tr("Brightness"));
    ui->lb_contrast->setText(tr("Contrast"));
    ui->lb_saturation->setText(tr("Saturation"));
    // A second click must not reach the next line: it would store values that are merely being
    // previewed, and CANCEL could no longer drop them.
    if (ui->widget_palette->isVisible())
        return;
    // Opened at 50/50/50 and dragged to brightness 70, the palette still holds 50/50/50 here, and
    // CANCEL calls Palette(50, 50, 50).
    appliedAdjustments = sliderValues(*ui);
    ui->lb_brightness_value->setText(QString::number(appliedAdjustments.brightness));
    ui->lb_contrast_value->setText(QString::number(appliedAdjustments.contrast));
    ui->lb_saturation_value->setText(QString::number(appliedAdjustments.saturation));
    showPanel(ui->widget_palette);
    ui->widget_Info->hide();
    // Palette and slicing exclude each other: each one's opening disables the other's button, so a
    // preview of one cannot mix with the other's step.
    ui->btn_Slice->setEnabled(false);
    ChangeIconStatus();
}

// The view is recoloured when the slider is let go; during the drag only the number follows.
// Palette gets the values of all three sliders, as it sets them together.
void MainWindow::on_slider_brightness_sliderReleased()
{
    ui->lb_brightness_value->setText(QString::number(ui->slider_brightness->value()));
    const Color_Adjustments a = sliderValues(*ui);
    Palette(a.brightness, a.contrast, a.saturation);
}

void MainWindow::on_slider_contrast_sliderReleased()
{
    const Color_Adjustments a = sliderValues(*ui);
    Palette(a.brightness, a.contrast, a.saturation);
}

void MainWindow::on_slider_saturation_sliderReleased()
{
    const Color_Adjustments a = sliderValues(*ui);
    Palette(a.brightness, a.contrast, a.saturation);
}

// Runs for changes made from code as well as by the user, and updates the number alone.
void MainWindow::on_slider_brightness_valueChanged(int value)
{
    ui->lb_brightness_value->setText(QString::number(value));
}

void MainWindow::on_slider_contrast_valueChanged(int value)
{
    ui->lb_contrast_value->setText(QString::number(value));
}

void MainWindow::on_slider_saturation_valueChanged(int value)
{
    ui->lb_saturation_value->setText(QString::number(value));
}

namespace {
// A drag that comes to rest near the middle snaps to it.
void followSliderMove(QSlider *slider, QLabel *label, int value)
{
    // With a snap of 2, the values 48 to 52 become 50, while 47 and 53 stay as they are.
    if (std::abs(value - 50) > SliderSnap) {
        label->setText(QString::number(value));
    } else {
        // The slider itself is moved, not just its label, so that sliderValues reads 50 when the
        // drag ends.
        slider->setValue(50);
        label->setText(QStringLiteral("50"));
    }
}
}

void MainWindow::on_slider_brightness_sliderMoved(int value)
{
    followSliderMove(ui->slider_brightness, ui->lb_brightness_value, value);
}

void MainWindow::on_slider_contrast_sliderMoved(int value)
{
    followSliderMove(ui->slider_contrast, ui->lb_contrast_value, value);
}

void MainWindow::on_slider_saturation_sliderMoved(int value)
{
    followSliderMove(ui->slider_saturation, ui->lb_saturation_value, value);
}

// Turns slice mode on or off. The flag is read again after modeSwitch, so the branch follows the
// mode the view is in now.
void MainWindow::on_btn_Slice_clicked()
{
    ViewWidget *view = ui->widget_View;
    view->modeSwitch(!view->flag_isPlaneCut);
    if (view->flag_isPlaneCut) {
        qCDebug(lcView) << "on_btn_Slice_clicked 1";
        showPanel(ui->widget_slice_hint);
        ui->btn_palette->setEnabled(false);
        ui->pushButton_ViewHover->setEnabled(false);
        if (ui->groupBox_Mode_menu->isVisible()) {
            hidePanel(ui->groupBox_Mode_menu);
            // The flag has to follow the menu's visibility, or the next click on the view button
            // would count as closing a menu that is already gone.
            flag_ViewMenu = false;
        }
    } else {
        qCDebug(lcView) << "on_btn_Slice_clicked 2";
        hidePanel(ui->widget_slice_hint);
        hidePanel(ui->widget_slice);
        // The palette button comes back just for models with colours; for STL (type 3) it stays
        // disabled.
        ui->btn_palette->setEnabled(flag_importFileType != 3);
        ui->pushButton_ViewHover->setEnabled(true);
        restackOverView(view, {});
    }
    ChangeIconStatus();
}

// Takes back the step at historyIndex: a slice through the view's own undo, a palette step by
// applying the values stored one entry earlier. The index moves after that, since both reads need
// the old one.
void MainWindow::on_btn_Undo_clicked()
{
    qCDebug(lcView) << "on_btn_Undo_clicked";
    if (canUndoEdit(historyIndex)) {
        if (historyNames.at(historyIndex) == SliceStep) {
            ui->widget_View->undo();
        } else {
            // Reads the entry before the current one, so canUndoEdit has to refuse index 0.
            const Color_Adjustments &a = historyValues.at(historyIndex - 1);
            Palette(a.brightness, a.contrast, a.saturation);
        }
        stepEditHistoryBack(historyIndex);
        EditModelInfo();
    }
    ChangeIconStatus();
    restackOverView(ui->widget_View, {});
}

// Repeats the step after historyIndex. Unlike undo, a palette step here uses the values stored
// with that step itself.
void MainWindow::on_btn_Redo_clicked()
{
    qCDebug(lcView) << "on_btn_Redo_clicked";
    if (canRedoEdit(historyNames, historyIndex)) {
        if (historyNames.at(historyIndex + 1) == SliceStep) {
            ui->widget_View->redo();
        } else {
            const Color_Adjustments &a = historyValues.at(historyIndex + 1);
            Palette(a.brightness, a.contrast, a.saturation);
        }
        stepEditHistoryForward(historyNames, historyIndex);
        EditModelInfo();
    }
    ChangeIconStatus();
    restackOverView(ui->widget_View, {});
}

// Carries out the previewed cut, records it and leaves slice mode. Without a preview nothing is
// cut or recorded, but the mode still ends.
void MainWindow::on_btn_Slice_Confirm_clicked()
{
    qCDebug(lcView) << "on_btn_Slice_Confirm_clicked";
    ViewWidget *view = ui->widget_View;
    if (view->hasCutPreview()) {
        view->planeCut();
        // A slice step repeats the current colour values, so each entry has values a later palette
        // undo can go back to. With brightness 50, then 70, then a slice (70 again), then 80,
        // undoing the last step reads 70 from the slice's entry.
        pushEditStep(historyNames, historyValues, historyIndex, SliceStep, historyValues.at(historyIndex));
        EditModelInfo();
    }
    ChangeIconStatus();
    // This call toggles, so it ends slice mode only because the mode is on when Confirm is
    // clicked.
    on_btn_Slice_clicked();
    restackOverView(view, {});
    view->update();
}

// Changes the preview and adds no history step; the cut is recorded at Confirm.
void MainWindow::on_btn_Slice_Invert_clicked()
{
    qCDebug(lcView) << "on_btn_Slice_Invert_clicked";
    ui->widget_View->planeCutInvert();
    restackOverView(ui->widget_View, {ui->widget_slice});
}

// The colours were already applied when a slider was let go, so OK only has to record them.
// Unchanged values add no step, which would otherwise make an undo with no visible effect.
void MainWindow::on_btn_palette_OK_clicked()
{
    qCDebug(lcView) << "on_btn_palette_OK_clicked";
    const Color_Adjustments chosen = sliderValues(*ui);
    if (chosen == appliedAdjustments) {
        qCDebug(lcView) << "same";
    } else {
        pushEditStep(historyNames, historyValues, historyIndex, PaletteStep, chosen);
        ChangeIconStatus();
    }
    hidePanel(ui->widget_palette);
    ui->btn_Slice->setEnabled(true);
    ChangeIconStatus();
}

// Previews the middle values with the panel left open: OK still has to record them, and CANCEL
// still goes back to the values from the opening.
void MainWindow::on_btn_palette_reset_clicked()
{
    qCDebug(lcView) << "on_btn_palette_reset_clicked";
    ui->slider_brightness->setValue(50);
    ui->slider_contrast->setValue(50);
    ui->slider_saturation->setValue(50);
    Palette(50, 50, 50);
}

// Palette also puts the sliders back, so the next opening reads the restored values as its
// starting point.
void MainWindow::on_btn_palette_cancel_clicked()
{
    qCDebug(lcView) << "on_btn_palette_cancel_clicked";
    hidePanel(ui->widget_palette);
    Palette(appliedAdjustments.brightness, appliedAdjustments.contrast, appliedAdjustments.saturation);
    ui->btn_Slice->setEnabled(true);
    ChangeIconStatus();
}
