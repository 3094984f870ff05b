/*
 * Sorts points lying near a plane into a flat two-dimensional grid, so that a search can look at a
 * few cells instead of at every point. The constructor picks two coordinate axes, sizes the cells
 * and stores the point indices cell by cell; the queries read that state and change nothing.
 * cellOf does the rounding for both filling and asking, so a point and a box around it agree on
 * the cell. Ranges returned are inclusive and only narrow the candidates: they do not test the
 * points themselves.
 */
#include "mesh/planepointgrid.h"

#include <algorithm>
#include <cmath>

namespace {
// Coordinates beyond this could overflow when boxes are widened and cells
// counted; such input is left to the caller's plain scan.
constexpr double LargestCoordinate = 1e150;

double component(const MyVector3D &p, int axis)
{
    return axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
}
}

PlanePointGrid::PlanePointGrid(const QVector<MyVector3D> &points, const MyVector3D &normal)
{
    const int n = points.size();
    if (n == 0)
        return;

    // Drop the axis along which the normal is largest: the plane spreads the
    // points over the other two.
    const double ax = std::fabs(normal.x), ay = std::fabs(normal.y), az = std::fabs(normal.z);
    // With equal largest components neither strict test here holds, and the next one decides: for
    // a normal of (1, 1, 0) y is dropped and the grid lies over x and z.
    if (ax > ay && ax > az) {
        m_axisU = 1;
        m_axisV = 2;
    } else if (ay > az) {
        m_axisU = 0;
        m_axisV = 2;
    }

    double minU = 0, maxU = 0, minV = 0, maxV = 0;
    MyVector3D lo = points[0], hi = points[0];
    for (int k = 0; k < n; ++k) {
        const MyVector3D &p = points[k];
        for (double c : {p.x, p.y, p.z}) {
            // Written as a negated comparison so that NaN fails it too. Returning here leaves
            // m_usable unset, and cellRange then refuses.
            if (!(std::fabs(c) <= LargestCoordinate))
                return;
        }
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        const double u = coordU(p), v = coordV(p);
        if (k == 0) {
            minU = maxU = u;
            minV = maxV = v;
        } else {
            minU = std::min(minU, u);
            maxU = std::max(maxU, u);
            minV = std::min(minV, v);
            maxV = std::max(maxV, v);
        }
    }

    // About one point per cell, cells as square as the extents allow.
    const double du = maxU - minU, dv = maxV - minV;
    if (du > 0 && dv > 0) {
        // With 100 points over 20 by 5 the side is 1, giving 20 by 5 cells. Over 1000 by 0.001 the
        // side is 0.1, and the cap of n cuts 10000 columns to 100, beside one row.
        const double side = std::sqrt(du * dv / n);
        m_cellsU = int(std::min<double>(n, std::max(1.0, std::ceil(du / side))));
        m_cellsV = int(std::min<double>(n, std::max(1.0, std::ceil(dv / side))));
    } else if (du > 0) {
        m_cellsU = n;
    } else if (dv > 0) {
        m_cellsV = n;
    }
    m_minU = minU;
    m_minV = minV;
    m_maxU = maxU;
    m_maxV = maxV;
    m_diagonal = (hi - lo).length();
    // Zero marks an axis without extent: cellOf then puts every finite value into cell 0, and
    // stripSpan takes its single-strip branch.
    m_inverseCellU = du > 0 ? m_cellsU / du : 0.0;
    m_inverseCellV = dv > 0 ? m_cellsV / dv : 0.0;

    const size_t cells = size_t(m_cellsU) * size_t(m_cellsV);
    std::vector<int> cellOfPoint(static_cast<size_t>(n));
    m_cellStart.assign(cells + 1, 0);
    for (int k = 0; k < n; ++k) {
        const int cu = cellOf(coordU(points[k]), m_minU, m_inverseCellU, m_cellsU);
        const int cv = cellOf(coordV(points[k]), m_minV, m_inverseCellV, m_cellsV);
        cellOfPoint[size_t(k)] = cv * m_cellsU + cu;
        // Counted one place further on, so that the running sum turns entry c into the start of
        // cell c and entry c + 1 into its end.
        ++m_cellStart[size_t(cellOfPoint[size_t(k)]) + 1];
    }
    for (size_t c = 0; c < cells; ++c)
        m_cellStart[c + 1] += m_cellStart[c];
    m_items.resize(size_t(n));
    // A copy serves as the write positions, since m_cellStart must keep the starts. Points go in
    // by rising index, so each cell lists its indices in increasing order.
    std::vector<int> fill(m_cellStart.begin(), m_cellStart.end() - 1);
    for (int k = 0; k < n; ++k)
        m_items[size_t(fill[size_t(cellOfPoint[size_t(k)])]++)] = k;
    m_usable = true;
}

