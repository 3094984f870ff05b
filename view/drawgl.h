#pragma once
// GL state and drawing of the 3D view: the view camera and control matrices,
// the shader set, flattened copies of the model's arrays and their GPU
// buffers, the model texture, the background colour, the draw-mode flags and
// the cut preview and cut line. It never changes the mesh.
//
// Every operation that issues GL calls needs the view's context current.
#include <QList>
#include <QMatrix4x4>
#include <QObject>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QString>
#include <QVector2D>
#include <QVector3D>
#include <QVector>

#include "geometry/myvector3d.h"
#include "view/camera.h"
#include "view/controlset.h"

class GLDrawerExtension_V1;
class Mesh;
class QImage;
class QOpenGLContext;
class QOpenGLFunctions_2_1;
class QOpenGLTexture;

class DrawGL : public QObject, protected QOpenGLFunctions
{
    Q_OBJECT
public:
    explicit DrawGL(QObject *parent = nullptr);
    ~DrawGL() override;

    // GL function table and a new shader set for the current context.
    void init();
    // Viewport and projection for a w x h view.
    void init_GL(int w, int h);
    // Replaces the model texture by the image (top row at v = 1).
    void init_texture(QImage image);
    // Fixed-function light and material values, set every frame.
    void load_light();
    // One frame of the mesh as last uploaded.
    void draw_mesh(Mesh &mesh, bool drawLine);
    // Flattens the mesh's current arrays and uploads them.
    void drawerExtend_bindBuffer(Mesh &mesh);
    // The model upload, then the preview's while a preview is shown.
    void vbo_updateBuffer(Mesh &mesh);

    // Cut overlay: the preview upload and the two drawings made every frame.
    void trans_bindBuffer();
    void draw_selection_2D();
    void draw_selection_cutEdges(QMatrix4x4 mvp);

    // Frees every GL object; the owner calls it with the context current
    // before the context goes away. Safe to call more than once.
    void releaseGL();

    Camera camera;
    ControlSet controlSet;
    bool hasNormal;
    bool hasVertexColor;
    bool colorOn;
    bool hasTexture;
    bool hasFaces;
    bool meshOn;
    int viewWidth;
    int viewHeight;
    float bgColor[3];
    int flag_Gl;
    bool showCutPreview;
    bool lineFinished;
    QVector<unsigned int> drawIndices;
    QList<QVector2D> cutLinePoints;
    QVector<QVector<MyVector3D> > cutEdgeLoops;
    QVector<MyVector3D> previewCorners;
    QString appDataPath;
    QString configPath;
    QMatrix4x4 matTransform;
    QMatrix4x4 matMVP;
    GLDrawerExtension_V1 *drawerExtend;
    QVector<float> vertexData;
    QVector<float> normalData;
    QVector<float> colorData;
    QVector<float> uvData;
    QVector<float> previewVertexData;
    QVector<float> previewNormalData;
    QOpenGLBuffer vboVertex;
    QOpenGLBuffer vboNormal;
    QOpenGLBuffer vboColor;
    QOpenGLBuffer vboUV;
    QOpenGLBuffer vboPreviewVertex;
    QOpenGLBuffer vboPreviewNormal;
    QList<int> drawRanges;
    QList<int> previewRanges;
    QList<unsigned int> textureIds;
    QList<QOpenGLTexture *> textures;
    QVector3D singleColor;
    // Where init() takes the shader sources from: the compiled-in resources.
    QString shaderPrefix;

    // How many model uploads have run; lets callers see that frames do not upload.
    int uploadCount() const { return m_uploadCount; }
    // How many times the shader set was built; once per GL context.
    int shaderBuildCount() const { return m_shaderBuildCount; }

public slots:
    // 1 and 4 show the single colour, 2 and 3 the model's colours or texture.
    void setFlagGl(int flag);
    void loadBGColor1();

private:
    void replaceTexture(const QImage &image);
    void releaseTextures();

    // Fixed-function entry points; null without a compatibility context, in
    // which case the fixed-function extras (lights, overlays) are skipped.
    QOpenGLFunctions_2_1 *legacy = nullptr;
    // Identity of the picture the model texture was made from, so that an
    // upload after a cut does not send an unchanged picture again.
    qint64 m_textureKey = 0;
    int m_uploadCount = 0;
    // The context the shader set was built for.
    QOpenGLContext *m_shaderContext = nullptr;
    int m_shaderBuildCount = 0;
};
