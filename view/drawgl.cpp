/*
 * Turns a mesh into flat per-corner float arrays, splits them over blocks of vertex buffers and
 * draws these with the camera and the model's rotation and pan. A model goes up either at once
 * through drawerExtend_bindBuffer or in turns, with beginModelUpload followed by uploadModelPiece
 * until that returns true. Both ways end in adoptLayout, which sets the flags and ranges that
 * draw_mesh reads. init has to run with a current context first, because uploading and drawing do
 * nothing without drawerExtend; releaseGL takes that state down again.
 */
#include "view/drawgl.h"

#include "app/logging.h"
#include "app/settings.h"
#include "formats/largelist.h"
#include "mesh/mesh.h"
#include "view/gldrawerextension_v1.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLTexture>
#include <QSettings>
#include <algorithm>
#include <opencv2/core/utility.hpp>
#include <utility>

namespace {

// Below this many triangles a model is laid out on the calling thread alone.
constexpr int ParallelFlattenTriangles = 20000;

// On the 0 to 255 scale of the settings; 140 / 255 is the 0.549 that bgColor starts with.
constexpr int DefaultBackground = 140;

// The pointer comes by reference and moves on three floats, so repeated calls fill an array in
// sequence. The caller must have made the room.
void appendXYZ(float *&out, const MyVector3D &v)
{
    *out++ = float(v.x);
    *out++ = float(v.y);
    *out++ = float(v.z);
}

}

DrawGL::CornerLists DrawGL::cornerLists(const Mesh &mesh, bool normals, bool colours, bool uvs)
{
    // The pointers borrow the mesh's own storage, so they hold only while the mesh's lists are
    // neither changed nor destroyed.
    CornerLists lists;
    lists.vertices = mesh.currentVertices.constData();
    lists.normals = normals ? mesh.currentNormals.constData() : nullptr;
    lists.colours = colours ? mesh.currentColors.constData() : nullptr;
    lists.uvs = uvs ? mesh.currentUVs.constData() : nullptr;
    // The limit is the shortest of the requested lists, so that one comparison per index covers
    // all of them: 100 positions with 80 requested normals give 80.
    int limit = mesh.currentVertices.size();
    if (normals)
        limit = std::min(limit, mesh.currentNormals.size());
    if (colours)
        limit = std::min(limit, mesh.currentColors.size());
    if (uvs)
        limit = std::min(limit, mesh.currentUVs.size());
    lists.limit = limit;
    return lists;
}

