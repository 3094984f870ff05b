#include <QtTest>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>
#include <vector>

#include "mesh/facesweep.h"
#include "support/cappolygons.h"
#include "support/concavefaces.h"
#include "support/plainfaceclip.h"

Q_DECLARE_METATYPE(facesweep::Outcome)

namespace {
using Outcome = facesweep::Outcome;
const MyVector3D Up = {0, 0, 1};

// Twice the area of a triangle seen along z.
double twiceAreaXY(const MyVector3D &a, const MyVector3D &b, const MyVector3D &c)
{
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

// Why `triangles` is no triangulation of the simple face in the plane
// z = 0, or empty: n - 2 triangles, none turned against the face, each edge
// of the face used once the face's way round and every other edge as often
// one way as the other (so they close up without gaps), and their areas
// adding up to the face's own (so they do not overlap).
QString triangulationFault(const QVector<MyVector3D> &face, const std::vector<int> &triangles)
{
    const int n = face.size();
    if (int(triangles.size()) != 3 * (n - 2))
        return QString("%1 triangles for %2 corners").arg(triangles.size() / 3).arg(n);
    std::vector<std::pair<int, int>> edges;
    double area = 0;
    for (size_t k = 0; k < triangles.size(); k += 3) {
        const int a = triangles[k], b = triangles[k + 1], c = triangles[k + 2];
        const double t = twiceAreaXY(face[a], face[b], face[c]);
        if (t < 0)
            return QString("triangle %1 %2 %3 turns against the face").arg(a).arg(b).arg(c);
        area += t / 2;
        edges.insert(edges.end(), {{a, b}, {b, c}, {c, a}});
    }
    std::sort(edges.begin(), edges.end());
    auto uses = [&edges](int a, int b) {
        const std::pair<int, int> e{a, b};
        return int(std::upper_bound(edges.begin(), edges.end(), e) - std::lower_bound(edges.begin(), edges.end(), e));
    };
    auto side = [n](int a, int b) { return b == (a + 1) % n; };
    int sides = 0;
    for (size_t k = 0; k < edges.size(); ++k) {
        if (k > 0 && edges[k] == edges[k - 1])
            continue;
        const int a = edges[k].first, b = edges[k].second;
        if (side(a, b) ? uses(a, b) != 1 : side(b, a) || uses(a, b) != uses(b, a))
            return QString("edge %1-%2 used %3 times, back %4 times").arg(a).arg(b).arg(uses(a, b)).arg(uses(b, a));
        sides += side(a, b);
    }
    if (sides != n)
        return QString("%1 of the %2 sides used").arg(sides).arg(n);
    const double expected = concavefaces::areaXY(face);
    if (std::fabs(area - expected) > 1e-9 * expected)
        return QString("area %1 of %2").arg(area, 0, 'g', 17).arg(expected, 0, 'g', 17);
    return QString();
}

QVector<MyVector3D> ring(std::initializer_list<std::pair<double, double>> corners)
{
    QVector<MyVector3D> p;
    for (const auto &c : corners)
        p.append({c.first, c.second, 0});
    return p;
}
} // namespace

class TestFaceSweep : public QObject
{
    Q_OBJECT
private slots:
    // Random simple outlines, many corners at one height or on one line
    // among them: each is split into a true triangulation, as the plain ear
    // clipping splits it.
    void splitsSimpleOutlinesAsThePlainClippingDoes_data()
    {
        QTest::addColumn<QVector<MyVector3D>>("face");
        for (unsigned seed = 1; seed <= 12; ++seed) {
            QTest::newRow(qPrintable(QString("random star %1").arg(seed))) << concavefaces::randomStar(40 + 23 * int(seed), seed);
            QTest::newRow(qPrintable(QString("maze %1").arg(seed))) << concavefaces::maze(3 + int(seed % 5), seed, 0.2);
            QTest::newRow(qPrintable(QString("maze along the grid %1").arg(seed)))
                << concavefaces::maze(3 + int(seed % 5), seed, 0.0);
            QTest::newRow(qPrintable(QString("rough outline %1").arg(seed))) << cappolygons::blob(150, seed, 0.6);
        }
        QTest::newRow("comb with corners along its base") << concavefaces::comb(12);
        QTest::newRow("comb on a lattice") << cappolygons::comb(12, 3);
        QTest::newRow("straight sides") << cappolygons::straightSided(12);
        QTest::newRow("wound band") << concavefaces::spiral(240, 3);
        QTest::newRow("square with its sides' middles") << ring({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}});
        QTest::newRow("stairs") << ring({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 2}, {1, 2}, {1, 1}, {0, 1}});
    }
    void splitsSimpleOutlinesAsThePlainClippingDoes()
    {
        QFETCH(QVector<MyVector3D>, face);
        std::vector<int> swept, plain;
        QCOMPARE(facesweep::split(face.constData(), face.size(), Up, swept), Outcome::Finished);
        QVERIFY(plainFaceClip(std::vector<MyVector3D>(face.begin(), face.end()), Up, plain));
        const QString fault = triangulationFault(face, swept);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(triangulationFault(face, plain), QString());
    }

    // Spikes and corners repeated in place are cut off as triangles without
    // area. A face that touches itself is cut in two there, one that crosses
    // itself across its crossing edges (the slivers between the crossing
    // point and their ends left out): its triangles cover it, counted as
    // often as it runs round each place, never reaching across it. A hole
    // joined by a bridge is not cut off from round it.
    void cutsFacesWhereTheyTouchOrCross_data()
    {
        QTest::addColumn<QVector<MyVector3D>>("face");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<double>("area"); // unsigned, as often as the face runs round each place
        QTest::addColumn<double>("slivers"); // how much less it may be
        QTest::newRow("spike out of a side") << ring({{0, 0}, {2, 0}, {2, 1}, {3, 1}, {2.5, 1}, {2, 1.5}, {2, 2}, {0, 2}})
                                             << Outcome::Finished << 4.125 << 0.0;
        QTest::newRow("spike into the face") << ring({{0, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {1, 1.5}, {0, 2}})
                                             << Outcome::Finished << 3.75 << 0.0;
        QTest::newRow("corner repeated") << ring({{0, 0}, {2, 1}, {0, 2}, {1, 1}, {1, 1}}) << Outcome::Finished << 1.0 << 0.0;
        QTest::newRow("corner on another's edge") << ring({{0, 0}, {4, 0}, {4, 2}, {2, 0}, {0, 2}}) << Outcome::Finished
                                                  << 4.0 << 0.0;
        // Edges (4,1)-(1,1) and (3,1)-(2,1) along one line: a loop the
        // other way round of area 1 beside loops of area 7.
        QTest::newRow("edges along one line")
            << ring({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 2}, {3, 2}, {3, 1}, {2, 1}, {2, 3}, {0, 3}}) << Outcome::Finished
            << 8.0 << 1.0;
        // The pulled corner's edge crosses the base, beneath which the face
        // runs round a loop of area 0.196 the other way.
        QTest::newRow("comb with an edge across its base")
            << concavefaces::combPulledAcross(2000) << Outcome::Finished << 7996.875 + 2 * 0.19643 << 0.4;
        QVector<MyVector3D> comb = concavefaces::comb(200);
        // One tooth's tip pushed across the gap into the next tooth, which
        // the face then runs round twice where they overlap.
        comb[comb.size() - 40].x += 1.5;
        QTest::newRow("comb with one tooth across the next") << comb << Outcome::Finished << concavefaces::areaXY(comb) << 0.5;
        QTest::newRow("hole joined by a bridge") << cappolygons::bridgedRing(2000, 1000) << Outcome::NotSimple << 0.0 << 0.0;
    }
    void cutsFacesWhereTheyTouchOrCross()
    {
        QFETCH(QVector<MyVector3D>, face);
        QFETCH(Outcome, outcome);
        QFETCH(double, area);
        QFETCH(double, slivers);
        std::vector<int> triangles;
        QCOMPARE(facesweep::split(face.constData(), face.size(), Up, triangles), outcome);
        if (outcome != Outcome::Finished) {
            QVERIFY(triangles.empty());
            return;
        }
        QVERIFY(int(triangles.size()) <= 3 * (face.size() - 2));
        double covered = 0;
        for (size_t k = 0; k < triangles.size(); k += 3)
            covered += std::fabs(twiceAreaXY(face[triangles[k]], face[triangles[k + 1]], face[triangles[k + 2]])) / 2;
        QVERIFY2(covered <= area + 1e-9 * area && covered >= area - slivers - 1e-9 * area,
                 qPrintable(QString("%1 of %2").arg(covered, 0, 'g', 10).arg(area, 0, 'g', 10)));
    }

    // Large faces of every shape, tilted or seen from below, keep their area.
    void splitsLargeFacesOfAnyShape_data()
    {
        QTest::addColumn<QVector<MyVector3D>>("face");
        QTest::addColumn<MyVector3D>("normal");
        QTest::newRow("random star of 300k corners") << concavefaces::randomStar(300000, 5) << Up;
        QTest::newRow("maze of 200k corners") << concavefaces::mazeOfCorners(200000, 5, 0.2) << Up;
        QTest::newRow("maze along the grid, 200k corners") << concavefaces::mazeOfCorners(200000, 6, 0.0) << Up;
        QTest::newRow("comb of 200k corners") << concavefaces::combOfCorners(200000) << Up;
        QTest::newRow("wound band of 100k corners") << concavefaces::spiral(100000, 30) << Up;
        const MyVector3D tilt = MyVector3D{0.3, -0.5, 0.8}.normalized();
        QTest::newRow("maze tilted") << cappolygons::intoPlane(concavefaces::mazeOfCorners(20000, 7, 0.2), {1, -2, 0.5}, tilt)
                                     << tilt;
        QTest::newRow("maze seen from below")
            << cappolygons::intoPlane(concavefaces::mazeOfCorners(20000, 8, 0.2), {0, 0, 0}, {0, 0, -1}) << MyVector3D{0, 0, -1};
    }
    void splitsLargeFacesOfAnyShape()
    {
        QFETCH(QVector<MyVector3D>, face);
        QFETCH(MyVector3D, normal);
        std::vector<int> triangles;
        QCOMPARE(facesweep::split(face.constData(), face.size(), normal, triangles), Outcome::Finished);
        QCOMPARE(int(triangles.size()), 3 * (face.size() - 2));
        // Measured across the normal, as the face's area by Newell's sum.
        double area = 0, unsignedArea = 0;
        for (size_t k = 0; k < triangles.size(); k += 3) {
            const MyVector3D &a = face[triangles[k]];
            const double t = MyVector3D::dotProduct(
                MyVector3D::crossProduct(face[triangles[k + 1]] - a, face[triangles[k + 2]] - a), normal) / 2;
            area += t;
            unsignedArea += std::fabs(t);
        }
        double expected = 0;
        for (int i = 0, j = face.size() - 1; i < face.size(); j = i++)
            expected += MyVector3D::dotProduct(MyVector3D::crossProduct(face[j], face[i]), normal) / 2;
        QVERIFY2(std::fabs(area - expected) <= 1e-9 * expected, qPrintable(QString("%1 of %2").arg(area).arg(expected)));
        QVERIFY2(std::fabs(unsignedArea - expected) <= 1e-9 * expected, qPrintable(QString::number(unsignedArea)));
    }

    void stopsWhenAbandoned()
    {
        const QVector<MyVector3D> face = concavefaces::randomStar(50000, 1);
        const std::atomic<bool> abandoned{true};
        std::vector<int> triangles;
        QCOMPARE(facesweep::split(face.constData(), face.size(), Up, triangles, &abandoned), Outcome::Abandoned);
    }
};

QTEST_GUILESS_MAIN(TestFaceSweep)
#include "tst_facesweep.moc"
