#include "view/drawgl.h"

#include "app/logging.h"
#include "app/settings.h"
#include "mesh/mesh.h"
#include "view/gldrawerextension_v1.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLTexture>
#include <QSettings>

namespace {

constexpr int DefaultBackground = 140;

void appendXYZ(float *&out, const MyVector3D &v)
{
    *out++ = float(v.x);
    *out++ = float(v.y);
    *out++ = float(v.z);
}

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
    releaseGL();
}

void DrawGL::releaseGL()
{
    delete drawerExtend;
    drawerExtend = nullptr;
    m_shaderContext = nullptr;
    releaseTextures();
    for (QOpenGLBuffer *b : {&vboVertex, &vboNormal, &vboColor, &vboUV, &vboPreviewVertex, &vboPreviewNormal})
        b->destroy();
}

void DrawGL::releaseTextures()
{
    qDeleteAll(textures);
    textures.clear();
    textureIds.clear();
    m_textureKey = 0;
}

void DrawGL::loadBGColor1()
{
    QSettings config(configPath, QSettings::IniFormat);
    bgColor[0] = readIntSetting(&config, QStringLiteral("BackgroundColorR"), DefaultBackground) / 255.0f;
    bgColor[1] = readIntSetting(&config, QStringLiteral("BackgroundColorG"), DefaultBackground) / 255.0f;
    bgColor[2] = readIntSetting(&config, QStringLiteral("BackgroundColorB"), DefaultBackground) / 255.0f;
}

void DrawGL::init()
{
    initializeOpenGLFunctions();
    qCDebug(lcView) << "DrawGL::init()";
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
    camera.resetCam();
}

void DrawGL::replaceTexture(const QImage &image)
{
    releaseTextures();
    if (image.isNull())
        return;
    auto *texture = new QOpenGLTexture(image.mirrored(), QOpenGLTexture::GenerateMipMaps);
    texture->setMinificationFilter(QOpenGLTexture::LinearMipMapLinear);
    texture->setMagnificationFilter(QOpenGLTexture::Linear);
    textures = {texture};
    textureIds = {texture->textureId()};
    m_textureKey = image.cacheKey();
}

void DrawGL::init_texture(QImage image)
{
    replaceTexture(image);
}