int DrawGL::flattenTriangles(const CornerLists &lists, const QVector<unsigned int> &indices, FlatArrays out,
                             QVector<int> *faceToTriangle)
{
    // Whole triangles only: one or two indices left over at the end are ignored.
    const int triangles = indices.size() / 3;
    const unsigned int *index = indices.constData();
    const unsigned int limit = unsigned(lists.limit);
    // A first pass over the indices, ended by the first bad one, spares a model without bad
    // indices the map from faces to places.
    bool allValid = true;
    for (int i = 0; i < 3 * triangles && allValid; ++i)
        allValid = index[i] < limit;

    // Which faces are drawn and where: all in order, or those whose corners
    // all lie within the lists.
    QVector<int> triangleOfFace;
    int kept = triangles;
    if (!allValid) {
        // Places are dealt out before anything is written, so that the threads below need no
        // shared counter. With face 1 of three bad, the map becomes 0, -1, 1 and kept is 2, which
        // leaves no gap in the output.
        triangleOfFace.resize(triangles);
        kept = 0;
        for (int t = 0; t < triangles; ++t) {
            const bool ok = index[3 * t] < limit && index[3 * t + 1] < limit && index[3 * t + 2] < limit;
            triangleOfFace[t] = ok ? kept++ : -1;
        }
    }
    // Backed by large pages before the zero fill first touches them: a
    // 3M-face model's arrays are over 300 MB, and page by page the fill
    // took longer than the layout itself.
    auto size = [](QVector<float> *array, int n) {
        largelist::reserve(*array, n);
        array->resize(n);
    };
    size(out.positions, 9 * kept);
    if (lists.normals)
        size(out.normals, 9 * kept);
    // Colours take precedence over texture coordinates: with both lists given, only the colours
    // are laid out. A triangle takes 9 floats of positions, normals or colours, but 6 of texture
    // coordinates.
    if (lists.colours)
        size(out.colours, 9 * kept);
    else if (lists.uvs)
        size(out.uvs, 6 * kept);

    // The pointers are taken once, before any thread starts, because the non-const data() of a
    // QVector may detach it. Nothing may resize the arrays until the writing is done.
    float *const pos = out.positions->data();
    float *const nor = lists.normals ? out.normals->data() : nullptr;
    float *const col = lists.colours ? out.colours->data() : nullptr;
    float *const uv = !lists.colours && lists.uvs ? out.uvs->data() : nullptr;
    auto write = [&](int from, int to) {
        for (int t = from; t < to; ++t) {
            const int at = triangleOfFace.isEmpty() ? t : triangleOfFace[t];
            if (at < 0)
                continue;
            float *p = pos + 9 * at;
            float *n = nor ? nor + 9 * at : nullptr;
            float *c = col ? col + 9 * at : nullptr;
            float *u = uv ? uv + 6 * at : nullptr;
            for (int k = 0; k < 3; ++k) {
                const unsigned int i = index[3 * t + k];
                appendXYZ(p, lists.vertices[i]);
                if (n)
                    appendXYZ(n, lists.normals[i]);
                if (c) {
                    // The fourth component is dropped, since the room is counted at three floats
                    // per corner.
                    const QVector4D &colour = lists.colours[i];
                    *c++ = colour.x();
                    *c++ = colour.y();
                    *c++ = colour.z();
                } else if (u) {
                    *u++ = lists.uvs[i].x();
                    *u++ = lists.uvs[i].y();
                }
            }
        }
    };
    // Scan-sized models are laid out on every core: the triangles are
    // independent and each writes its own place.
    if (triangles >= ParallelFlattenTriangles)
        cv::parallel_for_(cv::Range(0, triangles), [&](const cv::Range &r) { write(r.start, r.end); }, 16);
    else
        write(0, triangles);
    // An empty map tells the caller that every face kept its own number; otherwise -1 marks a face
    // that is not drawn.
    if (faceToTriangle)
        *faceToTriangle = triangleOfFace;
    return kept;
}

DrawGL::DrawGL(QObject *parent)
    : QObject(parent)
    , hasNormal(false)
    , hasVertexColor(false)
    , colorOn(true)
    , hasTexture(false)
    , hasFaces(false)
    , meshOn(false)
    , viewWidth(0)
    , viewHeight(0)
    , bgColor{0.549f, 0.549f, 0.549f}
    , flag_Gl(0)
    , showCutPreview(false)
    , lineFinished(false)
    , appDataPath(appDataFolder())
    , configPath(appDataPath + QStringLiteral("/config.ini"))
    , drawerExtend(nullptr)
    , singleColor(0.85f, 0.85f, 0.8f)
    , shaderPrefix(QStringLiteral(":/OpenGLFactory_ShaderProgram_Extension/"))
{
    loadBGColor1();
}

DrawGL::~DrawGL()
{
    // Deleting textures and buffers needs their OpenGL context to be current, here as for a direct
    // call of releaseGL.
    releaseGL();
}

void DrawGL::releaseGL()
{
    // Pointers are set to null as they are freed, so a second call finds nothing left to delete.
    // The arrays in memory and the block sizes stay, but the model must be uploaded again before a
    // new context can draw it.
    delete drawerExtend;
    drawerExtend = nullptr;
    m_shaderContext = nullptr;
    cancelModelUpload();
    releaseTextures();
    for (ModelBlock &block : modelBlocks) {
        for (QOpenGLBuffer *b : {&block.positions, &block.normals, &block.colours, &block.uvs})
            b->destroy();
    }
    for (QOpenGLBuffer *b : {&vboPreviewVertex, &vboPreviewNormal, &vboKeptCorners, &vboPieceVertex, &vboPieceNormal,
                             &vboPieceColor, &vboPieceUV})
        b->destroy();
    previewKeptShown = false;
}

