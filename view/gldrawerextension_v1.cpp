/*
 * Renders lit, unlit, textured and single-coloured triangles and points from buffers already
 * uploaded to the GPU. The programs must be built once before drawing, as that step also stores
 * the GL function table the draws call through. Each draw then runs begin, which binds the
 * program, attributes and matrices, issues its runs, and finishes with end, which undoes the
 * binding. Triangle runs all pass through drawTriangles, so a corner index buffer set beforehand
 * affects each of them but not the points. Whether the old fixed-function calls were found decides
 * how translucent runs are drawn.
 */
#include "view/gldrawerextension_v1.h"

#include "app/logging.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_2_1>

namespace {

// Takes effect only through the legacy functions; see setPointSize.
constexpr float PointSize = 3.0f;
constexpr float OpaqueAlpha = 1.0f;
// The translucent passes: filled faces of a preview, and the two line passes
// of a textured outline (front solid, back stippled).
constexpr float FillAlpha = 0.3f;
// The fill that replaces the outline on contexts without legacy functions uses this alpha too.
constexpr float FrontLineAlpha = 0.7f;
constexpr float BackLineAlpha = 0.3f;

}

// Makes no GL calls, so the object can exist before there is a context. Until the programs are
// built, begin turns draws away and the null function table is not reached.
GLDrawerExtension_V1::GLDrawerExtension_V1()
    : initialized(false)
    , name(QStringLiteral("GLDrawerExtension_V1"))
    , functions(nullptr)
{
}

// Tries every program even after one has failed, so a single start logs all the broken shaders.
// The function table is stored only once all have built, which is why begin tests the flag before
// anything else.
bool GLDrawerExtension_V1::initializeShaderProgram_Extension(QString prefix, QOpenGLFunctions *functions)
{
    // Ties a program member to the file stem it is built from and the message logged if that
    // fails.
    struct Entry
    {
        QOpenGLShaderProgram *program;
        const char *file;
        const char *warning;
    };
    const Entry entries[] = {
        {&program_Triangle_VertexColor, "Triangle_VertexColor",
         "Vertex color triangle shader loading fail..."},
        {&program_Triangle_VertexColor_NoLighting, "Triangle_VertexColor_NoLighting",
         "No lighting vertex color triangle shader loading fail..."},
        {&program_Triangle_TextureMapping, "Triangle_TextureMapping",
         "Textue mapping triangle shader loading fail...!"},
        {&program_Triangle_TextureMapping_NoLighting, "Triangle_TextureMapping_NoLighting",
         "No lighting textue mapping triangle shader loading fail..."},
        {&program_Triangle_SingleColor, "Triangle_SingleColor",
         "Single color triangle shader loading fail..."},
        {&program_PointCloud_Color, "PointCloud_Color",
         "Color point cloud shader loading fail..."},
        {&program_PointCloud_SingleColor, "PointCloud_SingleColor",
         "Single color point cloud shader loading fail..."},
    };

    bool allBuilt = true;
    for (const Entry &e : entries) {
        // A prefix of "shaders/" and the stem "PointCloud_Color" give
        // "shaders/PointCloud_Color.vert" and "shaders/PointCloud_Color.frag".
        const QString base = prefix + QLatin1String(e.file);
        if (!_initShaderProgram(*e.program, base + QStringLiteral(".vert"), base + QStringLiteral(".frag"))) {
            qCWarning(lcView).noquote() << e.warning;
            allBuilt = false;
        }
    }

    if (!allBuilt) {
        qCWarning(lcView).noquote() << name + QStringLiteral(" initialize fail....");
        return false;
    }

    initialized = true;
    this->functions = functions;
    // An embedded (ES) context has no 2.1 functions, and a desktop context may refuse them; legacy
    // then stays null and the draws take their other branch. The function object belongs to the
    // context, so it is not deleted here.
    if (QOpenGLContext *context = QOpenGLContext::currentContext()) {
        if (!context->isOpenGLES())
            legacy = context->versionFunctions<QOpenGLFunctions_2_1>();
        if (legacy && !legacy->initializeOpenGLFunctions())
            legacy = nullptr;
    }
    qCWarning(lcView).noquote() << name + QStringLiteral(" initialize success!!!");
    return true;
}

