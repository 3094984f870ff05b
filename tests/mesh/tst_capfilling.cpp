#include <QtTest>
#include <algorithm>
#include <cmath>

#include "mesh/cutchains.h"
#include "mesh/mesh.h"
#include "support/meshbuild.h"
#include "support/vectorlists.h"

using namespace vectorlists;
using meshbuild::planeAtZ;

namespace {

MyVector3D V(double x, double y, double z) { return {x, y, z}; }

// A cube of side 4 around the origin, two triangles a side.
meshbuild::Soup box()
{
    meshbuild::Soup s;
    s.points = {V(-2, -2, -2), V(2, -2, -2), V(2, 2, -2), V(-2, 2, -2),
                V(-2, -2, 2),  V(2, -2, 2),  V(2, 2, 2),  V(-2, 2, 2)};
    s.triangles = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                   2, 3, 7, 2, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    return meshbuild::outward(s);
}

BoundSurface obliquePlane()
{
    return meshbuild::plane(V(0.1, 0.05, 0.55), V(0.3, -0.2, -1.0));
}

struct CapRun {
    int verticesAdded;
    int indicesAdded;
    QVector<QVector<MyVector3D>> loops;
};

// Preview the cut, then run only the cap filling, as the commit does.
CapRun capOnly(Mesh &m, BoundSurface surface)
{
    m.selection_creat(surface);
    m.planeCut_pre_remove_unwanted_indices();
    const int vertices = m.currentVertices.size();
    const int indices = m.indicesTemp.size();
    m.planeCut_repair(m.selection);
    return {m.currentVertices.size() - vertices, m.indicesTemp.size() - indices, m.selection.cutLoops};
}

} // namespace

class TestCapFilling : public QObject
{
    Q_OBJECT
private slots:
    void segmentsJoinIntoOneClosedChain()
    {
        const MyVector3D p0 = V(0, 0, 0), p1 = V(1, 0, 0), p2 = V(1, 1, 0), p3 = V(0, 1, 0);
        // Two chains first, joined by the third segment, closed by the fourth.
        const CutChains c = chainCutSegments({p0, p1, p2, p3, p1, p2, p3, p0}, {0, 1, 2, 3});
        QCOMPARE(c.chains.size(), 1);
        QVERIFY2(sameList(c.chains[0], {p0, p1, p1, p2, p2, p3, p3, p0}), qPrintable(text(c.chains[0])));
        QCOMPARE(c.surfaces[0], (QVector<int>{0, 2, 1, 3}));
    }

    void mergedChainsRenumberTheLaterOnes()
    {
        const MyVector3D x0 = V(0, 0, 0), x1 = V(1, 0, 0);
        const MyVector3D y0 = V(0, 5, 0), y1 = V(1, 5, 0);
        const MyVector3D z0 = V(2, 5, 0), z1 = V(3, 5, 0);
        const MyVector3D u0 = V(0, 9, 0), u1 = V(1, 9, 0);
        const MyVector3D w = V(4, 5, 0);
        // Chains 0 to 3; the fifth segment merges chains 1 and 2 into 1, so
        // the former chain 3 becomes chain 2, and the sixth segment, meeting
        // a point of the former chain 2, goes to chain 1.
        const CutChains c = chainCutSegments({x0, x1, y0, y1, z0, z1, u0, u1, y1, z0, z1, w}, {0, 1, 2, 3, 4, 5});
        QCOMPARE(c.chains.size(), 3);
        QVERIFY(sameList(c.chains[0], {x0, x1}));
        QVERIFY2(sameList(c.chains[1], {y0, y1, y1, z0, z0, z1, z1, w}), qPrintable(text(c.chains[1])));
        QVERIFY(sameList(c.chains[2], {u0, u1}));
        QCOMPARE(c.surfaces[1], (QVector<int>{1, 4, 2, 5}));
    }

    void segmentAtTheFrontReversesTheLaterChain()
    {
        const MyVector3D a = V(0, 0, 0), b = V(1, 0, 0), cc = V(0, 1, 0), d = V(0, 2, 0);
        const CutChains c = chainCutSegments({a, b, cc, d, a, cc}, {0, 1, 2});
        QCOMPARE(c.chains.size(), 1);
        QVERIFY2(sameList(c.chains[0], {d, cc, cc, a, a, b}), qPrintable(text(c.chains[0])));
        QCOMPARE(c.surfaces[0], (QVector<int>{1, 2, 0}));
    }

    void pointSegmentIsIgnored()
    {
        const MyVector3D a = V(1, 0, 0);
        // Positions that round to the same floats share a key.
        const CutChains c = chainCutSegments({a, V(1.0000000001, 0, 0)}, {0});
        QVERIFY(c.chains.isEmpty());
    }

