/*
 * Checks bridgeCapHoles, which joins the holes of a cap into its outer outline, against a slow but
 * direct search written here. plainBridge works out the expected outline, while ring and square
 * build flat, counter-clockwise loops whose first point is not repeated at the end. One test pins
 * the layout for a single hole by index. The other compares whole results over several rows of
 * outlines and holes, so the choice between equally near pairs counts too.
 */
#include <QtTest>
#include <cfloat>
#include <cmath>
#include <random>

#include "mesh/capbridge.h"
#include "support/vectorlists.h"

using namespace vectorlists;

namespace {

// The bridging as it is defined: for every hole, a new search over all pairs
// of the grown outline and every hole not yet bridged.
QVector<MyVector3D> plainBridge(QVector<MyVector3D> P, QVector<QVector<MyVector3D>> holes)
{
    // The holes are walked against the outline's direction, so the joined polygon keeps its inside
    // on one side throughout.
    for (QVector<MyVector3D> &h : holes)
        std::reverse(h.begin(), h.end());
    for (int round = 0; round < holes.size(); ++round) {
        double best = DBL_MAX;
        int bu = -1, bh = -1, bv = -1;
        for (int u = 0; u < P.size(); ++u)
            for (int h = 0; h < holes.size(); ++h)
                for (int v = 0; v < holes[h].size(); ++v) {
                    const double d = (P[u] - holes[h][v]).length();
                    // Strict less-than keeps the first of equally near pairs: lowest u, then
                    // lowest h, then lowest v in the reversed hole.
                    if (d < best) {
                        best = d;
                        bu = u;
                        bh = h;
                        bv = v;
                    }
                }
        if (bu < 0)
            break;
        const QVector<MyVector3D> &h = holes[bh];
        QVector<MyVector3D> bridge;
        // Once round the hole from bv, bv again, then the outline point again: a hole of 6 adds 8
        // points.
        bridge << h.mid(bv) << h.mid(0, bv) << h[bv] << P[bu];
        // If bu is the last point, k wraps to 0 and the bridge goes in front, which is the same
        // place on a closed outline.
        const int k = (bu + 1) % P.size();
        P = P.mid(0, k) + bridge + P.mid(k);
        // Emptying the hole instead of removing it keeps the other indices valid, and its zero
        // size takes it out of later rounds.
        holes[bh].clear();
    }
    return P;
}

QVector<MyVector3D> ring(double cx, double cy, double r, int n, double turn = 0)
{
    QVector<MyVector3D> out;
    for (int k = 0; k < n; ++k) {
        const double t = turn + 2 * M_PI * k / n;
        out.append({cx + r * std::cos(t), cy + r * std::sin(t), 0.0});
    }
    return out;
}

// A square grid of points, counter-clockwise: many pairs at equal distances.
QVector<MyVector3D> square(double x0, double y0, double side, int perSide)
{
    QVector<MyVector3D> out;
    // Each side leaves its end corner to the next side, so perSide = 2 gives 8 points in all.
    const double step = side / perSide;
    for (int i = 0; i < perSide; ++i)
        out.append({x0 + i * step, y0, 0.0});
    for (int i = 0; i < perSide; ++i)
        out.append({x0 + side, y0 + i * step, 0.0});
    for (int i = 0; i < perSide; ++i)
        out.append({x0 + side - i * step, y0 + side, 0.0});
    for (int i = 0; i < perSide; ++i)
        out.append({x0, y0 + side - i * step, 0.0});
    return out;
}

} // namespace

class TestCapBridge : public QObject
{
    Q_OBJECT
private slots:
    void oneHoleGivesOuterPlusHolePlusTwo()
    {
        QVector<MyVector3D> outer = ring(0, 0, 2, 12);
        const QVector<MyVector3D> hole = ring(0.5, 0, 0.5, 6);
        bridgeCapHoles(outer, {hole});
        QCOMPARE(outer.size(), 12 + 6 + 2);
        // Out at the nearest pair: outer point 0 (2, 0) and hole point 0 (1, 0).
        QVERIFY(same(outer[0], MyVector3D{2, 0, 0}));
        QVERIFY(same(outer[1], hole[0]));
        QVERIFY(same(outer[1 + 6], hole[0]));
        QVERIFY(same(outer[1 + 7], MyVector3D{2, 0, 0}));
    }

    void matchesTheAllPairsSearch_data()
    {
        QTest::addColumn<QVector<MyVector3D>>("outer");
        QTest::addColumn<QVector<QVector<MyVector3D>>>("holes");

        QVector<QVector<MyVector3D>> grid;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                grid.append(square(1 + 3 * i, 1 + 3 * j, 1, 2));
        QTest::newRow("grid of square holes, many ties") << square(0, 0, 10, 10) << grid;

        QVector<QVector<MyVector3D>> rings;
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> where(-4, 4);
        for (int i = 0; i < 12; ++i)
            rings.append(ring(where(rng), where(rng), 0.3, 5 + i % 4, where(rng)));
        QTest::newRow("scattered small holes") << ring(0, 0, 7, 90) << rings;

        // Holes in a row: each bridge brings points nearer to the next hole.
        QVector<QVector<MyVector3D>> row;
        // The first bridge spans 2.6, from radius 8 to 5.4. The holes are only 1.2 apart, so later
        // bridges start from points of holes already joined.
        for (int i = 0; i < 6; ++i)
            row.append(ring(-5 + 2 * i, 0, 0.4, 8));
        QTest::newRow("holes in a row") << ring(0, 0, 8, 40) << row;
    }
    void matchesTheAllPairsSearch()
    {
        QFETCH(QVector<MyVector3D>, outer);
        QFETCH(QVector<QVector<MyVector3D>>, holes);
        // Must come before bridgeCapHoles, which changes outer in place.
        const QVector<MyVector3D> expected = plainBridge(outer, holes);
        int size = outer.size();
        for (const QVector<MyVector3D> &h : holes)
            size += h.size() + 2;
        bridgeCapHoles(outer, holes);
        QCOMPARE(outer.size(), size);
        QVERIFY2(sameList(outer, expected), qPrintable(text(outer) + "\n/ expected\n" + text(expected)));
    }
};

QTEST_GUILESS_MAIN(TestCapBridge)
#include "tst_capbridge.moc"
