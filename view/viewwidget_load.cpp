// The loaded model's way onto the GPU. The mesh I/O thread lays the model out
// as the import ends; the GUI thread then only copies it into the buffers, a
// piece per turn of its event loop, so that a model of millions of faces
// never holds the window up for long.
#include "view/viewwidget.h"

#include "app/logging.h"

#include <QTimer>

#include <new>
#include <utility>

void ViewWidget::prepareLayout()
{
    m_preparedLayout = DrawGL::ModelLayout();
    // A colourless scan result from the working folder is cut before it is
    // first shown (finishLoad): its layout would be of no use.
    if (!m_mesh.colorUsing && m_mesh.import_path.absolutePath() == tempPath)
        return;
    try {
        m_preparedLayout = DrawGL::layOut(m_mesh);
    } catch (const std::bad_alloc &) {
        // The GUI thread lays the model out itself then.
        m_preparedLayout = DrawGL::ModelLayout();
    }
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
    m_loadModelPending = true;
    QTimer::singleShot(0, this, &ViewWidget::continueModelUpload);
}

void ViewWidget::continueModelUpload()
{
    if (!m_loadModelPending)
        return;
    if (m_dropAtEnd) {
        m_loadModelPending = false;
        drawGL.cancelModelUpload();
        dropAtJobEnd();
        qCDebug(lcView) << "the session was reset: the loaded model is dropped";
        startNextRequest();
        return;
    }
    if (!isValid() || !drawGL.modelUploadPending()) {
        // The context went meanwhile: the model goes up whole once there is
        // one again.
        m_loadModelPending = false;
        finishLoad();
        return;
    }
    makeCurrent();
    const bool done = drawGL.uploadModelPiece(ModelUploadPieceBytes);
    doneCurrent();
    if (!done) {
        QTimer::singleShot(0, this, &ViewWidget::continueModelUpload);
        return;
    }
    m_loadModelPending = false;
    m_loadModelUploaded = true;
    finishLoad();
}
