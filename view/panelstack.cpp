/*
 * Shows, hides and restacks the panels over the 3D view; restackOverView lowers the view at once
 * and leaves the raising to raiseAfterPause, where the last visible panel listed ends on top.
 */
#include "view/panelstack.h"

#include "app/timers.h"

#include <QPointer>
#include <QVector>
#include <QWidget>

namespace {
constexpr int SettleMs = 100;
}

void showPanel(QWidget *panel)
{
    panel->show();
    panel->setEnabled(true);
    panel->raise();
}

void hidePanel(QWidget *panel)
{
    panel->lower();
    panel->hide();
    panel->setEnabled(false);
}

void raiseAfterPause(QWidget *view, std::initializer_list<QWidget *> panels)
{
    // The initializer list's array may be gone when the pause ends, so the pointers are copied;
    // QPointer turns null if a panel is deleted meanwhile.
    QVector<QPointer<QWidget>> order;
    for (QWidget *panel : panels)
        order << panel;
    afterPause(SettleMs, view, [view, order]() {
        if (view->isVisible())
            view->raise();
        for (const QPointer<QWidget> &panel : order) {
            if (panel && panel->isVisible())
                panel->raise();
        }
    });
}

void restackOverView(QWidget *view, std::initializer_list<QWidget *> panels)
{
    view->lower();
    raiseAfterPause(view, panels);
}
