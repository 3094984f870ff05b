/*
 * Ties a box to its owner's window through the native window handles. Those handles may not exist
 * yet when keepAboveWindow is called, so it leaves an event filter on the box that makes the tie
 * at each show event.
 */
#include "dialogs/keepabove.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

class TransientOwner : public QObject
{
public:
    // As a child of the box, the filter lives as long as the box does.
    TransientOwner(QWidget *box, QWidget *owner) : QObject(box), m_owner(owner) {}

    void apply(QWidget *box) const
    {
        QWindow *window = box->windowHandle();
        if (!window || !m_owner)
            return;
        QWindow *ownerWindow = m_owner->window()->windowHandle();
        if (ownerWindow && ownerWindow != window)
            window->setTransientParent(ownerWindow);
    }

protected:
    // The show event comes before the window is mapped: the window manager
    // learns the owner with the box's first appearance.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent())
            apply(static_cast<QWidget *>(watched));
        // Returning false lets the box still handle its own show event.
        return false;
    }

private:
    QPointer<QWidget> m_owner;
};

}

void keepAboveWindow(QWidget *box, QWidget *owner)
{
    if (!box || !owner)
        return;
    const Qt::WindowFlags flags = box->windowFlags();
    const Qt::WindowType type = Qt::WindowType(int(flags & Qt::WindowType_Mask));
    if (type == Qt::Window || type == Qt::Widget)
        box->setWindowFlags((flags & ~Qt::WindowType_Mask) | Qt::Dialog);
    auto *keeper = new TransientOwner(box, owner);
    box->installEventFilter(keeper);
    // A box already on screen gets no show event now, so the tie is made at once.
    if (box->isVisible())
        keeper->apply(box);
}