// Compiles both stages and links them, stopping at the first step that fails. Attribute locations
// are not fixed before linking, so the draws have to look them up by name.
bool GLDrawerExtension_V1::_initShaderProgram(QOpenGLShaderProgram &program, QString vertexPath,
                                              QString fragmentPath)
{
    program.create();
    // A missing file has no compiler log; the toolkit has already named it.
    if (!program.addShaderFromSourceFile(QOpenGLShader::Vertex, vertexPath)) {
        if (!program.log().isEmpty())
            qCWarning(lcView).noquote() << program.log();
        return false;
    }
    if (!program.addShaderFromSourceFile(QOpenGLShader::Fragment, fragmentPath)) {
        if (!program.log().isEmpty())
            qCWarning(lcView).noquote() << program.log();
        return false;
    }
    // Stages that compile separately can still fail here, for instance when the fragment stage
    // reads an input the vertex stage does not write.
    if (!program.link()) {
        qCWarning(lcView).noquote() << "Could not link shader program:" << program.log();
        return false;
    }
    return true;
}

// On false nothing has been bound or enabled, so the caller returns without calling end. On true
// the program stays bound, which the later uniform calls rely on, and end must follow.
bool GLDrawerExtension_V1::begin(QOpenGLShaderProgram &program, std::initializer_list<Attribute> attributes,
                                 QMatrix4x4 &mvp, QMatrix4x4 &mv, QMatrix4x4 &transform,
                                 const QVector3D *color)
{
    if (!initialized) {
        qCDebug(lcView).noquote() << name + QStringLiteral("is not initialize...");
        return false;
    }
    // All buffers are checked before the first binding, so that leaving here needs no clean-up. An
    // attribute the linked program does not use has location -1 and may lack its buffer.
    for (const Attribute &a : attributes) {
        // Without its buffer the attribute would read client memory at
        // address 0 on a compatibility context: draw nothing instead.
        if (!a.buffer->isCreated() && program.attributeLocation(a.name) >= 0) {
            qCWarning(lcView).noquote() << name + QStringLiteral(": no buffer for ") + QLatin1String(a.name);
            return false;
        }
    }
    program.bind();
    for (const Attribute &a : attributes) {
        // A location the compiler dropped is skipped silently.
        const int location = program.attributeLocation(a.name);
        if (location < 0)
            continue;
        program.enableAttributeArray(location);
        // The attribute records whichever vertex buffer is bound at the time of
        // setAttributeBuffer, so the bind must come first and the release may follow at once.
        // Stride 0 means tightly packed: with a tuple size of 3, each corner takes 12 bytes.
        a.buffer->bind();
        program.setAttributeBuffer(location, GL_FLOAT, 0, a.tupleSize, 0);
        a.buffer->release();
    }
    // Only the single-colour draws pass a colour; the others hand in null.
    if (color)
        program.setUniformValue("u_Color", *color);
    program.setUniformValue("u_MVPMatrix", mvp);
    program.setUniformValue("u_MVMatrix", mv);
    program.setUniformValue("u_TransformMatrix", transform);
    return true;
}

// Takes the same attribute list as begin and switches off what that enabled, so that a later draw
// with another program does not inherit arrays it never set up.
void GLDrawerExtension_V1::end(QOpenGLShaderProgram &program, std::initializer_list<Attribute> attributes)
{
    for (const Attribute &a : attributes) {
        const int location = program.attributeLocation(a.name);
        if (location >= 0)
            program.disableAttributeArray(location);
    }
    program.release();
}

