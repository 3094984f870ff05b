#pragma once
// The OpenGL view of the model page. It owns the mesh model, the GL drawer
// and the mesh I/O thread in which model files are read and written; the
// model is handed to that thread for each load or export and comes back
// with the completion or failure signal.
#include <QFileInfo>
#include <QList>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QString>
#include <QThread>
#include <QVector3D>

#include <memory>

#include "mesh/mesh.h"
#include "view/drawgl.h"
#include "view/meshsnapshot.h"
#include "view/palette_recolour.h"

class ViewWidget : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT

public:
    explicit ViewWidget(QWidget *parent = nullptr);
    ~ViewWidget() override;

    // Slice mode on or off: the cursor becomes the slice cursor, or the
    // arrow again and the line and preview are dropped.
    void modeSwitch(bool planeCut);

    // Cut commands of the model page. Each does nothing while a load or
    // export runs.
    // Drops the preview, the line and the stored plane.
    void deselect();
    // Commits the previewed cut.
    void planeCut();
    // Flips the stored plane and previews the other side.
    void planeCutInvert();
    // One step back or forward in the mesh's cut history.
    void undo();
    void redo();
    // A previewed cut waits for planeCut().
    bool hasCutPreview() const { return !isBusy() && m_mesh.cutPending; }

    // Recolours the model from its colours as loaded: the texture picture
    // when it is shown textured, otherwise the vertex colours. The work runs
    // off the GUI thread and the newest setting wins; signal_paletteApplied
    // follows once it is on the screen. Does nothing while a load or export
    // runs.
    void applyPalette(const Color_Adjustments &adjustments);
    // A recolouring has been asked for and is not shown yet.
    bool isRecolouring() const { return m_recolourer.busy() || drawGL.textureUploadPending(); }

    // Empties the mesh and the view.
    void clean_view();

    // A new scan session: the shown model goes, with every load asked for.
    // A load already running is dropped when it ends, neither shown nor
    // reported; an export running or asked for still ends as it would, and
    // the model goes after it.
    void dropModels();

    // A load or export is running in the mesh I/O thread: the mesh is not
    // to be read or changed until it ends.
    bool isBusy() const { return m_state != State::Idle; }
    bool isLoading() const { return m_state == State::Loading; }

    // The mesh model, or nullptr while a load or export runs: until the job
    // ends the mesh belongs to the mesh I/O thread.
    Mesh *mesh() { return isBusy() ? nullptr : &m_mesh; }
    const Mesh *mesh() const { return isBusy() ? nullptr : &m_mesh; }

    DrawGL drawGL;
    QThread meshThread;
    QVector3D sizeBaseCut;
    QVector3D sizeMainObject;
    int lastMouseX = 0;
    int lastMouseY = 0;
    bool flag_leftPress = false;
    bool flag_midPress = false;
    bool flag_rightPress = false;
    bool flag_mouseMoved = false;
    bool flag_isPlaneCut = false;
    bool flag_OpenQCT = false;
    bool flag_showCutLine = false;
    QString appDataPath;
    QString configPath;
    QString tempPath;
    QString colorModelDirLoad;
    float bgColor[3] = {0.549f, 0.549f, 0.549f};

public slots:
    void slot_loadMesh(QFileInfo import_path);
    void slot_exportMesh(QFileInfo export_path);
    void slot_loadMesh_thread_complete();
    void slot_saveFile_thread_complete();
    void slot_loadMesh_failed_Mesh(int code);
    void slot_readFailed(int code);
    void slot_saveFailed(int code);
    void slot_openQCT(bool enabled);
    // Reads the background colour from the settings file and repaints.
    void loadBGColor();