void DrawGL::releaseTextures()
{
    // The list owns its textures, while m_backTexture is held outside it and has to be deleted on
    // its own.
    qDeleteAll(textures);
    textures.clear();
    textureIds.clear();
    m_textureKey = 0;
    delete m_backTexture;
    m_backTexture = nullptr;
    m_uploadLevels.clear();
}

void DrawGL::loadBGColor1()
{
    // The settings hold whole numbers up to 255 for each channel, while the clear colour runs from
    // 0 to 1.
    QSettings config(configPath, QSettings::IniFormat);
    bgColor[0] = readIntSetting(&config, QStringLiteral("BackgroundColorR"), DefaultBackground) / 255.0f;
    bgColor[1] = readIntSetting(&config, QStringLiteral("BackgroundColorG"), DefaultBackground) / 255.0f;
    bgColor[2] = readIntSetting(&config, QStringLiteral("BackgroundColorB"), DefaultBackground) / 255.0f;
}

void DrawGL::init()
{
    // Function pointers are resolved on every call, even when the shader programs are kept,
    // because they depend on the current context.
    initializeOpenGLFunctions();
    qCDebug(lcView) << "DrawGL::init()";
    // legacy stays null on OpenGL ES and wherever the 2.1 functions can't be had. Each use of the
    // fixed-function calls therefore tests it first.
    legacy = nullptr;
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (context) {
        if (!context->isOpenGLES())
            legacy = context->versionFunctions<QOpenGLFunctions_2_1>();
        if (legacy && !legacy->initializeOpenGLFunctions())
            legacy = nullptr;
    }
    // The shader programs belong to the context: built once for it (a set
    // that failed to build would fail again), and anew only after
    // releaseGL(), when the context has gone.
    if (drawerExtend && m_shaderContext == context)
        return;
    delete drawerExtend;
    drawerExtend = new GLDrawerExtension_V1;
    drawerExtend->initializeShaderProgram_Extension(shaderPrefix, this);
    m_shaderContext = context;
    ++m_shaderBuildCount;
}

