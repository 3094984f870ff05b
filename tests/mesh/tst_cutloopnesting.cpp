/*
 * Checks how cut loops are turned flat into the XY plane and sorted into outlines and holes. The
 * first tests cover the turn itself, its way back and the matrix product it relies on. The nesting
 * tests then give nestCutLoops loops made of point pairs and compare the level of each loop and
 * the holes listed under each outline, first in the XY plane and then in a tilted one. Broken
 * input has no single right answer, so there only the rules that tie levels and hole lists
 * together are checked.
 */
#include <QtTest>
#include <cmath>
#include <limits>

#include "mesh/cutloopnesting.h"
#include "mesh/mesh.h"
#include "support/cappolygons.h"

namespace {
MyVector3D V(double x, double y, double z) { return {x, y, z}; }

using Loops = QVector<QVector<MyVector3D>>;
using HoleLists = QMap<int, QVector<int>>;

// A closed outline as cut segments (point pairs), the form the chaining of
// the cap filling produces.
QVector<MyVector3D> asSegments(const QVector<MyVector3D> &points)
{
    QVector<MyVector3D> out;
    // Each point is stored twice, as the end of one segment and the start of the next, and the
    // modulo closes the outline: a, b, c becomes a b, b c, c a. A circle of 32 points therefore
    // has 64 entries.
    for (int k = 0; k < points.size(); ++k)
        out << points[k] << points[(k + 1) % points.size()];
    return out;
}

QVector<MyVector3D> circle(double cx, double cy, double r, int n = 32)
{
    QVector<MyVector3D> points;
    for (int k = 0; k < n; ++k) {
        const double t = 2 * M_PI * k / n;
        points.append(V(cx + r * std::cos(t), cy + r * std::sin(t), 0));
    }
    return asSegments(points);
}

QVector<MyVector3D> rectangle(double x0, double y0, double x1, double y1)
{
    return asSegments({V(x0, y0, 0), V(x1, y0, 0), V(x1, y1, 0), V(x0, y1, 0)});
}

BoundSurface surfaceWithNormal(const MyVector3D &n)
{
    // The three points stay in the plane z = 0 whatever n is, so the tests vary the normal alone.
    // n is passed on at its own length, which need not be 1.
    BoundSurface s = {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), n};
    return s;
}

bool near(const MyVector3D &a, const MyVector3D &b, double tolerance = 1e-6)
{
    // Compares each coordinate by itself. A coordinate that is not a number fails the comparison,
    // so it can't pass as near.
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}
}

class TestCutLoopNesting : public QObject
{
    Q_OBJECT
private slots:
    void planeAlongZStaysAsItIs_data()
    {
        QTest::addColumn<MyVector3D>("normal");
        QTest::newRow("normal +z") << V(0, 0, 3);
        QTest::newRow("normal -z") << V(0, 0, -0.5);
    }
    void planeAlongZStaysAsItIs()
    {
        QFETCH(MyVector3D, normal);
        // Compared with == below, not with near: for a normal along z in either direction the
        // points must come through unturned, not merely turned and rounded.
        const QVector<MyVector3D> loop = {V(0.1, -2.5, 7), V(3.25, 1e-9, 7), V(-4, 2, 7)};
        Mesh mesh(nullptr);
        QVector<MyVector3D> flat;
        QMatrix4x4 back;
        mesh.Set_to_XY_plane(loop, surfaceWithNormal(normal), flat, back);
        QCOMPARE(flat.size(), loop.size());
        for (int i = 0; i < loop.size(); ++i)
            QVERIFY(loop[i] == flat[i]);
        QVERIFY(back.isIdentity());
    }

    void normalAlongYTurnsAboutX()
    {
        Mesh mesh(nullptr);
        QVector<MyVector3D> flat;
        QMatrix4x4 back;
        const QVector<MyVector3D> loop = {V(1, 2, 3), V(-1, 2, 0.5), V(4, 2, -2)};
        mesh.Set_to_XY_plane(loop, surfaceWithNormal(V(0, 1, 0)), flat, back);
        for (int i = 0; i < loop.size(); ++i) {
            // (1, 2, 3) becomes (1, 3, -2), a turn and not a mirroring, so the loop keeps its
            // sense of rotation. The loop's common y = 2 ends up as the common height -2.
            QVERIFY(near(flat[i], V(loop[i].x, loop[i].z, -loop[i].y)));
            MyVector3D again;
            mesh.Matrix_mult_Vector_3d(back, flat[i], again);
            QVERIFY(near(again, loop[i]));
        }
    }

