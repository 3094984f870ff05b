#pragma once
// The readers' table of faces whose corners repeat, turn back or cross
// (tests/formats), with the area a split of each should cover.
#include <QtTest>

#include "support/concavefaces.h"

Q_DECLARE_METATYPE(concavefaces::ListedFace)

namespace concavefaces {

// Faces whose corners repeat, turn back or cross, as rows of a reader's test
// table: the face as listed, the area its triangles should cover (counted
// with their turn about `normal`, and unsigned) and how closely, relative to
// it.
inline void awkwardFaceRows()
{
    QTest::addColumn<ListedFace>("face");
    QTest::addColumn<MyVector3D>("normal");
    QTest::addColumn<double>("area");
    QTest::addColumn<double>("tolerance");
    const MyVector3D Up{0, 0, 1};
    const QVector<MyVector3D> arrow = {{0, 0, 0}, {2, 1, 0}, {0, 2, 0}, {1, 1, 0}};
    QTest::newRow("arrow, its reflex corner given twice") << ListedFace{arrow, {0, 1, 2, 3, 3}} << Up << 1.0 << 1e-12;
    QTest::newRow("arrow, closed on its first corner") << ListedFace{arrow, {0, 1, 2, 3, 0}} << Up << 1.0 << 1e-12;
    QTest::newRow("comb, its reflex corners given twice") << repeatingCorners(comb(5), 2, true) << Up << combArea(5) << 1e-12;
    QTest::newRow("comb, every corner given three times") << repeatingCorners(comb(5), 3, false) << Up << combArea(5) << 1e-12;
    const QVector<MyVector3D> spiked = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {1, 2, 0}, {1, 1, 0}, {1, 1.5, 0}, {0, 2, 0}};
    QTest::newRow("square with a spike into it") << listedInOrder(spiked) << Up << areaXY(spiked) << 1e-12;
    // Its unsigned area: twice the loop beneath the base more, and as much
    // again where the crossing point is no corner to split at.
    const QVector<MyVector3D> crossed = combPulledAcross(20), crossedLarge = combPulledAcross(2500);
    QTest::newRow("comb with an edge across its base") << listedInOrder(crossed) << Up << areaXY(crossed) << 1.0 / areaXY(crossed);
    QTest::newRow("comb of 20k corners with an edge across its base")
        << listedInOrder(crossedLarge) << Up << areaXY(crossedLarge) << 1.0 / areaXY(crossedLarge);
    // As many corners as a face may have; its ear clipping alone ran over
    // its bound after some 20 s.
    const QVector<MyVector3D> star = randomStar(1000000, 1);
    QTest::newRow("random star of a million corners") << listedInOrder(star) << Up << areaXY(star) << 1e-9;
    // Turned in space and written with six decimals, the two-spike face's
    // tips lie just to one side of their lines or the other: the face
    // crosses itself by rounding, which must not cost thousands of square
    // units (its ear clipping left a triangle turned back, 7400 in all).
    // Six decimals move the area by some 1e-4.
    const QVector<MyVector3D> reported = {{0.000000, 0.000000, 0.000000},
                                          {68.072270, -95.686208, -24.704567},
                                          {56.726891, -79.738507, -20.587139},
                                          {76.736623, 61.092791, 71.966392},
                                          {73.401668, 37.620908, 56.540804}};
    // Its normal: the turned z axis, across the turned x and y axes.
    QTest::newRow("two spikes, turned as reported")
        << listedInOrder(reported) << MyVector3D::crossProduct(reported[1], reported[4]).normalized() << 5000.0 << 1e-6;
    std::mt19937 rng(66);
    for (int turn = 0; turn < 128; ++turn) {
        const Rotation r = randomRotation(rng);
        QTest::newRow(qPrintable(QString("two spikes, turn %1").arg(turn)))
            << listedInOrder(turnedAndRounded(twoSpikes(), r)) << r({0, 0, 1}) << 5000.0 << 1e-6;
    }
    // Concave, 1e-170 wide or 1e-100 in all: the test whether a quad's fan
    // is right multiplied four such lengths, got zero and fanned it across
    // its reflex corner (three times its area).
    QTest::newRow("concave four corners 1e-170 wide")
        << listedInOrder({{0, 0, 0}, {2, 1e-170, 0}, {0, 2e-170, 0}, {1, 1e-170, 0}}) << Up << 1e-170 << 1e-12;
    QTest::newRow("concave four corners 1e-100 in all")
        << listedInOrder({{0, 0, 0}, {2e-100, 1e-100, 0}, {0, 2e-100, 0}, {1e-100, 1e-100, 0}}) << Up << 1e-200 << 1e-12;
}

} // namespace concavefaces
