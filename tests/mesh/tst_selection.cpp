/*
 * Checks how a plane sorts the triangles of a mesh into kept, removed and cut ones. Most tests
 * build a small vertex list, hand a plane to a Mesh or straight to a Selection, and then read the
 * lists left in the selection: selected face numbers, preview corners and cut records keyed by
 * face number. Heights of 1 and -1 put the crossings at edge midpoints, so expected points can be
 * worked out by hand. The remaining tests cover what must survive odd input: no plane, a plane
 * without direction, too few indices, or an index past the vertices.
 */
#include <QtTest>
#include <cmath>
#include <limits>

#include "mesh/mesh.h"
#include "support/vectorlists.h"

namespace {
MyVector3D V(double x, double y, double z) { return {x, y, z}; }
using namespace vectorlists;

// The plane z = 0 built as the view builds planes (normal from the three
// points, not of unit length); z > 0 is kept.
BoundSurface planeZ0()
{
    // With these points the normal is (3,-3,0) x (3,0,0) = (0,0,9). Swapping p1 and p2 would turn
    // it to (0,0,-9) and exchange the kept and removed sides in the tests built on this plane.
    BoundSurface s;
    s.p0 = V(0, 0, 0);
    s.p1 = V(0, 3, 0);
    s.p2 = V(3, 0, 0);
    s.normal = MyVector3D::crossProduct(s.p2 - s.p1, s.p2 - s.p0);
    return s;
}

// Each run of three corners becomes one face with vertices of its own, so face f uses indices 3f
// to 3f+2 and no vertex is shared. Normals, texture coordinates and colours stay unset.
void loadFaces(Mesh &mesh, const QVector<MyVector3D> &corners)
{
    mesh.currentVertices = corners;
    mesh.baseVertices = corners;
    mesh.currentIndices.clear();
    for (int i = 0; i < corners.size(); ++i)
        mesh.currentIndices.append(unsigned(i));
}

const double Nan = std::numeric_limits<double>::quiet_NaN();
}