void DrawGL::load_light()
{
    if (!legacy)
        return;
    const GLfloat ambient0[] = {0.7f, 0.7f, 0.7f, 1.0f};
    const GLfloat diffuse0[] = {0.8f, 0.8f, 0.8f, 1.0f};
    const GLfloat specular0[] = {0.7f, 0.7f, 0.7f, 1.0f};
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

void DrawGL::drawerExtend_bindBuffer(Mesh &mesh)
{
    ++m_uploadCount;
    vertexData.clear();
    normalData.clear();
    colorData.clear();
    uvData.clear();
    drawRanges.clear();

    const int vertexTotal = mesh.currentVertices.size();
    // A list shorter than the positions cannot be laid out per corner; the
    // model is then drawn without it rather than read out of range.
    hasNormal = mesh.normalUsing && mesh.currentNormals.size() >= vertexTotal;
    hasVertexColor = mesh.colorUsing && mesh.currentColors.size() >= vertexTotal;
    hasTexture = mesh.textureUsing && mesh.currentUVs.size() >= vertexTotal;
    hasFaces = mesh.faceUsing;

    drawIndices = mesh.cutPending ? mesh.workingIndices : mesh.currentIndices;
    const int n = drawIndices.size();
    int triangleCount = 0;

    if (n == 0) {
        vertexData.resize(3 * vertexTotal);
        float *out = vertexData.data();
        for (const MyVector3D &v : qAsConst(mesh.currentVertices))
            appendXYZ(out, v);
        if (hasVertexColor) {
            colorData.resize(3 * vertexTotal);
            float *c = colorData.data();
            for (int i = 0; i < vertexTotal; ++i) {
                const QVector4D &col = mesh.currentColors.at(i);
                *c++ = col.x();
                *c++ = col.y();
                *c++ = col.z();
            }
        }
    } else {
        const int triangles = n / 3;
        vertexData.resize(9 * triangles);
        if (hasNormal)
            normalData.resize(9 * triangles);
        if (hasVertexColor)
            colorData.resize(9 * triangles);
        else if (hasTexture)
            uvData.resize(6 * triangles);

        float *pos = vertexData.data();
        float *nor = normalData.data();
        float *col = colorData.data();
        float *uv = uvData.data();
        const MyVector3D *vertices = mesh.currentVertices.constData();
        const MyVector3D *normals = mesh.currentNormals.constData();
        const QVector4D *colors = mesh.currentColors.constData();
        const QVector2D *uvs = mesh.currentUVs.constData();
        const unsigned int *indices = drawIndices.constData();
        int kept = 0;
        for (int t = 0; t < triangles; ++t) {
            const unsigned int corner[3] = {indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]};
            if (corner[0] >= unsigned(vertexTotal) || corner[1] >= unsigned(vertexTotal)
                || corner[2] >= unsigned(vertexTotal))
                continue;
            ++kept;
            for (unsigned int i : corner) {
                appendXYZ(pos, vertices[i]);
                if (hasNormal)
                    appendXYZ(nor, normals[i]);
                if (hasVertexColor) {
                    *col++ = colors[i].x();
                    *col++ = colors[i].y();
                    *col++ = colors[i].z();
                } else if (hasTexture) {
                    *uv++ = uvs[i].x();
                    *uv++ = uvs[i].y();
                }
            }
        }
        triangleCount = kept;
        if (kept != triangles) {
            qCWarning(lcView) << "DrawGL: skipped" << triangles - kept << "triangles with corners out of range";
            vertexData.resize(9 * kept);
            if (hasNormal)
                normalData.resize(9 * kept);
            if (hasVertexColor)
                colorData.resize(9 * kept);
            else if (hasTexture)
                uvData.resize(6 * kept);
        }
    }

    if (!drawerExtend)
        return;
    drawerExtend->createVBOData(vboVertex, vertexData);
    if (hasNormal)
        drawerExtend->createVBOData(vboNormal, normalData);
    if (hasVertexColor)
        drawerExtend->createVBOData(vboColor, colorData);
    if (hasTexture) {
        // The picture changes only with a load or a colour adjustment; a cut
        // re-uploads the geometry but not an unchanged picture.
        if (textures.isEmpty() || mesh.textureImage.cacheKey() != m_textureKey)
            replaceTexture(mesh.textureImage);
        drawerExtend->createVBOData(vboUV, uvData);
    }
    if (hasFaces)
        drawRanges = {triangleCount};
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

    if (mesh.fileVertices.isEmpty() || !drawerExtend)
        return;

    if (legacy)
        legacy->glPushMatrix();
    load_light();

    camera.matView = camera.matView * controlSet.matGlobal;
    QMatrix4x4 centring;
    centring.translate(-float(mesh.modelCenter.x), -float(mesh.modelCenter.y), -float(mesh.modelCenter.z));
    camera.matView = camera.matView * centring;
    matTransform.setToIdentity();
    matMVP = camera.matProjection * camera.matView;

    if (hasFaces && hasNormal) {
        if (hasVertexColor && colorOn)
            drawerExtend->drawTriangle_VertexColor(matMVP, camera.matView, matTransform, vboVertex, vboNormal,
                                                   vboColor, drawRanges, false);
        // A model whose picture could not be read shows the single colour,
        // not a black surface.
        else if (hasTexture && colorOn && !textureIds.isEmpty())
            drawerExtend->drawTriangle_Texture(matMVP, camera.matView, matTransform, vboVertex, vboNormal, vboUV,
                                               drawRanges, textureIds, false);
        else
            drawerExtend->drawTriangle_SingleColor(matMVP, camera.matView, matTransform, vboVertex, vboNormal,
                                                   singleColor, drawRanges, false);
    } else {
        const int count = vertexData.size() / 3;
        if (hasVertexColor && colorOn)
            drawerExtend->drawPointCloud_Color(matMVP, camera.matView, matTransform, vboVertex, vboColor, count);
        else
            drawerExtend->drawPointCloud_SingleColor(matMVP, camera.matView, matTransform, vboVertex, singleColor,
                                                     count);
    }

    if (showCutPreview) {
        QVector3D red(1.0f, 0.0f, 0.0f);
        drawerExtend->drawTriangle_SingleColor(matMVP, camera.matView, matTransform, vboPreviewVertex,
                                               vboPreviewNormal, red, previewRanges, true);
    }
    draw_selection_cutEdges(matMVP);
    if (drawLine)
        draw_selection_2D();

    if (legacy)
        legacy->glPopMatrix();
}

void DrawGL::setFlagGl(int flag)
{
    flag_Gl = flag;
    qCDebug(lcView) << "flag_Gl = " << flag;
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
