#pragma once
// The in-memory model that the 3D view shows and edits: a triangle mesh
// without shared vertices (one position, normal, colour and texture
// coordinate per corner), scaled so that its largest side measures 4 units.
// Import and export run in the view's mesh I/O thread; everything else is
// called from the GUI thread.
#include <QFileInfo>
#include <QImage>
#include <QMatrix4x4>
#include <QObject>
#include <QString>
#include <QVector2D>
#include <QVector4D>
#include <QVector>

#include <atomic>
#include <future>

#include "formats/modellimits.h"
#include "formats/simple_obj.h"
#include "formats/simple_ply.h"
#include "formats/simple_stl.h"
#include "formats/texturepicture.h"
#include "geometry/myvector3d.h"
#include "mesh/selection.h"

class Mesh : public QObject
{
    Q_OBJECT
public:
    // Single-precision axis-aligned box; reset() writes the empty values.
    struct BBOX {
        float maxX;
        float maxY;
        float maxZ;
        float minX;
        float minY;
        float minZ;
        float largestSide;

        void addVertex(const MyVector3D &v);
        void reset();
    };

    explicit Mesh(QObject *parent = nullptr);
    ~Mesh() override;

    static MyVector3D get_plane_normal(MyVector3D a, MyVector3D b, MyVector3D c);
    static quint64 get_Hash_MyVector3D(MyVector3D v);

    // The identity of a point where corners are joined by position (cut
    // segments into loops, faces into parts): its coordinates rounded to
    // single precision, -0 taken as +0. The 33-bit position key above gives
    // distinct points of a symmetric model the same key, (0, -2, 2) and
    // (0, 2, 0) for one, and a cap joined through it goes astray.
    struct PointId {
        quint32 x;
        quint32 y;
        quint32 z;
        bool operator==(const PointId &o) const { return x == o.x && y == o.y && z == o.z; }
        bool operator!=(const PointId &o) const { return !(*this == o); }
    };
    static PointId pointId(const MyVector3D &v);

    BBOX bbox;
    double modelScale;
    MyVector3D modelCenter;
    Selection selection;
    QImage textureImage;
    QImage textureImageOriginal;

    QVector<MyVector3D> fileVertices;
    QVector<QVector4D> fileColors;
    QVector<QVector2D> fileUVs;
    QVector<unsigned int> fileIndices;

    QVector<MyVector3D> baseVertices;
    QVector<MyVector3D> baseNormals;
    QVector<QVector4D> baseColors;
    QVector<QVector2D> baseUVs;
    QVector<unsigned int> baseIndices;

    QVector<MyVector3D> currentVertices;
    QVector<MyVector3D> currentNormals;
    QVector<QVector4D> currentColors;
    QVector<QVector2D> currentUVs;
    QVector<unsigned int> currentIndices;

    QVector<unsigned int> workingIndices;
    QVector<unsigned int> indicesTemp;

    QVector<QVector<unsigned int> > undo_StepRecord;
    int undo_StepLimit;
    int undo_currentStep;

    bool cutPending;
    bool repairEnabled;

    Simple_PLY plyFile;
    Simple_OBJ objFile;
    Simple_STL stlFile;
    Simple_FILE *my_File;

    QFileInfo texture_path;
    // The file textureImageOriginal was decoded from: an export copies it as
    // it is while textureImage is unchanged.
    TextureSource textureSource;
    QFileInfo import_path;
    QFileInfo export_path;

    bool normalUsing;
    bool colorUsing;
    bool textureUsing;
    bool faceUsing;

    int indicesTempSize;
    QVector<MyVector3D> repair_loop;

    // Size of the current model in file units.
    MyVector3D updateSize();

    // Precise cause of the last failed import or export, for the log.
    QString lastError() const { return m_lastError; }
    // Why the last import's texture picture is not shown (not found, not a
    // regular file, too large, unreadable, its material library unreadable)
    // or what is wrong with the one shown (a JPEG cut short); empty when
    // nothing is, when the model has no texture coordinates and when its
    // decode was abandoned (abandonImport()).
    QString textureProblem() const { return m_textureProblem; }
    // Whether the last import's faces use several texture pictures, which
    // the one texture cannot show: the model was taken without its texture
    // (its geometry and vertex colours only), and is saved so.
    bool severalPicturesNotShown() const { return m_severalPicturesNotShown; }

    // How large a model an import takes (formats/modellimits.h); a larger
    // file fails with its cause before its lists are made.
    ModelLimits limits;

    // Ends the running import early, from any thread, as nobody waits for
    // it any more: its picture decode (the import then ends without the
    // picture), and the split of a face of many corners, the reading of a
    // large file and the making of a large model's lists (the import then
    // fails). Stays set until readyForImport(), which the owner calls before
    // it starts the next import.
    void abandonImport() { m_importAbandoned.store(true, std::memory_order_relaxed); }
    void readyForImport() { m_importAbandoned.store(false, std::memory_order_relaxed); }
    // Whether the last import failed because it was abandoned.
    bool lastImportAbandoned() const { return m_lastImportAbandoned; }