void DrawGL::init_GL(int w, int h)
{
    glClearColor(bgColor[0], bgColor[1], bgColor[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (legacy)
        legacy->glLoadIdentity();
    glViewport(0, 0, w, h);
    viewWidth = w;
    viewHeight = h;
    // A collapsed view has no aspect; keep the last one rather than divide by 0.
    if (h > 0)
        camera.aspect = float(w) / float(h);
    // The projection depends on the aspect, so the matrices are rebuilt after it is set; a 1600 x
    // 800 view gives 2.
    camera.resetCam();
}

void DrawGL::replaceTexture(const QImage &image)
{
    // The old texture goes before the test for a null image, so passing a null image is a way to
    // end up with no texture.
    releaseTextures();
    if (image.isNull())
        return;
    // Image rows run from the top down but texture coordinates from the bottom up, hence the flip.
    // The mipmaps are required by the minification filter set next.
    auto *texture = new QOpenGLTexture(image.mirrored(), QOpenGLTexture::GenerateMipMaps);
    texture->setMinificationFilter(QOpenGLTexture::LinearMipMapLinear);
    texture->setMagnificationFilter(QOpenGLTexture::Linear);
    textures = {texture};
    textureIds = {texture->textureId()};
    // The key is that of the caller's image, not of the flipped copy, because ensureTexture
    // compares it with the mesh's image.
    m_textureKey = image.cacheKey();
}

void DrawGL::init_texture(QImage image)
{
    replaceTexture(image);
}

void DrawGL::init_texture(const QImage &image, const QVector<QImage> &levels)
{
    // Ready-made levels are used only if the first one has the size of the image; otherwise the
    // texture and its mipmaps are made from the image itself.
    if (image.isNull() || levels.isEmpty() || levels.first().size() != image.size()) {
        replaceTexture(image);
        return;
    }
    releaseTextures();
    QOpenGLTexture *texture = levelTexture(levels);
    // The bytes are handed over as they lie in memory, so each level must already hold four
    // tightly packed bytes per pixel in the order red, green, blue, alpha. Unlike replaceTexture,
    // this path flips nothing.
    for (int level = 0; level < levels.size(); ++level)
        texture->setData(level, QOpenGLTexture::RGBA, QOpenGLTexture::UInt8, levels.at(level).constBits());
    textures = {texture};
    textureIds = {texture->textureId()};
    m_textureKey = image.cacheKey();
}

void DrawGL::load_light()
{
    if (!legacy)
        return;
    const GLfloat ambient0[] = {0.7f, 0.7f, 0.7f, 1.0f};
    const GLfloat diffuse0[] = {0.8f, 0.8f, 0.8f, 1.0f};
    const GLfloat specular0[] = {0.7f, 0.7f, 0.7f, 1.0f};
    // The fourth number divides the other three: this light stands at (2.5, 5, -2.5), and the
    // second, with 0.5, at (10, 20, -10). OpenGL also transforms a position by the modelview
    // matrix in force at the call.
    const GLfloat position0[] = {5.0f, 10.0f, -5.0f, 2.0f};
    const GLfloat ambient1[] = {0.7f, 0.7f, 0.7f, 1.0f};
    const GLfloat diffuse1[] = {0.9f, 0.9f, 0.9f, 1.0f};
    const GLfloat specular1[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat position1[] = {5.0f, 10.0f, -5.0f, 0.5f};
    const GLfloat matAmbient[] = {0.3f, 0.3f, 0.3f, 1.0f};
    const GLfloat matDiffuse[] = {0.8f, 0.8f, 0.8f, 1.0f};
    const GLfloat matSpecular[] = {1.0f, 1.0f, 1.0f, 1.0f};

    legacy->glLightfv(GL_LIGHT0, GL_AMBIENT, ambient0);
    legacy->glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse0);
    legacy->glLightfv(GL_LIGHT0, GL_SPECULAR, specular0);
    legacy->glLightfv(GL_LIGHT0, GL_POSITION, position0);
    legacy->glLightfv(GL_LIGHT1, GL_AMBIENT, ambient1);
    legacy->glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse1);
    legacy->glLightfv(GL_LIGHT1, GL_SPECULAR, specular1);
    legacy->glLightfv(GL_LIGHT1, GL_POSITION, position1);
    legacy->glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, matAmbient);
    legacy->glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, matDiffuse);
    legacy->glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, matSpecular);
    legacy->glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 100.0f);
}

bool DrawGL::ModelLayout::fits(const Mesh &mesh) const
{
    // The index list is compared by address, not by content. layOut keeps an implicitly shared
    // copy, so the addresses agree until one side is changed and detaches. This makes the test
    // cheap even for a large model. The conditions for normals, colours and texture repeat those
    // in layOut and must change together with them.
    const int total = mesh.currentVertices.size();
    return laidOut && indices.constData() == mesh.currentIndices.constData() &&
           indices.size() == mesh.currentIndices.size() && vertexTotal == total &&
           normal == (mesh.normalUsing && mesh.currentNormals.size() >= total) &&
           vertexColor == (mesh.colorUsing && mesh.currentColors.size() >= total) &&
           texture == (mesh.textureUsing && mesh.currentUVs.size() >= total) && faces == mesh.faceUsing;
}

DrawGL::ModelLayout DrawGL::layOut(const Mesh &mesh)
{
    return layOut(mesh, ModelLayout());
}

