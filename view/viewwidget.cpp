#include "view/viewwidget.h"

#include "app/logging.h"
#include "app/settings.h"

#include <QOpenGLContext>
#include <QTimer>
#include <QSettings>

#include <algorithm>
#include <memory>
#include <new>
#include <tuple>
#include <utility>

namespace {
constexpr int DefaultBackground = 140;
}

ViewWidget::ViewWidget(QWidget *parent)
    : QOpenGLWidget(parent)
{
    qCDebug(lcView) << "ViewWidget construstor";
    appDataPath = appDataFolder();
    tempPath = appDataPath + QStringLiteral("/temp");
    colorModelDirLoad.clear();
    configPath = appDataPath + QStringLiteral("/config.ini");
    loadBGColor();

    meshThread.setObjectName(QStringLiteral("mesh I/O"));
    meshThread.start(QThread::InheritPriority);

    qCDebug(lcView) << "connect import.";
    connect(this, &ViewWidget::signal_loadMesh_start, &m_mesh, &Mesh::data_import);
    // Connected first: the picture is laid out before the completion is
    // queued for the GUI thread.
    connect(&m_mesh, &Mesh::signal_data_import_finished, &m_mesh,
            [this] {
                prepareTexture();
                prepareLayout();
            },
            Qt::DirectConnection);
    connect(&m_mesh, &Mesh::signal_data_import_finished, this, &ViewWidget::slot_loadMesh_thread_complete);
    connect(&m_mesh, &Mesh::signal_loadMesh_failed_Mesh, this, &ViewWidget::slot_loadMesh_failed_Mesh);
    qCDebug(lcView) << "connect export.";
    connect(this, &ViewWidget::signal_exportMesh_start, &m_mesh, &Mesh::data_export);
    connect(&m_mesh, &Mesh::signal_data_export_finished, this, &ViewWidget::slot_saveFile_thread_complete);
    connect(&m_mesh, &Mesh::signal_data_export_failed, this, &ViewWidget::slot_saveFailed);

    m_mesh.moveToThread(&meshThread);
    connect(&m_recolourer, &PaletteRecolourer::recoloured, this, &ViewWidget::showRecoloured);
}

ViewWidget::~ViewWidget()
{
    qCDebug(lcView) << "~ViewWidget";
    qCDebug(lcView) << "disconnect last import.";
    disconnect(this, &ViewWidget::signal_loadMesh_start, &m_mesh, &Mesh::data_import);
    disconnect(&m_mesh, &Mesh::signal_data_import_finished, this, &ViewWidget::slot_loadMesh_thread_complete);
    disconnect(&m_mesh, &Mesh::signal_loadMesh_failed_Mesh, this, &ViewWidget::slot_loadMesh_failed_Mesh);
    qCDebug(lcView) << "disconnect last export.";
    disconnect(this, &ViewWidget::signal_exportMesh_start, &m_mesh, &Mesh::data_export);
    disconnect(&m_mesh, &Mesh::signal_data_export_finished, this, &ViewWidget::slot_saveFile_thread_complete);
    disconnect(&m_mesh, &Mesh::signal_data_export_failed, this, &ViewWidget::slot_saveFailed);

    // A load or export in progress finishes first; a texture picture still
    // decoding is not waited for.
    m_mesh.abandonImport();
    meshThread.quit();
    meshThread.wait();

    if (context())
        disconnect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &ViewWidget::releaseGLResources);
    makeCurrent();
    drawGL.releaseGL();
    doneCurrent();
}

void ViewWidget::loadBGColor()
{
    qCDebug(lcView) << "CloudGLWidget::loadBGColor";
    QSettings config(configPath, QSettings::IniFormat);
    const int r = readIntSetting(&config, QStringLiteral("BackgroundColorR"), DefaultBackground);
    const int g = readIntSetting(&config, QStringLiteral("BackgroundColorG"), DefaultBackground);
    const int b = readIntSetting(&config, QStringLiteral("BackgroundColorB"), DefaultBackground);
    bgColor[0] = r / 255.0f;
    bgColor[1] = g / 255.0f;
    bgColor[2] = b / 255.0f;
    update();
    qCDebug(lcView) << "BGColorR = " << r;
    qCDebug(lcView) << "BGColorG = " << g;
    qCDebug(lcView) << "BGColorB = " << b;
}

