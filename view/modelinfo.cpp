/*
 * Measures the model in one pass over its faces and turns the figures into the panel's texts.
 * Coordinates are stored multiplied by modelScale, so lengths are divided by it once and the
 * volume by its cube. Vertices that no face uses count for nothing.
 */
#include "view/modelinfo.h"

#include "mesh/mesh.h"

#include <QSet>
#include <cmath>

ModelInfo modelInfo(const Mesh &mesh)
{
    ModelInfo info;
    const double s = mesh.modelScale;
    const int vertexTotal = mesh.currentVertices.size();
    const unsigned int *index = mesh.currentIndices.constData();
    const MyVector3D *v = mesh.currentVertices.constData();
    const int faces = mesh.currentIndices.size() / 3;
    // Written as !(s > 0) so that a NaN scale is refused along with zero and negative ones.
    if (!(s > 0) || faces == 0)
        return info;

    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    double hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    double sixVolume = 0;
    QSet<Mesh::PointId> points;
    points.reserve(faces);
    for (int f = 0; f < faces; ++f) {
        const unsigned int i0 = index[3 * f], i1 = index[3 * f + 1], i2 = index[3 * f + 2];
        // A face with an index outside the vertex list is left out of all figures, as reading it
        // would run past the array.
        if (i0 >= unsigned(vertexTotal) || i1 >= unsigned(vertexTotal) || i2 >= unsigned(vertexTotal))
            continue;
        ++info.faces;
        for (unsigned int i : {i0, i1, i2}) {
            const double c[3] = {v[i].x, v[i].y, v[i].z};
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], c[k]);
                hi[k] = std::max(hi[k], c[k]);
            }
            points.insert(Mesh::pointId(v[i]));
        }
        // Signed volume of the tetrahedron with the origin; over a closed
        // surface the sum is the enclosed volume wherever the origin lies.
        sixVolume += MyVector3D::dotProduct(v[i0], MyVector3D::crossProduct(v[i1], v[i2]));
    }
    // With no usable face the limits are still infinite, so the zeros are returned.
    if (info.faces == 0)
        return info;
    info.width = (hi[0] - lo[0]) / s;
    info.length = (hi[1] - lo[1]) / s;
    info.height = (hi[2] - lo[2]) / s;
    // The sum is negative when the faces wind inwards, hence abs. With s = 2, a raw volume of 8
    // gives 1.
    info.volume = std::abs(sixVolume) / 6.0 / (s * s * s);
    info.vertices = points.size();
    return info;
}

QString infoLengthText(double fileUnits)
{
    return QString::number(fileUnits, 'f', 2) + QStringLiteral(" mm");
}

QString infoVolumeText(double cubicFileUnits)
{
    // 1000 mm³ make 1 cm³, so 12340 becomes 12.34.
    return QString::number(float(cubicFileUnits * 0.001), 'f', 2) + QStringLiteral(" cm³ ");
}

QString infoElapsedText(qint64 ms)
{
    const QLatin1Char zero('0');
    // 3725000 ms gives 01:02:05. Hours are not wrapped, so 100 hours show three digits.
    return QStringLiteral("%1:%2:%3")
        .arg(ms / 3600000, 2, 10, zero)
        .arg((ms / 60000) % 60, 2, 10, zero)
        .arg((ms / 1000) % 60, 2, 10, zero);
}
