/*
 * Tests the ear clipping that closes a planar cut with a cap. Corner points go in with a normal,
 * and out comes a flat list of points, three to a triangle, wound the reverse of the outline. Some
 * tests call the free function earClipPolygon; others go through Mesh and look at the vertex,
 * normal, colour, UV and index lists that must grow together. Small shapes are checked against
 * results worked out by hand, larger ones against the plain scan in the support code or by
 * triangle count, area and winding. Each test builds its own Mesh, and flags have to be set before
 * filling, since they decide which lists are filled.
 */
#include <QtTest>
#include <cmath>
#include <limits>
#include <random>

#include "mesh/earclip.h"
#include "mesh/mesh.h"
#include "support/vectorlists.h"
#include "support/cappolygons.h"
#include "support/plainearclip.h"

namespace {
MyVector3D V(double x, double y, double z) { return {x, y, z}; }
const MyVector3D Up = {0, 0, 1};

using namespace vectorlists;

// Even-odd test of an XY point against an XY polygon.
bool insideXY(const QVector<MyVector3D> &poly, double x, double y)
{
    // Counts the edges crossed by a ray from the point towards +x; an odd count means inside. For
    // the L hexagon and (1.5, 0.5) the ray meets the side x = 2 and no other, so the answer is
    // true.
    bool in = false;
    for (int i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        // One end has to be strictly above y and the other not. A horizontal edge fails this,
        // which keeps the division below from dividing by zero, and a corner exactly at height y
        // is not counted twice where the outline passes through it.
        if ((poly[i].y > y) != (poly[j].y > y)
            && x < (poly[j].x - poly[i].x) * (y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    }
    return in;
}

double areaXY(const MyVector3D &a, const MyVector3D &b, const MyVector3D &c)
{
    // Signed: positive when a, b, c turn counter-clockwise seen from +z. (0,0), (1,0), (0,1) gives
    // 0.5, and swapping two corners gives -0.5. The winding checks below rely on the sign.
    return 0.5 * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

// Counter-clockwise about Up, as the clipping needs to find ears.
QVector<MyVector3D> unitSquare() { return {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)}; }

QVector<MyVector3D> lHexagon()
{
    // A 2 by 2 square without its upper right unit square: area 3, six corners and so four
    // triangles, with the one reflex corner at (1, 1).
    return {V(0, 0, 0), V(2, 0, 0), V(2, 1, 0), V(1, 1, 0), V(1, 2, 0), V(0, 2, 0)};
}

BoundSurface surfaceWithNormal(const MyVector3D &n)
{
    // The empty braces give the other members defined values, as the tests set nothing but the
    // normal.
    BoundSurface s = {};
    s.normal = n;
    return s;
}
}

class TestEarClip : public QObject
{
    Q_OBJECT
private slots:
    void pointInTriangleIsStrict_data()
    {
        QTest::addColumn<MyVector3D>("a");
        QTest::addColumn<MyVector3D>("b");
        QTest::addColumn<MyVector3D>("c");
        QTest::addColumn<MyVector3D>("p");
        QTest::addColumn<bool>("inside");
        const MyVector3D a = V(0, 0, 0), b = V(4, 0, 0), c = V(0, 4, 0);
        QTest::newRow("inside, counter-clockwise") << a << b << c << V(1, 1, 0) << true;
        QTest::newRow("inside, clockwise") << a << c << b << V(1, 1, 0) << true;
        // The plane is z = x, and the point is a/2 + b/4 + c/4, so it lies inside although the
        // triangle is not seen square on.
        QTest::newRow("inside, tilted plane") << V(0, 0, 0) << V(4, 0, 4) << V(0, 4, 0) << V(1, 1, 1) << true;
        // The border does not count as inside: a point on an edge or corner must not block an ear.
        QTest::newRow("on an edge") << a << b << c << V(2, 0, 0) << false;
        QTest::newRow("on the hypotenuse") << a << b << c << V(2, 2, 0) << false;
        QTest::newRow("on a corner") << a << b << c << b << false;
        QTest::newRow("outside") << a << b << c << V(3, 3, 0) << false;
        // The corners lie on one line and enclose nothing, so even a point between them is not
        // inside.
        QTest::newRow("collinear corners") << a << V(2, 0, 0) << b << V(1, 0, 0) << false;
    }
    void pointInTriangleIsStrict()
    {
        QFETCH(MyVector3D, a);
        QFETCH(MyVector3D, b);
        QFETCH(MyVector3D, c);
        QFETCH(MyVector3D, p);
        QFETCH(bool, inside);
        Mesh mesh(nullptr);
        QCOMPARE(mesh.point_In_Triangle(a, b, c, p), inside);
    }

    void triangleFollowsWinding()
    {
        const QVector<MyVector3D> ccw = {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0)};
        const QVector<MyVector3D> out = earClipPolygon(ccw, Up);
        // Written as j, third, tip: the reverse of the polygon's cyclic order.
        QVERIFY(sameList(out, {V(0, 0, 0), V(0, 1, 0), V(1, 0, 0)}));

        const QVector<MyVector3D> cw = {V(0, 0, 0), V(0, 1, 0), V(1, 0, 0)};
        // Each corner turns against the normal, so none is an ear. The result is empty, not a
        // triangle with its winding turned round.
        QVERIFY(earClipPolygon(cw, Up).isEmpty());
    }

    void squareClipsSmallestPerimeterFirst()
    {
        Mesh mesh(nullptr);
        mesh.normalUsing = mesh.faceUsing = true;
        mesh.Fast_FillPlaneCut(unitSquare(), surfaceWithNormal(Up));
        // Each of the four possible ears has perimeter 2 + sqrt(2), so the tie decides: the ear
        // with its tip at the second corner, (1, 0), goes first. Two triangles make six vertices.
        QCOMPARE(mesh.currentVertices.size(), 6);
        QVERIFY(same(mesh.currentVertices[0], V(0, 0, 0)));
        QVERIFY(same(mesh.currentVertices[1], V(1, 1, 0)));
        QVERIFY(same(mesh.currentVertices[2], V(1, 0, 0)));
        for (const MyVector3D &n : qAsConst(mesh.currentNormals))
            QVERIFY(same(n, V(0, 0, -1)));
        // Corners are not shared between triangles: each vertex gets its own index, in order.
        QCOMPARE(mesh.indicesTemp, QVector<unsigned int>({0, 1, 2, 3, 4, 5}));
    }

    void lHexagonStaysInside()
    {
        const QVector<MyVector3D> hexagon = lHexagon();
        const QVector<MyVector3D> out = earClipPolygon(hexagon, Up);
        QCOMPARE(out.size(), 12);
        // The ears at (2, 1) and (1, 2) tie for the smallest perimeter, 2 + sqrt(2), against 3 +
        // sqrt(5) at (2, 0). The earlier corner wins, and its triangle is written as previous
        // corner, next corner, tip.
        QVERIFY(same(out[0], V(2, 0, 0)));
        QVERIFY(same(out[1], V(1, 1, 0)));
        QVERIFY(same(out[2], V(2, 1, 0)));
        double area = 0;
        for (int t = 0; t < 4; ++t) {
            const MyVector3D &a = out[3 * t], &b = out[3 * t + 1], &c = out[3 * t + 2];
            // Reversed winding: every cap triangle turns clockwise seen from +z.
            QVERIFY(areaXY(a, b, c) < 0);
            area -= areaXY(a, b, c);
            // The centroid shows up a triangle laid across the notch: (2,1), (1,2), (1,1) has its
            // centroid at (1.33, 1.33), outside the outline.
            QVERIFY(insideXY(hexagon, (a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3));
        }
        // With each centroid inside, an area sum of 3 speaks against gaps and overlaps. QCOMPARE
        // allows doubles a small relative difference.
        QCOMPARE(area, 3.0);
    }

    void collinearPointsGiveFlatTriangle()
    {
        Mesh mesh(nullptr);
        mesh.normalUsing = mesh.faceUsing = true;
        mesh.Fast_FillPlaneCut({V(0, 0, 0), V(1, 0, 0), V(2, 0, 0)}, surfaceWithNormal(Up));
        QCOMPARE(mesh.currentVertices.size(), 3);
        // A straight corner still counts as an ear, unlike one that turns the wrong way. Two sides
        // along one line have a zero cross product, so the normal expected is the zero vector.
        QVERIFY(same(mesh.currentNormals[0], V(0, 0, 0)));
    }

    void fewerThanThreePointsAppendNothing_data()
    {
        QTest::addColumn<int>("points");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
    }
    void fewerThanThreePointsAppendNothing()
    {
        QFETCH(int, points);
        Mesh mesh(nullptr);
        // Each list is switched on, so an empty one means that nothing was appended, not that the
        // list is unused.
        mesh.normalUsing = mesh.colorUsing = mesh.textureUsing = mesh.faceUsing = true;
        mesh.Fast_FillPlaneCut(unitSquare().mid(0, points), surfaceWithNormal(Up));
        QVERIFY(mesh.currentVertices.isEmpty());
        QVERIFY(mesh.currentNormals.isEmpty());
        QVERIFY(mesh.currentColors.isEmpty());
        QVERIFY(mesh.currentUVs.isEmpty());
        QVERIFY(mesh.indicesTemp.isEmpty());
    }

    void capTrianglesFollowModelFlags_data()
    {
        QTest::addColumn<bool>("colors");
        QTest::addColumn<bool>("uvs");
        QTest::newRow("plain") << false << false;
        QTest::newRow("coloured") << true << false;
        QTest::newRow("textured") << false << true;
        QTest::newRow("coloured and textured") << true << true;
    }
    void capTrianglesFollowModelFlags()
    {
        QFETCH(bool, colors);
        QFETCH(bool, uvs);
        Mesh mesh(nullptr);
        mesh.normalUsing = mesh.faceUsing = true;
        mesh.colorUsing = colors;
        mesh.textureUsing = uvs;
        // An existing model: the cap is appended after it, never over it.
        mesh.currentVertices = {V(5, 5, 5), V(6, 5, 5), V(5, 6, 5)};
        mesh.currentNormals = QVector<MyVector3D>(3, V(0, 0, 1));
        if (colors)
            mesh.currentColors = QVector<QVector4D>(3, QVector4D(1, 1, 1, 1));
        if (uvs)
            mesh.currentUVs = QVector<QVector2D>(3, QVector2D(0.5f, 0.5f));
        mesh.indicesTemp = {0, 1, 2};

        // Two whole triangles and one point left over. The spare (9, 9, 9) must be dropped: 3 old
        // vertices and 6 new ones make the 9 expected below.
        QVector<MyVector3D> triangles = {V(0, 0, 0), V(0, 1, 0), V(1, 0, 0), V(0, 0, 1), V(1, 0, 1), V(0, 1, 1), V(9, 9, 9)};
        mesh.add_triangle_to_current_mesh(triangles);

        QCOMPARE(mesh.currentVertices.size(), 9);
        QCOMPARE(mesh.currentNormals.size(), 9);
        // A list the model does not use has to stay empty, while one in use must keep one entry
        // per vertex.
        QCOMPARE(mesh.currentColors.size(), colors ? 9 : 0);
        QCOMPARE(mesh.currentUVs.size(), uvs ? 9 : 0);
        QCOMPARE(mesh.indicesTemp, QVector<unsigned int>({0, 1, 2, 3, 4, 5, 6, 7, 8}));
        QVERIFY(same(mesh.currentVertices[0], V(5, 5, 5)));
        QVERIFY(same(mesh.currentVertices[8], V(0, 1, 1)));
        // Normals come from each triangle's own winding: (0,1,0) x (1,0,0) points down for the
        // first, and the second, wound the other way, points up.
        QVERIFY(same(mesh.currentNormals[3], V(0, 0, -1)));
        QVERIFY(same(mesh.currentNormals[6], V(0, 0, 1)));
        if (colors) {
            QCOMPARE(mesh.currentColors[0], QVector4D(1, 1, 1, 1));
            // Cap vertices get one fixed colour, while the model's own white entries stay as they
            // were.
            QCOMPARE(mesh.currentColors[5], QVector4D(0.687f, 0.4f, 0.4f, 0.687f));
        }
        if (uvs)
            QCOMPARE(mesh.currentUVs[7], QVector2D(0, 0));
    }

    void pointCloudGetsPositionsOnly()
    {
        Mesh mesh(nullptr);
        // No flag is set on this mesh, so the two triangles add six positions and nothing to the
        // normals or indices.
        mesh.Fast_FillPlaneCut(unitSquare(), surfaceWithNormal(Up));
        QCOMPARE(mesh.currentVertices.size(), 6);
        QVERIFY(mesh.currentNormals.isEmpty());
        QVERIFY(mesh.indicesTemp.isEmpty());
    }

    // The fast triangulation must clip exactly the ears the plain scan clips,
    // in the same order, including where the plain scan gives up early.
    void matchesPlainScan_data()
    {
        QTest::addColumn<QVector<MyVector3D>>("polygon");
        QTest::addColumn<MyVector3D>("normal");
        const MyVector3D tilted = V(0.3, -0.5, 0.8).normalized();
        QTest::newRow("square") << unitSquare() << Up;
        QTest::newRow("L hexagon") << lHexagon() << Up;
        QTest::newRow("rough outline") << cappolygons::blob(300, 1) << Up;
        QTest::newRow("rough outline, tilted plane")
            << cappolygons::intoPlane(cappolygons::blob(300, 2, 0.1), V(0.2, 1.5, -0.7), tilted) << tilted;
        QTest::newRow("very rough outline") << cappolygons::blob(250, 3, 0.6) << Up;
        QTest::newRow("bridged hole") << cappolygons::bridgedRing(120, 60) << Up;
        QTest::newRow("bridged hole, tilted")
            << cappolygons::intoPlane(cappolygons::bridgedRing(90, 40), V(1, 2, 3), tilted) << tilted;
        QTest::newRow("straight sides") << cappolygons::straightSided(40) << Up;
        QTest::newRow("straight sides, tilted")
            << cappolygons::intoPlane(cappolygons::straightSided(30), V(0.1, 0.2, 0.3), tilted) << tilted;
        // Equal perimeters hide every point of a group but its first, so the
        // lattice-aligned comb stays partly open in both.
        QTest::newRow("comb") << cappolygons::comb(12, 5) << Up;
        QTest::newRow("long comb") << cappolygons::comb(25, 6) << Up;
        // Laid into a plane that faces down but clipped with the normal facing up, so the outline
        // runs the wrong way round for its normal.
        QTest::newRow("clockwise outline") << cappolygons::intoPlane(cappolygons::blob(150, 4), V(0, 0, 0), V(0, 0, -1))
                                           << Up;
        QTest::newRow("zero normal") << cappolygons::blob(100, 5) << V(0, 0, 0);
        QTest::newRow("short normal") << cappolygons::comb(5, 3) << V(0, 0, 1e-9);

        QVector<MyVector3D> repeated = cappolygons::blob(80, 6);
        // Point 20 now stands twice in a row, and point 10 returns further on, so the outline
        // touches itself there.
        repeated.insert(20, repeated[20]);
        repeated.insert(50, repeated[10]);
        QTest::newRow("repeated and touching points") << repeated << Up;

        // The fixed seed makes a failing row repeatable. The shaken rows below draw from the same
        // generator, so adding or dropping a draw here changes them too.
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> coord(-1, 1);
        QVector<MyVector3D> scribble;
        for (int k = 0; k < 60; ++k)
            scribble.append(V(coord(rng), coord(rng), 1e-9 * coord(rng)));
        QTest::newRow("self-crossing scribble, slightly off-plane") << scribble << Up;

        // Straight sides shaken at and just above the rounding level, where
        // the point test is decided by rounding and far points can count.
        for (double shake : {1e-15, 1e-13, 1e-11}) {
            // Built afresh for each level, so the shakes do not add up.
            QVector<MyVector3D> shaken = cappolygons::intoPlane(cappolygons::straightSided(35), V(3, -1, 2), tilted);
            for (MyVector3D &p : shaken)
                p = p + V(coord(rng), coord(rng), coord(rng)) * shake;
            QTest::newRow(qPrintable(QString("straight sides shaken by %1").arg(shake))) << shaken << tilted;
        }

        // Walks a square of side 8 counter-clockwise in steps of 1. Each run stops one step before
        // the next corner, so the 32 points hold no repeats.
        QVector<MyVector3D> grid;
        for (int k = 0; k < 8; ++k)
            grid << V(k, 0, 0);
        for (int k = 0; k < 8; ++k)
            grid << V(8, k, 0);
        for (int k = 8; k > 0; --k)
            grid << V(k, 8, 0);
        for (int k = 8; k > 0; --k)
            grid << V(0, k, 0);
        QTest::newRow("lattice square with equal perimeters") << grid << Up;
    }
    void matchesPlainScan()
    {
        QFETCH(QVector<MyVector3D>, polygon);
        QFETCH(MyVector3D, normal);
        const QVector<MyVector3D> fast = earClipPolygon(polygon, normal);
        const QVector<MyVector3D> plain = plainEarClip(polygon, normal);
        // The sizes are compared first so that a clipping that stopped early is reported with both
        // counts.
        QCOMPARE(fast.size(), plain.size());
        QVERIFY(sameList(fast, plain));
    }

    void simpleOutlinesAreFinished_data()
    {
        QTest::addColumn<QVector<MyVector3D>>("polygon");
        QTest::newRow("rough outline") << cappolygons::blob(2000, 8);
        QTest::newRow("bridged hole") << cappolygons::bridgedRing(700, 300);
        QTest::newRow("finely sampled outline") << cappolygons::blob(3000, 12, 0.005);
    }
    void simpleOutlinesAreFinished()
    {
        QFETCH(QVector<MyVector3D>, polygon);
        const QVector<MyVector3D> out = earClipPolygon(polygon, Up);
        // A simple outline of n corners splits into n - 2 triangles of three points each, so a
        // smaller count means the clipping gave up.
        QCOMPARE(out.size(), 3 * (polygon.size() - 2));
        for (int t = 0; t < out.size() / 3; ++t)
            QVERIFY(areaXY(out[3 * t], out[3 * t + 1], out[3 * t + 2]) <= 0);
    }

    // Equal perimeters keep the lattice comb from being finished: what was
    // clipped stays, inside the outline, and the lists stay consistent.
    void unfinishedCapKeepsWhatItFilled()
    {
        const QVector<MyVector3D> comb = cappolygons::comb(12, 5);
        Mesh mesh(nullptr);
        mesh.normalUsing = mesh.colorUsing = mesh.faceUsing = true;
        mesh.Fast_FillPlaneCut(comb, surfaceWithNormal(Up));
        const int triangles = mesh.currentVertices.size() / 3;
        QVERIFY(triangles > 0);
        // A finished cap would have exactly n - 2 triangles; this bound and the one above pin the
        // case to a partly filled cap.
        QVERIFY(triangles < comb.size() - 2);
        QCOMPARE(mesh.currentNormals.size(), mesh.currentVertices.size());
        QCOMPARE(mesh.currentColors.size(), mesh.currentVertices.size());
        QCOMPARE(mesh.indicesTemp.size(), mesh.currentVertices.size());
        for (int t = 0; t < triangles; ++t) {
            const MyVector3D &a = mesh.currentVertices[3 * t], &b = mesh.currentVertices[3 * t + 1],
                             &c = mesh.currentVertices[3 * t + 2];
            QVERIFY(areaXY(a, b, c) <= 0);
            // A flat triangle may have its centroid on the outline itself, where the even-odd test
            // can answer either way, so it is left out.
            if (areaXY(a, b, c) < 0)
                QVERIFY(insideXY(comb, (a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3));
        }
    }

    void badInputEnds_data()
    {
        QTest::addColumn<QVector<MyVector3D>>("polygon");
        // Ordered comparisons with NaN are false, and infinity minus infinity is NaN again, so a
        // search that waits for a comparison to hold could run on without end.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QVector<MyVector3D> withNan = cappolygons::blob(50, 9);
        withNan[7] = V(nan, 0, 0);
        QVector<MyVector3D> withInf = cappolygons::blob(50, 10);
        withInf[3] = V(inf, 1, 0);
        withInf[30] = V(-inf, inf, 0);
        QTest::newRow("a point not a number") << withNan;
        QTest::newRow("infinite points") << withInf;
        QTest::newRow("all points equal") << QVector<MyVector3D>(40, V(1, 1, 1));
        // Squaring a coordinate near 1e300 overflows a double to infinity, so lengths can become
        // infinite even though each coordinate is finite.
        QTest::newRow("huge coordinates") << cappolygons::intoPlane(cappolygons::blob(40, 11), V(1e300, 0, 0), Up);
    }
    void badInputEnds()
    {
        QFETCH(QVector<MyVector3D>, polygon);
        Mesh mesh(nullptr);
        mesh.normalUsing = mesh.faceUsing = true;
        mesh.Fast_FillPlaneCut(polygon, surfaceWithNormal(Up));
        // What gets clipped is left open here; it may just not exceed a full cap, whole triangles
        // and matching indices. For the 40 equal points that is at most 114 vertices.
        QVERIFY(mesh.currentVertices.size() <= 3 * (polygon.size() - 2));
        QCOMPARE(mesh.currentVertices.size() % 3, 0);
        QCOMPARE(mesh.indicesTemp.size(), mesh.currentVertices.size());
    }
};

QTEST_GUILESS_MAIN(TestEarClip)
#include "tst_earclip.moc"