void GLDrawerExtension_V1::drawTriangle_VertexColor(QMatrix4x4 &mvp, QMatrix4x4 &mv, QMatrix4x4 &transform,
                                                    QOpenGLBuffer &positions, QOpenGLBuffer &normals,
                                                    QOpenGLBuffer &colors, QList<int> ranges, bool transparent)
{
    QOpenGLShaderProgram &program = program_Triangle_VertexColor;
    // The array behind this list lives as long as the variable, so the same list can serve both
    // begin and end.
    const auto attributes = {Attribute{"a_Position", &positions, 3}, Attribute{"a_Normal", &normals, 3},
                             Attribute{"a_Color", &colors, 3}};
    if (!begin(program, attributes, mvp, mv, transform, nullptr))
        return;
    // The alpha location is looked up once here and reused for all runs.
    _drawArray_Triangles(program, program.uniformLocation("u_AlphaValue"), ranges, transparent);
    end(program, attributes);
}

// Needs neither normals nor an alpha value, so it has no translucent form and issues its runs
// directly.
void GLDrawerExtension_V1::drawTriangle_VertexColor_NoLight(QMatrix4x4 &mvp, QMatrix4x4 &mv,
                                                            QMatrix4x4 &transform, QOpenGLBuffer &positions,
                                                            QOpenGLBuffer &colors, QList<int> ranges)
{
    QOpenGLShaderProgram &program = program_Triangle_VertexColor_NoLighting;
    const auto attributes = {Attribute{"a_Position", &positions, 3}, Attribute{"a_Color", &colors, 3}};
    if (!begin(program, attributes, mvp, mv, transform, nullptr))
        return;
    // Counts corners, not triangles. Ranges of 2 and 3 draw 6 corners from 0 and then 9 corners
    // from 6.
    int first = 0;
    for (int count : qAsConst(ranges)) {
        drawTriangles(first, 3 * count);
        first += 3 * count;
    }
    end(program, attributes);
}

// Run i is drawn with texture i, so the order of the ids must match the order of the ranges.
void GLDrawerExtension_V1::drawTriangle_Texture(QMatrix4x4 &mvp, QMatrix4x4 &mv, QMatrix4x4 &transform,
                                                QOpenGLBuffer &positions, QOpenGLBuffer &normals,
                                                QOpenGLBuffer &uvs, QList<int> &ranges,
                                                QList<unsigned int> &textureIds, bool transparent)
{
    QOpenGLShaderProgram &program = program_Triangle_TextureMapping;
    const auto attributes = {Attribute{"a_Position", &positions, 3}, Attribute{"a_Normal", &normals, 3},
                             Attribute{"a_TexCoordinate", &uvs, 2}};
    if (!begin(program, attributes, mvp, mv, transform, nullptr))
        return;
    _drawArray_Triangles_TextureMapping(program, program.uniformLocation("u_Texture"),
                                        program.uniformLocation("u_AlphaValue"), ranges, textureIds,
                                        transparent);
    end(program, attributes);
}

void GLDrawerExtension_V1::drawTriangle_Texture_NoLight(QMatrix4x4 &mvp, QMatrix4x4 &mv, QMatrix4x4 &transform,
                                                        QOpenGLBuffer &positions, QOpenGLBuffer &uvs,
                                                        QList<int> &ranges, QList<unsigned int> &textureIds)
{
    QOpenGLShaderProgram &program = program_Triangle_TextureMapping_NoLighting;
    const auto attributes = {Attribute{"a_Position", &positions, 3}, Attribute{"a_TexCoordinate", &uvs, 2}};
    if (!begin(program, attributes, mvp, mv, transform, nullptr))
        return;
    const int textureLocation = program.uniformLocation("u_Texture");
    int first = 0;
    for (int i = 0; i < ranges.size(); ++i) {
        const int count = ranges.at(i);
        bindTexture(textureIds, i, textureLocation, program);
        drawTriangles(first, 3 * count);
        // Leaves no texture bound once the run is drawn.
        functions->glBindTexture(GL_TEXTURE_2D, 0);
        first += 3 * count;
    }
    end(program, attributes);
}