DrawGL::ModelLayout DrawGL::layOut(const Mesh &mesh, ModelLayout reuse)
{
    ModelLayout out;
    // The caller's old arrays are taken over for their memory; their contents are not used.
    out.positions = std::move(reuse.positions);
    out.normals = std::move(reuse.normals);
    out.colours = std::move(reuse.colours);
    out.uvs = std::move(reuse.uvs);
    // Clearing removes the old values, so an attribute this mesh lacks ends up empty and
    // blockSlice gives nothing for it.
    for (QVector<float> *array : {&out.positions, &out.normals, &out.colours, &out.uvs})
        array->clear();

    const int vertexTotal = mesh.currentVertices.size();
    // A list shorter than the positions cannot be laid out per corner; the
    // model is then drawn without it rather than read out of range.
    out.normal = mesh.normalUsing && mesh.currentNormals.size() >= vertexTotal;
    out.vertexColor = mesh.colorUsing && mesh.currentColors.size() >= vertexTotal;
    out.texture = mesh.textureUsing && mesh.currentUVs.size() >= vertexTotal;
    out.faces = mesh.faceUsing;
    // The model buffers always hold the committed state; a preview draws a
    // part of them (buildPreviewKept).
    out.indices = mesh.currentIndices;
    out.vertexTotal = vertexTotal;
    out.laidOut = true;

    // Without indices each vertex is one point, so 1000 vertices give 3000 floats. Neither normals
    // nor texture coordinates are laid out here, even if their flags are set.
    if (out.indices.isEmpty()) {
        out.positions.resize(3 * vertexTotal);
        float *p = out.positions.data();
        for (const MyVector3D &v : mesh.currentVertices)
            appendXYZ(p, v);
        if (out.vertexColor) {
            out.colours.resize(3 * vertexTotal);
            float *c = out.colours.data();
            for (int i = 0; i < vertexTotal; ++i) {
                const QVector4D &col = mesh.currentColors.at(i);
                *c++ = col.x();
                *c++ = col.y();
                *c++ = col.z();
            }
        }
        return out;
    }
    // The length tests above make each requested list at least as long as the positions, so the
    // limit is the vertex count here.
    const CornerLists lists = cornerLists(mesh, out.normal, out.vertexColor, out.texture);
    out.triangles = flattenTriangles(lists, out.indices, {&out.positions, &out.normals, &out.colours, &out.uvs},
                                     &out.faceToTriangle);
    if (out.triangles != out.indices.size() / 3)
        qCWarning(lcView) << "DrawGL: skipped" << out.indices.size() / 3 - out.triangles
                          << "triangles with corners out of range";
    return out;
}

void DrawGL::adoptLayout(ModelLayout &&layout)
{
    // Moving hands the large arrays over without copying them. After an upload in turns some of
    // them arrive empty, as their contents are then held by the buffers alone.
    vertexData = std::move(layout.positions);
    normalData = std::move(layout.normals);
    colorData = std::move(layout.colours);
    uvData = std::move(layout.uvs);
    hasNormal = layout.normal;
    hasVertexColor = layout.vertexColor;
    hasTexture = layout.texture;
    hasFaces = layout.faces;
    drawIndices = std::move(layout.indices);
    m_modelVertexCount = layout.vertexTotal;
    m_faceToTriangle = std::move(layout.faceToTriangle);
    m_pointCount = cornerCount(layout);
    layBlocks(m_pointCount);
    drawRanges.clear();
    if (hasFaces && drawerExtend) {
        for (const ModelBlock &block : modelBlocks)
            drawRanges << std::clamp(3 * layout.triangles - block.firstCorner, 0, block.corners) / 3;
    }
    // The part kept by a cut preview was worked out for the previous model, so it must not be
    // shown for this one.
    previewKeptShown = false;
}

int DrawGL::cornerCount(const ModelLayout &layout)
{
    // Skipped faces take no corners: ten index triples with one out of range count as 27.
    return layout.indices.isEmpty() ? layout.vertexTotal : 3 * layout.triangles;
}

