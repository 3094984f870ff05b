/*
 * Tests how a Mesh reduces itself to its largest connected part, where faces belong together when
 * they share a corner position. Most tests load a soup built by the meshbuild helpers, run
 * objectFilter_get_main_object and then check the index list, the per-corner lists and the undo
 * history. Some cut the model before or after filtering, because cuts and the filter work on the
 * same lists and the same history. The remaining tests cover the debug log and models that have no
 * faces to filter.
 */
#include <QtTest>

#include <cmath>

#include "mesh/mesh.h"
#include "support/outputcapture.h"
#include "support/meshbuild.h"
#include "support/vectorlists.h"

using namespace vectorlists;
using meshbuild::cut;
using meshbuild::indicesAddressLists;
using meshbuild::planeAtZ;

namespace {

MyVector3D V(double x, double y, double z) { return {x, y, z}; }

// The index list expected after filtering: entry i is i, so face k uses corners 3k, 3k+1 and 3k+2
// and no entry is shared or left over.
QVector<unsigned int> identity(int n)
{
    QVector<unsigned int> out(n);
    for (int i = 0; i < n; ++i)
        out[i] = unsigned(i);
    return out;
}

// A soup of the given corners, three to a face.
meshbuild::Soup faces(const QVector<MyVector3D> &corners)
{
    // Each corner becomes a point of its own, even when two have equal positions. Faces can
    // therefore be joined only by comparing positions, not by a shared point number. The number of
    // corners must be a multiple of three.
    meshbuild::Soup s;
    s.points = corners;
    for (int i = 0; i < corners.size(); ++i)
        s.triangles << i;
    return s;
}

// The reverse of faces(): looks up each triangle's point numbers and writes the positions out
// flat, three to a face. Several soups can then be chained with + and passed to faces() as one.
QVector<MyVector3D> cornersOf(const meshbuild::Soup &s)
{
    QVector<MyVector3D> out;
    for (int p : s.triangles)
        out << s.points[p];
    return out;
}

} // namespace

// QtTest runs the private slots as tests. A slot ending in _data fills a table for the slot of the
// same name, which then runs once per row, so the column names and types must match its QFETCH
// lines.
class TestObjectFilter : public QObject
{
    Q_OBJECT
private slots:
    void keepsTheLargestPart_data()
    {
        QTest::addColumn<int>("firstFaces");
        QTest::addColumn<int>("secondFaces");
        QTest::addColumn<MyVector3D>("secondOrigin");
        QTest::addColumn<int>("keptFaces");
        QTest::addColumn<MyVector3D>("firstKeptCorner");

        const MyVector3D apart = V(0, 5, 0);
        // The strips lie 5 apart in y and share no corner, so the larger one wins wherever it
        // stands in the list. The first kept corner tells which strip that was: (0, 0, 0) for the
        // first, (0, 5, 0) for the second.
        QTest::newRow("100 then 40") << 100 << 40 << apart << 100 << V(0, 0, 0);
        QTest::newRow("40 then 100") << 40 << 100 << apart << 100 << apart;
        QTest::newRow("equal parts: the earlier stays") << 60 << 60 << apart << 60 << V(0, 0, 0);
        // The second strip starts at the far top corner of the first.
        QTest::newRow("a shared corner joins them") << 100 << 40 << V(50, 1, 0) << 140 << V(0, 0, 0);
        // (0, -1, 2) has the 33-bit position key of (0, 1, 0), yet it is
        // another point.
        QTest::newRow("equal position keys do not join") << 100 << 40 << V(0, -1, 2) << 100 << V(0, 0, 0);
    }
    void keepsTheLargestPart()
    {
        QFETCH(int, firstFaces);
        QFETCH(int, secondFaces);
        QFETCH(MyVector3D, secondOrigin);
        QFETCH(int, keptFaces);
        QFETCH(MyVector3D, firstKeptCorner);

        Mesh m;
        meshbuild::load(m, meshbuild::merged(meshbuild::strip(firstFaces, V(0, 0, 0)),
                                             meshbuild::strip(secondFaces, secondOrigin)));
        m.objectFilter_get_main_object();
        QCOMPARE(m.currentIndices, identity(3 * keptFaces));
        QCOMPARE(m.currentVertices.size(), 3 * keptFaces);
        // Normals are stored per corner like the vertices, so they have to shrink along with them
        // or the indices would pair a corner with a wrong normal.
        QCOMPARE(m.currentNormals.size(), 3 * keptFaces);
        QVERIFY(same(m.currentVertices.first(), firstKeptCorner));
        // The history holds a single step, the filtered model itself. Older steps would hold
        // indices into the lists as they were before renumbering.
        QCOMPARE(m.undo_StepRecord.size(), 1);
        QCOMPARE(m.undo_StepRecord.last().size(), 3 * keptFaces);
        QVERIFY(!m.cutPending);
        QVERIFY(m.indicesTemp.isEmpty());
    }