// The colour goes in through begin as a uniform, so one value covers all runs and no colour buffer
// is needed.
void GLDrawerExtension_V1::drawTriangle_SingleColor(QMatrix4x4 &mvp, QMatrix4x4 &mv, QMatrix4x4 &transform,
                                                    QOpenGLBuffer &positions, QOpenGLBuffer &normals,
                                                    QVector3D &color, QList<int> ranges, bool transparent)
{
    QOpenGLShaderProgram &program = program_Triangle_SingleColor;
    const auto attributes = {Attribute{"a_Position", &positions, 3}, Attribute{"a_Normal", &normals, 3}};
    if (!begin(program, attributes, mvp, mv, transform, &color))
        return;
    _drawArray_Triangles(program, program.uniformLocation("u_AlphaValue"), ranges, transparent);
    end(program, attributes);
}

// Points have no runs and ignore the corner indices: the first pointCount entries of the buffers
// are drawn in order, so both must hold at least that many.
void GLDrawerExtension_V1::drawPointCloud_Color(QMatrix4x4 &mvp, QMatrix4x4 &mv, QMatrix4x4 &transform,
                                                QOpenGLBuffer &positions, QOpenGLBuffer &colors, int pointCount)
{
    QOpenGLShaderProgram &program = program_PointCloud_Color;
    const auto attributes = {Attribute{"a_Position", &positions, 3}, Attribute{"a_Color", &colors, 3}};
    if (!begin(program, attributes, mvp, mv, transform, nullptr))
        return;
    setPointSize(PointSize);
    functions->glDrawArrays(GL_POINTS, 0, pointCount);
    end(program, attributes);
}

void GLDrawerExtension_V1::drawPointCloud_SingleColor(QMatrix4x4 &mvp, QMatrix4x4 &mv, QMatrix4x4 &transform,
                                                      QOpenGLBuffer &positions, QVector3D &color, int pointCount)
{
    QOpenGLShaderProgram &program = program_PointCloud_SingleColor;
    const auto attributes = {Attribute{"a_Position", &positions, 3}};
    if (!begin(program, attributes, mvp, mv, transform, &color))
        return;
    setPointSize(PointSize);
    functions->glDrawArrays(GL_POINTS, 0, pointCount);
    end(program, attributes);
}

// Expects the program to be bound by begin, since it sets the alpha uniform anew for each run.
// Opaque runs leave the blend and cull state as the caller had it.
void GLDrawerExtension_V1::_drawArray_Triangles(QOpenGLShaderProgram &program, int alphaLocation,
                                                QList<int> &ranges, bool transparent)
{
    int first = 0;
    for (int count : qAsConst(ranges)) {
        if (!transparent) {
            program.setUniformValue(alphaLocation, OpaqueAlpha);
            drawTriangles(first, 3 * count);
        } else if (legacy) {
            beginTranslucent();
            // With back faces culled, the far side of a closed surface does not blend through the
            // near side.
            legacy->glCullFace(GL_BACK);
            legacy->glPolygonMode(GL_BACK, GL_FILL);
            program.setUniformValue(alphaLocation, FillAlpha);
            drawTriangles(first, 3 * count);
            endTranslucent();
        } else {
            // Without the attribute stack: set the blend and cull state by
            // hand and put it back after the run.
            const bool blend = functions->glIsEnabled(GL_BLEND);
            const bool cull = functions->glIsEnabled(GL_CULL_FACE);
            // With a source alpha of 0.3 the colour becomes 0.3 of the new plus 0.7 of the old.
            // The alpha channel is added up instead, so drawing does not lower the alpha already
            // in the frame.
            functions->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
            functions->glEnable(GL_BLEND);
            functions->glEnable(GL_DEPTH_TEST);
            functions->glEnable(GL_CULL_FACE);
            functions->glCullFace(GL_BACK);
            program.setUniformValue(alphaLocation, FillAlpha);
            drawTriangles(first, 3 * count);
            if (!blend)
                functions->glDisable(GL_BLEND);
            if (!cull)
                functions->glDisable(GL_CULL_FACE);
        }
        // Advances in every branch, since the next run starts where this one ends.
        first += 3 * count;
    }
}

