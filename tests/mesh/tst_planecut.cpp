#include <QtTest>

#include "mesh/mesh.h"
#include "support/meshbuild.h"
#include "support/vectorlists.h"

using namespace vectorlists;
using meshbuild::indicesAddressLists;
using meshbuild::plane;
using meshbuild::planeAtZ;

Q_DECLARE_METATYPE(BoundSurface)

namespace {

MyVector3D V(double x, double y, double z) { return {x, y, z}; }

// Texture coordinates that vary linearly over the test triangle, so a cut
// point's correct coordinate follows from its position.
QVector2D uvAt(const MyVector3D &p)
{
    return QVector2D(float(0.1 + 0.5 * p.x + 0.2 * p.y), float(0.3 - 0.1 * p.x + 0.4 * p.y));
}

const QVector4D Red(1, 0, 0, 1), Green(0, 1, 0, 1), Blue(0, 0, 1, 1);

meshbuild::Soup unitTriangle()
{
    meshbuild::Soup s;
    s.points = {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0)};
    s.triangles = {0, 1, 2};
    for (const MyVector3D &p : qAsConst(s.points))
        s.uvs.append(uvAt(p));
    s.colors = {Red, Green, Blue};
    return s;
}

} // namespace

class TestPlaneCut : public QObject
{
    Q_OBJECT
private slots:
    // One textured, coloured triangle c0 (0,0,0), c1 (1,0,0), c2 (0,1,0)
    // against planes that give every cut type; the kept triangles are named
    // by their corners and the record's cut points A and B.
    void splitsEveryCutType_data()
    {
        QTest::addColumn<BoundSurface>("surface");
        QTest::addColumn<int>("cutType");
        QTest::addColumn<QString>("kept");

        QTest::newRow("1: c2 alone removed") << plane(V(0, 0.25, 0), V(0, -1, 0)) << 1 << "c1 B A c0 c1 A";
        QTest::newRow("2: c2 alone kept") << plane(V(0, 0.25, 0), V(0, 1, 0)) << 2 << "B c2 A";
        QTest::newRow("3: c1 alone removed") << plane(V(0.25, 0, 0), V(-1, 0, 0)) << 3 << "c0 A B c2 c0 B";
        QTest::newRow("4: c1 alone kept") << plane(V(0.25, 0, 0), V(1, 0, 0)) << 4 << "A c1 B";
        QTest::newRow("5: c0 alone removed") << plane(V(0.25, 0, 0), V(1, 1, 0)) << 5 << "c2 B A c1 c2 A";
        QTest::newRow("6: c0 alone kept") << plane(V(0.25, 0, 0), V(-1, -1, 0)) << 6 << "B c0 A";
        QTest::newRow("6: c0 on the plane, rest removed") << plane(V(0, 0, 0), V(-1, -1, 0)) << 6 << "B c0 A";
        QTest::newRow("7: edge c0-c1 in the plane") << plane(V(0, 0, 0), V(0, 1, 0)) << 7 << "c0 c1 c2";
        QTest::newRow("8: edge c0-c2 in the plane") << plane(V(0, 0, 0), V(1, 0, 0)) << 8 << "c0 c1 c2";
        QTest::newRow("9: edge c1-c2 in the plane") << plane(V(1, 0, 0), V(-1, -1, 0)) << 9 << "c0 c1 c2";
    }
    void splitsEveryCutType()
    {
        QFETCH(BoundSurface, surface);
        QFETCH(int, cutType);
        QFETCH(QString, kept);

        Mesh m;
        meshbuild::load(m, unitTriangle());
        // A colour adjustment shows half of each loaded colour.
        m.baseColors = m.currentColors;
        for (QVector4D &c : m.currentColors)
            c *= 0.5f;
        const QVector<MyVector3D> corners = m.currentVertices;
        m.selection_creat(surface);
        QCOMPARE(m.selection.cutFaces.size(), 1);
        const FaceCutInfo info = m.selection.cutFaces.value(0).first();
        QCOMPARE(info.cutType, cutType);
        m.planeCut_pre_remove_unwanted_indices();
        QVERIFY(m.cutPending);

        QHash<QString, MyVector3D> named = {{"c0", corners[0]}, {"c1", corners[1]}, {"c2", corners[2]},
                                             {"A", info.A}, {"B", info.B}};
        QVector<MyVector3D> expected;
        for (const QString &name : kept.split(' '))
            expected.append(named.value(name));
        QVector<MyVector3D> got;
        for (unsigned int i : qAsConst(m.indicesTemp))
            got.append(m.currentVertices[int(i)]);
        QVERIFY2(sameList(got, expected), qPrintable(text(got) + " / expected " + text(expected)));
        QCOMPARE(m.workingIndices, m.indicesTemp);
        QCOMPARE(m.indicesTempSize, expected.size());

        const QVector4D byPosition[3] = {Red, Green, Blue};
        for (int k = 0; k < m.indicesTemp.size(); ++k) {
            const int i = int(m.indicesTemp[k]);
            const QVector2D want = uvAt(m.currentVertices[i]);
            QVERIFY2((m.currentUVs[i] - want).length() < 1e-6f,
                     qPrintable(QString("corner %1: uv (%2, %3), expected (%4, %5)")
                                    .arg(k).arg(m.currentUVs[i].x()).arg(m.currentUVs[i].y())
                                    .arg(want.x()).arg(want.y())));
            // Colours follow the corner's place in the face, not its point;
            // the loaded colour goes along, for the next adjustment.
            QCOMPARE(m.currentColors[i], byPosition[k % 3] * 0.5f);
            QCOMPARE(m.baseColors[i], byPosition[k % 3]);
            QVERIFY(same(m.currentNormals[i], V(0, 0, 1)));
        }
        const int added = cutType <= 6 ? expected.size() : 0;
        QCOMPARE(m.currentVertices.size(), 3 + added);
        QCOMPARE(m.currentUVs.size(), 3 + added);
        QCOMPARE(m.currentColors.size(), 3 + added);
        QCOMPARE(m.baseColors.size(), 3 + added);
        QCOMPARE(m.currentNormals.size(), 3 + added);
    }

