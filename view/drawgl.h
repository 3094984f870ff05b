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

#include <vector>

#include "geometry/myvector3d.h"
#include "mesh/selection.h"
#include "view/camera.h"
#include "view/controlset.h"

class GLDrawerExtension_V1;
class Mesh;
#include <QImage>
class QVector4D;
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
    // The same with the image's mip chain laid out already (textureLevels()
    // of palette_recolour.h, typically in another thread): only the upload
    // is left. Without a fitting chain the image is laid out here.
    void init_texture(const QImage &image, const QVector<QImage> &levels);
    // Fixed-function light and material values, set every frame.
    void load_light();
    // One frame of the mesh as last uploaded.
    void draw_mesh(Mesh &mesh, bool drawLine);
    // Flattens the mesh's current arrays and uploads them.
    void drawerExtend_bindBuffer(Mesh &mesh);

    // The model's arrays laid out for the buffers, with what they were laid
    // out from. Made without GL, so in any thread: a load lays its model out
    // in the mesh I/O thread and leaves only the upload to the GUI thread.
    struct ModelLayout {
        QVector<float> positions;
        QVector<float> normals;
        QVector<float> colours;
        QVector<float> uvs;
        // Where each face went (empty: face t is triangle t).
        QVector<int> faceToTriangle;
        QVector<unsigned int> indices;
        int vertexTotal = 0;
        int triangles = 0;
        bool normal = false;
        bool vertexColor = false;
        bool texture = false;
        bool faces = false;
        bool laidOut = false;
        // Still the layout of the mesh's current lists.
        bool fits(const Mesh &mesh) const;
    };
    static ModelLayout layOut(const Mesh &mesh);
    // The same in the arrays of `reuse`, so that a layout after a cut writes
    // into the last one's pages instead of fresh ones.
    static ModelLayout layOut(const Mesh &mesh, ModelLayout reuse);
    // A laid-out model goes to the GPU in pieces: the buffers are made now
    // and filled by uploadModelPiece; the drawer draws no model until the
    // last piece has gone, and then draws this one. `texture`: the picture
    // the model is drawn with, made into the texture at the end unless the
    // texture shown was made from it already.
    void beginModelUpload(ModelLayout layout, const QImage &texture);
    // Uploads about `bytes` of the pending model; true once it is drawn (at
    // once when nothing is pending).
    bool uploadModelPiece(int bytes);
    bool modelUploadPending() const { return m_pendingModel.laidOut; }
    // Drops the pending model; nothing is drawn until the next upload.
    void cancelModelUpload();
    // The model upload, then the preview's while a preview is shown.
    void vbo_updateBuffer(Mesh &mesh);
    // A new or dropped cut preview: only what the preview changes is
    // uploaded (which faces of the uploaded model stay, the split faces'
    // kept pieces and the red overlay), unless the model buffers no longer
    // hold the mesh's committed faces, in which case the model goes too.
    void updatePreview(Mesh &mesh);

    // A recoloured or loaded picture goes to the GPU in pieces. `levels` is
    // its mip chain down to 1 x 1, each bottom-up in RGBA byte order; they go
    // into a second texture, piece by piece through uploadTexturePiece, which
    // shows it in place of the shown one (if any) once complete. Without a
    // chain that fits the picture, the picture replaces the texture at once.
    void beginTextureUpload(const QImage &texture, const QVector<QImage> &levels);
    // Uploads about `bytes` of the pending picture; true once it is shown
    // (at once when nothing is pending).
    bool uploadTexturePiece(int bytes);
    bool textureUploadPending() const { return !m_uploadLevels.isEmpty(); }
    // Drops the pending picture; the shown texture stays.
    void cancelTextureUpload() { m_uploadLevels.clear(); }
    // The mesh's current colours into the colour buffer, the geometry as
    // laid out; anything else that changed takes the whole upload.
    void updateColours(Mesh &mesh);

    // Cut overlay: the preview upload and the two drawings made every frame.
    void trans_bindBuffer();
    void draw_selection_2D();
    void draw_selection_cutEdges(QMatrix4x4 mvp);
    // The cutting plane of the screen line cutLinePoints (its last pair) in
    // model coordinates, written to surface and cutSurface; with fewer than
    // two points neither is written. width and height: the view's size.
    void new_boundSurface(Mesh &mesh, int width, int height, BoundSurface &surface);
    // Forgets the line, the preview and the stored plane; uploads nothing.
    void deselect();
    // Drawings kept for diagnosis, called by nothing in normal use: the
    // preview triangles in immediate mode, the stored plane's triangle, and
    // the origin as a point.
    void draw_selection_area();
    void draw_bsDraw();
    void draw_oriPoint();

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
    BoundSurface cutSurface;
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
    // The model's buffers, a block of consecutive corners each: a renderer
    // may clear a new buffer whole as it makes it (Mesa's software one
    // does), and a buffer of a few megabytes is made in a moment where one of
    // a hundred holds the window up.
    struct ModelBlock {
        QOpenGLBuffer positions;
        QOpenGLBuffer normals;
        QOpenGLBuffer colours;
        QOpenGLBuffer uvs;
        int firstCorner = 0;
        int corners = 0;
    };
    std::vector<ModelBlock> modelBlocks;
    // Corners of a block: 16 MiB of positions (a multiple of three, so that
    // no triangle straddles two blocks).
    static constexpr int DefaultModelBlockCorners = 3 * ((16 << 20) / 36);
    // Read at each model upload; tests set small blocks.
    int modelBlockCorners = DefaultModelBlockCorners;
    QOpenGLBuffer vboPreviewVertex;
    QOpenGLBuffer vboPreviewNormal;
    // Triangles drawn from each model block.
    QList<int> drawRanges;
    QList<int> previewRanges;
    // What a preview keeps: corners of the uploaded model drawn through an
    // index list, and the split faces' kept pieces in buffers of their own.
    bool previewKeptShown = false;
    QVector<unsigned int> keptCorners;
    QOpenGLBuffer vboKeptCorners;
    QVector<float> pieceVertexData;
    QVector<float> pieceNormalData;
    QVector<float> pieceColorData;
    QVector<float> pieceUVData;
    QOpenGLBuffer vboPieceVertex;
    QOpenGLBuffer vboPieceNormal;
    QOpenGLBuffer vboPieceColor;
    QOpenGLBuffer vboPieceUV;
    // Triangles of keptCorners for each model block, in block order; the
    // corners are numbered within their block.
    QList<int> keptRanges;
    QList<int> pieceRanges;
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
    // The per-corner lists of a mesh that a flattening reads, and how many
    // corners all of them can address.
    struct CornerLists {
        const MyVector3D *vertices = nullptr;
        const MyVector3D *normals = nullptr;
        const QVector4D *colours = nullptr;
        const QVector2D *uvs = nullptr;
        int limit = 0;
    };
    struct FlatArrays {
        QVector<float> *positions;
        QVector<float> *normals;
        QVector<float> *colours;
        QVector<float> *uvs;
    };
    static CornerLists cornerLists(const Mesh &mesh, bool normals, bool colours, bool uvs);
    // Lays the triangles of the index list out corner by corner (colours
    // win over texture coordinates); triangles with a corner beyond the lists
    // are left out. Returns the number laid out; faceToTriangle, when given,
    // gets each face's place, or is left empty when every face has its own.
    static int flattenTriangles(const CornerLists &lists, const QVector<unsigned int> &indices, FlatArrays out,
                                QVector<int> *faceToTriangle);
    // The layout's arrays, flags and ranges become the drawer's, with model
    // blocks for its corners.
    void adoptLayout(ModelLayout &&layout);
    // Blocks for `corners` corners; blocks that stay keep their buffers,
    // those that go are freed.
    void layBlocks(int corners);
    // Where the model's corners go: the positions, or the points of a cloud.
    static int cornerCount(const ModelLayout &layout);
    // The block's share of a laid-out array of `perCorner` floats a corner.
    struct BlockSlice {
        const float *data;
        int count;
    };
    static BlockSlice blockSlice(const QVector<float> &array, int perCorner, const ModelBlock &block);
    // The picture the model is drawn with, unless the texture shown is it.
    void ensureTexture(const QImage &image);
    // The preview's kept faces from the mesh's working list, against the
    // uploaded model.
    void buildPreviewKept(Mesh &mesh);
    // Draws faces of the uploaded model (through the kept corners when a
    // preview is shown) and then the preview's pieces.
    void drawSurfaces();
    void drawSurface(QOpenGLBuffer &positions, QOpenGLBuffer &normals, QOpenGLBuffer &colours,
                     QOpenGLBuffer &uvs, QList<int> &ranges);

    void replaceTexture(const QImage &image);
    void releaseTextures();
    // An empty texture with room for the mip chain `levels`, filtered
    // through its mipmaps.
    static QOpenGLTexture *levelTexture(const QVector<QImage> &levels);

    // Fixed-function entry points; null without a compatibility context, in
    // which case the fixed-function extras (lights, overlays) are skipped.
    QOpenGLFunctions_2_1 *legacy = nullptr;
    // Identity of the picture the model texture was made from, so that an
    // upload after a cut does not send an unchanged picture again.
    qint64 m_textureKey = 0;
    // The picture on its way up and the texture it goes into.
    QOpenGLTexture *m_backTexture = nullptr;
    const QOpenGLTexture *m_uploadFront = nullptr;
    QVector<QImage> m_uploadLevels;
    int m_uploadLevel = 0;
    int m_uploadRow = 0;
    qint64 m_uploadKey = 0;
    int m_uploadCount = 0;
    // Corners the model buffers were laid out from, and where each face went
    // (empty: face t is triangle t).
    int m_modelVertexCount = 0;
    QVector<int> m_faceToTriangle;
    // Corners drawn as points when the model is not drawn as surfaces.
    int m_pointCount = 0;
    // The model on its way up: which array's block goes next (array by
    // array, each block by block) and how far it is (-1: its buffer is still
    // to be made).
    ModelLayout m_pendingModel;
    QImage m_pendingTexture;
    int m_pendingPart = 0;
    qint64 m_pendingOffset = -1;
    // The context the shader set was built for.
    QOpenGLContext *m_shaderContext = nullptr;
    int m_shaderBuildCount = 0;
};