// Requires legacy to be set. The two saves form two levels: a pass can pop the inner one to get
// back to the plain blend setup, while the outer one keeps the caller's state.
void GLDrawerExtension_V1::beginTranslucent()
{
    legacy->glPushAttrib(GL_ALL_ATTRIB_BITS);
    legacy->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    legacy->glEnable(GL_BLEND);
    legacy->glEnable(GL_DEPTH_TEST);
    legacy->glEnable(GL_CULL_FACE);
    legacy->glPushAttrib(GL_ALL_ATTRIB_BITS);
}

// Its two pops match the two pushes of beginTranslucent. A pass that pops in between must push
// again first, or the caller's state is lost and the stack underflows.
void GLDrawerExtension_V1::endTranslucent()
{
    legacy->glPopAttrib();
    legacy->glDisable(GL_LINE_STIPPLE);
    legacy->glCullFace(GL_BACK);
    legacy->glLineWidth(1.0f);
    legacy->glDisable(GL_POLYGON_OFFSET_FILL);
    legacy->glPopAttrib();
}

void GLDrawerExtension_V1::bindTexture(QList<unsigned int> &textureIds, int i, int textureLocation,
                                       QOpenGLShaderProgram &program)
{
    functions->glActiveTexture(GL_TEXTURE0);
    // A run without its own texture samples none rather than reading past the list.
    functions->glBindTexture(GL_TEXTURE_2D, i < textureIds.size() ? textureIds.at(i) : 0);
    // The sampler takes the number of the texture unit, here 0 to match GL_TEXTURE0, not the
    // texture id.
    program.setUniformValue(textureLocation, 0);
}

// Works like _drawArray_Triangles, but binds a texture per run and draws translucent runs as an
// outline in two passes.
void GLDrawerExtension_V1::_drawArray_Triangles_TextureMapping(QOpenGLShaderProgram &program,
                                                               int textureLocation, int alphaLocation,
                                                               QList<int> &ranges,
                                                               QList<unsigned int> &textureIds,
                                                               bool transparent)
{
    int first = 0;
    for (int i = 0; i < ranges.size(); ++i) {
        const int count = ranges.at(i);
        if (!transparent) {
            program.setUniformValue(alphaLocation, OpaqueAlpha);
            bindTexture(textureIds, i, textureLocation, program);
            drawTriangles(first, 3 * count);
            functions->glBindTexture(GL_TEXTURE_2D, 0);
        } else if (legacy) {
            // Bound before the state is saved, because the saved state includes the texture
            // binding. Bound later, the pop between the passes would take the texture away from
            // the second one.
            bindTexture(textureIds, i, textureLocation, program);
            beginTranslucent();
            legacy->glCullFace(GL_BACK);
            legacy->glPolygonMode(GL_FRONT, GL_LINE);
            legacy->glLineWidth(3.0f);
            program.setUniformValue(alphaLocation, FrontLineAlpha);
            drawTriangles(first, 3 * count);
            // Drops the line width, culling and polygon mode of the front pass, then saves again
            // so that endTranslucent still finds two levels.
            legacy->glPopAttrib();
            legacy->glPushAttrib(GL_ALL_ATTRIB_BITS);
            legacy->glLineWidth(1.0f);
            // The second pass keeps only the faces turned away from the viewer, so hidden edges
            // appear thin and faint behind the thick front lines.
            legacy->glCullFace(GL_FRONT);
            legacy->glPolygonMode(GL_BACK, GL_LINE);
            // The pattern alternates single bits and the factor stretches each to ten fragments:
            // ten off, ten on.
            legacy->glLineStipple(10, 0xAAAA);
            legacy->glEnable(GL_LINE_STIPPLE);
            program.setUniformValue(alphaLocation, BackLineAlpha);
            drawTriangles(first, 3 * count);
            endTranslucent();
        } else {
            // No polygon mode or stipple here: a translucent fill instead of the outline.
            bindTexture(textureIds, i, textureLocation, program);
            // Read before blending is switched on, so that a caller who already had it enabled
            // keeps it. Culling is left alone here.
            const bool blend = functions->glIsEnabled(GL_BLEND);
            functions->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
            functions->glEnable(GL_BLEND);
            program.setUniformValue(alphaLocation, FrontLineAlpha);
            drawTriangles(first, 3 * count);
            if (!blend)
                functions->glDisable(GL_BLEND);
            functions->glBindTexture(GL_TEXTURE_2D, 0);
        }
        first += 3 * count;
    }
}

