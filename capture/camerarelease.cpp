#include "capture/camerarelease.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <vector>

quint64 CameraReleaseBook::place(const QString &device)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cameras[m_next].device = device;
    return m_next++;
}

void CameraReleaseBook::letGo(quint64 ticket)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_cameras.find(ticket);
        if (it != m_cameras.end())
            it->second.letGo = true;
    }
    // An open that waits for every camera let go of (one of unknown device)
    // may wait for this one now.
    m_changed.notify_all();
}

void CameraReleaseBook::end(quint64 ticket)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_cameras.erase(ticket);
    }
    m_changed.notify_all();
}

bool CameraReleaseBook::raise(std::atomic<bool> &flag)
{
    bool was;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        was = flag.exchange(true);
    }
    m_changed.notify_all();
    return was;
}

bool CameraReleaseBook::holds(const Camera &earlier, const QString &device) const
{
    if (earlier.overdue)
        return false;
    if (!device.isEmpty() && earlier.device == device)
        return true;
    // Two cameras in use side by side, one of them of unknown device, are
    // no pair of which one replaces the other.
    return earlier.letGo && (device.isEmpty() || earlier.device.isEmpty());
}

bool CameraReleaseBook::awaitTurn(quint64 ticket, int ms, const std::atomic<bool> &stop)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto own = m_cameras.find(ticket);
    // Ended already: let go of and released before it opened.
    if (own == m_cameras.end())
        return true;
    const QString device = own->second.device;
    auto free = [&] {
        return std::none_of(m_cameras.begin(), m_cameras.lower_bound(ticket),
                            [&](const auto &entry) { return holds(entry.second, device); });
    };
    ++m_waiting;
    const bool ended = m_changed.wait_for(lock, std::chrono::milliseconds(qMax(0, ms)), [&] { return stop || free(); });
    --m_waiting;
    if (ended)
        return free();
    for (auto it = m_cameras.begin(); it != m_cameras.lower_bound(ticket); ++it) {
        if (holds(it->second, device))
            it->second.overdue = true;
    }
    return false;
}

bool CameraReleaseBook::awaitReleases(int ms)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const quint64 before = m_next;
    return m_changed.wait_for(lock, std::chrono::milliseconds(qMax(0, ms)), [&] {
        return std::none_of(m_cameras.begin(), m_cameras.lower_bound(before),
                            [](const auto &entry) { return entry.second.letGo; });
    });
}

int CameraReleaseBook::opensWaiting()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waiting;
}

CameraReleaseBook &cameraReleases()
{
    static CameraReleaseBook *const book = new CameraReleaseBook;
    return *book;
}

namespace {

// The camera threads not deleted yet. Made once and never destroyed, as
// the book; touched only by the thread that makes and deletes them.
std::vector<QPointer<QThread>> &cameraThreads()
{
    static auto *const threads = new std::vector<QPointer<QThread>>;
    return *threads;
}

void deleteOnceEnded(QThread *thread)
{
    if (thread->wait(0)) {
        delete thread;
        return;
    }
    QTimer::singleShot(2, thread, [thread] { deleteOnceEnded(thread); });
}

}

QThread *newCameraThread(const QString &name)
{
    auto *thread = new QThread;
    thread->setObjectName(name);
    std::vector<QPointer<QThread>> &threads = cameraThreads();
    threads.erase(std::remove(threads.begin(), threads.end(), nullptr), threads.end());
    threads.emplace_back(thread);
    QObject::connect(thread, &QThread::finished, thread, [thread] { deleteOnceEnded(thread); });
    return thread;
}

bool cameraThreadsEnded(int ms)
{
    const QDeadlineTimer bound(qMax(0, ms));
    const std::vector<QPointer<QThread>> &threads = cameraThreads();
    return std::all_of(threads.begin(), threads.end(),
                       [&](const QPointer<QThread> &thread) { return !thread || thread->wait(bound); });
}