void ViewWidget::slot_openQCT(bool enabled)
{
    flag_OpenQCT = enabled;
    qCDebug(lcView) << "flag_OpenQCT =" << enabled;
}

void ViewWidget::slot_loadMesh(QFileInfo import_path)
{
    if (isBusy()) {
        // The mesh belongs to the I/O thread until the running job ends;
        // this load follows it rather than being lost.
        qCDebug(lcView) << "loadMesh queued behind the running job:" << import_path.absoluteFilePath();
        // A running load whose model nothing saves before this one replaces
        // it does not decode its picture to the end.
        const bool replacedUnused =
            isLoading() && std::all_of(m_pending.cbegin(), m_pending.cend(), [](const Request &r) { return r.load; });
        if (replacedUnused)
            m_mesh.abandonImport();
        m_pending.append({true, import_path});
        return;
    }
    startLoad(import_path);
}

void ViewWidget::startLoad(const QFileInfo &path)
{
    qCDebug(lcView) << "Start loadMesh.";
    qCDebug(lcView) << "slot_loadMesh thread : " << QThread::currentThreadId();
    colorModelDirLoad = path.absolutePath();
    qCDebug(lcView) << "colorModelDirLoad =" << colorModelDirLoad;

    m_beforeLoad = MeshSnapshot::capture(m_mesh);
    // A recolouring of the model going away is of no use to the next one.
    m_recolourer.cancel();
    m_state = State::Loading;
    // The drawer's flattened copies of the shown model are not needed again
    // (a failed load uploads the old model anew).
    releaseInMeshThread(std::make_tuple(std::move(drawGL.vertexData), std::move(drawGL.normalData),
                                        std::move(drawGL.colorData), std::move(drawGL.uvData),
                                        std::move(drawGL.drawIndices)));
    clean_view();
    m_mesh.clear();
    m_mesh.import_path = path;
    m_mesh.readyForImport();
    emit signal_loadMesh_start();
    makeContextWhileHidden();
}

void ViewWidget::clean_view()
{
    qCDebug(lcView) << "clean_view";
    m_mesh.clear();
    if (isValid()) {
        makeCurrent();
        initializeGL();
        drawGL.drawerExtend_bindBuffer(m_mesh);
        doneCurrent();
    }
    update();
}

void ViewWidget::dropModels()
{
    for (auto it = m_pending.begin(); it != m_pending.end();)
        it = it->load ? m_pending.erase(it) : it + 1;
    if (isBusy()) {
        m_dropAtEnd = true;
        if (isLoading())
            m_mesh.abandonImport();
        return;
    }
    m_dropAtEnd = false;
    m_recolourer.cancel();
    // The lists are let go of in the mesh thread, as for a load.
    releaseInMeshThread(MeshSnapshot::capture(m_mesh));
    if (!m_preparedTexture.levels.isEmpty())
        releaseInMeshThread(std::exchange(m_preparedTexture, PreparedTexture()).levels);
    if (m_preparedLayout.laidOut)
        releaseInMeshThread(std::exchange(m_preparedLayout, DrawGL::ModelLayout()));
    releaseInMeshThread(std::make_tuple(std::move(drawGL.vertexData), std::move(drawGL.normalData),
                                        std::move(drawGL.colorData), std::move(drawGL.uvData),
                                        std::move(drawGL.drawIndices)));
    m_mesh.textureImage = QImage();
    m_mesh.textureImageOriginal = QImage();
    m_mesh.cutPending = false;
    drawGL.deselect();
    if (isValid()) {
        makeCurrent();
        drawGL.init_texture(QImage());
        doneCurrent();
    }
    clean_view();
}

