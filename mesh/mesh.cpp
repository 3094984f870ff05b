/*
 * Measures the mesh's current triangles and turns positions into comparable keys, and also sets
 * the model's empty state. Both measuring methods start from an emptied box and grow it by the
 * vertices that currentIndices refers to, so unreferenced vertices don't count. They share bbox,
 * modelCenter and modelScale, and each overwrites what the other left there. The keys work on
 * single-precision bit patterns, so positions that round to the same floats compare equal.
 */
#include "mesh/mesh.h"

#include "app/logging.h"

#include <cstring>

namespace {
// The empty maxima lie below the empty minima, so the first vertex between these limits becomes
// both corners of the box.
constexpr float BoxEmptyMax = -999999.0f;
constexpr float BoxEmptyMin = 999999.0f;

quint32 floatBits(double t)
{
    const float f = float(t);
    if (f == 0.0f)
        return 0; // +0 and -0 are the same point
    quint32 bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

quint64 floatKey(double t)
{
    return quint64(floatBits(t));
}
}

void Mesh::BBOX::reset()
{
    maxX = maxY = maxZ = BoxEmptyMax;
    minX = minY = minZ = BoxEmptyMin;
    largestSide = BoxEmptyMax;
}

void Mesh::BBOX::addVertex(const MyVector3D &v)
{
    if (v.x >= double(maxX)) maxX = float(v.x);
    if (v.y >= double(maxY)) maxY = float(v.y);
    if (v.z >= double(maxZ)) maxZ = float(v.z);
    if (double(minX) >= v.x) minX = float(v.x);
    if (double(minY) >= v.y) minY = float(v.y);
    if (double(minZ) >= v.z) minZ = float(v.z);
    // Extents are taken after all six bounds are updated. The first vertex gives 0, which already
    // replaces the negative empty largestSide.
    const float ex = maxX - minX;
    if (ex >= largestSide) largestSide = ex;
    const float ey = maxY - minY;
    if (ey >= largestSide) largestSide = ey;
    const float ez = maxZ - minZ;
    if (ez >= largestSide) largestSide = ez;
}

Mesh::Mesh(QObject *parent)
    : QObject(parent)
    , modelScale(1.0)
    , modelCenter{0.0, 0.0, 0.0}
    , undo_StepLimit(100)
    , undo_currentStep(-1)
    , cutPending(false)
    , repairEnabled(true)
    , plyFile(nullptr)
    , objFile(nullptr)
    , stlFile(nullptr)
    , my_File(nullptr)
    , normalUsing(false)
    , colorUsing(false)
    , textureUsing(false)
    , faceUsing(false)
    , indicesTempSize(0)
{
    // BBOX has no constructor of its own, so its fields hold no defined values until this call.
    bbox.reset();
    qCDebug(lcMesh) << "Mesh constructor";
}

Mesh::~Mesh() = default;

Mesh::PointId Mesh::pointId(const MyVector3D &v)
{
    return {floatBits(v.x), floatBits(v.y), floatBits(v.z)};
}

MyVector3D Mesh::get_plane_normal(MyVector3D a, MyVector3D b, MyVector3D c)
{
    // Both edges start at b. For a (0,0,0), b (1,0,0), c (0,1,0) the result is +Z:
    // counterclockwise corners face the viewer.
    MyVector3D n = MyVector3D::crossProduct(c - b, a - b);
    n.normalize();
    return n;
}

quint64 Mesh::get_Hash_MyVector3D(MyVector3D v)
{
    const quint64 hx = floatKey(v.x);
    const quint64 hy = floatKey(v.y);
    const quint64 hz = floatKey(v.z);
    // For (0, -2, 2), hy is C0000000 and hz 40000000 in hex, giving C0000000 ^ 80000000 =
    // 40000000. (0, 2, 0) gives the same, so equal keys don't prove equal points.
    return ((hx ^ (hy << 1)) >> 1) ^ (hz << 1);
}

void Mesh::clear()
{
    bbox.reset();
    modelScale = 1.0;
    modelCenter = {0.0, 0.0, 0.0};
    my_File = nullptr;

    // Emptied by letting go, not by clear(): clear() on a list that is still
    // shared (with the view's snapshot of the model, with the file object)
    // would first copy it whole, hundreds of megabytes in the GUI thread.
    fileVertices = {};
    fileColors = {};
    fileUVs = {};
    fileIndices = {};
    baseVertices = {};
    baseNormals = {};
    baseColors = {};
    baseUVs = {};
    baseIndices = {};
    currentVertices = {};
    currentNormals = {};
    currentColors = {};
    currentUVs = {};
    currentIndices = {};
    indicesTemp = {};

    cutPending = false;
    repairEnabled = true;
    normalUsing = false;
    colorUsing = false;
    textureUsing = false;
    faceUsing = false;
    texture_path = QFileInfo();
    textureSource = TextureSource();
}

void Mesh::update_bbox()
{
    bbox.reset();
    modelCenter = {0.0, 0.0, 0.0};
    const int n = currentIndices.size();
    const int vertexTotal = currentVertices.size();
    if (n >= 3) {
        for (int t = 0; t < n / 3; ++t) {
            for (int k = 0; k < 3; ++k) {
                const unsigned int i = currentIndices[3 * t + k];
                // Compared unsigned, so an index too large for int is skipped instead of turning
                // negative.
                if (i < unsigned(vertexTotal))
                    bbox.addVertex(currentVertices.at(int(i)));
            }
        }
        modelCenter.x = (bbox.maxX + bbox.minX) * 0.5f;
        modelCenter.y = (bbox.maxY + bbox.minY) * 0.5f;
        modelCenter.z = (bbox.maxZ + bbox.minZ) * 0.5f;
    }
}

// Divides the box's extents by modelScale: a side of 4 at scale 2 measures 2 in the file. Leaves
// modelCenter at the origin, where update_bbox() would set the box's middle.
MyVector3D Mesh::updateSize()
{
    const float s = float(modelScale);
    bbox.reset();
    modelCenter = {0.0, 0.0, 0.0};
    const int vertexTotal = currentVertices.size();
    for (unsigned int i : qAsConst(currentIndices)) {
        if (i < unsigned(vertexTotal))
            bbox.addVertex(currentVertices.at(int(i)));
    }
    modelScale = s;
    // Returns before the division by a zero scale, and before an empty box could yield negative
    // sizes.
    if (currentIndices.isEmpty() || s == 0.0f)
        return {0.0, 0.0, 0.0};
    const float dx = bbox.maxX - bbox.minX;
    const float dy = bbox.maxY - bbox.minY;
    const float dz = bbox.maxZ - bbox.minZ;
    return {double(dx) / double(s), double(dy) / double(s), double(dz) / double(s)};
}