    // Where parts of the cross-section touch at a point, the outline passes
    // it twice: the passes pair so that each loop bounds one part. Two
    // squares touching at a corner make two loops; a square with a hole
    // touching its edge makes one loop through the point twice, around the
    // square less the hole.
    void outlineThroughATouchingPoint_data()
    {
        QTest::addColumn<QVector<MyVector3D>>("loops"); // closed loops of points, ended by a repeat of the first
        QTest::addColumn<QVector<double>>("areas"); // the chains' areas about +z
        const MyVector3D nan = V(std::nan(""), 0, 0);
        QTest::newRow("two squares touching at a corner")
            << QVector<MyVector3D>{V(-1, -1, 0), V(0, -1, 0), V(0, 0, 0), V(-1, 0, 0), V(-1, -1, 0), nan,
                                   V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0), V(0, 0, 0)}
            << QVector<double>{1, 1};
        QTest::newRow("a hole touching the edge")
            << QVector<MyVector3D>{V(0, 0, 0), V(2, 0, 0), V(4, 0, 0), V(4, 4, 0), V(0, 4, 0), V(0, 0, 0), nan,
                                   V(2, 0, 0), V(1, 1, 0), V(2, 2, 0), V(3, 1, 0), V(2, 0, 0)}
            << QVector<double>{14};
    }
    void outlineThroughATouchingPoint()
    {
        QFETCH(QVector<MyVector3D>, loops);
        QFETCH(QVector<double>, areas);
        // Segments as the kept faces run along them, given in an order that
        // meets the touching point from every side before a loop closes.
        QVector<MyVector3D> points;
        for (int i = 0; i + 1 < loops.size(); ++i) {
            if (std::isnan(loops[i].x) || std::isnan(loops[i + 1].x))
                continue;
            points << loops[i] << loops[i + 1];
        }
        QVector<MyVector3D> shuffled;
        for (int k = 0; k < points.size() / 2; k += 2)
            shuffled << points[2 * k] << points[2 * k + 1];
        for (int k = 1; k < points.size() / 2; k += 2)
            shuffled << points[2 * k] << points[2 * k + 1];
        const QVector<bool> forward(shuffled.size() / 2, true);
        const QVector<int> passes = passesThroughTouchingPoints(shuffled, forward, V(0, 0, 1));
        const CutChains c = chainCutSegments(shuffled, QVector<int>(shuffled.size() / 2, 0), passes);

        QVector<double> got;
        for (const QVector<MyVector3D> &chain : c.chains) {
            QVERIFY2(chain.size() >= 6 && same(chain.first(), chain.last()), qPrintable(text(chain)));
            double twice = 0;
            for (int i = 0; i < chain.size(); i += 2)
                twice += chain[i].x * chain[i + 1].y - chain[i + 1].x * chain[i].y;
            got << std::abs(twice / 2);
        }
        std::sort(got.begin(), got.end());
        QCOMPARE(got, areas);
    }

    void turningNormalSkipsCollinearNeighbours()
    {
        Mesh m;
        // Counter-clockwise about +z; point 1 lies on the edge 0-2.
        QVector<MyVector3D> square = {V(0, 0, 0), V(1, 0, 0), V(2, 0, 0), V(2, 2, 0), V(0, 2, 0)};
        MyVector3D n;
        m.get_Normal_from_Pair(square, 1, n);
        QVERIFY(same(n, V(0, 0, 1)));
        m.get_Normal_from_Pair(square, 3, n);
        QVERIFY(same(n, V(0, 0, 1)));
        // A reflex corner turns the other way.
        QVector<MyVector3D> notch = {V(0, 0, 0), V(2, 0, 0), V(2, 2, 0), V(1, 1, 0), V(0, 2, 0)};
        m.get_Normal_from_Pair(notch, 3, n);
        QVERIFY((n - V(0, 0, -1)).length() < 1e-12);
    }

    void tetrahedronGetsOneCapTriangleFacingTheApex()
    {
        Mesh m;
        meshbuild::load(m, meshbuild::tetrahedron());
        const CapRun run = capOnly(m, planeAtZ(0.5, true));
        QCOMPARE(m.selection.cutFaces.size(), 3);
        QCOMPARE(run.verticesAdded, 3);
        QCOMPARE(run.indicesAdded, 3);
        QCOMPARE(run.loops.size(), 1);
        QCOMPARE(run.loops[0].size(), 3);
        const int last = m.currentNormals.size() - 1;
        for (int k = 0; k < 3; ++k)
            QVERIFY2(same(m.currentNormals[last - k], V(0, 0, 1)), qPrintable(text({m.currentNormals[last - k]})));
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(m.currentVertices[last - 3 + k].z, 0.5);
        QVERIFY(m.repair_loop.isEmpty());
    }

    void cupWallBecomesOneBridgedPolygon()
    {
        const int n = 12; // each wall band is crossed along 2n segments
        Mesh m;
        meshbuild::load(m, meshbuild::cup(n));
        const CapRun run = capOnly(m, planeAtZ(0.5, true));
        QCOMPARE(run.loops.size(), 1); // the inner loop is not filled on its own
        QCOMPARE(run.loops[0].size(), 2 * n + 2 * n + 2);
        QCOMPARE(run.indicesAdded, 3 * (2 * n + 2 * n));
        QCOMPARE(run.verticesAdded, run.indicesAdded);
    }

    void twoLegsGetTwoCaps()
    {
        const int n = 10;
        Mesh m;
        const meshbuild::Soup leg = meshbuild::cylinder(0.5, 1.0, n);
        meshbuild::load(m, meshbuild::merged(leg, meshbuild::moved(leg, V(3, 0, 0))));
        const CapRun run = capOnly(m, planeAtZ(0.5, true));
        QCOMPARE(run.loops.size(), 2);
        QCOMPARE(run.loops[0].size(), 2 * n);
        QCOMPARE(run.loops[1].size(), 2 * n);
        QCOMPARE(run.indicesAdded, 3 * 2 * (2 * n - 2));
    }

    void nothingToCap_data()
    {
        QTest::addColumn<bool>("twoSurfaces");
        QTest::newRow("plane crosses no face") << false;
        QTest::newRow("two cutting surfaces") << true;
    }
    void nothingToCap()
    {
        QFETCH(bool, twoSurfaces);
        Mesh m;
        meshbuild::load(m, meshbuild::tetrahedron());
        BoundSurface surface = planeAtZ(twoSurfaces ? 0.5 : 5.0, true);
        m.selection_creat(surface);
        m.planeCut_pre_remove_unwanted_indices();
        if (twoSurfaces)
            m.selection.boundSurfaces.append(planeAtZ(0.7, true));
        const int vertices = m.currentVertices.size(), indices = m.indicesTemp.size();
        m.planeCut_repair(m.selection);
        QCOMPARE(m.currentVertices.size(), vertices);
        QCOMPARE(m.indicesTemp.size(), indices);
        QVERIFY(m.selection.cutLoops.isEmpty());
    }

    // After a commit the model is closed again: every edge is run along once
    // in each direction, and the cap's outline meets the trimmed faces.
    void committedCutIsWatertight_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<bool>("oblique");
        QTest::addColumn<int>("outline");
        QTest::newRow("tetrahedron") << 0 << false << 3;
        QTest::newRow("cup") << 1 << false << 2 * 16 + 2 * 16;
        QTest::newRow("two legs") << 2 << false << 2 * 2 * 16;
        QTest::newRow("cup, oblique plane") << 1 << true << -1;
        QTest::newRow("two legs, oblique plane") << 2 << true << -1;
        // Cut down the middle: crossing points such as (0, 2, 0) and
        // (0, -2, 2) share a 33-bit position key.
        QTest::newRow("box, symmetric crossings") << 3 << false << 8;
    }
    void committedCutIsWatertight()
    {
        QFETCH(int, shape);
        QFETCH(bool, oblique);
        QFETCH(int, outline);
        const int n = 16;
        meshbuild::Soup soup;
        if (shape == 0)
            soup = meshbuild::tetrahedron();
        else if (shape == 1)
            soup = meshbuild::cup(n);
        else if (shape == 3)
            soup = box();
        else
            soup = meshbuild::merged(meshbuild::cylinder(0.5, 1.0, n),
                                     meshbuild::moved(meshbuild::cylinder(0.5, 1.0, n), V(3, 0, 0)));
        Mesh m;
        meshbuild::load(m, soup);
        QCOMPARE(meshbuild::unmatchedEdges(m), 0);

        BoundSurface surface = oblique ? obliquePlane() : shape == 3 ? meshbuild::plane(V(0, 0, 0), V(1, 0, 0))
                                                                     : planeAtZ(0.5, true);
        m.selection_creat(surface);
        m.planeCut_pre_remove_unwanted_indices();
        QVERIFY(m.cutPending);
        const int firstCapFace = m.indicesTemp.size() / 3;
        m.planeCut_remove_unwanted_indices();
        QVERIFY(m.currentIndices.size() / 3 > firstCapFace);

        QCOMPARE(meshbuild::unmatchedEdges(m), 0);
        const QPair<int, int> cap = meshbuild::capOutline(m, firstCapFace);
        if (outline >= 0)
            QCOMPARE(cap.first, outline);
        QVERIFY(cap.first > 0);
        QCOMPARE(cap.second, 0);
        // Every cap face looks out of the kept part, away from the kept side;
        // where the plane runs across a flat part of the model the outline
        // has collinear points, whose ears have no area and no normal.
        int facing = 0;
        for (int f = firstCapFace; f < m.currentIndices.size() / 3; ++f) {
            const MyVector3D &normal = m.currentNormals[int(m.currentIndices[3 * f])];
            if (normal.lengthSquared() == 0)
                continue;
            QVERIFY2(MyVector3D::dotProduct(normal, surface.normal) < 0, qPrintable(text({normal})));
            ++facing;
        }
        QVERIFY(facing > 0);
    }
};

QTEST_GUILESS_MAIN(TestCapFilling)
#include "tst_capfilling.moc"
