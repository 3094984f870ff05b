#pragma once
// Coarse colour probes for frames of the view: a flat face turned towards
// the eye is lit by the three shader lights with a fixed sum.
#include <QColor>
#include <QVector3D>
#include <QtTest>

#include <cmath>

namespace pixelprobe {

// Diffuse factor of a face whose eye-space normal points at the viewer.
inline float facingDiffuse()
{
    const QVector3D n(0, 0, 1);
    return QVector3D::dotProduct(n, QVector3D(1, 1, 1).normalized())
           + QVector3D::dotProduct(n, QVector3D(-2, 1.5f, 0.5f).normalized())
           + QVector3D::dotProduct(n, QVector3D(0, -1, 0.5f).normalized());
}

// A channel of colour c on a face turned towards the viewer, 0 to 255.
inline int lit(float c)
{
    return qBound(0, int(std::lround(c * facingDiffuse() * 255.0f)), 255);
}

// Verifies that the colour is within tolerance of (r, g, b).
inline void near(const QColor &actual, int r, int g, int b, int tolerance = 3)
{
    QVERIFY2(std::abs(actual.red() - r) <= tolerance && std::abs(actual.green() - g) <= tolerance
                 && std::abs(actual.blue() - b) <= tolerance,
             qPrintable(QStringLiteral("got (%1, %2, %3), expected (%4, %5, %6)")
                            .arg(actual.red()).arg(actual.green()).arg(actual.blue())
                            .arg(r).arg(g).arg(b)));
}

}
