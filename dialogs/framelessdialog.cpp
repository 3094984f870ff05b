/*
 * Lets a dialog without a platform frame be dragged and outlined. Mouse events of the handle reach
 * the dialog's event filter, and filterHandleEvent turns them into window moves, with the caller's
 * dragOffset as the only state kept between them.
 */
#include "dialogs/framelessdialog.h"

#include <QDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace frameless {

void setUp(QDialog *dialog, QWidget *handle)
{
    dialog->setWindowFlags(Qt::SplashScreen);
    dialog->setModal(true);
    handle->installEventFilter(dialog);
}

bool filterHandleEvent(QWidget *dialog, QPoint &dragOffset, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            // With the frame's corner at (100, 50), a press at (130, 60) stores (30, 10); moving
            // to (200, 90) then puts the corner at (170, 80).
            dragOffset = mouse->globalPos() - dialog->frameGeometry().topLeft();
            event->accept();
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if ((mouse->buttons() & Qt::LeftButton) && dragOffset.x() != 0 && dragOffset.y() != 0) {
            dialog->move(mouse->globalPos() - dragOffset);
            event->accept();
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        dragOffset.setX(0);
        return true;
    default:
        return false;
    }
}

void paintOutline(QWidget *dialog)
{
    QPainter painter(dialog);
    painter.setPen(QPen(QColor(Qt::gray), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A one-pixel outline covers one pixel more than the size given, so the right and bottom edges
    // need the minus one to stay inside.
    painter.drawRect(0, 0, dialog->width() - 1, dialog->height() - 1);
}

}
