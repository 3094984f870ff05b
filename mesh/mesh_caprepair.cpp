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

// Twice the polygon's vector area: its length the area, its direction the
// normal about which the polygon runs counter-clockwise.
MyVector3D areaVector(const QVector<MyVector3D> &polygon)
{
    MyVector3D sum = {0.0, 0.0, 0.0};
    if (polygon.isEmpty())
        return sum;
    const MyVector3D &origin = polygon.first();
    for (int i = 1; i + 1 < polygon.size(); ++i)
        sum = sum + MyVector3D::crossProduct(polygon[i] - origin, polygon[i + 1] - origin);
    return sum;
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
    const QVector<CapSegment> &outline = selection.capSegments;
    QVector<MyVector3D> segmentPoints;
    QVector<int> segmentSurfaces;
    QVector<bool> forward;
    segmentPoints.reserve(2 * outline.size());
    segmentSurfaces.reserve(outline.size());
    forward.reserve(outline.size());
    for (const CapSegment &segment : outline) {
        segmentPoints << segment.A << segment.B;
        segmentSurfaces << segment.surfaceIndex;
        forward << segment.forward;
    }
    const QVector<BoundSurface> &surfaces = selection.boundSurfaces;
    if (surfaces.size() != 1 || segmentPoints.isEmpty())
        return;
    const CutChains chained = chainCutSegments(
        segmentPoints, segmentSurfaces, passesThroughTouchingPoints(segmentPoints, forward, surfaces[0].normal));
    if (chained.chains.isEmpty())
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
        // The way round is told by the area the loop encloses, which does
        // not depend on which corner is looked at; the turn at the corner
        // nearest the plane's point is wrong where that corner is reflex,
        // and decides only for a loop of no area.
        double d = MyVector3D::dotProduct(areaVector(repair_loop), s.normal);
        if (d == 0) {
            MyVector3D turn;
            get_Normal_from_Pair(repair_loop, nearestTo(repair_loop, s.p0), turn);
            d = MyVector3D::dotProduct(turn, s.normal);
        }
        bool reverse = d < 0;
        if (d == 0) {
            const int best = nearestTo(repair_loop, s.p0);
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
