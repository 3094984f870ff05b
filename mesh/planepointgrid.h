#pragma once
// Uniform grid over a fixed set of points that lie (roughly) in one plane,
// for finding the few points near a small triangle without visiting all of
// them. The points are bucketed by the two coordinates that the plane's
// normal changes least, so a box query in three dimensions maps onto a
// rectangle of cells.
#include <QVector>
#include <vector>

#include "mesh/myvector3d.h"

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

private:
    double coordU(const MyVector3D &p) const;
    double coordV(const MyVector3D &p) const;
    int cellOf(double value, double minimum, double inverseSize, int count) const;
    bool cellRange(const MyVector3D &lo, const MyVector3D &hi, int &u0, int &u1, int &v0, int &v1) const;

    bool m_usable = false;
    int m_axisU = 0;
    int m_axisV = 1;
    double m_minU = 0.0;
    double m_minV = 0.0;
    double m_inverseCellU = 0.0;
    double m_inverseCellV = 0.0;
    int m_cellsU = 1;
    int m_cellsV = 1;
    std::vector<int> m_cellStart;
    std::vector<int> m_items;
};
