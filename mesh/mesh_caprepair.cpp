// Cap filling of a committed cut: the crossing segments are joined into
// loops, the loops sorted into outer boundaries and holes, each polygon
// turned counter-clockwise about the cutting plane's normal, holes bridged
// into their outer polygon, and every cap polygon triangulated into the mesh.
#include <QDebug>
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "mesh/capbridge.h"
#include "mesh/cutchains.h"
#include "mesh/cutloopnesting.h"
#include "mesh/mesh.h"

namespace {

// The first point of every segment of a chain: the loop as a polygon.
QVector<MyVector3D> polygonOf(const QVector<MyVector3D> &chain)
{
    QVector<MyVector3D> polygon;
    polygon.reserve(chain.size() / 2 + 1);
    for (int i = 0; i < chain.size(); i += 2)
        polygon.append(chain[i]);
    return polygon;
}

int nearestTo(const QVector<MyVector3D> &polygon, const MyVector3D &target)
{
    int best = 0;
    double bestDistance = DBL_MAX;
    for (int i = 0; i < polygon.size(); ++i) {
        const double d = (polygon[i] - target).length();
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

} // namespace

void Mesh::get_Normal_from_Pair(QVector<MyVector3D> &polygon, int index, MyVector3D &normal)
{
    const int n = polygon.size();
    normal = {0.0, 0.0, 0.0};
    if (n == 0 || index < 0 || index >= n)
        return;
    const MyVector3D &p = polygon[index];
    MyVector3D u = {0.0, 0.0, 0.0}, w = {0.0, 0.0, 0.0};
    // Widen the pair of neighbours until they no longer lie on one line
    // through p; at k = n both are p itself and the search stops.
    for (int k = 1; k <= n; ++k) {
        u = (polygon[(index - k % n + n) % n] - p).normalized();
        w = (polygon[(index + k) % n] - p).normalized();
        if (!(std::fabs(std::fabs(MyVector3D::dotProduct(u, w)) - 1.0) < 0.001))
            break;
    }
    normal = MyVector3D::crossProduct(w, u);
    normal.normalize();
}

void Mesh::planeCut_repair(Selection &selection)
{
    QVector<MyVector3D> segmentPoints;
    QVector<int> segmentSurfaces;
    segmentPoints.reserve(2 * selection.cutFaces.size());
    segmentSurfaces.reserve(selection.cutFaces.size());
    for (int face : selection.crossedFacesInOrder()) {
        const QVector<FaceCutInfo> records = selection.cutFaces.value(face);
        if (records.isEmpty())
            continue;
        const FaceCutInfo &info = records.first();
        segmentPoints << info.A << info.B;
        segmentSurfaces << info.surfaceIndex;
    }
    const CutChains chained = chainCutSegments(segmentPoints, segmentSurfaces);
    const QVector<BoundSurface> &surfaces = selection.boundSurfaces;
    if (surfaces.size() != 1 || chained.chains.isEmpty())
        return;

    const CutLoopNesting nesting = nestCutLoops(chained.chains, surfaces[0]);
    auto surfaceOf = [&](int chain) -> const BoundSurface & {
        const int s = chained.surfaces[chain].isEmpty() ? 0 : chained.surfaces[chain].first();
        return surfaces[s >= 0 && s < surfaces.size() ? s : 0];
    };

    const int chainCount = chained.chains.size();
    QVector<QVector<MyVector3D>> polygons(chainCount);
    for (int L = 0; L < chainCount; ++L) {
        repair_loop = polygonOf(chained.chains[L]);
        const BoundSurface &s = surfaceOf(L);
        const int n = repair_loop.size();
        const int best = nearestTo(repair_loop, s.p0);
        MyVector3D turn;
        get_Normal_from_Pair(repair_loop, best, turn);
        const double d = MyVector3D::dotProduct(turn, s.normal);
        bool reverse = d < 0;
        if (d == 0) {
            const MyVector3D &a = repair_loop[(best - 1 + n) % n];
            const MyVector3D &b = repair_loop[(best + 1) % n];
            reverse = (a - s.p1).length() < (b - s.p1).length();
        }
        if (reverse)
            std::reverse(repair_loop.begin(), repair_loop.end());
        polygons[L] = repair_loop;
    }
    repair_loop.clear();

    for (int p = 0; p < chainCount; ++p) {
        QVector<MyVector3D> polygon = polygons[p];
        const auto holeList = nesting.holeLists.constFind(p);
        if (holeList != nesting.holeLists.constEnd()) {
            QVector<QVector<MyVector3D>> holes;
            for (int h : *holeList)
                holes.append(polygons[h]);
            bridgeCapHoles(polygon, holes);
        } else if (nesting.levels[p] % 2 != 0) {
            continue; // a hole, filled as part of its outer polygon
        }
        selection.cutLoops.append(polygon);
        repair_loop = polygon;
        Fast_FillPlaneCut(repair_loop, surfaceOf(p));
        repair_loop.clear();
    }
}
