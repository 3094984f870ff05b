// The loaded model's way onto the GPU. The mesh I/O thread lays the model out
// as the import ends; the GUI thread then only copies it into the buffers, a
// piece per turn of its event loop, so that a model of millions of faces
// never holds the window up for long.
#include "view/viewwidget.h"

#include "app/logging.h"

#include <QTimer>

#include <memory>
#include <new>
#include <utility>

void ViewWidget::prepareLayout()
{
    m_preparedLayout = DrawGL::ModelLayout();
    // A colourless scan result from the working folder is cut before it is
    // first shown (finishLoad): its layout would be of no use, and its lists
    // are to be edited at once.
    if (!m_mesh.colorUsing && m_mesh.import_path.absolutePath() == tempPath) {
        try {
            const Mesh::CornerLists shared = m_mesh.currentListsShared();
            Mesh::CornerLists copies = Mesh::ownCopies(shared);
            m_mesh.adoptOwnCopies(shared, copies);
        } catch (const std::bad_alloc &) {
            // The cut copies the lists it appends to itself then.
        }
        return;
    }
    try {
        m_preparedLayout = DrawGL::layOut(m_mesh);
    } catch (const std::bad_alloc &) {
        // The GUI thread lays the model out itself then.
        m_preparedLayout = DrawGL::ModelLayout();
    }
}

const ViewWidget::LoadUpload ViewWidget::LoadTextureUpload = {
    &DrawGL::textureUploadPending, &DrawGL::uploadTexturePiece, &DrawGL::cancelTextureUpload,
    ViewWidget::TextureUploadPieceBytes, &ViewWidget::loadTextureUploaded};
const ViewWidget::LoadUpload ViewWidget::LoadModelUpload = {
    &DrawGL::modelUploadPending, &DrawGL::uploadModelPiece, &DrawGL::cancelModelUpload,
    ViewWidget::ModelUploadPieceBytes, &ViewWidget::loadModelUploaded};

void ViewWidget::makeContextWhileHidden()
{
    // A context is made when the widget is first shown in a shown window;
    // showing and hiding it again within this turn puts nothing on the
    // screen. While loading, initializeGL uploads nothing and a frame is
    // the background only.
    if (isValid() || !isHidden() || isWindow() || !window()->isVisible())
        return;
    qCDebug(lcView) << "making the view's context while the model is read";
    show();
    hide();
}

void ViewWidget::uploadLoadedModel()
{
    if (!isValid() || !m_preparedLayout.fits(m_mesh)) {
        if (m_preparedLayout.laidOut)
            releaseInMeshThread(std::exchange(m_preparedLayout, DrawGL::ModelLayout()));
        finishLoad();
        return;
    }
    makeCurrent();
    initializeGL();
    drawGL.beginModelUpload(std::exchange(m_preparedLayout, DrawGL::ModelLayout()), m_mesh.textureImage);
    doneCurrent();
    startLoadUpload(LoadModelUpload);
}

void ViewWidget::startLoadUpload(const LoadUpload &upload)
{
    m_loadUpload = &upload;
    QTimer::singleShot(0, this, &ViewWidget::continueLoadUpload);
}

void ViewWidget::continueLoadUpload()
{
    const LoadUpload *upload = m_loadUpload;
    if (!upload)
        return;
    if (m_dropAtEnd) {
        m_loadUpload = nullptr;
        (drawGL.*upload->cancel)();
        dropAtJobEnd();
        qCDebug(lcView) << "the session was reset: the loaded model is dropped";
        startNextRequest();
        return;
    }
    bool whole = false;
    if (isValid() && (drawGL.*upload->pending)()) {
        makeCurrent();
        whole = (drawGL.*upload->sendPiece)(upload->pieceBytes);
        doneCurrent();
        if (!whole) {
            QTimer::singleShot(0, this, &ViewWidget::continueLoadUpload);
            return;
        }
    }
    m_loadUpload = nullptr;
    (this->*upload->then)(whole);
}

void ViewWidget::loadTextureUploaded(bool)
{
    // Without a context the picture goes with the model's whole upload.
    uploadLoadedModel();
}

void ViewWidget::giveCurrentListsOwnBlocks()
{
    // A load or export asked for since owns the mesh (a load's end asks
    // again).
    if (isBusy())
        return;
    auto shared = std::make_shared<Mesh::CornerLists>(m_mesh.currentListsShared());
    if (shared->isEmpty())
        return;
    QMetaObject::invokeMethod(&m_mesh, [this, shared] {
        auto copies = std::make_shared<Mesh::CornerLists>();
        try {
            *copies = Mesh::ownCopies(*shared);
        } catch (const std::bad_alloc &) {
            // The first cut copies the lists it appends to itself then.
            return;
        }
        QMetaObject::invokeMethod(this, [this, shared, copies] {
            // An export running reads the lists; a new load has replaced them.
            if (!isBusy())
                m_mesh.adoptOwnCopies(*shared, *copies);
            // The copies not taken, and what may be the last hold on the
            // shared blocks, go in the mesh thread.
            releaseInMeshThread(std::make_pair(std::move(*shared), std::move(*copies)));
        }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

void ViewWidget::loadModelUploaded(bool whole)
{
    // Not whole: the context went meanwhile, and the model goes up whole
    // once there is one again.
    m_loadModelUploaded = whole;
    finishLoad();
}