bool ViewWidget::dropAtJobEnd()
{
    if (!m_dropAtEnd)
        return false;
    m_state = State::Idle;
    releaseInMeshThread(std::move(m_beforeLoad));
    m_beforeLoad = MeshSnapshot();
    dropModels();
    return true;
}

void ViewWidget::slot_loadMesh_thread_complete()
{
    if (dropAtJobEnd()) {
        qCDebug(lcView) << "the session was reset: the loaded model is dropped";
        startNextRequest();
        return;
    }
    // A scan's picture takes tens of megabytes: it goes up a piece at a time
    // with the events in between, and the model is shown once it is whole.
    // Making room for it, each piece and laying the model out take turns of
    // their own.
    const bool prepared = m_mesh.textureUsing && !m_preparedTexture.levels.isEmpty() &&
                          m_preparedTexture.key == m_mesh.textureImage.cacheKey();
    if (prepared && isValid()) {
        makeCurrent();
        drawGL.beginTextureUpload(m_mesh.textureImage, m_preparedTexture.levels);
        doneCurrent();
        m_preparedTexture = PreparedTexture();
        startLoadUpload(LoadTextureUpload);
        return;
    }
    uploadLoadedModel();
}

void ViewWidget::finishLoad()
{
    m_state = State::Idle;
    releaseInMeshThread(std::move(m_beforeLoad));

    // A colourless scan result from the working folder loses the turntable's
    // plane before it is first shown; files opened from elsewhere are shown
    // as read. The comparison is on the path strings, as given.
    if (!m_mesh.colorUsing && colorModelDirLoad == tempPath) {
        autoPlaneCut();
        m_loadModelUploaded = false;
    }

    if (std::exchange(m_loadModelUploaded, false))
        update();
    else
        uploadWhenPossible();
    // The copies wait for the model's first frame, which they would slow.
    m_ownBlocksAfterFrame = isVisible();
    if (!m_ownBlocksAfterFrame)
        giveCurrentListsOwnBlocks();
    emit signal_loadMesh_finished();
    qCDebug(lcView) << "slot_loadMesh_thread_complete";
    qCDebug(lcView).noquote() << "loaded" << m_mesh.import_path.fileName() << "with" << m_mesh.currentVertices.size()
                              << "vertices and" << m_mesh.currentIndices.size() / 3 << "triangles";
    startNextRequest();
}

void ViewWidget::slot_loadMesh_failed_Mesh(int code)
{
    if (m_state == State::Loading && dropAtJobEnd()) {
        qCDebug(lcView) << "the session was reset: a failed load is not told";
        startNextRequest();
        return;
    }
    // A load given up for the one queued behind it is not told either.
    const bool replaced = m_state == State::Loading && m_mesh.lastImportAbandoned();
    if (m_state == State::Loading) {
        // The view goes back to the model it showed before the load.
        m_state = State::Idle;
        m_beforeLoad.restoreInto(m_mesh);
        m_beforeLoad = MeshSnapshot();
        if (!m_mesh.fileVertices.isEmpty())
            uploadWhenPossible();
        update();
    }
    qCDebug(lcView) << "loadMesh failed, code" << code << m_mesh.lastError();
    if (!replaced)
        emit signal_loadMesh_failed(code);
    startNextRequest();
}

void ViewWidget::slot_readFailed(int code)
{
    // A reader's own failure report; an unsupported file never gets here.
    if (code < Simple_FILE::ReadStlAsciiError || code > Simple_FILE::ReadPlyFacesError)
        return;
    qCDebug(lcView) << Simple_FILE::readCodeText(code);
    emit signal_loadMesh_failed(code);
}

void ViewWidget::slot_exportMesh(QFileInfo export_path)
{
    if (isBusy()) {
        qCDebug(lcView) << "exportMesh queued behind the running job:" << export_path.absoluteFilePath();
        m_pending.append({false, export_path});
        return;
    }
    startExport(export_path);
}