class TestSelection : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before the other tests and skips them if it fails, so a wrong plane
    // orientation shows up once here instead of as many misleading failures below.
    void initTestCase() { QVERIFY(same(planeZ0().normal, V(0, 0, 9))); }

    void classifiesOneTriangle_data()
    {
        QTest::addColumn<MyVector3D>("c0");
        QTest::addColumn<MyVector3D>("c1");
        QTest::addColumn<MyVector3D>("c2");
        // True for cut faces too, not just for those wholly removed: a face that loses any part is
        // selected, and its cut record tells the two cases apart.
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("cutType"); // 0: no record
        // A lies on edge c0-c2 for types 1 and 2 and on c0-c1 for types 3 to 6. B lies on c1-c2
        // for types 1 to 4 and on c0-c2 for types 5 and 6.
        QTest::addColumn<MyVector3D>("A");
        QTest::addColumn<MyVector3D>("B");
        // The removed part as a list of triangles. Odd types remove one corner and give one
        // triangle; even types remove two corners, and the four-sided rest is split into two
        // triangles, six points.
        QTest::addColumn<QVector<MyVector3D>>("preview");

        // Fills the A and B columns in rows without a cut record, where the test does not read
        // them.
        const MyVector3D o = V(0, 0, 0);
        QTest::newRow("wholly kept") << V(0, 0, 1) << V(2, 0, 1) << V(0, 2, 2) << false << 0 << o << o
                                     << QVector<MyVector3D>();
        QTest::newRow("wholly removed") << V(0, 0, -1) << V(2, 0, -1) << V(0, 2, -2) << true << 0 << o << o
                                        << QVector<MyVector3D>{V(0, 0, -1), V(2, 0, -1), V(0, 2, -2)};
        // A is the midpoint of (0,0,1) and (0,2,-1), which is (0,1,0); B is the midpoint of
        // (2,0,1) and (0,2,-1), which is (1,1,0).
        QTest::newRow("type 1: c2 alone removed")
            << V(0, 0, 1) << V(2, 0, 1) << V(0, 2, -1) << true << 1 << V(0, 1, 0) << V(1, 1, 0)
            << QVector<MyVector3D>{V(0, 1, 0), V(1, 1, 0), V(0, 2, -1)};
        // The removed part has the corners c0, c1, B, A and is split along c0-B, which keeps the
        // winding of the face in both triangles.
        QTest::newRow("type 2: c2 alone kept")
            << V(0, 0, -1) << V(2, 0, -1) << V(0, 2, 1) << true << 2 << V(0, 1, 0) << V(1, 1, 0)
            << QVector<MyVector3D>{V(0, 0, -1), V(2, 0, -1), V(1, 1, 0), V(0, 0, -1), V(1, 1, 0), V(0, 1, 0)};
        QTest::newRow("type 3: c1 alone removed")
            << V(0, 0, 1) << V(2, 0, -1) << V(0, 2, 1) << true << 3 << V(1, 0, 0) << V(1, 1, 0)
            << QVector<MyVector3D>{V(1, 0, 0), V(2, 0, -1), V(1, 1, 0)};
        QTest::newRow("type 4: c1 alone kept")
            << V(0, 0, -1) << V(2, 0, 1) << V(0, 2, -1) << true << 4 << V(1, 0, 0) << V(1, 1, 0)
            << QVector<MyVector3D>{V(0, 0, -1), V(1, 0, 0), V(0, 2, -1), V(0, 2, -1), V(1, 0, 0), V(1, 1, 0)};
        QTest::newRow("type 5: c0 alone removed")
            << V(0, 0, -1) << V(2, 0, 1) << V(0, 2, 1) << true << 5 << V(1, 0, 0) << V(0, 1, 0)
            << QVector<MyVector3D>{V(0, 0, -1), V(1, 0, 0), V(0, 1, 0)};
        QTest::newRow("type 6: c0 alone kept")
            << V(0, 0, 1) << V(2, 0, -1) << V(0, 2, -1) << true << 6 << V(1, 0, 0) << V(0, 1, 0)
            << QVector<MyVector3D>{V(0, 1, 0), V(2, 0, -1), V(0, 2, -1), V(2, 0, -1), V(0, 1, 0), V(1, 0, 0)};
        // A face that only touches the plane, at a corner or along an edge,
        // is on one side: kept whole without a record, or removed whole.
        QTest::newRow("edge c0-c1 in the plane, c2 kept") << V(0, 0, 0) << V(2, 0, 0) << V(0, 2, 1) << false << 0
                                                          << o << o << QVector<MyVector3D>();
        QTest::newRow("edge c0-c2 in the plane, c1 removed")
            << V(0, 0, 0) << V(2, 0, -1) << V(0, 2, 0) << true << 0 << o << o
            << QVector<MyVector3D>{V(0, 0, 0), V(2, 0, -1), V(0, 2, 0)};
        QTest::newRow("edge c1-c2 in the plane, c0 removed")
            << V(0, 0, -1) << V(2, 0, 0) << V(0, 2, 0) << true << 0 << o << o
            << QVector<MyVector3D>{V(0, 0, -1), V(2, 0, 0), V(0, 2, 0)};
        QTest::newRow("corner on the plane, rest kept") << V(0, 0, 0) << V(2, 0, 1) << V(0, 2, 1) << false << 0 << o
                                                        << o << QVector<MyVector3D>();
        QTest::newRow("corner on the plane, rest removed")
            << V(0, 0, 0) << V(2, 0, -1) << V(0, 2, -1) << true << 0 << o << o
            << QVector<MyVector3D>{V(0, 0, 0), V(2, 0, -1), V(0, 2, -1)};
        // A bare sign test would see c0 alone removed and record a type 5 cut with both cut points
        // practically at c0. The row requires such a corner to count as lying on the plane.
        QTest::newRow("corner a rounding below the plane, rest kept")
            << V(0, 0, -1e-15) << V(2, 0, 1) << V(0, 2, 1) << false << 0 << o << o << QVector<MyVector3D>();
        // A face in the plane is kept where the solid behind it is on the
        // kept side: its outside then faces the removed side.
        QTest::newRow("face in the plane facing the removed side")
            << V(0, 0, 0) << V(0, 2, 0) << V(2, 0, 0) << false << 0 << o << o << QVector<MyVector3D>();
        // The winding gives the outside: (2,0,0) x (0,2,0) points to +z, the kept side, so the
        // face goes. The row before has the opposite winding and stays.
        QTest::newRow("face in the plane facing the kept side")
            << V(0, 0, 0) << V(2, 0, 0) << V(0, 2, 0) << true << 0 << o << o
            << QVector<MyVector3D>{V(0, 0, 0), V(2, 0, 0), V(0, 2, 0)};
        // The corner on the plane counts with c1, leaving c2 alone on its side, hence type 1. Edge
        // c0-c2 meets the plane at c0 itself, so A is that corner.
        QTest::newRow("corner on the plane, c1 kept, c2 removed")
            << V(0, 0, 0) << V(2, 0, 1) << V(0, 2, -1) << true << 1 << V(0, 0, 0) << V(1, 1, 0)
            << QVector<MyVector3D>{V(0, 0, 0), V(1, 1, 0), V(0, 2, -1)};
        // A is expected with the corner's own height of 1e-15, not moved onto the plane, so the
        // cut point still matches the model's vertex.
        QTest::newRow("corner a rounding off the plane, c1 kept, c2 removed")
            << V(0, 0, 1e-15) << V(2, 0, 1) << V(0, 2, -1) << true << 1 << V(0, 0, 1e-15) << V(1, 1, 0)
            << QVector<MyVector3D>{V(0, 0, 1e-15), V(1, 1, 0), V(0, 2, -1)};
        // Type 2 gives two preview triangles here as well. Since A equals c0, the second one is
        // c0, B, c0 and has no area.
        QTest::newRow("corner on the plane, c1 removed, c2 kept")
            << V(0, 0, 0) << V(2, 0, -1) << V(0, 2, 1) << true << 2 << V(0, 0, 0) << V(1, 1, 0)
            << QVector<MyVector3D>{V(0, 0, 0), V(2, 0, -1), V(1, 1, 0), V(0, 0, 0), V(1, 1, 0), V(0, 0, 0)};
        // Both crossing edges are the same line, so A and B coincide at the origin. A face without
        // area must still get its record.
        QTest::newRow("repeated corner across the plane")
            << V(0, 0, 1) << V(0, 0, 1) << V(0, 0, -1) << true << 1 << V(0, 0, 0) << V(0, 0, 0)
            << QVector<MyVector3D>{V(0, 0, 0), V(0, 0, 0), V(0, 0, -1)};
        // Not-a-number compares false with everything, so the corner has no side. The face is
        // selected as a whole and gets no cut record; the empty preview column leaves its preview
        // corners uncompared.
        QTest::newRow("corner not a number") << V(Nan, 0, 0) << V(2, 0, -1) << V(0, 2, -1) << true << 0 << o << o
                                             << QVector<MyVector3D>();
    }
    void classifiesOneTriangle()
    {
        QFETCH(MyVector3D, c0);
        QFETCH(MyVector3D, c1);
        QFETCH(MyVector3D, c2);
        QFETCH(bool, selected);
        QFETCH(int, cutType);
        QFETCH(MyVector3D, A);
        QFETCH(MyVector3D, B);
        QFETCH(QVector<MyVector3D>, preview);

        Mesh mesh(nullptr);
        loadFaces(mesh, {c0, c1, c2});
        BoundSurface surface = planeZ0();
        mesh.selection_creat(surface);
        const Selection &s = mesh.selection;

        QCOMPARE(s.selected_faceIndices, selected ? QVector<int>{0} : QVector<int>());
        if (cutType == 0) {
            QVERIFY(s.cutFaces.isEmpty());
        } else {
            QCOMPARE(s.cutFaces.size(), 1);
            QCOMPARE(s.cutFaces.value(0).size(), 1);
            // Taken as a copy because value() returns a temporary list. The size checks above come
            // first, since first() needs a list that is not empty.
            const FaceCutInfo info = s.cutFaces.value(0).first();
            QCOMPARE(info.surfaceIndex, 0);
            QCOMPARE(info.cutType, cutType);
            QVERIFY2(same(info.A, A), qPrintable(text({info.A})));
            QVERIFY2(same(info.B, B), qPrintable(text({info.B})));
        }
        // An empty column means the preview is not compared, not that it has to be empty.
        if (!preview.isEmpty())
            QVERIFY2(sameList(s.selected_faceVSet, preview), qPrintable(text(s.selected_faceVSet)));
        QVERIFY(s.error_faceVSet.isEmpty());
    }

    void mixedModelKeepsInvariants()
    {
        Mesh mesh(nullptr);
        loadFaces(mesh, {V(0, 0, 1), V(1, 0, 1), V(0, 1, 1),        // 0 kept
                         V(0, 0, -1), V(1, 0, -1), V(0, 1, -1),     // 1 removed
                         V(0, 0, -1), V(2, 0, -1), V(0, 2, 1),      // 2 type 2
                         V(0, 0, 1), V(2, 0, 1), V(0, 2, -1),       // 3 type 1
                         V(5, 5, 5), V(6, 5, 5), V(5, 6, 5)});      // 4 kept
        BoundSurface surface = planeZ0();
        mesh.selection_creat(surface);
        const Selection &s = mesh.selection;
        // Cut faces 2 and 3 are listed beside the removed face 1, in ascending order; the wholly
        // kept faces 0 and 4 are absent.
        QCOMPARE(s.selected_faceIndices, QVector<int>({1, 2, 3}));
        // Three selected faces plus one extra triangle for the type-2 face.
        QCOMPARE(s.selected_faceVSet.size(), 3 * 3 + 3);
        QCOMPARE(s.cutFaces.size(), 2);
        QCOMPARE(s.cutFaces.value(2).first().cutType, 2);
        QCOMPARE(s.cutFaces.value(3).first().cutType, 1);

        QVector<MyVector3D> edges;
        mesh.selection_get_cutEdges(edges);
        // Each cut face gives its A and B as one segment. Faces 2 and 3 cross the plane along the
        // same segment, so the expected pair appears twice whichever face comes first.
        QVERIFY2(sameList(edges, {V(0, 1, 0), V(1, 1, 0), V(0, 1, 0), V(1, 1, 0)}), qPrintable(text(edges)));
        QVector<MyVector3D> faces;
        mesh.selection_get_cutFaces(faces);
        // Three corners for each of the two cut faces; the removed face 1 adds none.
        QCOMPARE(faces.size(), 6);

        // A new surface replaces everything the first one produced.
        BoundSurface far = planeZ0();
        // Only p0 moves, while p1 and p2 stay at z = 0. The plane's position is taken from p0 and
        // the normal, so the whole model now lies on the kept side.
        far.p0 = V(0, 0, -10);
        // A made-up loop that serves as a marker: it has to outlive the next selection and vanish
        // on deselect.
        mesh.selection.cutLoops.append({V(1, 2, 3)});
        mesh.selection_creat(far);
        QCOMPARE(s.boundSurfaces.size(), 1);
        QVERIFY(same(s.boundSurfaces[0].p0, V(0, 0, -10)));
        QVERIFY(s.selected_faceIndices.isEmpty());
        QVERIFY(s.selected_faceVSet.isEmpty());
        QVERIFY(s.cutFaces.isEmpty());
        QCOMPARE(s.cutLoops.size(), 1); // only the cap filling and deselect touch the loops

        mesh.selection.deselect();
        QVERIFY(s.boundSurfaces.isEmpty());
        QVERIFY(s.cutLoops.isEmpty());
    }

    void withoutSurfaceEveryFaceIsSelected()
    {
        // Used without a Mesh, so no plane is ever added. With nothing to keep a face, both are
        // selected and contribute three preview corners each.
        Selection s;
        QVector<MyVector3D> vertices = {V(0, 0, 1), V(1, 0, 1), V(0, 1, 1), V(0, 0, -1)};
        QVector<unsigned int> indices = {0, 1, 2, 0, 2, 3};
        s.select(vertices, indices);
        QCOMPARE(s.selected_faceIndices, QVector<int>({0, 1}));
        QCOMPARE(s.selected_faceVSet.size(), 6);
        QVERIFY(s.cutFaces.isEmpty());
    }

    void shortIndexListSelectsNothing()
    {
        Selection s;
        s.boundSurfaces.append(planeZ0());
        // Both vertices lie on the removed side, so treating the two indices as a face would show
        // up as a selection.
        QVector<MyVector3D> vertices = {V(0, 0, -1), V(1, 0, -1)};
        QVector<unsigned int> indices = {0, 1};
        s.select(vertices, indices);
        QVERIFY(s.selected_faceIndices.isEmpty());
        QVERIFY(s.cutFaces.isEmpty());
    }

    // A plane without direction separates nothing: the cut must not treat
    // every corner as lying on it (which would keep and cap every face) or
    // as undefined (which would drop the whole model).
    void surfaceWithoutDirectionSelectsNothing_data()
    {
        QTest::addColumn<MyVector3D>("normal");
        QTest::addColumn<MyVector3D>("p0");
        QTest::newRow("zero normal") << V(0, 0, 0) << V(0, 0, 0);
        QTest::newRow("normal not a number") << V(Nan, 0, 1) << V(0, 0, 0);
        QTest::newRow("infinite normal") << V(0, 0, std::numeric_limits<double>::infinity()) << V(0, 0, 0);
        QTest::newRow("point not a number") << V(0, 0, 1) << V(0, Nan, 0);
    }
    void surfaceWithoutDirectionSelectsNothing()
    {
        QFETCH(MyVector3D, normal);
        QFETCH(MyVector3D, p0);
        Mesh mesh(nullptr);
        // The plane z = 0 with its normal towards +z would remove both faces: the first lies below
        // it, the second lies in it facing the kept side. An empty result therefore shows that the
        // surface was passed over.
        loadFaces(mesh, {V(0, 0, -1), V(1, 0, -1), V(0, 1, -1), V(0, 0, 0), V(1, 0, 0), V(0, 1, 0)});
        BoundSurface surface = {p0, V(0, 1, 0), V(1, 0, 0), normal};
        mesh.selection_creat(surface);
        QVERIFY(mesh.selection.selected_faceIndices.isEmpty());
        QVERIFY(mesh.selection.cutFaces.isEmpty());
    }

    void shortNormalStillCuts()
    {
        Mesh mesh(nullptr);
        loadFaces(mesh, {V(0, 0, 1), V(2, 0, 1), V(0, 2, -1)});
        // At heights of 1 and -1 the product with this normal is only 1e-8 in size. The on-plane
        // tolerance has to allow for the normal's length, or every corner could count as lying on
        // the plane and the cut would be lost.
        BoundSurface surface = {V(0, 0, 0), V(0, 1, 0), V(1, 0, 0), V(0, 0, 1e-8)};
        mesh.selection_creat(surface);
        QCOMPARE(mesh.selection.cutFaces.value(0).first().cutType, 1);
        QVERIFY(same(mesh.selection.cutFaces.value(0).first().B, V(1, 1, 0)));
    }

    void indexBeyondVerticesIsLeftOut()
    {
        Selection s;
        s.boundSurfaces.append(planeZ0());
        QVector<MyVector3D> vertices = {V(0, 0, -1), V(1, 0, -1), V(0, 1, -1)};
        QVector<unsigned int> indices = {0, 1, 7, 0, 1, 2};
        s.select(vertices, indices);
        // The face with index 7 is skipped but still counted, so the valid one keeps its number 1.
        // Cut records and callers address faces by that position in the index list.
        QCOMPARE(s.selected_faceIndices, QVector<int>({1}));
    }
};

// Runs the tests on a core application without a window system. The generated moc code is included
// below because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestSelection)
#include "tst_selection.moc"