void DrawGL::layBlocks(int corners)
{
    // A block holds a multiple of three corners, at least 3, so that no triangle is split between
    // two buffers. With modelBlockCorners at 1000 and 2502 corners, perBlock is 999 and the blocks
    // hold 999, 999 and 504.
    const int perBlock = std::max(3, modelBlockCorners - modelBlockCorners % 3);
    // Rounds up in 64 bits, because the sum could pass the range of int for a very large model. No
    // corners give no blocks.
    const size_t count = size_t((qint64(corners) + perBlock - 1) / perBlock);
    for (size_t b = count; b < modelBlocks.size(); ++b) {
        for (QOpenGLBuffer *buffer : {&modelBlocks[b].positions, &modelBlocks[b].normals, &modelBlocks[b].colours,
                                      &modelBlocks[b].uvs})
            buffer->destroy();
    }
    // Blocks that remain keep their buffers, which the next upload can fill again.
    modelBlocks.resize(count);
    for (size_t b = 0; b < count; ++b) {
        modelBlocks[b].firstCorner = int(b) * perBlock;
        modelBlocks[b].corners = std::min(perBlock, corners - modelBlocks[b].firstCorner);
    }
}

DrawGL::BlockSlice DrawGL::blockSlice(const QVector<float> &array, int perCorner, const ModelBlock &block)
{
    // An array shorter than the corners (normals of a model whose faces were
    // all cut away) gives what it has.
    const qint64 from = qint64(perCorner) * block.firstCorner;
    // For three floats per corner, a block of 999 corners starting at corner 999 covers floats
    // 2997 to 5994, the end excluded. The returned pointer borrows the array and ends with its
    // next change.
    const qint64 to = std::min<qint64>(array.size(), qint64(perCorner) * (qint64(block.firstCorner) + block.corners));
    if (to <= from)
        return {nullptr, 0};
    return {array.constData() + from, int(to - from)};
}

// Relies on hasTexture, so adoptLayout has to run first for the new model.
void DrawGL::ensureTexture(const QImage &image)
{
    // The picture changes only with a load or a colour adjustment; a cut
    // re-uploads the geometry but not an unchanged picture.
    if (hasTexture && (textures.isEmpty() || image.cacheKey() != m_textureKey))
        replaceTexture(image);
}

void DrawGL::drawerExtend_bindBuffer(Mesh &mesh)
{
    ++m_uploadCount;
    // A model still going up in turns would otherwise go on writing into blocks that are laid anew
    // here.
    cancelModelUpload();
    ModelLayout reuse;
    // The last model's arrays are lent to layOut, so that their memory can serve again instead of
    // both models being held at once.
    reuse.positions = std::move(vertexData);
    reuse.normals = std::move(normalData);
    reuse.colours = std::move(colorData);
    reuse.uvs = std::move(uvData);
    drawIndices = QVector<unsigned int>();
    adoptLayout(layOut(mesh, std::move(reuse)));
    // Without shader programs the layout is still adopted, but nothing is sent to the graphics
    // card.
    if (!drawerExtend)
        return;
    for (ModelBlock &block : modelBlocks) {
        // An attribute the model lacks has a null buffer here and is passed over below.
        const std::pair<QOpenGLBuffer *, BlockSlice> parts[] = {
            {&block.positions, blockSlice(vertexData, 3, block)},
            {hasNormal ? &block.normals : nullptr, blockSlice(normalData, 3, block)},
            {hasVertexColor ? &block.colours : nullptr, blockSlice(colorData, 3, block)},
            {hasTexture ? &block.uvs : nullptr, blockSlice(uvData, 2, block)}};
        for (const auto &part : parts) {
            if (part.first)
                drawerExtend->createVBOData(*part.first, part.second.data, part.second.count);
        }
    }
    if (hasTexture)
        ensureTexture(mesh.textureImage);
    // Comes after adoptLayout, which has just marked the kept part as not shown.
    if (mesh.cutPending)
        buildPreviewKept(mesh);
}

