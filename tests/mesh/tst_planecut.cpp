#include <QtTest>
#include <cmath>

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

// Heights of the rings of the scan-like body, symmetric about z = 0, and
// the corners on each ring.
const QVector<double> RingHeights = {-2, -1.8, -1.4, -0.9, -0.4, 0, 0.4, 0.9, 1.4, 1.8, 2};
constexpr int PerRing = 16;

// A rough, closed body of rings of corners about the z axis, as a scan is
// a grid in latitude and longitude: whole rings lie on planes z = const,
// every other ring has corners on y = 0. It is symmetric about z = 0 and
// about y = 0.
meshbuild::Soup body()
{
    QVector<QPointF> profile;
    for (double z : RingHeights)
        profile.append(QPointF(std::sqrt(std::max(0.0, 4 - z * z)), z));
    return meshbuild::revolved(profile, PerRing, [](double angle, int ring) {
        return 1 + 0.08 * std::cos(3 * angle) + 0.05 * std::cos(5 * angle) * std::sin(M_PI * ring / 10);
    });
}

// Corner k of a ring of the body (the poles are rings 0 and 10).
MyVector3D ringCorner(int ring, int k)
{
    return body().points[1 + (ring - 1) * PerRing + k];
}

// Turned by 30 degrees about the axis (1, 1, 0).
MyVector3D turned(const MyVector3D &p)
{
    const MyVector3D axis = MyVector3D{1, 1, 0} * (1 / std::sqrt(2.0));
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    return p * c + MyVector3D::crossProduct(axis, p) * s + axis * (MyVector3D::dotProduct(axis, p) * (1 - c));
}

meshbuild::Soup modelNamed(const QString &name)
{
    if (name == "box")
        return meshbuild::gridBox({20, 20, 40}, 8, 8, 8);
    if (name == "step") {
        const int cells[3] = {4, 4, 8};
        return meshbuild::gridSolid(cells, {5, 5, 5}, {-10, -10, -20},
                                    [](int i, int, int k) { return k < 4 || i < 2; });
    }
    if (name == "touching") {
        const int cells[3] = {2, 2, 2};
        return meshbuild::gridSolid(cells, {10, 10, 5}, {-10, -10, 0}, [](int i, int j, int) { return i == j; });
    }
    if (name == "notched") {
        // A U open towards +y, 30 x 20 x 20.
        const int cells[3] = {3, 2, 2};
        return meshbuild::gridSolid(cells, {10, 10, 10}, {-15, -10, -10},
                                    [](int i, int j, int) { return i != 1 || j != 1; });
    }
    meshbuild::Soup s = body();
    if (name == "turned body") {
        for (MyVector3D &p : s.points)
            p = turned(p);
    }
    return s;
}

// The area of the faces of `indices` and of the triangles of `more`.
double surfaceArea(const Mesh &m, const QVector<unsigned int> &indices, const QVector<MyVector3D> &more)
{
    QVector<MyVector3D> corners = more;
    for (unsigned int i : indices)
        corners.append(m.currentVertices[int(i)]);
    double area = 0;
    for (int t = 0; t + 2 < corners.size(); t += 3)
        area += MyVector3D::crossProduct(corners[t + 1] - corners[t], corners[t + 2] - corners[t]).length() / 2;
    return area;
}

