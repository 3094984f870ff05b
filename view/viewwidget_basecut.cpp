// The automatic base cut of a fresh scan result: the turntable's plane is
// removed and the largest connected part kept.
#include "app/logging.h"
#include "view/basecut.h"
#include "view/viewwidget.h"

namespace {
// Height of the cut above the turntable's plane, in file units; the service
// accuracy check cuts closer.
constexpr double BaseCutMargin = 4.0;
constexpr double ServiceBaseCutMargin = 2.0;
}

void ViewWidget::autoPlaneCut()
{
    qCDebug(lcView) << "autoPlaneCut 1";
    deselect();
    const BaseCutSizes sizes = removeBasePlane(m_mesh, flag_OpenQCT ? ServiceBaseCutMargin : BaseCutMargin);
    drawGL.cutEdgeLoops = m_mesh.selection.cutLoops;
    drawGL.previewCorners = m_mesh.selection.selected_faceVSet;
    sizeBaseCut = sizes.afterCut;
    sizeMainObject = sizes.mainObject;
    qCDebug(lcView) << "autoPlaneCut 2";
}