// `first` and `corners` count corners, so callers multiply triangle counts by three.
void GLDrawerExtension_V1::drawTriangles(int first, int corners)
{
    if (!cornerIndices) {
        functions->glDrawArrays(GL_TRIANGLES, first, corners);
        return;
    }
    cornerIndices->bind();
    // With an index buffer bound, the last argument is a byte offset into it, not an address. A
    // start of 30 and a first corner of 6 give entry 36, which is byte 144.
    functions->glDrawElements(GL_TRIANGLES, corners, GL_UNSIGNED_INT,
                              reinterpret_cast<const void *>(quintptr(cornerIndexStart + first) * sizeof(GLuint)));
    cornerIndices->release();
}

// Does nothing without the legacy functions, so PointSize has no effect there.
void GLDrawerExtension_V1::setPointSize(float size)
{
    if (legacy)
        legacy->glPointSize(size);
}

void GLDrawerExtension_V1::createVBOData(QOpenGLBuffer &buffer, QVector<float> &data)
{
    createVBOData(buffer, data.constData(), data.size());
}

// `count` is the number of floats, not of bytes or vertices. The data is copied to the GPU, so the
// caller may free it afterwards.
void GLDrawerExtension_V1::createVBOData(QOpenGLBuffer &buffer, const float *data, int count)
{
    if (buffer.isCreated())
        buffer.destroy();
    buffer.create();
    buffer.setUsagePattern(QOpenGLBuffer::StaticDraw);
    buffer.bind();
    // The size is passed as an int, so the bytes must fit one: 1000 floats are 4000 bytes, and
    // about 536 million floats are the limit.
    buffer.allocate(data, int(count * sizeof(float)));
    buffer.release();
}

// The result is the kind of buffer setCornerIndices expects.
void GLDrawerExtension_V1::createIndexData(QOpenGLBuffer &buffer, const QVector<unsigned int> &corners)
{
    if (buffer.isCreated())
        buffer.destroy();
    // A buffer's type is fixed when it is constructed and is a vertex buffer by default, so the
    // object itself is replaced. Destroying the old one first frees its storage even if a copy
    // still shares it.
    buffer = QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
    buffer.create();
    buffer.setUsagePattern(QOpenGLBuffer::StaticDraw);
    buffer.bind();
    buffer.allocate(corners.constData(), int(corners.size() * sizeof(unsigned int)));
    buffer.release();
}

void GLDrawerExtension_V1::_createVBOData(QOpenGLBuffer &buffer, QVector<float> &data)
{
    createVBOData(buffer, data);
}

// Keeps normals perpendicular under uneven scaling: a scale of 2 along x becomes 0.5. For a matrix
// that cannot be inverted, Qt returns the identity, and so does this.
QMatrix4x4 GLDrawerExtension_V1::_generateNormalMatrix(QMatrix4x4 &matrix)
{
    return matrix.inverted().transposed();
}
