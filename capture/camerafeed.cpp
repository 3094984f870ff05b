#include "capture/camerafeed.h"

#include "app/logging.h"
#include "capture/camerabackend.h"
#include "capture/previewpicture.h"
#include "capture/turntablemotion.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// How long a camera about to open waits for the captures let go of before:
// a read under way returns within a frame's time, a camera that stalls is
// opened after it all the same.
constexpr int OpenAfterReleasesMs = 3000;

// Captures of feeds let go of that their threads have not released yet.
std::mutex releaseMutex;
std::condition_variable releaseDone;
int releasesUnderWay = 0;

} // namespace

// Lives on the feed's thread and owns the capture there.
class CameraFeedWorker : public QObject
{
    Q_OBJECT

public:
    explicit CameraFeedWorker(CameraFeed::Opener opener) : m_opener(std::move(opener)) {}

    // Deleted on its thread when the feed, let go of, has ended it.
    ~CameraFeedWorker() override
    {
        m_capture.reset();
        {
            std::lock_guard<std::mutex> lock(releaseMutex);
            --releasesUnderWay;
        }
        releaseDone.notify_all();
    }

    void open()
    {
        if (!CameraFeed::awaitReleases(OpenAfterReleasesMs))
            qCWarning(lcCamera) << "camera feed: a camera let go of is not released yet; opening all the same";
        if (m_opener)
            m_capture = m_opener();
        m_opener = nullptr;
        if (!m_capture)
            qCWarning(lcCamera) << "camera feed: no capture";
    }

    void capture(const QSize &previewSize)
    {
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
        FeedFrame result;
        if (m_capture)
            result.frame = m_capture->grabFrame();
        if (!result.frame.empty())
            result.preview = turnedPreview(result.frame, previewSize);
        emit done(result);
    }

    void setProperty(int property, double value)
    {
        if (m_capture && !m_capture->setProperty(property, value))
            qCDebug(lcCamera) << "camera feed: property" << property << "=" << value << "refused";
    }

signals:
    void done(const FeedFrame &result);
    void captured(const CapturedFrame &result);

private:
    CameraFeed::Opener m_opener;
    std::unique_ptr<CameraCapture> m_capture;
};

CameraFeed::CameraFeed(Opener opener, QObject *parent) : QObject(parent)
{
    static const int registered = qRegisterMetaType<FeedFrame>() + qRegisterMetaType<CapturedFrame>();
    Q_UNUSED(registered);
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("camera feed"));
    m_worker = new CameraFeedWorker(std::move(opener));
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    connect(m_worker, &CameraFeedWorker::done, this, &CameraFeed::takeResult);
    connect(m_worker, &CameraFeedWorker::captured, this, &CameraFeed::captured);
    m_thread->start();
    QMetaObject::invokeMethod(m_worker, [w = m_worker] { w->open(); }, Qt::QueuedConnection);
}

CameraFeed::~CameraFeed()
{
    disconnect(m_worker, nullptr, this, nullptr);
    {
        std::lock_guard<std::mutex> lock(releaseMutex);
        ++releasesUnderWay;
    }
    // A read of a camera can take a frame's time, one that stalls seconds:
    // the thread ends after it, and the worker, with the capture, and the
    // thread go then (connected at construction).
    m_thread->quit();
}

void CameraFeed::whenReleased(QObject *context, std::function<void()> released)
{
    // The worker's own end comes after its capture's release.
    connect(m_worker, &QObject::destroyed, context, [released = std::move(released)] { released(); });
}

bool CameraFeed::awaitReleases(int ms)
{
    std::unique_lock<std::mutex> lock(releaseMutex);
    return releaseDone.wait_for(lock, std::chrono::milliseconds(ms), [] { return releasesUnderWay == 0; });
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
