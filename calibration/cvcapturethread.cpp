/*
 * Reads two cameras by timers in the worker's thread and turns their frames into upright pictures
 * for the preview or for JPEG files. process() waits for earlier releases, makes the timers and
 * opens both cameras; from then on the timer slots and the picture requests share each camera's
 * capture and last frame. letGo() raises m_letGo, which the reading and picture slots check before
 * they touch a camera, and queues releaseAll(). That frees both cameras, ends their places and
 * only then emits finished().
 */
#include "calibration/cvcapturethread.h"

#include "app/constants.h"
#include "app/logging.h"
#include "app/settings.h"
#include "calibration/wizardsteps.h"
#include "capture/camerabackend.h"
#include "capture/cameracontrol.h"
#include "capture/cameradiscovery.h"
#include "capture/camerarelease.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTimer>
#include <QTransform>

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <utility>

QImage calibrationPicture(const cv::Mat &frame)
{
    // Only 8-bit three-channel frames go further; another type gives a null picture too, so
    // callers need just the one isNull() test.
    if (frame.empty() || frame.type() != CV_8UC3)
        return QImage();
    cv::Mat rgb(frame.rows, frame.cols, CV_8UC3);
    cv::cvtColor(frame, rgb, cv::COLOR_BGR2RGB);
    // The image wraps the converted pixels without a copy. The step is passed because QImage
    // otherwise expects rows padded to four bytes: 1001 columns take 3003 bytes, where it would
    // assume 3004 and shear the picture. The quarter turn makes a 2592 x 1944 frame 1944 x 2592.
    const QImage wrapped(rgb.data, rgb.cols, rgb.rows, int(rgb.step), QImage::Format_RGB888);
    // The transformed picture owns its pixels; the converted frame goes with
    // this function.
    return wrapped.transformed(QTransform().rotate(90), Qt::FastTransformation);
}

CVCaptureThread::CVCaptureThread(QString pictureFolder)
    : m_folder(pictureFolder.isEmpty() ? wizardsteps::pictureFolder(appDataFolder()) : std::move(pictureFolder)),
      m_backend(sharedCameraBackend())
{
    // The cameras take their places in the order of cameras now, as the
    // window's did, so that each waits for the release of the window's
    // camera of its device, and the window's next for theirs.
    const QList<CameraDeviceInfo> devices = m_backend->devices();
    const ScanCameraOpenIds ids = scanCameraOpenIds(true);
    for (Camera *camera : {&m_top, &m_bottom}) {
        const int position = positionByIds(devices, camera == &m_top ? ids.top : ids.bottom);
        // A camera that is not found keeps neither device nor ticket: process() does not wait for
        // it, and open() leaves it without a capture.
        if (position < 0)
            continue;
        camera->device = devices.at(position);
        camera->ticket = cameraReleases().place(camera->device->location);
    }
}

CVCaptureThread::~CVCaptureThread()
{
    // Released already when the thread ran; nothing was opened otherwise.
    release(m_top);
    release(m_bottom);
    endPlaces();
}

void CVCaptureThread::letGo()
{
    if (cameraReleases().raise(m_letGo))
        return;
    for (const Camera *camera : {&m_top, &m_bottom}) {
        if (camera->ticket)
            cameraReleases().letGo(*camera->ticket);
    }
    // Queued even when close() calls from the worker's own thread. The timers are children of this
    // object and must be stopped and deleted in its thread, not in the caller's.
    QMetaObject::invokeMethod(this, [this] { releaseAll(); }, Qt::QueuedConnection);
}

void CVCaptureThread::close()
{
    letGo();
}

void CVCaptureThread::releaseAll()
{
    qCDebug(lcCalibration) << "Close CameraThread";
    release(m_top);
    release(m_bottom);
    endPlaces();
    emit finished();
}

void CVCaptureThread::endPlaces()
{
    for (Camera *camera : {&m_top, &m_bottom}) {
        // The exchange empties the ticket as it is handed over, so a place ends once although both
        // releaseAll() and the destructor come here.
        if (camera->ticket)
            cameraReleases().end(*std::exchange(camera->ticket, std::nullopt));
    }
}

void CVCaptureThread::process()
{
    qCDebug(lcCalibration) << "hello";
    // The main window let go of the cameras as the wizard opened; in this
    // thread it is safe to wait a moment until they are released. Not for
    // the wizard's own release: it calls this wait off. One bound for both.
    const QDeadlineTimer bound(CameraOpenAfterReleasesMs);
    bool free = true;
    for (const Camera *camera : {&m_top, &m_bottom}) {
        // The wait stands left of "&& free" so that the second camera is still waited for after
        // the first wait failed. Both draw on one deadline: if the first uses it up, the second
        // gets 0 ms.
        if (camera->ticket && !m_letGo)
            free = cameraReleases().awaitTurn(*camera->ticket, int(bound.remainingTime()), m_letGo) && free;
    }
    if (m_letGo) {
        qCDebug(lcCalibration) << "the cameras were let go of before they opened; not opened";
        return;
    }
    if (!free)
        qCWarning(lcCalibration) << "a camera of the main window is not released yet; opening all the same";
    Init_Camera();
    OpenCamara_Top();
    OpenCamara_Bottom();
}