    // Cut history.
    void planeCut_preset_undo_buffer();
    void planeCut_add_to_undo_buffer(QVector<unsigned int> indices);
    bool planeCut_undo();
    bool planeCut_redo();

    // Plane cut: classification, preview and commit, cap filling, main-object
    // filter. Defined by the cut code beside this file.
    void selection_creat(BoundSurface &surface);
    void selection_get_cutEdges(QVector<MyVector3D> &out);
    void selection_get_cutFaces(QVector<MyVector3D> &out);
    void planeCut_pre_remove_unwanted_indices();
    void planeCut_modify_cutEdge_faces(Selection &selection);
    void planeCut_cutFace_phase_1(int face, FaceCutInfo info, QVector<MyVector3D> &points, QVector<QVector2D> &uvs);
    void planeCut_cutFace_phase_2(int face, QVector<MyVector3D> &points, QVector<QVector2D> &uvs);
    void planeCut_remove_unwanted_indices();
    void deselect();
    void planeCut_update_ForDraw();
    void planeCut_rewrite_ForDraw();
    void planeCut_update_arrayData();
    void planeCut_repair(Selection &selection);
    void get_Normal_from_Pair(QVector<MyVector3D> &polygon, int index, MyVector3D &normal);
    void Set_to_XY_plane(QVector<MyVector3D> loop, BoundSurface surface, QVector<MyVector3D> &flat, QMatrix4x4 &back);
    void Matrix_mult_Vector_3d(QMatrix4x4 m, MyVector3D v, MyVector3D &out);
    void Fast_FillPlaneCut(QVector<MyVector3D> polygon, BoundSurface surface);
    bool point_In_Triangle(MyVector3D a, MyVector3D b, MyVector3D c, MyVector3D p);
    void add_triangle_to_current_mesh(QVector<MyVector3D> &triPointSet);
    void objectFilter_get_main_object();

    // Current lists that share their blocks (with the base lists, say)
    // would be copied whole by the first cut's appends, in the GUI thread.
    // This gives each its own block with room for the cuts to come.
    void prepareCurrentListsForCuts();

    // An import leaves the current lists sharing the base lists' blocks, so
    // that the model is shown without a second copy of it. Before the first
    // cut they get blocks of their own, copied in another thread and swapped
    // in: currentListsShared() in the GUI thread, ownCopies() in any thread,
    // adoptOwnCopies() in the GUI thread again.
    struct CornerLists {
        QVector<MyVector3D> vertices;
        QVector<MyVector3D> normals;
        QVector<QVector4D> colours;
        QVector<QVector2D> uvs;
        bool isEmpty() const { return vertices.isEmpty() && normals.isEmpty() && colours.isEmpty() && uvs.isEmpty(); }
    };
    // The current lists whose block another list shares (empty: none).
    CornerLists currentListsShared() const;
    // Copies of the lists in blocks of their own, with room for the cuts.
    static CornerLists ownCopies(const CornerLists &shared);
    // Each copy replaces its current list if that list is still the one it
    // was copied from; the copies that do not are left in `copies`.
    void adoptOwnCopies(const CornerLists &shared, CornerLists &copies);

public slots:
    void data_import();
    void data_export();
    void clear();
    void update_bbox();

signals:
    void signal_data_import_finished();
    void signal_data_export_finished();
    // Import failed: 4 for a suffix no reader takes, otherwise the reader's
    // code (Simple_FILE::ReadCode); the model is left empty.
    void signal_loadMesh_failed_Mesh(int code);
    // Export failed: nothing was written, an existing file is left intact.
    void signal_data_export_failed(int code);

private:
    // How many corners every per-corner list in use can address.
    int cornerListsLength() const;
    // The model from what the reader holds; a ReadCode, with the cause of
    // a failure. The picture may already be decoding (picturePath).
    int buildImportedModel(Simple_FILE &file, std::future<TexturePicture> &picture, const QString &picturePath,
                           QString *cause);
    // The per-corner base and current lists from the file lists.
    // False when the import was abandoned meanwhile (the lists are then
    // incomplete, and the import fails).
    bool buildCornerLists();

    QString m_lastError;
    QString m_textureProblem;
    bool m_severalPicturesNotShown = false;
    std::atomic<bool> m_importAbandoned{false};
    bool m_lastImportAbandoned = false;
};

inline uint qHash(const Mesh::PointId &p, uint seed = 0)
{
    return qHash(quint64(p.x) << 32 | p.y, seed) ^ qHash(p.z, seed * 31 + 7);
}
