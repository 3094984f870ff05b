#include <QtTest>
#include <atomic>
#include <cmath>
#include <random>
#include <vector>

#include "formats/modellimits.h"
#include "formats/polygonfaces.h"
#include "mesh/faceearclip.h"
#include "support/cappolygons.h"
#include "support/concavefaces.h"
#include "support/plainfaceclip.h"

Q_DECLARE_METATYPE(faceearclip::Outcome)

namespace {
using Outcome = faceearclip::Outcome;
const MyVector3D Up = {0, 0, 1};
// More than any face here takes.
const qint64 Bound = qint64(1) << 40;

std::vector<MyVector3D> asVector(const QVector<MyVector3D> &p) { return std::vector<MyVector3D>(p.begin(), p.end()); }

// The same polygon in the plane through (1, -2, 0.5) with normal (0.3, -0.5,
// 0.8) normalised, so that it is seen from a tilted axis.
QVector<MyVector3D> tilted(const QVector<MyVector3D> &flat)
{
    return cappolygons::intoPlane(flat, {1, -2, 0.5}, MyVector3D{0.3, -0.5, 0.8}.normalized());
}

// Corners along a rectangle's sides, one of them repeated and a spike out
// and back along the base.
QVector<MyVector3D> repeatedAndSpiked()
{
    QVector<MyVector3D> p = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {2.5, 0, 0}, {4, 0, 0},
                             {4, 2, 0}, {2, 2, 0}, {2, 2, 0}, {0, 2, 0}, {0, 1, 0}};
    return p;
}

// A polygon wandering at random: mostly simple, often touching itself.
QVector<MyVector3D> lattice(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> step(0, 3);
    QVector<MyVector3D> p;
    for (int k = 0; k < n; ++k) {
        const double t = 2 * M_PI * k / n;
        const double r = 4 + step(rng);
        p.append({std::round(r * std::cos(t)), std::round(r * std::sin(t)), 0});
    }
    return p;
}

// Corners at even turns about the origin, at random distances from it: a
// crowd of thin ears about the middle.
QVector<MyVector3D> randomStar(int n)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> radius(0.01, 1.0);
    QVector<MyVector3D> p;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * M_PI * k / n, r = radius(rng);
        p.append({r * std::cos(a), r * std::sin(a), 0});
    }
    return p;
}

// Twice the area of a triangle seen along z (faces in the plane z = 0).
double twiceAreaXY(const MyVector3D &a, const MyVector3D &b, const MyVector3D &c)
{
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}
}

class TestFaceEarClip : public QObject
{
    Q_OBJECT
private slots:
    // The fast clipping clips exactly the ears of the plain scan, in the same
    // order, and gives up where it gives up.
    void matchesPlainScan_data()
    {
        QTest::addColumn<QVector<MyVector3D>>("polygon");
        QTest::addColumn<MyVector3D>("normal");
        const MyVector3D tilt = MyVector3D{0.3, -0.5, 0.8}.normalized();
        QTest::newRow("comb with corners along its base") << concavefaces::comb(12) << Up;
        QTest::newRow("comb on a lattice") << cappolygons::comb(12, 3) << Up;
        QTest::newRow("comb, tilted") << tilted(cappolygons::comb(8, 2)) << tilt;
        QTest::newRow("star") << concavefaces::star(25, 1.0, 0.3) << MyVector3D{0, -0.8, 0.6};
        QTest::newRow("wound band") << concavefaces::spiral(240, 3) << Up;
        QTest::newRow("bridged hole") << cappolygons::bridgedRing(60, 30) << Up;
        QTest::newRow("bridged hole, tilted") << tilted(cappolygons::bridgedRing(40, 25)) << tilt;
        QTest::newRow("straight sides") << cappolygons::straightSided(12) << Up;
        QTest::newRow("rough outline") << cappolygons::blob(200, 3, 0.6) << Up;
        QTest::newRow("random star") << randomStar(150) << Up;
        QTest::newRow("repeated corners and a spike") << repeatedAndSpiked() << Up;
        QTest::newRow("seen from below") << cappolygons::intoPlane(concavefaces::comb(6), {0, 0, 0}, {0, 0, -1})
                                         << MyVector3D{0, 0, -1};
        for (unsigned seed : {1u, 2u, 3u})
            QTest::newRow(qPrintable(QString("lattice outline %1").arg(seed))) << lattice(90, seed) << Up;
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> coord(-1, 1);
        QVector<MyVector3D> scribble;
        for (int k = 0; k < 40; ++k)
            scribble.append({coord(rng), coord(rng), 0});
        QTest::newRow("self-crossing scribble") << scribble << Up;
        // Crossing itself by rounding, where the last triangle of some
        // clippings turns back: the plain scan gives up there too.
        std::mt19937 turns(66);
        for (int turn = 0; turn < 16; ++turn) {
            const concavefaces::Rotation r = concavefaces::randomRotation(turns);
            QTest::newRow(qPrintable(QString("two spikes, turn %1").arg(turn)))
                << concavefaces::turnedAndRounded(concavefaces::twoSpikes(), r) << r({0, 0, 1});
        }
    }
    void matchesPlainScan()
    {
        QFETCH(QVector<MyVector3D>, polygon);
        QFETCH(MyVector3D, normal);
        std::vector<int> fast, plain;
        const Outcome outcome = faceearclip::clip(polygon.constData(), polygon.size(), normal, fast, Bound);
        const bool finished = plainFaceClip(asVector(polygon), normal, plain);
        QCOMPARE(outcome == Outcome::Finished, finished);
        if (finished)
            QCOMPARE(fast, plain);
        else
            QCOMPARE(outcome, Outcome::Stuck);
    }