void DrawGL::beginModelUpload(ModelLayout layout, const QImage &texture)
{
    ++m_uploadCount;
    cancelModelUpload();
    // Nothing of the last model is drawn from here on: its buffers are
    // being refilled.
    adoptLayout(ModelLayout());
    // Returning here leaves the pending layout empty, so the next uploadModelPiece reports at once
    // that it is done.
    if (!drawerExtend || !layout.laidOut)
        return;
    layBlocks(cornerCount(layout));
    m_pendingModel = std::move(layout);
    m_pendingTexture = texture;
    m_pendingPart = 0;
    // An offset of -1 means that the current buffer has no room yet; from 0 on it counts the bytes
    // already written.
    m_pendingOffset = -1;
}

bool DrawGL::uploadModelPiece(int bytes)
{
    // True means that nothing is left to upload, which is also the answer after a cancelled
    // upload.
    if (!m_pendingModel.laidOut)
        return true;
    ModelLayout &m = m_pendingModel;
    const std::pair<QOpenGLBuffer ModelBlock::*, QVector<float> *> arrays[] = {
        {&ModelBlock::positions, &m.positions},
        {m.normal ? &ModelBlock::normals : nullptr, &m.normals},
        {m.vertexColor ? &ModelBlock::colours : nullptr, &m.colours},
        {m.texture ? &ModelBlock::uvs : nullptr, &m.uvs}};
    const int perCorner[] = {3, 3, 3, 2};
    const int blocks = int(modelBlocks.size());
    const int partCount = 4 * blocks;
    // At least one byte per call, so that a budget of zero or less can't keep the upload from
    // advancing.
    qint64 left = std::max(bytes, 1);
    while (left > 0 && m_pendingPart < partCount) {
        // Parts run through all blocks of one array before the next array: with 3 blocks, part 7
        // is array 2, the colours, in block 1. Without blocks partCount is 0, so the loop and its
        // division are never entered.
        const int a = m_pendingPart / blocks;
        const int b = m_pendingPart % blocks;
        const auto &array = arrays[a];
        QOpenGLBuffer *buffer = array.first ? &(modelBlocks[size_t(b)].*array.first) : nullptr;
        const BlockSlice slice = blockSlice(*array.second, perCorner[a], modelBlocks[size_t(b)]);
        const qint64 size = qint64(slice.count) * qint64(sizeof(float));
        if (buffer && m_pendingOffset < 0) {
            // A buffer's room is made in a turn of its own: a renderer may
            // clear all of it then, as Mesa's software one does.
            if (buffer->isCreated())
                buffer->destroy();
            buffer->create();
            buffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
            buffer->bind();
            buffer->allocate(int(size));
            buffer->release();
            m_pendingOffset = 0;
            return false;
        }
        // An array is given up only after its last block, because the slices of the later blocks
        // still read from it. An empty slice also ends here, in the call after its buffer was
        // made.
        if (!buffer || m_pendingOffset >= size) {
            // Once its buffers hold it, a position, normal or texture array
            // is of no further use here; the colours stay for the palette.
            if (buffer && b == blocks - 1 && array.second != &m.colours)
                *array.second = QVector<float>();
            ++m_pendingPart;
            m_pendingOffset = -1;
            continue;
        }
        // With 600 bytes a call, a buffer of 1000 bytes takes one call to be made, one for 600
        // bytes and one for 400. If another buffer follows, making it ends that third call,
        // although 200 bytes of the budget are left.
        const qint64 n = std::min(left, size - m_pendingOffset);
        buffer->bind();
        buffer->write(int(m_pendingOffset), reinterpret_cast<const char *>(slice.data) + m_pendingOffset, int(n));
        buffer->release();
        m_pendingOffset += n;
        left -= n;
    }
    if (m_pendingPart < partCount)
        return false;
    // Both pending members are emptied as they are read, so a further call finds no layout and
    // returns true. Of the arrays adopted here only the colours still hold values, the others
    // having been given up in the loop.
    const QImage texture = std::exchange(m_pendingTexture, QImage());
    adoptLayout(std::exchange(m_pendingModel, ModelLayout()));
    // Has to follow adoptLayout, which sets hasTexture; a picture with the same key that is
    // already up is kept.
    if (hasTexture)
        ensureTexture(texture);
    return true;
}

