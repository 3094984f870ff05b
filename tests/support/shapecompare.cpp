/*
 * Scores a triangle mesh against a synthetic scene by marking the grid cells inside the mesh and
 * asking the scene about the same cell centres. bestFit drives this: gridAround sizes a grid for
 * both shapes, meshInside marks the cells and iouAt compares them at one trial turn. Only the
 * scene is turned, so the marked cells serve every angle tried on a grid. A loaded model goes
 * through sceneMesh first, which puts it in the scene's frame. enclosedVolume and
 * closedAndOriented need the mesh alone.
 */
#include "support/shapecompare.h"

#include "formats/simple_file.h"

#include <opencv2/core/utility.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>

namespace shapecompare {

namespace {

// A regular grid around the turntable axis: x and z in [-reach, reach],
// y in [bottom, top].
struct Grid {
    double cell = 1.0;
    double reach = 0.0;
    double bottom = 0.0;
    int nxz = 0;
    int ny = 0;
    // i runs fastest, then j, then k. The casts come before the products, so a fine grid cannot
    // overflow int.
    size_t index(int i, int j, int k) const { return size_t(i) + size_t(nxz) * (size_t(j) + size_t(ny) * size_t(k)); }
    size_t size() const { return size_t(nxz) * size_t(ny) * size_t(nxz); }
    cv::Vec3d centre(int i, int j, int k) const
    {
        return cv::Vec3d(-reach + (i + 0.5) * cell, bottom + (j + 0.5) * cell, -reach + (k + 0.5) * cell);
    }
};

// The reach is a radius about the axis, so the scene stays within the grid at any trial turn.
Grid gridAround(const Mesh &mesh, const synthscan::Scene &scene, double cell)
{
    cv::Vec3d lo, hi;
    synthscan::sceneBounds(scene, lo, hi);
    double reach = 0.0;
    double bottom = lo[1], top = hi[1];
    for (double x : {lo[0], hi[0]})
        for (double z : {lo[2], hi[2]})
            reach = std::max(reach, std::hypot(x, z));
    for (const cv::Vec3d &p : mesh.points) {
        reach = std::max(reach, std::hypot(p[0], p[2]));
        bottom = std::min(bottom, p[1]);
        top = std::max(top, p[1]);
    }
    Grid g;
    g.cell = cell;
    g.nxz = int(std::ceil(2.0 * reach / cell)) + 2;
    // Widened to whole cells, which keeps the grid centred on the axis: reach 10.3 with cell 1
    // gives 23 cells and a reach of 11.5.
    g.reach = 0.5 * g.nxz * cell;
    g.bottom = bottom - cell;
    g.ny = int(std::ceil((top - bottom) / cell)) + 2;
    return g;
}

// The mesh's inside on the grid: along every column (a line parallel to y
// through cell centres), the crossings with the triangles, taken in pairs.
std::vector<std::uint8_t> meshInside(const Mesh &mesh, const Grid &g)
{
    std::vector<std::vector<double>> crossings(size_t(g.nxz) * size_t(g.nxz));
    // Column centres a hair off the grid, so that no column runs exactly
    // along an edge of a mesh laid out on a regular lattice.
    const double nudge = 1e-6 * g.cell;
    for (const cv::Vec3i &t : mesh.triangles) {
        const cv::Vec3d &a = mesh.points[size_t(t[0])], &b = mesh.points[size_t(t[1])], &c = mesh.points[size_t(t[2])];
        const double area = (b[0] - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (b[2] - a[2]);
        // A triangle parallel to y projects to a line in x and z: it bounds no column crossing,
        // and its area would divide by zero below.
        if (std::fabs(area) < 1e-15)
            continue;
        const double x0 = std::min({a[0], b[0], c[0]}), x1 = std::max({a[0], b[0], c[0]});
        const double z0 = std::min({a[2], b[2], c[2]}), z1 = std::max({a[2], b[2], c[2]});
        // Solves the column centre formula for i and rounds outward; the weights below reject the
        // surplus columns.
        const int i0 = std::max(0, int(std::floor((x0 + g.reach) / g.cell - 0.5)));
        const int i1 = std::min(g.nxz - 1, int(std::ceil((x1 + g.reach) / g.cell - 0.5)));
        const int k0 = std::max(0, int(std::floor((z0 + g.reach) / g.cell - 0.5)));
        const int k1 = std::min(g.nxz - 1, int(std::ceil((z1 + g.reach) / g.cell - 0.5)));
        for (int k = k0; k <= k1; ++k)
            for (int i = i0; i <= i1; ++i) {
                const double x = -g.reach + (i + 0.5) * g.cell + nudge;
                // The z nudge differs from the x nudge so that columns also miss the 45 degree
                // diagonals of a lattice. A hit on a shared edge could count twice and upset the
                // pairing.
                const double z = -g.reach + (k + 0.5) * g.cell + 0.7 * nudge;
                // Barycentric weights; dividing by the signed area makes them work for either
                // winding.
                const double wb = ((x - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (z - a[2])) / area;
                const double wc = ((b[0] - a[0]) * (z - a[2]) - (x - a[0]) * (b[2] - a[2])) / area;
                const double wa = 1.0 - wb - wc;
                if (wa < 0.0 || wb < 0.0 || wc < 0.0)
                    continue;
                crossings[size_t(i) + size_t(g.nxz) * size_t(k)].push_back(wa * a[1] + wb * b[1] + wc * c[1]);
            }
    }
    std::vector<std::uint8_t> inside(g.size(), 0);
    for (int k = 0; k < g.nxz; ++k)
        for (int i = 0; i < g.nxz; ++i) {
            std::vector<double> &ys = crossings[size_t(i) + size_t(g.nxz) * size_t(k)];
            std::sort(ys.begin(), ys.end());
            // Crossings at 1, 4, 6 and 9 fill 1 to 4 and 6 to 9 and leave the gap empty. An
            // unpaired last crossing is ignored.
            for (size_t p = 0; p + 1 < ys.size(); p += 2)
                for (int j = 0; j < g.ny; ++j) {
                    const double y = g.bottom + (j + 0.5) * g.cell;
                    if (y >= ys[p] && y < ys[p + 1])
                        inside[g.index(i, j, k)] = 1;
                }
        }
    return inside;
}

double iouAt(const std::vector<std::uint8_t> &inside, const Grid &g, const synthscan::Scene &scene, double degrees)
{
    // The scene turned by `degrees` about +y holds a point when the scene
    // holds the point turned back.
    const double a = -degrees * CV_PI / 180.0;
    // At 90 degrees the cell at (1, 0, 0) asks the scene about (0, 0, 1), the point which that
    // turn carries there.
    const double c = std::cos(a), s = std::sin(a);
    std::atomic<long long> both{0}, either{0};
    cv::parallel_for_(cv::Range(0, g.nxz), [&](const cv::Range &range) {
        // Counted per range and added once, so threads seldom touch the shared totals.
        long long b = 0, e = 0;
        for (int k = range.start; k < range.end; ++k)
            for (int j = 0; j < g.ny; ++j)
                for (int i = 0; i < g.nxz; ++i) {
                    const cv::Vec3d p = g.centre(i, j, k);
                    const bool truth = synthscan::insideObjects(scene, {c * p[0] + s * p[2], p[1], -s * p[0] + c * p[2]});
                    const bool held = inside[g.index(i, j, k)] != 0;
                    b += truth && held;
                    e += truth || held;
                }
        both += b;
        either += e;
    });
    return either > 0 ? double(both) / double(either) : 0.0;
}

} // namespace

Mesh sceneMesh(const Simple_FILE &model)
{
    Mesh mesh;
    // This mapping is a rotation, not a mirroring, so the triangles keep their winding and the
    // volume its sign.
    for (const MyVector3D &v : model.vertexList)
        mesh.points.emplace_back(-v.x, v.z, v.y);
    for (int t = 0; t + 2 < model.indexList.size(); t += 3)
        mesh.triangles.emplace_back(int(model.indexList[t]), int(model.indexList[t + 1]), int(model.indexList[t + 2]));
    return mesh;
}

double enclosedVolume(const Mesh &mesh)
{
    double v = 0.0;
    // Sums signed tetrahedra from the origin; on a closed mesh the parts outside it cancel.
    for (const cv::Vec3i &t : mesh.triangles)
        v += mesh.points[size_t(t[0])].dot(mesh.points[size_t(t[1])].cross(mesh.points[size_t(t[2])])) / 6.0;
    return v;
}

bool closedAndOriented(const Mesh &mesh, QString &why)
{
    // Neighbours with matching winding run along their shared edge in opposite directions.
    // Vertices are matched by index, so coincident duplicates count as separate.
    std::map<std::pair<int, int>, int> directed;
    for (const cv::Vec3i &t : mesh.triangles)
        for (int e = 0; e < 3; ++e)
            ++directed[{t[e], t[(e + 1) % 3]}];
    for (const auto &d : directed) {
        const auto back = directed.find({d.first.second, d.first.first});
        if (d.second != 1 || back == directed.end() || back->second != 1) {
            why = QStringLiteral("edge %1-%2 used %3 times, its reverse %4 times")
                      .arg(d.first.first)
                      .arg(d.first.second)
                      .arg(d.second)
                      .arg(back == directed.end() ? 0 : back->second);
            return false;
        }
    }
    // An empty mesh fails too, leaving why untouched.
    return !mesh.triangles.empty();
}

Fit bestFit(const Mesh &mesh, const synthscan::Scene &scene, double cell, double searchDegrees)
{
    // The turn is found on a grid twice as coarse in steps of a degree (a
    // tenth of the search when it is narrow), then refined on the fine grid.
    const Grid coarse = gridAround(mesh, scene, 2.0 * cell);
    const std::vector<std::uint8_t> coarseInside = meshInside(mesh, coarse);
    // A search of 180 steps by 1 degree, one of 5 by half a degree.
    const double step = std::min(1.0, searchDegrees / 10.0);
    Fit best;
    // Below any real score, so the first turn is taken even with no overlap.
    best.iou = -1.0;
    for (double turn = -searchDegrees; turn <= searchDegrees + 1e-9; turn += step) {
        const double iou = iouAt(coarseInside, coarse, scene, turn);
        if (iou > best.iou)
            best = {iou, turn};
    }
    const Grid fine = gridAround(mesh, scene, cell);
    const std::vector<std::uint8_t> fineInside = meshInside(mesh, fine);
    const double around = best.turnDegrees;
    // Scores from the two grids are not comparable, so the fine pass starts afresh, trying quarter
    // steps to one coarse step either side.
    best.iou = -1.0;
    for (double turn = around - step; turn <= around + step + 1e-9; turn += step / 4.0) {
        const double iou = iouAt(fineInside, fine, scene, turn);
        if (iou > best.iou)
            best = {iou, turn};
    }
    // Refining near the upper end can pass 180: 180.5 is reported as -179.5.
    if (best.turnDegrees > 180.0)
        best.turnDegrees -= 360.0;
    return best;
}

} // namespace shapecompare
