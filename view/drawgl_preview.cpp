// The cut preview's share of the model drawing. The model buffers keep the
// committed faces; a preview draws the faces it keeps through a list of
// their corners in those buffers, and the kept pieces of the faces it splits
// from small buffers of their own. Showing or dropping a preview therefore
// never lays the whole model out again.
#include "view/drawgl.h"

#include "mesh/mesh.h"
#include "view/gldrawerextension_v1.h"

namespace {

bool sameList(const QVector<unsigned int> &a, const QVector<unsigned int> &b)
{
    return a.constData() == b.constData() ? a.size() == b.size() : a == b;
}

}

void DrawGL::updatePreview(Mesh &mesh)
{
    // The model buffers must hold the committed faces the preview refers to.
    if (!sameList(drawIndices, mesh.currentIndices) || m_modelVertexCount > mesh.currentVertices.size())
        drawerExtend_bindBuffer(mesh);
    else if (mesh.cutPending)
        buildPreviewKept(mesh);
    else
        previewKeptShown = false;
    if (showCutPreview)
        trans_bindBuffer();
}

void DrawGL::buildPreviewKept(Mesh &mesh)
{
    previewKeptShown = false;
    keptCorners.clear();
    if (!hasFaces || !mesh.cutPending)
        return;

    // The working list keeps the committed faces it does not touch, in their
    // order, and puts the pieces of split faces (all corners new, beyond the
    // uploaded model) in their place or at its end. Each untouched face is
    // found in the uploaded list by walking both lists together.
    const QVector<unsigned int> &working = mesh.workingIndices;
    const QVector<unsigned int> &model = drawIndices;
    const unsigned int uploaded = unsigned(m_modelVertexCount);
    const int modelFaces = model.size() / 3;
    QVector<unsigned int> pieces;
    keptCorners.reserve(working.size());
    int f = 0;
    for (int t = 0; t + 2 < working.size(); t += 3) {
        const unsigned int a = working[t], b = working[t + 1], c = working[t + 2];
        if (a < uploaded && b < uploaded && c < uploaded) {
            while (f < modelFaces && !(model[3 * f] == a && model[3 * f + 1] == b && model[3 * f + 2] == c))
                ++f;
            if (f < modelFaces) {
                const int at = m_faceToTriangle.isEmpty() ? f : m_faceToTriangle[f];
                ++f;
                if (at >= 0) {
                    keptCorners << unsigned(3 * at) << unsigned(3 * at + 1) << unsigned(3 * at + 2);
                    continue;
                }
            }
        }
        // Not a face of the uploaded model: laid out on its own.
        pieces << a << b << c;
    }

    pieceVertexData.clear();
    pieceNormalData.clear();
    pieceColorData.clear();
    pieceUVData.clear();
    const CornerLists lists = cornerLists(mesh, hasNormal, hasVertexColor, hasTexture);
    const int pieceTriangles = flattenTriangles(
        lists, pieces, {&pieceVertexData, &pieceNormalData, &pieceColorData, &pieceUVData}, nullptr);
    // The kept faces come in the uploaded order, so each block's are one run
    // of the list, numbered within the block.
    keptRanges.clear();
    int k = 0;
    for (const ModelBlock &block : modelBlocks) {
        const int start = k;
        const unsigned int end = unsigned(block.firstCorner + block.corners);
        for (; k < keptCorners.size() && keptCorners[k] < end; ++k)
            keptCorners[k] -= unsigned(block.firstCorner);
        keptRanges << (k - start) / 3;
    }
    pieceRanges = {pieceTriangles};
    previewKeptShown = true;
    if (!drawerExtend)
        return;
    drawerExtend->createIndexData(vboKeptCorners, keptCorners);
    drawerExtend->createVBOData(vboPieceVertex, pieceVertexData);
    if (hasNormal)
        drawerExtend->createVBOData(vboPieceNormal, pieceNormalData);
    if (hasVertexColor)
        drawerExtend->createVBOData(vboPieceColor, pieceColorData);
    else if (hasTexture)
        drawerExtend->createVBOData(vboPieceUV, pieceUVData);
}

void DrawGL::drawSurfaces()
{
    int firstKept = 0;
    for (size_t b = 0; b < modelBlocks.size(); ++b) {
        ModelBlock &block = modelBlocks[b];
        QList<int> ranges = {(previewKeptShown ? keptRanges : drawRanges).value(int(b))};
        if (ranges.first() <= 0)
            continue;
        if (previewKeptShown)
            drawerExtend->setCornerIndices(&vboKeptCorners, firstKept);
        drawSurface(block.positions, block.normals, block.colours, block.uvs, ranges);
        firstKept += 3 * ranges.first();
    }
    drawerExtend->setCornerIndices(nullptr);
    if (!previewKeptShown)
        return;
    if (pieceRanges.value(0) > 0)
        drawSurface(vboPieceVertex, vboPieceNormal, vboPieceColor, vboPieceUV, pieceRanges);
}

void DrawGL::drawSurface(QOpenGLBuffer &positions, QOpenGLBuffer &normals, QOpenGLBuffer &colours,
                         QOpenGLBuffer &uvs, QList<int> &ranges)
{
    if (hasVertexColor && colorOn)
        drawerExtend->drawTriangle_VertexColor(matMVP, camera.matView, matTransform, positions, normals, colours,
                                               ranges, false);
    // A model whose picture could not be read shows the single colour,
    // not a black surface.
    else if (hasTexture && colorOn && !textureIds.isEmpty())
        drawerExtend->drawTriangle_Texture(matMVP, camera.matView, matTransform, positions, normals, uvs, ranges,
                                           textureIds, false);
    else
        drawerExtend->drawTriangle_SingleColor(matMVP, camera.matView, matTransform, positions, normals,
                                               singleColor, ranges, false);
}