void DrawGL::cancelModelUpload()
{
    // Makes no OpenGL calls: bytes already written stay in the buffers until these are refilled or
    // destroyed.
    m_pendingModel = ModelLayout();
    m_pendingTexture = QImage();
    m_pendingPart = 0;
    m_pendingOffset = -1;
}

void DrawGL::vbo_updateBuffer(Mesh &mesh)
{
    drawerExtend_bindBuffer(mesh);
    if (showCutPreview)
        trans_bindBuffer();
}

void DrawGL::draw_mesh(Mesh &mesh, bool drawLine)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(bgColor[0], bgColor[1], bgColor[2], 1.0f);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    camera.resetCam();

    // The view has been cleared by now, so without a model the background alone is shown.
    if (mesh.fileVertices.isEmpty() || !drawerExtend)
        return;

    // Paired with the pop at the end; a return added in between would leave the matrix stack one
    // deeper with every frame.
    if (legacy)
        legacy->glPushMatrix();
    load_light();

    // Each factor is multiplied on the right, so a vertex meets them in reverse: it is centred
    // first, then turned and panned, then viewed. A vertex at modelCenter is thus at the origin
    // when the rotation acts, which makes the model turn about its own centre. The order must not
    // be changed.
    camera.matView = camera.matView * controlSet.matGlobal;
    QMatrix4x4 centring;
    centring.translate(-float(mesh.modelCenter.x), -float(mesh.modelCenter.y), -float(mesh.modelCenter.z));
    camera.matView = camera.matView * centring;
    matTransform.setToIdentity();
    matMVP = camera.matProjection * camera.matView;

    // Surfaces need faces as well as normals; a model lacking either is shown as points.
    if (hasFaces && hasNormal) {
        drawSurfaces();
    } else {
        // Blocks of a model still on its way up are not drawn.
        for (ModelBlock &block : modelBlocks) {
            const int count = std::clamp(m_pointCount - block.firstCorner, 0, block.corners);
            if (count == 0)
                continue;
            // Colours need both a laid-out list and the user's switch; otherwise the points take
            // singleColor.
            if (hasVertexColor && colorOn)
                drawerExtend->drawPointCloud_Color(matMVP, camera.matView, matTransform, block.positions,
                                                   block.colours, count);
            else
                drawerExtend->drawPointCloud_SingleColor(matMVP, camera.matView, matTransform, block.positions,
                                                         singleColor, count);
        }
    }

    if (showCutPreview) {
        QVector3D red(1.0f, 0.0f, 0.0f);
        drawerExtend->drawTriangle_SingleColor(matMVP, camera.matView, matTransform, vboPreviewVertex,
                                               vboPreviewNormal, red, previewRanges, true);
    }
    draw_selection_cutEdges(matMVP);
    // The drawn line comes last, after the model, the preview and the cut edges.
    if (drawLine)
        draw_selection_2D();

    if (legacy)
        legacy->glPopMatrix();
}

void DrawGL::setFlagGl(int flag)
{
    flag_Gl = flag;
    qCDebug(lcView) << "flag_Gl = " << flag;
    // Flags 1 to 4 cover the four combinations of colour and mesh lines. Another value is still
    // stored in flag_Gl but leaves both switches as they were.
    switch (flag) {
    case 1: colorOn = false; meshOn = false; break;
    case 2: colorOn = true; meshOn = false; break;
    case 3: colorOn = true; meshOn = true; break;
    case 4: colorOn = false; meshOn = true; break;
    default: return;
    }
    qCDebug(lcView) << "colorOn = " << (colorOn ? "true" : "false");
    qCDebug(lcView) << "meshOn = " << (meshOn ? "true" : "false");
}