void CVCaptureThread::Init_Camera()
{
    m_top.timer = new QTimer(this);
    m_bottom.timer = new QTimer(this);
    connect(m_top.timer, &QTimer::timeout, this, &CVCaptureThread::ReadFrame_Top);
    connect(m_bottom.timer, &QTimer::timeout, this, &CVCaptureThread::ReadFrame_Bottom);
}

void CVCaptureThread::open(Camera &camera, bool top)
{
    if (m_letGo)
        return;
    // CloseCamara_Top() and CloseCamara_Bottom() delete the timer, so a camera opened again needs
    // a new one, connected to its own read slot.
    if (!camera.timer) {
        camera.timer = new QTimer(this);
        connect(camera.timer, &QTimer::timeout, this, top ? &CVCaptureThread::ReadFrame_Top : &CVCaptureThread::ReadFrame_Bottom);
    }
    CameraBackend &backend = *m_backend;
    camera.capture = camera.device ? backend.openDevice(*camera.device) : nullptr;
    if (camera.capture) {
        camera.capture->setProperty(cv::CAP_PROP_FRAME_WIDTH, FrameWidth);
        camera.capture->setProperty(cv::CAP_PROP_FRAME_HEIGHT, FrameHeight);
        // The controls go to this camera: selected by its unique id first.
        CameraControls &controls = backend.controls();
        if (controls.initCameraControl(camera.device->uniqueId)) {
            controls.setAutoExposureModeC(1);
            controls.setFocusC(Focus);
        }
    } else {
        qCDebug(lcCalibration) << (top ? "top camera" : "bottom camera") << "did not open";
    }
    // Started even when the camera did not open; the read slots then find no capture and do
    // nothing.
    camera.timer->start(ReadIntervalMs);
}

void CVCaptureThread::release(Camera &camera)
{
    // Can be called repeatedly, as the destructor does after releaseAll(): each part is left null
    // or empty. The timer goes before the capture it reads from.
    if (camera.timer) {
        camera.timer->stop();
        delete camera.timer;
        camera.timer = nullptr;
    }
    camera.capture.reset();
    camera.frame.release();
}

void CVCaptureThread::OpenCamara_Top()
{
    open(m_top, true);
}

void CVCaptureThread::OpenCamara_Bottom()
{
    open(m_bottom, false);
}

void CVCaptureThread::CloseCamara_Top()
{
    release(m_top);
}

void CVCaptureThread::CloseCamara_Bottom()
{
    release(m_bottom);
}

void CVCaptureThread::ReadFrame_Top()
{
    if (!m_letGo && m_top.capture)
        m_top.frame = m_top.capture->grabFrame();
}

void CVCaptureThread::ReadFrame_Bottom()
{
    if (m_letGo || !m_bottom.capture)
        return;
    m_bottom.frame = m_bottom.capture->grabFrame();
    // The camera is read on every tick, but while a picture is outstanding the frame is only
    // stored, which saves the conversion. The next picture sent is therefore a current one, not a
    // backlog.
    if (m_bottom.frame.empty() || m_frameOutstanding)
        return;
    const QImage picture = calibrationPicture(m_bottom.frame);
    if (picture.isNull())
        return;
    // Set only once a picture really goes out; set earlier, a failed conversion would hold the
    // preview back for an acknowledgement that never comes.
    m_frameOutstanding = true;
    emit Stream_Bottom_Frame(picture);
}

void CVCaptureThread::Frame_Shown()
{
    m_frameOutstanding = false;
}

void CVCaptureThread::takePicture(Camera &camera, const QString &prefix, int number)
{
    if (m_letGo || !camera.capture)
        return;
    // Grabs a new frame instead of using the timer's last one, which can be a whole read interval
    // old.
    camera.frame = camera.capture->grabFrame();
    const QImage picture = calibrationPicture(camera.frame);
    if (picture.isNull())
        return;
    // Number 3 with prefix T_ gives T_3.jpg. The file is opened only after the picture proved
    // valid, so a failed grab leaves an earlier file of that name intact; a good one replaces it.
    // A failed save is only logged.
    const QString name = prefix + QString::number(number) + QStringLiteral(".jpg");
    QFile file(m_folder + QLatin1Char('/') + name);
    bool saved = false;
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        saved = picture.save(&file, "JPG", 100);
    qCDebug(lcCalibration).noquote() << "cvSaveImage(), " << name << "isSuccessful = " << (saved ? "true" : "false");
}

void CVCaptureThread::TakingPictures_Top(int number)
{
    takePicture(m_top, QStringLiteral("T_"), number);
}

void CVCaptureThread::TakingPictures_Bottom(int number)
{
    takePicture(m_bottom, QStringLiteral("B_"), number);
}
