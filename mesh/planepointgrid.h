#pragma once
// Uniform grid over a fixed set of points that lie (roughly) in one plane,
// for finding the few points near a small triangle without visiting all of
// them. The points are bucketed by the two coordinates that the plane's
// normal changes least, so a box query in three dimensions maps onto a
// rectangle of cells.
#include <QVector>
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/myvector3d.h"

class PlanePointGrid
{
public:
    PlanePointGrid(const QVector<MyVector3D> &points, const MyVector3D &normal);

    // False when a coordinate is not finite or so large that box arithmetic
    // could overflow; callers then have to visit every point themselves.
    bool usable() const { return m_usable; }

    // Calls visit(k) for every point k that may lie in the box [lo, hi]
    // (a superset: whole cells are visited). Stops at the first visit that
    // returns true and reports whether one did.
    template <class Visit>
    bool anyInBox(const MyVector3D &lo, const MyVector3D &hi, Visit visit) const
    {
        int u0, u1, v0, v1;
        if (!cellRange(lo, hi, u0, u1, v0, v1))
            return false;
        for (int cv = v0; cv <= v1; ++cv) {
            const int row = cv * m_cellsU;
            for (int cu = u0; cu <= u1; ++cu) {
                const int cell = row + cu;
                for (int i = m_cellStart[size_t(cell)]; i < m_cellStart[size_t(cell) + 1]; ++i) {
                    if (visit(m_items[size_t(i)]))
                        return true;
                }
            }
        }
        return false;
    }

    // Calls visit(k) for every point k that may lie within `halfWidth` of
    // the infinite line through a and b, anywhere in the grid; stops at the
    // first visit that returns true and reports whether one did.
    template <class Visit>
    bool anyNearLine(const MyVector3D &a, const MyVector3D &b, double halfWidth, Visit visit) const
    {
        if (!m_usable)
            return false;
        const double au = coordU(a), av = coordV(a);
        const double du = coordU(b) - au, dv = coordV(b) - av;
        if (!(std::fabs(du) > 0 || std::fabs(dv) > 0) || !std::isfinite(halfWidth)) {
            // The line stands along the dropped axis: every cell may hold a point near it.
            for (int k : m_items) {
                if (visit(k))
                    return true;
            }
            return false;
        }
        // Walk the cells across the line's longer direction; in each strip of
        // cells the band covers a range of cells the other way.
        const bool alongU = std::fabs(du) >= std::fabs(dv);
        const double slope = alongU ? dv / du : du / dv;
        const double widen = halfWidth * std::sqrt(1 + slope * slope);
        const int strips = alongU ? m_cellsU : m_cellsV;
        for (int strip = 0; strip < strips; ++strip) {
            double from, to;
            stripSpan(alongU, strip, from, to);
            const double at = alongU ? au : av;
            const double base = alongU ? av : au;
            const double c1 = base + (from - at) * slope, c2 = base + (to - at) * slope;
            const double lo = std::min(c1, c2) - widen, hi = std::max(c1, c2) + widen;
            int first, last;
            if (!crossRange(alongU, lo, hi, first, last))
                continue;
            for (int across = first; across <= last; ++across) {
                const int cell = alongU ? across * m_cellsU + strip : strip * m_cellsU + across;
                for (int i = m_cellStart[size_t(cell)]; i < m_cellStart[size_t(cell) + 1]; ++i) {
                    if (visit(m_items[size_t(i)]))
                        return true;
                }
            }
        }
        return false;
    }

    // Length of the diagonal of the points' box in three dimensions.
    double diagonal() const { return m_diagonal; }

private:
    void stripSpan(bool alongU, int strip, double &from, double &to) const;
    bool crossRange(bool alongU, double lo, double hi, int &first, int &last) const;
    double coordU(const MyVector3D &p) const;
    double coordV(const MyVector3D &p) const;
    int cellOf(double value, double minimum, double inverseSize, int count) const;
    bool cellRange(const MyVector3D &lo, const MyVector3D &hi, int &u0, int &u1, int &v0, int &v1) const;

    bool m_usable = false;
    int m_axisU = 0;
    int m_axisV = 1;
    double m_minU = 0.0;
    double m_minV = 0.0;
    double m_maxU = 0.0;
    double m_maxV = 0.0;
    double m_diagonal = 0.0;
    double m_inverseCellU = 0.0;
    double m_inverseCellV = 0.0;
    int m_cellsU = 1;
    int m_cellsV = 1;
    std::vector<int> m_cellStart;
    std::vector<int> m_items;
};
