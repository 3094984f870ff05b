// Mouse and wheel handling of the 3D view. Rotating, panning and zooming
// only change the view matrices and repaint; a slice drag only changes the
// screen line, so the model is never laid out again while the pointer moves.
#include "view/viewwidget.h"

#include "app/logging.h"
#include "view/cutplane.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

namespace {
constexpr float ZoomStep = 0.1f;
}

void ViewWidget::mousePressEvent(QMouseEvent *event)
{
    lastMouseX = int(event->localPos().x());
    lastMouseY = int(event->localPos().y());
    flag_mouseMoved = false;
    m_cutLineDrawn = false;
    // The second press of a double click only records where it was.
    if (event->type() != QEvent::MouseButtonPress)
        return;
    // Exactly one button starts a drag; a chord leaves the flags as they were.
    switch (event->buttons()) {
    case Qt::LeftButton:
        flag_leftPress = true;
        flag_midPress = false;
        flag_rightPress = false;
        drawGL.lineFinished = false;
        emit signal_mouse_press();
        break;
    case Qt::MiddleButton:
        flag_leftPress = false;
        flag_midPress = true;
        flag_rightPress = false;
        break;
    case Qt::RightButton:
        flag_leftPress = false;
        flag_midPress = false;
        flag_rightPress = true;
        break;
    default:
        break;
    }
}

void ViewWidget::mouseMoveEvent(QMouseEvent *event)
{
    flag_mouseMoved = true;
    const QPointF p = event->localPos();
    const int x = int(p.x());
    const int y = int(p.y());
    if (flag_leftPress) {
        if (flag_isPlaneCut)
            drawCutLine(p);
    } else if (flag_midPress) {
        flag_showCutLine = false;
        drawGL.controlSet.global_trans(width(), height(), lastMouseX, lastMouseY, x, y, drawGL.camera);
        lastMouseX = x;
        lastMouseY = y;
    } else if (flag_rightPress) {
        flag_showCutLine = false;
        drawGL.controlSet.global_rotate(width(), height(), lastMouseX, lastMouseY, x, y);
        lastMouseX = x;
        lastMouseY = y;
    }
    update();
}

void ViewWidget::drawCutLine(const QPointF &p)
{
    // The line runs through the press point at right angles to the drag,
    // each half as long as the drag; the side dragged towards is removed.
    const float dx = float(p.x() - lastMouseX);
    const float dy = float(p.y() - lastMouseY);
    if (std::hypot(dx, dy) < MinimumCutDrag)
        return;
    flag_showCutLine = true;
    deselect();
    drawGL.cutLinePoints = {QVector2D(lastMouseX - dy, lastMouseY + dx), QVector2D(lastMouseX + dy, lastMouseY - dx)};
    m_cutLineDrawn = true;
    emit signal_mouse_move_Mac();
}

void ViewWidget::mouseReleaseEvent(QMouseEvent *)
{
    if (!flag_isPlaneCut)
        return;
    if (!flag_mouseMoved || (flag_leftPress && !m_cutLineDrawn)) {
        // A click, or a drag too short to draw a line: no cut.
        endSliceClick();
        return;
    }
    if (!flag_leftPress)
        return; // the end of a rotation or pan: the preview stays

    drawGL.lineFinished = true;
    flag_showCutLine = true;
    BoundSurface surface{};
    drawGL.new_boundSurface(m_mesh, width(), height(), surface);
    if (isBusy()) {
        endSliceClick();
        return;
    }
    previewCut();
    flag_leftPress = flag_midPress = flag_rightPress = flag_mouseMoved = false;
    emit signal_mouse_release(m_mesh.cutPending ? m_mesh.indicesTempSize : 0);
}

void ViewWidget::endSliceClick()
{
    deselect();
    qCDebug(lcView) << "viewwidget->deselect()";
    flag_leftPress = flag_midPress = flag_rightPress = flag_mouseMoved = false;
    emit signal_mouse_release(0);
}

void ViewWidget::wheelEvent(QWheelEvent *event)
{
    flag_showCutLine = false;
    drawGL.camera.zooming(event->angleDelta().y() > 0 ? -ZoomStep : ZoomStep);
    update();
}