void ViewWidget::startExport(const QFileInfo &path)
{
    qCDebug(lcView) << "Start exportMesh.";
    qCDebug(lcView) << "slot_exportMesh thread : " << QThread::currentThreadId();
    qCDebug(lcView) << "export_path = " << path.absoluteFilePath();
    m_state = State::Exporting;
    m_mesh.export_path = path;
    emit signal_exportMesh_start();
}

void ViewWidget::slot_saveFile_thread_complete()
{
    if (m_state == State::Exporting)
        m_state = State::Idle;
    emit signal_exportMesh_finished();
    dropAtJobEnd();
    startNextRequest();
}

void ViewWidget::slot_saveFailed(int code)
{
    if (m_state == State::Exporting)
        m_state = State::Idle;
    qCDebug(lcView) << "exportMesh failed, code" << code << m_mesh.lastError();
    emit signal_exportMesh_failed(code);
    dropAtJobEnd();
    startNextRequest();
}

void ViewWidget::startNextRequest()
{
    if (isBusy() || m_pending.isEmpty())
        return;
    const Request next = m_pending.takeFirst();
    if (next.load)
        startLoad(next.path);
    else
        startExport(next.path);
}

void ViewWidget::prepareTexture()
{
    m_preparedTexture = PreparedTexture();
    if (!m_mesh.textureUsing || m_mesh.textureImage.isNull())
        return;
    try {
        m_preparedTexture = {m_mesh.textureImage.cacheKey(), textureLevels(m_mesh.textureImage)};
    } catch (const std::bad_alloc &) {
        // The GUI thread lays the picture out itself then.
        m_preparedTexture = PreparedTexture();
    }
}

void ViewWidget::uploadModel()
{
    if (m_mesh.textureUsing && !m_preparedTexture.levels.isEmpty() &&
        m_preparedTexture.key == m_mesh.textureImage.cacheKey())
        drawGL.init_texture(m_mesh.textureImage, m_preparedTexture.levels);
    if (!m_preparedTexture.levels.isEmpty())
        releaseInMeshThread(std::exchange(m_preparedTexture, PreparedTexture()).levels);
    // A picture not uploaded above goes with the arrays, unless the texture
    // shown was made from it already.
    drawGL.drawerExtend_bindBuffer(m_mesh);
}

void ViewWidget::uploadWhenPossible()
{
    if (!isValid()) {
        // Not shown yet: the first initializeGL uploads the model.
        m_uploadPending = true;
        return;
    }
    m_uploadPending = false;
    makeCurrent();
    initializeGL();
    uploadModel();
    doneCurrent();
    update();
}

void ViewWidget::releaseGLResources()
{
    // The context is going away (the widget moved to another window): its
    // buffers, programs and texture go with it and are made again in the
    // next initializeGL.
    makeCurrent();
    drawGL.releaseGL();
    doneCurrent();
    m_uploadPending = true;
}

void ViewWidget::initializeGL()
{
    qCDebug(lcView) << "initializeGL";
    initializeOpenGLFunctions();
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &ViewWidget::releaseGLResources,
            Qt::UniqueConnection);
    drawGL.init();
    drawGL.init_GL(width(), height());
    if (m_uploadPending && m_state != State::Loading) {
        m_uploadPending = false;
        uploadModel();
    }
}

void ViewWidget::resizeGL(int w, int h)
{
    drawGL.init_GL(w, h);
}

void ViewWidget::paintGL()
{
    glClearColor(bgColor[0], bgColor[1], bgColor[2], 1.0f);
    if (m_state == State::Loading) {
        // The mesh belongs to the I/O thread: background only.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    drawGL.draw_mesh(m_mesh, flag_showCutLine);
    if (std::exchange(m_ownBlocksAfterFrame, false))
        QTimer::singleShot(0, this, &ViewWidget::giveCurrentListsOwnBlocks);
}