signals:
    void signal_loadMesh_start();
    void signal_exportMesh_start();
    void signal_loadMesh_finished();
    void signal_loadMesh_failed(int code);
    void signal_exportMesh_finished();
    void signal_exportMesh_failed(int code);
    void signal_mouse_release(int count);
    void signal_mouse_move_Mac();
    void signal_mouse_press();
    void signal_paletteApplied();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    // Outside slice mode a right drag rotates, a middle drag pans and the
    // wheel zooms; in slice mode a left drag draws the cut line and its
    // release previews the cut.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    enum class State { Idle, Loading, Exporting };
    struct Request
    {
        bool load;
        QFileInfo path;
    };

    // The automatic base cut of a colourless scan result.
    void autoPlaneCut();
    // The line of a slice drag from the press point to p.
    void drawCutLine(const QPointF &p);
    // Classifies the mesh against the stored plane and shows the preview.
    void previewCut();
    // The end of a slice gesture that drew no line: drops the preview.
    void endSliceClick();
    // One step back or forward in the cut history, with the upload.
    void stepCutHistory(bool forward);
    // Lays the model's geometry out again after a commit, undo or redo;
    // the picture goes only when it changed.
    void uploadGeometry();
    void startLoad(const QFileInfo &path);
    void startExport(const QFileInfo &path);
    void startNextRequest();
    // The mesh's arrays and texture to the GPU; context current.
    void uploadModel();
    // In the mesh thread, as an import ends: the loaded picture as the
    // texture's mip chain, so that the GUI thread only uploads it.
    void prepareTexture();
    // In the mesh thread, as an import ends: the model laid out for the
    // drawer, so that the GUI thread only uploads it.
    void prepareLayout();
    // The loaded model's upload in pieces, each in a turn of the event loop
    // of its own; without a layout that fits, the load ends as it is.
    void uploadLoadedModel();
    // Gives a view never shown its context while a file is read, so that
    // the model goes up in pieces at the load's end rather than whole at
    // the first show.
    void makeContextWhileHidden();
    // A load's upload that goes in pieces (its picture, then its model): what
    // is pending, how a piece is sent and dropped, and what follows it
    // (told whether the upload went whole, or the context went meanwhile).
    struct LoadUpload {
        bool (DrawGL::*pending)() const;
        bool (DrawGL::*sendPiece)(int bytes);
        void (DrawGL::*cancel)();
        int pieceBytes;
        void (ViewWidget::*then)(bool whole);
    };
    static const LoadUpload LoadTextureUpload;
    static const LoadUpload LoadModelUpload;
    void startLoadUpload(const LoadUpload &upload);
    // The running load upload's next piece, in a turn of its own: the
    // session's reset drops the load, a lost context ends the upload.
    void continueLoadUpload();
    void loadTextureUploaded(bool whole);
    void loadModelUploaded(bool whole);
    // The end of a load whose model is in place: it is shown and told.
    void finishLoad();
    // The loaded model's current lists share the loaded ones' blocks (see
    // Mesh::ownCopies): the mesh thread copies them, and the copies replace
    // them unless a job runs or they have changed meanwhile, so that the
    // first cut does not copy them in the GUI thread.
    void giveCurrentListsOwnBlocks();
    // Uploads now when the view has a context, or at its first initializeGL.
    void uploadWhenPossible();
    void releaseGLResources();
    // The end of a job that dropModels() came during: the model goes too.
    // True when it did.
    bool dropAtJobEnd();
    // A finished recolouring into the mesh and onto the GPU.
    void showRecoloured(const PaletteResult &result);
    // Sends the next piece of a recoloured picture and, unless it was the
    // last, comes back for the one after it.
    void continueTextureUpload();
    // Lets go of a model's lists in the mesh thread: the model shown before a
    // load can be hundreds of megabytes, and the GUI thread neither copies
    // nor frees it. What is still held when the thread has ended goes with
    // the dropped call.
    template <typename Lists>
    void releaseInMeshThread(Lists lists)
    {
        auto held = std::make_shared<Lists>(std::move(lists));
        QMetaObject::invokeMethod(&m_mesh, [held]() mutable { held.reset(); }, Qt::QueuedConnection);
    }

    Mesh m_mesh;
    State m_state = State::Idle;
    // Loads and exports asked for while another one runs, in order.
    QList<Request> m_pending;
    // The model shown before the running load, put back if the load fails.
    MeshSnapshot m_beforeLoad;
    // dropModels() came while a load or export ran: the model goes at its end.
    bool m_dropAtEnd = false;
    // The loaded picture's mip chain (prepareTexture) until it is uploaded,
    // with the picture's cache key.
    struct PreparedTexture {
        qint64 key = 0;
        QVector<QImage> levels;
    };
    PreparedTexture m_preparedTexture;
    // The running load's picture or model on its way to the GPU in pieces.
    const LoadUpload *m_loadUpload = nullptr;
    // Bytes of picture sent to the GPU between two turns of the event loop.
    static constexpr int TextureUploadPieceBytes = 4 << 20;
    // The loaded model as laid out in the mesh thread, until it goes up;
    // then it is on its way in pieces, and then it is in the buffers.
    DrawGL::ModelLayout m_preparedLayout;
    bool m_loadModelUploaded = false;
    // The loaded model's first frame is to be followed by
    // giveCurrentListsOwnBlocks().
    bool m_ownBlocksAfterFrame = false;
    static constexpr int ModelUploadPieceBytes = 8 << 20;
    bool m_uploadPending = false;
    // The running slice drag has drawn a line.
    bool m_cutLineDrawn = false;
    PaletteRecolourer m_recolourer;
};
