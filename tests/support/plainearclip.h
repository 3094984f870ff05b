/*
 * Clips ears from one polygon in 3D and returns its triangles as corner triples. The corners form
 * a ring in prev, next and after, and corner j stands for the candidate ear (j, next[j],
 * after[j]). The perimeters, sorted, give the order of trying, and table leads from a perimeter
 * back to its corners. A clip changes the ears of j and of the corner before it, so both are keyed
 * anew before the scan restarts.
 */
#pragma once
// The cap ear clipping written as the plain scan it is defined by: after
// every clip all perimeters are sorted again and tried from the smallest,
// and every candidate is tested against every point. Cubic, so only for
// checking that the fast triangulation clips exactly the same ears.
#include <QHash>
#include <QList>
#include <QVector>
#include <algorithm>
#include <cfloat>

#include "mesh/earclip.h"
#include "geometry/myvector3d.h"

inline QVector<MyVector3D> plainEarClip(const QVector<MyVector3D> &P, const MyVector3D &normal)
{
    const int n = P.size();
    QVector<int> prev(n), next(n), after(n);
    QVector<double> perimeter(n);
    QHash<double, QList<int>> table;
    // The sum is a hash key matched exactly, so the grouping of the additions matters: another
    // order can change the last bit and with it which ears tie.
    auto perimeterOf = [&](int j) {
        return ((P[j] - P[after[j]]).length() + (P[after[j]] - P[next[j]]).length()) + (P[next[j]] - P[j]).length();
    };
    auto takeOut = [&](int p, double value) {
        auto it = table.find(value);
        if (it == table.end())
            return;
        if (it->size() >= 2)
            it->removeAll(p);
        else
            table.erase(it);
    };
    for (int j = 0; j < n; ++j) {
        prev[j] = (j - 1 + n) % n;
        next[j] = (j + 1) % n;
        after[j] = (j + 2) % n;
    }
    for (int j = 0; j < n; ++j) {
        perimeter[j] = perimeterOf(j);
        table[perimeter[j]].append(j);
    }
    QVector<double> sorted = perimeter;
    std::sort(sorted.begin(), sorted.end());

    QVector<MyVector3D> out;
    if (n < 3)
        return out;
    int remaining = n;
    int i = 0;
    while (i < remaining && remaining > 2) {
        // Ears of equal perimeter share one list, and its first corner is the one tried.
        const auto it = table.constFind(sorted[i]);
        if (it == table.constEnd()) {
            ++i;
            continue;
        }
        const int j = it->first();
        const int tip = next[j], third = after[j], before = prev[j];
        MyVector3D e = MyVector3D::crossProduct(P[tip] - P[third], P[j] - P[third]);
        e.normalize();
        // With normal (0,0,1), the corners (0,0), (1,0), (1,1) give a z of -1 and pass; a reflex
        // corner gives a positive value.
        if (MyVector3D::dotProduct(e, normal) > 0) {
            ++i;
            continue;
        }
        bool empty = true;
        for (int k = 0; k < n && empty; ++k) {
            if (k != j && k != tip && k != third && pointInTriangle(P[j], P[third], P[tip], P[k]))
                empty = false;
        }
        if (!empty) {
            ++i;
            continue;
        }
        out << P[j] << P[third] << P[tip];
        next[j] = third;
        after[j] = next[third];
        prev[third] = j;
        after[before] = third;
        prev[tip] = next[tip] = after[tip] = -1;
        takeOut(tip, perimeter[tip]);
        // Sorts the clipped corner behind the live ones, outside the first `remaining` entries.
        perimeter[tip] = DBL_MAX;
        takeOut(j, perimeter[j]);
        perimeter[j] = perimeterOf(j);
        table[perimeter[j]].append(j);
        takeOut(before, perimeter[before]);
        perimeter[before] = perimeterOf(before);
        table[perimeter[before]].append(before);
        sorted = perimeter;
        std::sort(sorted.begin(), sorted.end());
        --remaining;
        i = 0;
    }
    return out;
}
