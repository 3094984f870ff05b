#include "capture/camerafeed.h"

#include "app/logging.h"
#include "capture/camerabackend.h"
#include "capture/previewpicture.h"
#include "capture/turntablemotion.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

namespace {

// How long a camera about to open waits for the releases of its device
// begun before: a read under way returns within a frame's time, a camera
// that stalls is opened after it all the same.
constexpr int OpenAfterReleasesMs = 3000;

// The releases of feeds let go of that their threads have not finished.
// Each has a ticket, in the order the feeds were let go of, and the device
// it holds. Made once and never destroyed: a feed's thread may still wait
// on it, or finish a release into it, while the program ends, and a
// condition variable destroyed with a waiter on it would hold up the end.
class ReleaseBook
{
public:
    // The ticket of the next release begun: a feed made now waits only for
    // releases with a smaller one.
    quint64 nextTicket()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_next;
    }

    quint64 begin(const QString &device)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_underWay[m_next] = Release{device, false};
        return m_next++;
    }

    void end(quint64 ticket)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_underWay.erase(ticket);
        }
        m_changed.notify_all();
    }

    // Sets `flag` and wakes every wait, which looks at it under the lock.
    void raise(std::atomic<bool> &flag)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            flag = true;
        }
        m_changed.notify_all();
    }

    // Waits up to `ms` until no release with a ticket below `before` holds
    // `device` (any device when either names none), or until `stop` is
    // raised; whether those releases are done. For an open (`stop` given),
    // a release that has once made an open wait its whole bound is not
    // waited for, and those still under way when this bound runs out are
    // not waited for again.
    bool await(quint64 before, const QString &device, int ms, const std::atomic<bool> *stop = nullptr)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const bool open = stop != nullptr;
        auto blocking = [&](const Release &r) {
            return !(open && r.overdue) && (device.isEmpty() || r.device.isEmpty() || r.device == device);
        };
        auto done = [&] {
            return std::none_of(m_underWay.begin(), m_underWay.lower_bound(before),
                                [&](const auto &entry) { return blocking(entry.second); });
        };
        if (m_changed.wait_for(lock, std::chrono::milliseconds(qMax(0, ms)),
                               [&] { return (stop && *stop) || done(); }))
            return done();
        if (open) {
            for (auto it = m_underWay.begin(); it != m_underWay.lower_bound(before); ++it) {
                if (blocking(it->second))
                    it->second.overdue = true;
            }
        }
        return false;
    }

private:
    struct Release {
        QString device;  // empty: unknown, holds up every open
        bool overdue;    // an open has waited its whole bound for it
    };
    std::mutex m_mutex;
    std::condition_variable m_changed;
    quint64 m_next = 0;
    std::map<quint64, Release> m_underWay;
};

ReleaseBook &releases()
{
    static ReleaseBook *const book = new ReleaseBook;
    return *book;
}

// Deletes a feed's QThread object once its thread has ended. ~QThread
// waits for a thread still finishing, and the window must not: until then
// the look is repeated from the event loop.
void deleteOnceEnded(QThread *thread)
{
    if (thread->wait(0)) {
        delete thread;
        return;
    }
    QTimer::singleShot(2, thread, [thread] { deleteOnceEnded(thread); });
}

} // namespace

// Lives on the feed's thread and owns the capture there.
class CameraFeedWorker : public QObject
{
    Q_OBJECT

public:
    CameraFeedWorker(QString device, CameraFeed::Opener opener)
        : m_device(std::move(device)), m_opener(std::move(opener)), m_before(releases().nextTicket())
    {
    }

    const QString &device() const { return m_device; }

    // From the thread that made the feed, as the feed is deleted: the open
    // not begun yet, the wait before it and the reads asked for are called
    // off.
    void letGo() { releases().raise(m_letGo); }

    void open()
    {
        const bool free = releases().await(m_before, m_device, OpenAfterReleasesMs, &m_letGo);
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
    void release(quint64 ticket)
    {
        m_opener = nullptr;
        m_capture.reset();
        releases().end(ticket);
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
    const QString m_device;
    CameraFeed::Opener m_opener;
    const quint64 m_before;
    std::atomic<bool> m_letGo{false};
    std::unique_ptr<CameraCapture> m_capture;
};

CameraFeed::CameraFeed(Opener opener, QObject *parent) : CameraFeed(QString(), std::move(opener), parent) {}

CameraFeed::CameraFeed(QString device, Opener opener, QObject *parent) : QObject(parent)
{
    static const int registered = qRegisterMetaType<FeedFrame>() + qRegisterMetaType<CapturedFrame>();
    Q_UNUSED(registered);
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("camera feed"));
    m_worker = new CameraFeedWorker(std::move(device), std::move(opener));
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    QThread *thread = m_thread;
    connect(m_thread, &QThread::finished, m_thread, [thread] { deleteOnceEnded(thread); });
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
    const quint64 ticket = releases().begin(m_worker->device());
    QMetaObject::invokeMethod(m_worker, [w = m_worker, ticket] { w->release(ticket); }, Qt::QueuedConnection);
}

void CameraFeed::whenReleased(QObject *context, std::function<void()> released)
{
    // The thread object goes last, once its thread has ended after the
    // release.
    connect(m_thread, &QObject::destroyed, context, [released = std::move(released)] { released(); });
}

bool CameraFeed::awaitReleases(int ms)
{
    ReleaseBook &book = releases();
    return book.await(book.nextTicket(), QString(), ms);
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
