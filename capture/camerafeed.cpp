#include "capture/camerafeed.h"

#include "app/logging.h"
#include "capture/camerabackend.h"
#include "capture/camerarelease.h"
#include "capture/previewpicture.h"
#include "capture/turntablemotion.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

// Lives on the feed's thread and owns the capture there.
class CameraFeedWorker : public QObject
{
    Q_OBJECT

public:
    CameraFeedWorker(const QString &device, CameraFeed::Opener opener)
        : m_opener(std::move(opener)), m_ticket(cameraReleases().place(device))
    {
    }

    // From the thread that made the feed, as the feed is deleted: the open
    // not begun yet, the wait before it and the reads asked for are called
    // off, and the release is booked, so that a camera waits for it.
    void letGo()
    {
        cameraReleases().raise(m_letGo);
        cameraReleases().letGo(m_ticket);
    }

    void open()
    {
        const bool free = cameraReleases().awaitTurn(m_ticket, CameraOpenAfterReleasesMs, m_letGo);
        if (m_letGo) {
            qCDebug(lcCamera) << "camera feed: let go of before its camera opened; not opened";
            m_opener = nullptr;
            return;
        }
        if (!free)
            qCWarning(lcCamera) << "camera feed: a camera let go of is not released yet; opening all the same";
        if (m_opener)
            m_capture = m_opener();
        m_opener = nullptr;
        if (!m_capture)
            qCWarning(lcCamera) << "camera feed: no capture";
    }

    // The feed was let go of: the capture goes (a slow close takes its time
    // here, not on any other thread) and the thread ends.
    void release()
    {
        m_opener = nullptr;
        m_capture.reset();
        cameraReleases().end(m_ticket);
        QThread::currentThread()->quit();
    }

    void capture(const QSize &previewSize)
    {
        if (m_letGo)
            return;
        CapturedFrame result;
        const qint64 readTime = turntableClockMs();
        const cv::Mat frame = m_capture ? m_capture->grabFrame() : cv::Mat();
        if (!frame.empty()) {
            result.timeMs = m_capture->frameTimeMs().value_or(readTime);
            result.picture = capturePicture(frame);
            result.preview = turnedPreview(frame, previewSize);
            result.good = !result.picture.isNull();
        }
        emit captured(result);
    }

    void read(const QSize &previewSize)
    {
        if (m_letGo)
            return;
        FeedFrame result;
        if (m_capture)
            result.frame = m_capture->grabFrame();
        if (!result.frame.empty())
            result.preview = turnedPreview(result.frame, previewSize);
        emit done(result);
    }

    void setProperty(int property, double value)
    {
        if (m_letGo)
            return;
        if (m_capture && !m_capture->setProperty(property, value))
            qCDebug(lcCamera) << "camera feed: property" << property << "=" << value << "refused";
    }

signals:
    void done(const FeedFrame &result);
    void captured(const CapturedFrame &result);

private:
    CameraFeed::Opener m_opener;
    const quint64 m_ticket;
    std::atomic<bool> m_letGo{false};
    std::unique_ptr<CameraCapture> m_capture;
};

CameraFeed::CameraFeed(Opener opener, QObject *parent) : CameraFeed(QString(), std::move(opener), parent) {}

CameraFeed::CameraFeed(QString device, Opener opener, QObject *parent) : QObject(parent)
{
    static const int registered = qRegisterMetaType<FeedFrame>() + qRegisterMetaType<CapturedFrame>();
    Q_UNUSED(registered);
    m_thread = newCameraThread(QStringLiteral("camera feed"));
    m_worker = new CameraFeedWorker(device, std::move(opener));
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &CameraFeedWorker::done, this, &CameraFeed::takeResult);
    connect(m_worker, &CameraFeedWorker::captured, this, &CameraFeed::captured);
    m_thread->start();
    QMetaObject::invokeMethod(m_worker, [w = m_worker] { w->open(); }, Qt::QueuedConnection);
}

CameraFeed::~CameraFeed()
{
    disconnect(m_worker, nullptr, this, nullptr);
    m_worker->letGo();
    // A read of a camera can take a frame's time, one that stalls seconds:
    // the release comes after it, on the feed's thread, which then ends;
    // the worker and the thread object go after that (connected at
    // construction).
    QMetaObject::invokeMethod(m_worker, [w = m_worker] { w->release(); }, Qt::QueuedConnection);
}

void CameraFeed::whenReleased(QObject *context, std::function<void()> released)
{
    // The thread object goes last, once its thread has ended after the
    // release.
    connect(m_thread, &QObject::destroyed, context, [released = std::move(released)] { released(); });
}

bool CameraFeed::awaitReleases(int ms)
{
    return cameraReleases().awaitReleases(ms);
}

CameraFeed::Poll CameraFeed::poll(const QSize &previewSize)
{
    m_previewSize = previewSize;
    m_capturing = false;
    Poll result = Poll::Pending;
    if (!m_results.isEmpty()) {
        const FeedFrame taken = m_results.takeFirst();
        m_frame = taken.frame;
        m_preview = taken.preview;
        result = m_frame.empty() ? Poll::Empty : Poll::Good;
    }
    readAhead();
    return result;
}

void CameraFeed::readAhead()
{
    if (m_capturing || m_inFlight || m_results.size() >= 2)
        return;
    m_inFlight = true;
    QMetaObject::invokeMethod(m_worker, [w = m_worker, size = m_previewSize] { w->read(size); }, Qt::QueuedConnection);
}

void CameraFeed::requestCapture(const QSize &previewSize)
{
    // The previews' reads ahead stop until the next poll: they would only
    // hold up the capture's reads.
    m_capturing = true;
    m_results.clear();
    QMetaObject::invokeMethod(m_worker, [w = m_worker, previewSize] { w->capture(previewSize); },
                              Qt::QueuedConnection);
}

cv::Mat *CameraFeed::frame()
{
    return m_frame.empty() ? nullptr : &m_frame;
}

void CameraFeed::setProperty(int property, double value)
{
    QMetaObject::invokeMethod(m_worker, [w = m_worker, property, value] { w->setProperty(property, value); },
                              Qt::QueuedConnection);
}

void CameraFeed::waitForIdle()
{
    QMetaObject::invokeMethod(m_worker, [] {}, Qt::BlockingQueuedConnection);
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void CameraFeed::takeResult(const FeedFrame &result)
{
    m_results.append(result);
    m_inFlight = false;
    readAhead();
    emit frameReady();
}

#include "camerafeed.moc"
