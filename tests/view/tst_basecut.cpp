// The automatic base cut on meshes built in memory: the height finder and
// the cut with the largest-part filter on a synthetic scan result.
#include "mesh/mesh.h"
#include "support/meshbuild.h"
#include "support/turntablescan.h"
#include "view/basecut.h"

#include <QtTest>

Q_DECLARE_METATYPE(meshbuild::Soup)

namespace {

// n flat faces at height z (file units), each a small triangle whose first
// corner lies at distance r from the origin.
meshbuild::Soup faces(int n, double z, double r = 0)
{
    meshbuild::Soup s;
    for (int k = 0; k < n; ++k) {
        const int first = s.points.size();
        s.points << MyVector3D{r, double(k), z} << MyVector3D{r + 1, double(k), z} << MyVector3D{r, k + 0.5, z};
        s.triangles << first << first + 1 << first + 2;
    }
    return s;
}

// The soup at scale 1 (a model unit is a file unit), so heights read as given.
void loadUnscaled(Mesh &m, const meshbuild::Soup &s)
{
    meshbuild::load(m, s);
    m.update_bbox();
}

double lowestZ(const Mesh &m)
{
    double z = 1e300;
    for (unsigned int i : m.currentIndices)
        z = std::min(z, m.currentVertices[int(i)].z);
    return z;
}

}

class TestBaseCut : public QObject
{
    Q_OBJECT

private slots:
    void heightOfTheFullestBand_data()
    {
        QTest::addColumn<meshbuild::Soup>("soup");
        QTest::addColumn<double>("margin");
        QTest::addColumn<double>("height");

        QTest::newRow("slab under a tall part") << meshbuild::merged(faces(50, 1.2), faces(10, 35)) << 4.0 << 5.2;
        QTest::newRow("service margin") << meshbuild::merged(faces(50, 1.2), faces(10, 35)) << 2.0 << 3.2;
        QTest::newRow("equal counts: the lower band") << meshbuild::merged(faces(10, 3), faces(10, 25)) << 4.0 << 7.0;
        QTest::newRow("far faces are not counted")
            << meshbuild::merged(faces(10, 3), faces(50, 25, 80)) << 4.0 << 7.0;
        // The top face sits exactly on the end of the last band.
        // The top faces sit exactly on the end of the only band: they count
        // in it instead of past the histogram.
        QTest::newRow("top of the last band") << meshbuild::merged(faces(5, 0), faces(20, 10)) << 4.0 << 12.0;
        QTest::newRow("flat at a whole height") << faces(5, 10) << 4.0 << 0.0;
        QTest::newRow("no face near the origin")
            << meshbuild::merged(faces(5, 10, 90), faces(5, 30, 90)) << 4.0 << 0.0;
        QTest::newRow("no face") << meshbuild::Soup() << 4.0 << 0.0;
    }

    void heightOfTheFullestBand()
    {
        QFETCH(meshbuild::Soup, soup);
        QFETCH(double, margin);
        QFETCH(double, height);
        Mesh m;
        loadUnscaled(m, soup);
        const float found = basePlaneHeight(m, margin);
        QVERIFY2(qAbs(found - height) < 1e-5, qPrintable(QString::number(found)));
    }

    void heightFollowsTheScale()
    {
        // A model 100 file units across: s = 0.04, the margin 4 file units is
        // 0.16 model units above a turntable at 1.20.
        Mesh m;
        meshbuild::Soup s = meshbuild::merged(faces(50, 30), faces(5, 40));
        for (MyVector3D &p : s.points)
            p = p * 0.04;
        loadUnscaled(m, s);
        m.modelScale = 0.04;
        QVERIFY(qAbs(basePlaneHeight(m, 4.0) - 1.36f) < 1e-5f);
    }

    void planeKeepsWhatIsAbove()
    {
        const BoundSurface s = basePlaneAt(1.5);
        QVERIFY(MyVector3D::dotProduct(s.normal, MyVector3D{0, 0, 1.6} - s.p0) > 0);
        QVERIFY(MyVector3D::dotProduct(s.normal, MyVector3D{50, -30, 1.4} - s.p0) < 0);
    }

