/*
 * Couples the view's visibility with its place in the stacking order.
 */
#include "view/viewpresence.h"

#include <QWidget>

void putViewAway(QWidget *view)
{
    view->lower();
    view->hide();
}

void bringViewUp(QWidget *view)
{
    view->show();
    view->raise();
}