    void tiltedPlaneFlattensToOneHeight()
    {
        const MyVector3D normal = V(0.3, -0.5, 0.8);
        const QVector<MyVector3D> loop = cappolygons::intoPlane(cappolygons::blob(50, 3), V(1, -2, 0.5), normal);
        QVector<MyVector3D> flat;
        QMatrix4x4 back;
        setToXYPlane(loop, surfaceWithNormal(normal), flat, back);
        for (const MyVector3D &p : flat)
            QVERIFY(std::fabs(p.z - flat[0].z) < 1e-6);
        // The surface's normal ends up along -z.
        QVector<MyVector3D> n;
        // The normal goes in as if it were a point. It can land on (0, 0, -1) only if the turn is
        // about the origin, with no shift added.
        setToXYPlane({normal.normalized()}, surfaceWithNormal(normal), n, back);
        QVERIFY(near(n[0], V(0, 0, -1)));
    }

    void matrixProductUsesColumns()
    {
        QMatrix4x4 m(1, 2, 3, 10,
                     4, 5, 6, 11,
                     7, 8, 9, 12,
                     0, 0, 0, 1);
        // QMatrix4x4 takes its values row by row, so the usual product with (1, 0, 0) would be the
        // first column, (1, 4, 7). Here each result coordinate comes from a column instead: for
        // (1, 1, 1), x is 1 + 4 + 7 = 12. The fourth column, 10, 11, 12, must not show up in the
        // result.
        QVERIFY(matrixMultVector3d(m, V(1, 0, 0)) == V(1, 2, 3));
        QVERIFY(matrixMultVector3d(m, V(1, 1, 1)) == V(12, 15, 18));
    }

    void nestsLoops_data()
    {
        QTest::addColumn<Loops>("loops");
        // A level is the number of loops around a loop, in the order the loops were given. Even
        // levels are outlines and odd ones holes; holes maps an outline's index to the holes
        // directly inside it. Outlines without holes have no entry, as with the island at level 2
        // below.
        QTest::addColumn<QVector<int>>("levels");
        QTest::addColumn<HoleLists>("holes");

        QTest::newRow("single loop") << Loops{circle(0, 0, 1)} << QVector<int>{0} << HoleLists();
        QTest::newRow("cup wall") << Loops{circle(0, 0, 2), circle(0, 0, 1.5)} << QVector<int>{0, 1}
                                  << HoleLists{{0, {1}}};
        QTest::newRow("hole listed first") << Loops{circle(0, 0, 1.5), circle(0, 0, 2)} << QVector<int>{1, 0}
                                           << HoleLists{{1, {0}}};
        QTest::newRow("island in a hole") << Loops{circle(0, 0, 3), circle(0, 0, 2), circle(0, 0, 1)}
                                          << QVector<int>{0, 1, 2} << HoleLists{{0, {1}}};
        QTest::newRow("two legs") << Loops{circle(-3, 0, 1), circle(3, 0, 1)} << QVector<int>{0, 0} << HoleLists();
        QTest::newRow("two holes, one with an island")
            << Loops{circle(0, 0, 6), circle(-3, 0, 2), circle(3, 0, 2), circle(3, 0, 1)} << QVector<int>{0, 1, 1, 2}
            << HoleLists{{0, {1, 2}}};
        // The small box lies within the large one but shares its side x = 0 from y = 1 to 3, and
        // the expected answer is two separate outlines.
        QTest::newRow("boxes sharing a side") << Loops{rectangle(0, 0, 4, 4), rectangle(0, 1, 2, 3)}
                                              << QVector<int>{0, 0} << HoleLists();
        // A U-shaped outline with the box in its notch, between x = 1 and 3 above y = 1. The box
        // is within the outline's extent, so comparing extents alone would wrongly nest it.
        QTest::newRow("inner box outside the outline")
            << Loops{asSegments({V(0, 0, 0), V(4, 0, 0), V(4, 4, 0), V(3, 4, 0), V(3, 1, 0), V(1, 1, 0), V(1, 4, 0),
                                 V(0, 4, 0)}),
                     rectangle(1.5, 2, 2.5, 3)}
            << QVector<int>{0, 0} << HoleLists();
        // Both loops have a joint point exactly on the ray through the inner
        // loop's middle: each must count once.
        QTest::newRow("joint points on the ray")
            << Loops{asSegments({V(2, 0, 0), V(0, 2, 0), V(-2, 0, 0), V(0, -2, 0)}), circle(0, 0, 1, 8)}
            << QVector<int>{0, 1} << HoleLists{{0, {1}}};
    }
    void nestsLoops()
    {
        QFETCH(Loops, loops);
        QFETCH(QVector<int>, levels);
        QFETCH(HoleLists, holes);
        const CutLoopNesting flat = nestCutLoops(loops, surfaceWithNormal(V(0, 0, 1)));
        QCOMPARE(flat.levels, levels);
        QCOMPARE(flat.holeLists, holes);
        // Exactly shared box sides do not survive a turn into another plane.
        if (QByteArray(QTest::currentDataTag()).startsWith("boxes sharing"))
            return;

        // The same loops in a tilted plane nest the same way.
        const MyVector3D normal = V(0.3, -0.5, 0.8);
        Loops tilted;
        for (const QVector<MyVector3D> &loop : qAsConst(loops))
            tilted.append(cappolygons::intoPlane(loop, V(0.5, 0.25, -1), normal));
        // Only the normal matches the tilted loops; the surface's own points do not lie in their
        // plane.
        const CutLoopNesting inPlane = nestCutLoops(tilted, surfaceWithNormal(normal));
        QCOMPARE(inPlane.levels, levels);
        QCOMPARE(inPlane.holeLists, holes);
    }

