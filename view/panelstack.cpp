#include "view/panelstack.h"

#include "view/eventwait.h"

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
    waitProcessingEvents(SettleMs);
    if (view->isVisible())
        view->raise();
    for (QWidget *panel : panels) {
        if (panel->isVisible())
            panel->raise();
    }
}

void restackOverView(QWidget *view, std::initializer_list<QWidget *> panels)
{
    view->lower();
    raiseAfterPause(view, panels);
}