    // Faces of many corners are finished within their work bound: n - 2
    // triangles, none turned against the face, their areas adding up to the
    // face's own.
    void largeFacesKeepTheirArea_data()
    {
        QTest::addColumn<QVector<MyVector3D>>("polygon");
        QTest::newRow("comb of 10k corners") << concavefaces::combOfCorners(10000);
        QTest::newRow("comb of 100k corners") << concavefaces::combOfCorners(100000);
        QTest::newRow("comb on a lattice, 24k corners") << cappolygons::comb(1500, 4);
        QTest::newRow("wound band of 40k corners, 20 turns") << concavefaces::spiral(40000, 20);
        QTest::newRow("star of 40k corners") << concavefaces::star(20000, 1.0, 0.3);
        QTest::newRow("bridged hole of 20k corners") << cappolygons::bridgedRing(12000, 8000);
        QTest::newRow("straight sides, 20k corners") << cappolygons::straightSided(5000);
        QTest::newRow("rough outline of 20k corners") << cappolygons::blob(20000, 5, 0.6);
        QTest::newRow("random star of 20k corners") << randomStar(20000);
    }
    void largeFacesKeepTheirArea()
    {
        QFETCH(QVector<MyVector3D>, polygon);
        const int n = polygon.size();
        std::vector<int> triangles;
        QCOMPARE(faceearclip::clip(polygon.constData(), n, Up, triangles,
                                   polygonfaces::workBound(n, ModelLimits().faceSplitWork)),
                 Outcome::Finished);
        QCOMPARE(int(triangles.size()), 3 * (n - 2));
        double area = 0;
        for (size_t k = 0; k < triangles.size(); k += 3) {
            const double t = twiceAreaXY(polygon[triangles[k]], polygon[triangles[k + 1]], polygon[triangles[k + 2]]);
            QVERIFY2(t >= 0, qPrintable(QString("triangle %1 turns against the face").arg(k / 3)));
            area += t / 2;
        }
        const double expected = concavefaces::areaXY(polygon);
        QVERIFY2(std::fabs(area - expected) <= 1e-9 * expected, qPrintable(QString("%1 of %2").arg(area).arg(expected)));
        std::vector<int> uses(size_t(n), 0);
        for (int c : triangles)
            ++uses[size_t(c)];
        for (int k = 0; k < n; ++k)
            QVERIFY(uses[size_t(k)] >= 1);
    }

    // A clipping that would take longer than its bound, or whose import has
    // been given up, stops at once with the reason.
    void stopsAtItsBoundOrWhenAbandoned_data()
    {
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<bool>("abandoned");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("within its bound") << Bound << false << Outcome::Finished;
        QTest::newRow("bound of ten steps") << qint64(10) << false << Outcome::OverWork;
        QTest::newRow("abandoned") << Bound << true << Outcome::Abandoned;
    }
    void stopsAtItsBoundOrWhenAbandoned()
    {
        QFETCH(qint64, bound);
        QFETCH(bool, abandoned);
        QFETCH(Outcome, outcome);
        const QVector<MyVector3D> comb = concavefaces::combOfCorners(10000);
        const std::atomic<bool> flag{abandoned};
        std::vector<int> triangles;
        QCOMPARE(faceearclip::clip(comb.constData(), comb.size(), Up, triangles, bound, &flag), outcome);
    }
};

QTEST_GUILESS_MAIN(TestFaceEarClip)
#include "tst_faceearclip.moc"