double PlanePointGrid::coordU(const MyVector3D &p) const
{
    return component(p, m_axisU);
}

double PlanePointGrid::coordV(const MyVector3D &p) const
{
    return component(p, m_axisV);
}

int PlanePointGrid::cellOf(double value, double minimum, double inverseSize, int count) const
{
    const double c = std::floor((value - minimum) * inverseSize);
    // NaN also lands here.
    if (!(c > 0))
        return 0;
    // Tested before the conversion, as a double too large for int must not be converted. The point
    // at the maximum, which computes to count, belongs to the last cell.
    if (c >= count - 1)
        return count - 1;
    return int(c);
}

bool PlanePointGrid::cellRange(const MyVector3D &lo, const MyVector3D &hi, int &u0, int &u1, int &v0,
                               int &v1) const
{
    if (!m_usable)
        return false;
    const double loU = coordU(lo), hiU = coordU(hi), loV = coordV(lo), hiV = coordV(hi);
    // Refuses inverted and NaN bounds. A box wholly outside the grid is still accepted and clamped
    // to the border cells.
    if (!(loU <= hiU) || !(loV <= hiV))
        return false;
    u0 = cellOf(loU, m_minU, m_inverseCellU, m_cellsU);
    u1 = cellOf(hiU, m_minU, m_inverseCellU, m_cellsU);
    v0 = cellOf(loV, m_minV, m_inverseCellV, m_cellsV);
    v1 = cellOf(hiV, m_minV, m_inverseCellV, m_cellsV);
    return true;
}

void PlanePointGrid::stripSpan(bool alongU, int strip, double &from, double &to) const
{
    // Half a cell more on each side covers points that rounding put into a
    // neighbouring cell; a grid of one strip spans all points.
    const double inverse = alongU ? m_inverseCellU : m_inverseCellV;
    const double minimum = alongU ? m_minU : m_minV;
    if (inverse > 0) {
        // With minimum 0 and cells 0.5 wide (inverse 2), strip 3 covers 1.5 to 2 and is reported
        // as 1.25 to 2.25.
        from = minimum + (strip - 0.5) / inverse;
        to = minimum + (strip + 1.5) / inverse;
    } else {
        from = minimum;
        to = alongU ? m_maxU : m_maxV;
    }
}

bool PlanePointGrid::crossRange(bool alongU, double lo, double hi, int &first, int &last) const
{
    const double minimum = alongU ? m_minV : m_minU;
    const double maximum = alongU ? m_maxV : m_maxU;
    // Unlike cellRange, a span that misses the points is refused instead of clamped to the border.
    if (!(hi >= minimum) || !(lo <= maximum))
        return false;
    const int count = alongU ? m_cellsV : m_cellsU;
    const double inverse = alongU ? m_inverseCellV : m_inverseCellU;
    // One cell more on each side allows for rounding: a span over cells 2 to 4 of 10 gives 1 to 5.
    first = std::max(0, cellOf(lo, minimum, inverse, count) - 1);
    last = std::min(count - 1, cellOf(hi, minimum, inverse, count) + 1);
    return true;
}
