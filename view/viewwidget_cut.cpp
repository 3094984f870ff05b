// The cut commands of the 3D view: slice mode, preview, commit, flip, undo
// and redo. The model buffers on the GPU always hold the committed faces; a
// preview only uploads what it changes (DrawGL::updatePreview).
#include "view/viewwidget.h"

#include "app/logging.h"
#include "view/cutplane.h"

#include <QCursor>
#include <QPixmap>

void ViewWidget::modeSwitch(bool planeCut)
{
    flag_isPlaneCut = planeCut;
    qCDebug(lcView) << "modeSwitch, flag_isPlaneCut=" << (planeCut ? "true" : "false");
    if (planeCut) {
        setCursor(QCursor(QPixmap(QStringLiteral(":/icon/picture/ic_slice_cursor.png")), 0, 0));
    } else {
        deselect();
        setCursor(Qt::ArrowCursor);
    }
}

void ViewWidget::deselect()
{
    qCDebug(lcView) << "deselect";
    if (!isBusy())
        m_mesh.deselect();
    drawGL.deselect();
    update();
}

void ViewWidget::previewCut()
{
    m_mesh.selection_creat(drawGL.cutSurface);
    m_mesh.planeCut_pre_remove_unwanted_indices();
    // A plane beside the model with the model on its removed side would cut
    // all of it away: that is no cut, and nothing is previewed.
    if (m_mesh.cutPending && m_mesh.workingIndices.isEmpty())
        m_mesh.deselect();
    drawGL.cutEdgeLoops = m_mesh.selection.cutLoops;
    drawGL.previewCorners = m_mesh.selection.selected_faceVSet;
    drawGL.showCutPreview = m_mesh.cutPending;
    if (isValid()) {
        makeCurrent();
        drawGL.updatePreview(m_mesh);
        doneCurrent();
    } else {
        m_uploadPending = true;
    }
    update();
}

void ViewWidget::planeCut()
{
    qCDebug(lcView) << "planeCut";
    if (!hasCutPreview())
        return;
    m_mesh.planeCut_remove_unwanted_indices();
    drawGL.showCutPreview = false;
    deselect();
    m_mesh.update_bbox();
    uploadGeometry();
}

void ViewWidget::planeCutInvert()
{
    qCDebug(lcView) << "planeCutInvert";
    if (isBusy())
        return;
    drawGL.cutSurface = flippedCutPlane(drawGL.cutSurface);
    previewCut();
}

void ViewWidget::undo()
{
    stepCutHistory(false);
}

void ViewWidget::redo()
{
    stepCutHistory(true);
}

void ViewWidget::stepCutHistory(bool forward)
{
    qCDebug(lcView) << (forward ? "redo" : "undo");
    if (isBusy())
        return;
    m_mesh.cutPending = false;
    deselect();
    if (forward ? m_mesh.planeCut_redo() : m_mesh.planeCut_undo()) {
        qCDebug(lcView) << (forward ? "mesh.planeCut_redo" : "mesh.planeCut_undo");
        uploadGeometry();
    } else {
        qCDebug(lcView) << (forward ? "!mesh.planeCut_redo" : "!mesh.planeCut_undo");
    }
    m_mesh.update_bbox();
    update();
}

void ViewWidget::uploadGeometry()
{
    if (!isValid()) {
        m_uploadPending = true;
        return;
    }
    makeCurrent();
    drawGL.vbo_updateBuffer(m_mesh);
    doneCurrent();
    update();
}