    void badLoopsEndCleanly_data()
    {
        QTest::addColumn<Loops>("loops");
        QTest::addColumn<MyVector3D>("normal");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QVector<MyVector3D> broken = circle(0, 0, 1);
        // Entries 3 and 4 are two copies of the same point, as are 9 and 10. Spoiling just one of
        // each pair also breaks the joint between neighbouring segments.
        broken[3] = V(nan, 0.5, 0);
        broken[10] = V(0.2, nan, 0);
        QVector<MyVector3D> repeated = circle(0, 0, 1);
        // The two added copies make 66 entries and put a segment of no length between two ordinary
        // ones, while the later pairs stay aligned.
        repeated.insert(4, repeated[4]);
        repeated.insert(4, repeated[4]);
        QTest::newRow("no loops") << Loops() << V(0, 0, 1);
        QTest::newRow("empty and one-point loops") << Loops{{}, {V(0, 0, 0)}, circle(0, 0, 2)} << V(0, 0, 1);
        QTest::newRow("points not a number") << Loops{circle(0, 0, 3), broken} << V(0, 0, 1);
        QTest::newRow("repeated points and odd count") << Loops{circle(0, 0, 3), repeated} << V(0, 0, 1);
        QTest::newRow("loops touching at a point") << Loops{circle(-1, 0, 1), circle(1, 0, 1)} << V(0, 0, 1);
        QTest::newRow("identical loops") << Loops{circle(0, 0, 1), circle(0, 0, 1)} << V(0, 0, 1);
        QTest::newRow("zero normal") << Loops{circle(0, 0, 3), circle(0, 0, 1)} << V(0, 0, 0);
        QTest::newRow("normal not a number") << Loops{circle(0, 0, 3), circle(0, 0, 1)} << V(nan, 0, 1);
        QTest::newRow("tiny normal") << Loops{circle(0, 0, 3), circle(0, 0, 1)} << V(0, 0, 1e-9);
    }
    void badLoopsEndCleanly()
    {
        QFETCH(Loops, loops);
        QFETCH(MyVector3D, normal);
        const CutLoopNesting result = nestCutLoops(loops, surfaceWithNormal(normal));
        QCOMPARE(result.levels.size(), loops.size());
        for (auto it = result.holeLists.constBegin(); it != result.holeLists.constEnd(); ++it) {
            // A failed check leaves the test function, so the key is known to be in range before
            // it indexes levels.
            QVERIFY(it.key() >= 0 && it.key() < loops.size());
            QCOMPARE(result.levels[it.key()] % 2, 0);
            // A hole sits exactly one level below its outline; an island inside the hole must not
            // be listed here.
            for (int j : it.value())
                QCOMPARE(result.levels[j], result.levels[it.key()] + 1);
        }
    }

    void shortNormalStillFlattens()
    {
        const QVector<MyVector3D> loops = {V(1, 2, 3)};
        QVector<MyVector3D> flat;
        QMatrix4x4 back;
        // The direction of the normal decides the turn, not its length: 1e-9 along y must give the
        // same (1, 3, -2) as a unit normal, and not count as zero.
        setToXYPlane(loops, surfaceWithNormal(V(0, 1e-9, 0)), flat, back);
        QVERIFY(near(flat[0], V(1, 3, -2)));
    }
};

QTEST_GUILESS_MAIN(TestCutLoopNesting)
#include "tst_cutloopnesting.moc"
