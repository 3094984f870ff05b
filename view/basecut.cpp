#include "view/basecut.h"

#include "app/logging.h"
#include "mesh/mesh.h"

#include <QVector>
#include <cmath>

BoundSurface basePlaneAt(double z)
{
    BoundSurface s;
    s.p0 = {0.0, -10000.0, z + 0.01};
    s.p1 = {-10000.0, 0.0, z};
    s.p2 = {10000.0, 0.0, z};
    s.normal = MyVector3D::crossProduct(s.p2 - s.p1, s.p2 - s.p0);
    return s;
}

float basePlaneHeight(const Mesh &mesh, double marginFileUnits)
{
    const float zMin = mesh.bbox.minZ;
    const float zMax = mesh.bbox.maxZ;
    const double s = mesh.modelScale;
    const double w = 10.0 * s;
    if (!(w > 0) || !std::isfinite(zMin) || !std::isfinite(zMax) || mesh.currentIndices.size() < 3)
        return 0.0f;
    const float start = float(int(std::floor(zMin)));
    const int bins = int(std::ceil(double(zMax - start) / w));
    if (bins <= 0)
        return 0.0f;

    struct Bin {
        float sum = 0.0f;
        int count = 0;
    };
    QVector<Bin> histogram(bins);
    const float radius = float(75.0 * s);
    const int faces = mesh.currentIndices.size() / 3;
    const unsigned int vertexCount = unsigned(mesh.currentVertices.size());
    const unsigned int *index = mesh.currentIndices.constData();
    const MyVector3D *vertex = mesh.currentVertices.constData();
    for (int f = 0; f < faces; ++f) {
        const unsigned int i0 = index[3 * f], i1 = index[3 * f + 1], i2 = index[3 * f + 2];
        if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount)
            continue;
        if (vertex[i0].length() > double(radius))
            continue;
        const float zMean = float((vertex[i0].z + vertex[i1].z + vertex[i2].z) / 3.0);
        // A face at the very top of the last band falls into that band
        // rather than past the histogram.
        const int bin = qBound(0, int(std::floor(double(zMean - start) / w)), bins - 1);
        histogram[bin].sum += zMean;
        ++histogram[bin].count;
    }
    int best = 0;
    for (int b = 1; b < bins; ++b) {
        if (histogram[b].count > histogram[best].count)
            best = b;
    }
    if (histogram[best].count == 0)
        return 0.0f;
    const float mean = histogram[best].sum / float(histogram[best].count);
    const float height = float(mean + marginFileUnits * s);
    qCDebug(lcView) << "zAvergae = " << height / s;
    return height;
}

BaseCutSizes removeBasePlane(Mesh &mesh, double marginFileUnits)
{
    BaseCutSizes sizes;
    // A point cloud has no surface to cut or parts to count: it stays as
    // read, box and centre included (both come from its faces otherwise).
    if (mesh.currentIndices.size() < 3)
        return sizes;
    BoundSurface surface = basePlaneAt(double(basePlaneHeight(mesh, marginFileUnits)));
    mesh.selection_creat(surface);
    mesh.planeCut_pre_remove_unwanted_indices();
    if (mesh.cutPending) {
        // A plane above every face would leave nothing of the scan.
        if (mesh.workingIndices.isEmpty())
            mesh.deselect();
        else
            mesh.planeCut_remove_unwanted_indices();
    }
    sizes.afterCut = mesh.updateSize().toVector3D();
    mesh.objectFilter_get_main_object();
    sizes.mainObject = mesh.updateSize().toVector3D();
    // updateSize leaves the centre at the origin; the result is shown
    // centred, like every other model.
    mesh.update_bbox();
    return sizes;
}
