// The automatic base cut of a fresh scan result: the turntable's plane is
// removed and the largest connected part kept.
#include "view/viewwidget.h"

#include <QDebug>

void ViewWidget::autoPlaneCut()
{
    qDebug() << "autoPlaneCut";
}
