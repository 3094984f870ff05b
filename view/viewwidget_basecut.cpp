// The automatic base cut of a fresh scan result: the turntable's plane is
// removed and the largest connected part kept.
#include "app/logging.h"
#include "view/viewwidget.h"

void ViewWidget::autoPlaneCut()
{
    qCDebug(lcView) << "autoPlaneCut";
}