    // Which corners count as one position. Two faces each: joined they are
    // kept both, apart only the first stays.
    void joinsCornersOfOnePosition_data()
    {
        QTest::addColumn<QVector<MyVector3D>>("corners");
        QTest::addColumn<int>("keptFaces");
        QTest::addColumn<int>("firstKeptFace");

        const double nan = std::nan("");
        const QVector<MyVector3D> a = {V(1, 0, 0), V(2, 0, 0), V(1, 1, 0)};
        // The faces meet at (2, 0, 0), which is corner 1 of the first and corner 0 of the second.
        // One shared corner is enough; no common edge is needed.
        QTest::newRow("equal positions") << a + QVector<MyVector3D>{V(2, 0, 0), V(3, 0, 0), V(2, 1, 0)} << 2 << 0;
        // The two zeros compare equal but differ in their sign bit, so a comparison of raw bits
        // would wrongly keep these faces apart.
        QTest::newRow("-0 and +0") << QVector<MyVector3D>{V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), V(-0.0, -0.0, 0),
                                                          V(-1, 0, 0), V(0, -1, 0)}
                                   << 2 << 0;
        // Near 1, neighbouring floats are about 1e-7 apart. 1 + 1e-12 therefore rounds to 1 and
        // joins, while the 1 + 1e-6 of the next row stays a different value.
        QTest::newRow("equal in single precision")
            << a + QVector<MyVector3D>{V(1 + 1e-12, 0, 0), V(0, 0, 0), V(0, -1, 0)} << 2 << 0;
        QTest::newRow("apart in single precision")
            << a + QVector<MyVector3D>{V(1 + 1e-6, 0, 0), V(0, 0, 0), V(0, -1, 0)} << 1 << 0;
        // NaN is not equal even to itself, so the two (nan, 0, 0) corners do not join. That leaves
        // two parts of one face each, and the earlier is kept.
        QTest::newRow("corners that are not a number")
            << QVector<MyVector3D>{V(nan, 0, 0), V(1, 0, 0), V(0, 1, 0), V(nan, 0, 0), V(5, 0, 0), V(5, 1, 0)} << 1
            << 0;
        // The faces join through (1, 0, 0). Their NaN corners neither prevent this nor cause a
        // face to be dropped.
        QTest::newRow("a corner that is not a number in a joined part")
            << QVector<MyVector3D>{V(0, nan, 0), V(1, 0, 0), V(0, 1, 0), V(1, 0, 0), V(nan, nan, nan), V(5, 1, 0)}
            << 2 << 0;
        // The third part meets the first only at its first corners, after
        // 60000 faces in between: together they outweigh the second.
        QTest::newRow("a position met again long after")
            << cornersOf(meshbuild::strip(40, V(0, 0, 0))) + cornersOf(meshbuild::strip(30000, V(0, 5, 0)))
                   + cornersOf(meshbuild::strip(30000, V(-15000, 0, 0)))
            << 30040 << 0;
        // Moving the third part by 0.001 in z breaks the contact. The parts are then 40, 30000 and
        // 30000 faces; of the two equal ones the earlier stays, and it begins at face 40.
        QTest::newRow("a position met again long after, a step aside")
            << cornersOf(meshbuild::strip(40, V(0, 0, 0))) + cornersOf(meshbuild::strip(30000, V(0, 5, 0)))
                   + cornersOf(meshbuild::strip(30000, V(-15000, 0, 1e-3)))
            << 30000 << 40;
    }
    void joinsCornersOfOnePosition()
    {
        QFETCH(QVector<MyVector3D>, corners);
        QFETCH(int, keptFaces);
        QFETCH(int, firstKeptFace);

        Mesh m;
        meshbuild::load(m, faces(corners));
        m.objectFilter_get_main_object();
        QCOMPARE(m.currentIndices, identity(3 * keptFaces));
        QCOMPARE(m.currentVertices.size(), 3 * keptFaces);
        // Corner 1 is compared rather than corner 0, because in the two NaN rows corner 0 of the
        // kept face holds a NaN, while corner 1 is (1, 0, 0).
        QVERIFY(same(m.currentVertices[1], corners[3 * firstKeptFace + 1]));
    }

    void onePartLosesOnlyUnusedEntries()
    {
        Mesh m;
        meshbuild::load(m, meshbuild::cylinder(1, 1, 8));
        const int faces = m.currentIndices.size() / 3;
        cut(m, planeAtZ(0.5, true)); // leaves unreferenced corners behind
        const int keptFaces = m.currentIndices.size() / 3;
        // Confirms the setup: there are more vertices than the remaining faces use, so the filter
        // has something to remove, and more than half the original face count is left.
        QVERIFY(m.currentVertices.size() > 3 * keptFaces && keptFaces > faces / 2);
        m.objectFilter_get_main_object();
        QCOMPARE(m.currentIndices.size(), 3 * keptFaces);
        QCOMPARE(m.currentVertices.size(), 3 * keptFaces);
        // No unmatched edges means the cut body is still closed after its corners were renumbered.
        QCOMPARE(meshbuild::unmatchedEdges(m), 0);
    }

    // The filter renumbers the per-corner lists, so the history restarts at
    // the filtered model; cuts after it undo back to exactly that model.
    void historyStaysValidAcrossTheFilter()
    {
        Mesh m;
        const meshbuild::Soup body = meshbuild::cylinder(1, 1, 12);
        const meshbuild::Soup fragment = meshbuild::moved(meshbuild::tetrahedron(), V(5, 5, -0.2));
        // The fragment is loaded first, so the part to keep does not start at index 0 and its
        // indices really have to be renumbered.
        meshbuild::load(m, meshbuild::merged(fragment, body));
        cut(m, planeAtZ(0.6, true));
        // One step for the loaded model and one for the cut. The filter has to replace both.
        QCOMPARE(m.undo_StepRecord.size(), 2);

        m.objectFilter_get_main_object();
        const QVector<unsigned int> filtered = m.currentIndices;
        QCOMPARE(m.undo_StepRecord, (QVector<QVector<unsigned int>>{filtered}));
        QCOMPARE(m.undo_currentStep, 0);
        QVERIFY(indicesAddressLists(m));
        QCOMPARE(meshbuild::unmatchedEdges(m), 0);
        for (const MyVector3D &p : qAsConst(m.currentVertices))
            QVERIFY(p.x < 2); // the fragment is gone
        // With one step left there is nothing to go back or forward to. Both calls report false
        // and must leave the indices as they are.
        QVERIFY(!m.planeCut_undo());
        QVERIFY(!m.planeCut_redo());
        QCOMPARE(m.currentIndices, filtered);

        cut(m, planeAtZ(0.3, true));
        const QVector<unsigned int> recut = m.currentIndices;
        // Undo has to land on the filtered model, with indices that fit the lists as the new cut
        // left them. Redo then has to give back the same cut.
        QVERIFY(m.planeCut_undo());
        QCOMPARE(m.currentIndices, filtered);
        QVERIFY(indicesAddressLists(m));
        QCOMPARE(meshbuild::unmatchedEdges(m), 0);
        QVERIFY(m.planeCut_redo());
        QCOMPARE(m.currentIndices, recut);
        QCOMPARE(meshbuild::unmatchedEdges(m), 0);
    }

    // A soup of loose faces is as many parts as faces: the log names the
    // first hundred and counts the rest, and the first face is kept.
    void looseFacesAreCountedNotEachLogged()
    {
        QVector<MyVector3D> corners;
        // Each face is 1 wide and starts 3 after the one before, so no two share a corner: 250
        // faces make 250 parts.
        for (int f = 0; f < 250; ++f)
            corners << V(3 * f, 0, 0) << V(3 * f + 1, 0, 0) << V(3 * f, 1, 0);
        Mesh m;
        meshbuild::load(m, faces(corners));
        OutputCapture log;
        m.objectFilter_get_main_object();
        QCOMPARE(log.standardOutput(), QByteArray());
        // Parts are numbered from 0, so number 99 is the hundredth and last one named, and 250 -
        // 100 = 150 are left to be counted. All have size 1, so the first, number 0, is the
        // largest.
        QVERIFY(log.has("velasca.mesh", "GroupSize[99] = 1"));
        QVERIFY(!log.has("velasca.mesh", "GroupSize[100] = 1"));
        QVERIFY(log.has("velasca.mesh", "and 150 parts more"));
        QVERIFY(log.has("velasca.mesh", "maxGroup = 0"));
        int partLines = 0;
        for (const auto &line : log.lines())
            partLines += line.text.startsWith("GroupSize[");
        QCOMPARE(partLines, 100);
        QCOMPARE(m.currentIndices.size(), 3);
    }

    // The filter's and the cut's debug lines go to the mesh category, which
    // can be switched off by its name; nothing goes to standard output.
    void debugLinesGoToTheMeshCategoryOnly()
    {
        const meshbuild::Soup parts =
            meshbuild::merged(meshbuild::strip(100, V(0, 0, 0)), meshbuild::strip(40, V(0, 5, 0)));
        Mesh m;
        meshbuild::load(m, parts);
        {
            // The inner block ends this capture before the second one further down begins.
            OutputCapture log;
            cut(m, planeAtZ(0.5, true));
            m.objectFilter_get_main_object();
            QVERIFY(log.has("velasca.mesh", "Start Selection::select"));
            QVERIFY(log.has("velasca.mesh", "init objectFilter_get_main_object."));
            QVERIFY(log.has("velasca.mesh", "GroupSize[0] = 100"));
            QVERIFY(log.has("velasca.mesh", "maxGroup = 0"));
            QCOMPARE(log.standardOutput(), QByteArray());
        }

        // Filter rules apply to the whole process, so they are set just before the quiet run and
        // reset before the checks. A failing QCOMPARE leaves the function at once and would
        // otherwise keep the category switched off for later tests.
        QLoggingCategory::setFilterRules(QStringLiteral("velasca.mesh.debug=false"));
        Mesh quiet;
        meshbuild::load(quiet, parts);
        OutputCapture log;
        cut(quiet, planeAtZ(0.5, true));
        quiet.objectFilter_get_main_object();
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(log.countIn("velasca.mesh"), 0);
        // Switching the log off must not change the result: both meshes went through the same cut
        // and filter.
        QCOMPARE(quiet.currentIndices.size(), m.currentIndices.size());
    }

    void pointCloudIsLeftAlone()
    {
        Mesh m;
        for (int i = 0; i < 10; ++i) {
            m.currentVertices.append(V(i, 0, 0));
            m.currentColors.append(QVector4D(1, 0, 0, 1));
        }
        m.colorUsing = true;
        // The cloud is filled by hand instead of through meshbuild::load, so the first undo step
        // is recorded here. The filter must leave that one step in place.
        m.planeCut_preset_undo_buffer();
        m.objectFilter_get_main_object();
        QCOMPARE(m.currentVertices.size(), 10);
        QCOMPARE(m.currentColors.size(), 10);
        QVERIFY(m.currentIndices.isEmpty());
        QCOMPARE(m.undo_StepRecord.size(), 1);
    }

    void modelWithoutFacesAfterACutIsLeftAlone()
    {
        Mesh m;
        meshbuild::load(m, meshbuild::tetrahedron());
        cut(m, planeAtZ(5, false)); // every face on the removed side
        QVERIFY(m.currentIndices.isEmpty());
        const int vertices = m.currentVertices.size();
        m.objectFilter_get_main_object();
        // The vertices have to stay although no face uses them now, because the step before the
        // cut still refers to them. For the same reason the history keeps both steps instead of
        // restarting.
        QCOMPARE(m.currentVertices.size(), vertices);
        QCOMPARE(m.undo_StepRecord.size(), 2);
        QVERIFY(m.planeCut_undo());
        // Undo brings back the four faces of the tetrahedron, 4 * 3 = 12 indices.
        QCOMPARE(m.currentIndices.size(), 12);
        QVERIFY(indicesAddressLists(m));
    }
};

// Supplies a main() without a GUI application, so the tests run without a display. The moc include
// after it is needed because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestObjectFilter)
#include "tst_objectfilter.moc"