    void splitFaceStaysInPlaceAndItsSecondTriangleGoesLast()
    {
        meshbuild::Soup s = unitTriangle();
        s.points << V(5, 0, -1) << V(6, 0, -1) << V(5, 0.1, -1); // a face wholly kept
        s.uvs << QVector2D() << QVector2D() << QVector2D();
        s.colors << Red << Green << Blue;
        s.triangles << 3 << 4 << 5;
        Mesh m;
        meshbuild::load(m, s);
        BoundSurface cut = plane(V(0, 0.25, 0), V(0, -1, 0));
        m.selection_creat(cut);
        m.planeCut_pre_remove_unwanted_indices();
        QCOMPARE(m.indicesTemp, (QVector<unsigned int>{6, 7, 8, 3, 4, 5, 9, 10, 11}));
        QCOMPARE(m.currentVertices.size(), 12);
    }

    void previewWithoutSelectionChangesNothing()
    {
        Mesh m;
        meshbuild::load(m, meshbuild::tetrahedron());
        m.indicesTempSize = 7;
        m.workingIndices = {1, 2, 3};
        BoundSurface below = planeAtZ(-1, false);
        m.selection_creat(below);
        m.planeCut_pre_remove_unwanted_indices();
        QVERIFY(!m.cutPending);
        QVERIFY(m.indicesTemp.isEmpty());
        QCOMPARE(m.indicesTempSize, 7);
        QCOMPARE(m.workingIndices, (QVector<unsigned int>{1, 2, 3}));
        QCOMPARE(m.currentVertices.size(), 12);
    }

    void droppedPreviewRepeatsAndOnlyGrowsTheLists()
    {
        Mesh m;
        meshbuild::load(m, meshbuild::cup(8));
        BoundSurface cut = planeAtZ(0.5, true);
        m.selection_creat(cut);
        m.planeCut_pre_remove_unwanted_indices();
        const int size = m.indicesTemp.size();
        const int grown = m.currentVertices.size();
        m.deselect();
        QVERIFY(!m.cutPending);
        QVERIFY(m.indicesTemp.isEmpty());
        QVERIFY(m.selection.boundSurfaces.isEmpty());
        QCOMPARE(m.indicesTempSize, size);

        m.selection_creat(cut);
        m.planeCut_pre_remove_unwanted_indices();
        QCOMPARE(m.indicesTemp.size(), size);
        QCOMPARE(m.currentVertices.size() - grown, grown - m.baseVertices.size());
    }

    void commitAdoptsPreviewAndRecordsIt()
    {
        Mesh m;
        meshbuild::load(m, meshbuild::cup(8));
        BoundSurface cut = planeAtZ(0.5, true);
        m.selection_creat(cut);
        m.planeCut_pre_remove_unwanted_indices();
        const QVector<unsigned int> preview = m.indicesTemp;
        m.planeCut_remove_unwanted_indices();
        QVERIFY(!m.cutPending);
        QCOMPARE(m.currentIndices.mid(0, preview.size()), preview);
        QVERIFY(m.currentIndices.size() > preview.size()); // the cap follows
        QCOMPARE(m.undo_StepRecord.size(), 2);
        QCOMPARE(m.undo_StepRecord.last(), m.currentIndices);
        QVERIFY(m.indicesTemp.isEmpty());
        QVERIFY(m.selection.cutFaces.isEmpty());
        QVERIFY(m.selection.cutLoops.isEmpty());
        QVERIFY(m.repair_loop.isEmpty());
    }