    void scanLosesSlabAndFragments()
    {
        Mesh m;
        turntablescan::loadScaled(m, turntablescan::result());
        const double s = m.modelScale;
        const BaseCutSizes sizes = removeBasePlane(m, 4.0);

        // What is left is the object above the cut, closed by the cap, and
        // nothing beside it.
        QVERIFY(!m.cutPending);
        QCOMPARE(meshbuild::unmatchedEdges(m), 0);
        const double cutHeight = lowestZ(m) / s;
        QVERIFY2(cutHeight > turntablescan::SlabHeight && cutHeight < turntablescan::SlabHeight + 4.5,
                 qPrintable(QString::number(cutHeight)));
        const double radius = turntablescan::ObjectRadius;
        const double height = turntablescan::ObjectTop - cutHeight;
        QVERIFY(qAbs(sizes.mainObject.x() - 2 * radius) < 0.5);
        QVERIFY(qAbs(sizes.mainObject.z() - height) < 1e-3);
        // The slab's full width is gone already after the cut; the fragments
        // go with the filter.
        QVERIFY(sizes.afterCut.x() < 2 * turntablescan::SlabRadius - 1);
        QVERIFY(sizes.afterCut.x() > sizes.mainObject.x() + 1);
        const double volume = meshbuild::signedVolume(m) / (s * s * s);
        const double object = meshbuild::signedVolume(turntablescan::object());
        const double expected = object * height / (turntablescan::ObjectTop - turntablescan::SlabHeight);
        QVERIFY2(qAbs(volume - expected) < 0.01 * expected, qPrintable(QString::number(volume)));
        // The box and centre are those of the result.
        QVERIFY(qAbs(m.bbox.minZ / s - cutHeight) < 1e-3);
        QVERIFY(qAbs(m.modelCenter.z / s - (cutHeight + turntablescan::ObjectTop) / 2) < 1e-3);
    }

    // A scanned object whose row of corners lies where the base plane goes,
    // up to the rounding of the plane's height and of its slight tilt: the
    // object is cut along that row, closed, without points beside its
    // corners.
    void cutThroughARowOfCornersCloses()
    {
        // A slab centred on z = 1, 40 x 40 x 2, of many faces; the plane goes
        // 4 above its faces' mean height, on the row z = 5 of a tower
        // 10 x 10 x 40 on the slab's side (its faces too far out to count).
        const meshbuild::Soup slab = meshbuild::moved(meshbuild::gridBox({40, 40, 2}, 16, 16, 1), {0, 0, 1});
        const meshbuild::Soup tower = meshbuild::moved(meshbuild::gridBox({10, 10, 40}, 2, 2, 40), {100, 0, 20});
        Mesh m;
        turntablescan::loadScaled(m, meshbuild::merged(slab, tower));
        const double s = m.modelScale;
        QVERIFY(qAbs(basePlaneHeight(m, 4.0) / s - 5) < 1e-5);
        removeBasePlane(m, 4.0);

        QCOMPARE(meshbuild::unmatchedEdges(m), 0);
        QVERIFY2(meshbuild::nearDuplicates(m, 1e-3 * s).isEmpty(), qPrintable(meshbuild::nearDuplicates(m, 1e-3 * s)));
        QVERIFY2(qAbs(lowestZ(m) / s - 5) < 1e-5, qPrintable(QString::number(lowestZ(m) / s)));
        const double volume = meshbuild::signedVolume(m) / (s * s * s);
        QVERIFY2(qAbs(volume - 10 * 10 * 35) < 1e-3, qPrintable(QString::number(volume)));
    }

    void cloudIsLeftAsItIs()
    {
        Mesh m;
        meshbuild::Soup s = turntablescan::result();
        turntablescan::loadScaled(m, s);
        // Points only, as the white cloud is read.
        m.currentIndices.clear();
        m.faceUsing = false;
        const MyVector3D centre = m.modelCenter;
        const int points = m.currentVertices.size();
        removeBasePlane(m, 4.0);
        QCOMPARE(m.currentVertices.size(), points);
        QVERIFY(m.modelCenter == centre);
    }

    void planeAboveEverythingKeepsTheModel()
    {
        // Every face in the one band: the plane lies above all of them, and a
        // cut would leave nothing. Only the filter runs and keeps the larger
        // strip.
        Mesh m;
        loadUnscaled(m, meshbuild::merged(meshbuild::strip(60, {0, 0, 1}), meshbuild::strip(2, {0, 20, 1.5})));
        removeBasePlane(m, 4.0);
        QCOMPARE(m.currentIndices.size(), 180);
        QCOMPARE(lowestZ(m), 1.0);
    }
};

QTEST_GUILESS_MAIN(TestBaseCut)
#include "tst_basecut.moc"