// Faces of `indices` without area.
int flatFaces(const Mesh &m, const QVector<unsigned int> &indices)
{
    int flat = 0;
    for (int t = 0; t + 2 < indices.size(); t += 3) {
        const MyVector3D &a = m.currentVertices[int(indices[t])];
        const MyVector3D &b = m.currentVertices[int(indices[t + 1])];
        const MyVector3D &c = m.currentVertices[int(indices[t + 2])];
        if (MyVector3D::crossProduct(b - a, c - a).length() == 0)
            ++flat;
    }
    return flat;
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
        // A corner on the plane is the cut point itself, and the kept part
        // is the one triangle that has area.
        QTest::newRow("1: c0 on the plane, c1 kept, c2 removed") << plane(V(0, 0, 0), V(1, -1, 0)) << 1 << "c1 B c0";
        QTest::newRow("2: c0 on the plane, c1 removed, c2 kept") << plane(V(0, 0, 0), V(-1, 1, 0)) << 2 << "B c2 c0";
        QTest::newRow("5: c1 on the plane, c2 kept, c0 removed") << plane(V(1, 0, 0), V(1, 2, 0)) << 5 << "c2 B c1";
        QTest::newRow("4: c2 on the plane, c1 kept, c0 removed")
            << plane(V(0, 1, 0), V(1, 0.5, 0)) << 4 << "A c1 c2";
        // Off the plane by rounding only, as corners of a model scaled into
        // the view are: on it all the same.
        QTest::newRow("1: c0 a rounding off the plane") << plane(V(1e-13, 0, 0), V(1, -1, 0)) << 1 << "c1 B c0";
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
        const int added = expected.size();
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

    // A closed model cut by a plane that meets rows, columns and single
    // corners of its grid, edges or a whole face: on either side the kept
    // part is closed by its cap, holds the volume on that side of the plane
    // (the two parts together the whole), shows in the preview what the cut
    // removes, and stays the same through undo, redo and the largest-part
    // filter.
    void cutClosesWhateverThePlaneMeets_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<BoundSurface>("surface");
        // The share of the whole volume kept; -1 where only the sum of the
        // two sides is known.
        QTest::addColumn<double>("share");

        // The box 20 x 20 x 40 whose sides are grids of 2.5 x 5 cells.
        QTest::newRow("box, z = 0 through a row of corners")
            << "box" << plane(V(0, 0, 0), V(0, 0, 1)) << 8000.0 / 16000;
        QTest::newRow("box, z = 5 through a row") << "box" << plane(V(0, 0, 5), V(0, 0, 1)) << 6000.0 / 16000;
        QTest::newRow("box, x = 0 through a column") << "box" << plane(V(0, 0, 0), V(1, 0, 0)) << 8000.0 / 16000;
        QTest::newRow("box, tilted through one corner of its edge")
            << "box" << plane(V(10, 10, 0), V(-0.1, -0.05, 1)) << 8600.0 / 16000;
        QTest::newRow("box, x = y through two of its edges and the diagonals of its ends")
            << "box" << plane(V(0, 0, 0), V(1, -1, 0)) << 8000.0 / 16000;
        QTest::newRow("box, z = 2.5 between rows") << "box" << plane(V(0, 0, 2.5), V(0, 0, 1)) << 7000.0 / 16000;
        // A base 20 x 20 x 20 with a tower 10 x 20 x 20 on half of it: the
        // step's face lies in the plane.
        QTest::newRow("step, its face in the plane, the tower kept")
            << "step" << plane(V(0, 0, 0), V(0, 0, 1)) << 4000.0 / 12000;
        QTest::newRow("step, its face in the plane, the base kept")
            << "step" << plane(V(0, 0, 0), V(0, 0, -1)) << 8000.0 / 12000;
        // Two boxes touching along an edge: the cross-section is two squares
        // touching at a point.
        QTest::newRow("touching boxes, between rows") << "touching" << plane(V(0, 0, 2.5), V(0, 0, 1)) << 0.75;
        QTest::newRow("touching boxes, through a row") << "touching" << plane(V(0, 0, 5), V(0, 0, 1)) << 0.5;
        // A U whose cross-section's corner nearest the plane's point is
        // the reflex corner at the bottom of its notch.
        QTest::newRow("notched prism, the plane's point in the notch")
            << "notched" << plane(V(0, 1, 5), V(0, 0, -1)) << 0.75;
        // A rough body of rings of corners, symmetric about z = 0 and y = 0.
        QTest::newRow("body, z = 0 through a ring") << "body" << plane(V(0, 0, 0), V(0, 0, 1)) << 0.5;
        QTest::newRow("body, z = 0.9 through a ring") << "body" << plane(V(0, 0, 0.9), V(0, 0, -1)) << -1.0;
        QTest::newRow("body, y = 0 through the poles and corners of every other ring")
            << "body" << plane(V(0, 0, 0), V(0, 1, 0)) << 0.5;
        QTest::newRow("body, tilted through one corner") << "body" << plane(ringCorner(3, 2), V(0.3, -0.2, 1))
                                                         << -1.0;
        // Turned, the body's corners lie off the plane through its middle
        // ring by rounding only.
        QTest::newRow("turned body, through its middle ring by rounding")
            << "turned body" << plane(turned(ringCorner(5, 0)), turned(V(0, 0, 1))) << 0.5;
    }
    void cutClosesWhateverThePlaneMeets()
    {
        QFETCH(QString, model);
        QFETCH(BoundSurface, surface);
        QFETCH(double, share);
        const meshbuild::Soup soup = modelNamed(model);
        const double whole = meshbuild::signedVolume(soup);
        const double size = std::cbrt(whole);
        QVector<double> volumes;
        for (const BoundSurface &side : {surface, plane(surface.p0, surface.normal * -1)}) {
            Mesh m;
            meshbuild::load(m, soup);
            const double area = surfaceArea(m, m.currentIndices, {});
            BoundSurface cut = side;
            m.selection_creat(cut);
            m.planeCut_pre_remove_unwanted_indices();
            QVERIFY(m.cutPending);
            // The preview's kept faces and its overlay of what goes tile the
            // model; the kept faces have area, as the model's faces do.
            QVERIFY2(qAbs(surfaceArea(m, m.indicesTemp, m.selection.selected_faceVSet) - area) < 1e-9 * area,
                     qPrintable(QString::number(surfaceArea(m, m.indicesTemp, m.selection.selected_faceVSet))));
            QCOMPARE(flatFaces(m, m.indicesTemp), 0);
            const int firstCapFace = m.indicesTemp.size() / 3;
            m.planeCut_remove_unwanted_indices();
            const QVector<unsigned int> committed = m.currentIndices;
            const double volume = meshbuild::signedVolume(m);
            QCOMPARE(meshbuild::unmatchedEdges(m), 0);
            QCOMPARE(meshbuild::capOutline(m, firstCapFace).second, 0);
            const QString near = meshbuild::nearDuplicates(m, 1e-6 * size);
            QVERIFY2(near.isEmpty(), qPrintable(near));
            QVERIFY(volume > 0 && volume < whole);
            volumes << volume;

            QVERIFY(m.planeCut_undo());
            QCOMPARE(meshbuild::unmatchedEdges(m), 0);
            QVERIFY(qAbs(meshbuild::signedVolume(m) - whole) < 1e-9 * whole);
            QVERIFY(m.planeCut_redo());
            QCOMPARE(m.currentIndices, committed);

            // The cap is joined to the kept part: the filter finds one part.
            m.objectFilter_get_main_object();
            QCOMPARE(m.currentIndices.size(), committed.size());
            QCOMPARE(meshbuild::unmatchedEdges(m), 0);
            QVERIFY(qAbs(meshbuild::signedVolume(m) - volume) < 1e-9 * whole);
        }
        QVERIFY2(qAbs(volumes[0] + volumes[1] - whole) < 1e-9 * whole,
                 qPrintable(QString("%1 + %2, whole %3").arg(volumes[0]).arg(volumes[1]).arg(whole)));
        if (share >= 0)
            QVERIFY2(qAbs(volumes[0] - share * whole) < 1e-9 * whole, qPrintable(QString::number(volumes[0])));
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