    void cutRemovingEveryFaceLeavesNoFace()
    {
        Mesh m;
        meshbuild::load(m, meshbuild::tetrahedron());
        BoundSurface above = planeAtZ(5, false);
        m.selection_creat(above);
        m.planeCut_pre_remove_unwanted_indices();
        QVERIFY(m.cutPending);
        QVERIFY(m.indicesTemp.isEmpty());
        m.planeCut_remove_unwanted_indices();
        QVERIFY(m.currentIndices.isEmpty());
        QVERIFY(m.planeCut_undo());
        QCOMPARE(m.currentIndices.size(), 12);
    }

    void undoAndRedoAcrossCuts()
    {
        Mesh m;
        meshbuild::load(m, meshbuild::cup(12));
        const QVector<unsigned int> imported = m.currentIndices;
        BoundSurface first = planeAtZ(0.7, true), second = plane(V(0, 0, 0.41), V(0.1, 0.2, -1));
        m.selection_creat(first);
        m.planeCut_pre_remove_unwanted_indices();
        m.planeCut_remove_unwanted_indices();
        const QVector<unsigned int> afterFirst = m.currentIndices;
        m.selection_creat(second);
        m.planeCut_pre_remove_unwanted_indices();
        m.planeCut_remove_unwanted_indices();
        const QVector<unsigned int> afterSecond = m.currentIndices;
        QVERIFY(afterFirst != imported && afterSecond != afterFirst);

        const QVector<QVector<unsigned int>> walk = {afterFirst, imported, afterSecond};
        QVERIFY(m.planeCut_undo());
        QCOMPARE(m.currentIndices, afterFirst);
        QVERIFY(m.planeCut_undo());
        QCOMPARE(m.currentIndices, imported);
        QVERIFY(!m.planeCut_undo());
        QVERIFY(m.planeCut_redo());
        QCOMPARE(m.currentIndices, afterFirst);
        QVERIFY(m.planeCut_redo());
        QCOMPARE(m.currentIndices, afterSecond);
        QVERIFY(!m.planeCut_redo());
        // Every state the history brings back is a whole, closed model.
        for (int i = 0; i < walk.size(); ++i) {
            m.currentIndices = walk[i];
            QVERIFY(indicesAddressLists(m));
            QVERIFY2(meshbuild::unmatchedEdges(m) == 0, qPrintable(QString("state %1: %2 open edges").arg(i).arg(meshbuild::unmatchedEdges(m))));
        }
    }

    void compactionKeepsOneEntryPerCorner()
    {
        Mesh m;
        for (int i = 0; i < 10; ++i) {
            m.currentVertices.append(V(i, 0, 0));
            m.currentNormals.append(V(0, 0, i));
            m.currentUVs.append(QVector2D(i, 0));
            m.baseColors.append(QVector4D(i, 0, 0, 1));
            m.currentColors.append(QVector4D(i, 1, 0, 1));
        }
        m.normalUsing = m.textureUsing = m.faceUsing = m.colorUsing = true;
        m.currentIndices = {0, 1, 2};
        m.planeCut_preset_undo_buffer();
        m.currentIndices = {5, 9, 2};
        m.planeCut_add_to_undo_buffer(m.currentIndices);
        m.planeCut_update_ForDraw();
        QCOMPARE(m.currentIndices, (QVector<unsigned int>{0, 1, 2}));
        QVERIFY(sameList(m.currentVertices, {V(5, 0, 0), V(9, 0, 0), V(2, 0, 0)}));
        QVERIFY(sameList(m.currentNormals, {V(0, 0, 5), V(0, 0, 9), V(0, 0, 2)}));
        QCOMPARE(m.currentUVs, (QVector<QVector2D>{QVector2D(5, 0), QVector2D(9, 0), QVector2D(2, 0)}));
        QCOMPARE(m.currentColors, (QVector<QVector4D>{{5, 1, 0, 1}, {9, 1, 0, 1}, {2, 1, 0, 1}}));
        // The loaded colours stay corner for corner with the shown ones.
        QCOMPARE(m.baseColors, (QVector<QVector4D>{{5, 0, 0, 1}, {9, 0, 0, 1}, {2, 0, 0, 1}}));
        // The older record addressed the lists before renumbering: the
        // history starts again at the compacted state.
        QCOMPARE(m.undo_StepRecord, (QVector<QVector<unsigned int>>{{0, 1, 2}}));
        QVERIFY(!m.planeCut_undo());
    }
};

QTEST_GUILESS_MAIN(TestPlaneCut)
#include "tst_planecut.moc"
