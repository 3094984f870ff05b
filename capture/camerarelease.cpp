#include "capture/camerarelease.h"

#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>

quint64 CameraReleaseBook::nextTicket()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_next;
}

quint64 CameraReleaseBook::begin(const QString &device)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_underWay[m_next] = Release{device, false};
    return m_next++;
}

void CameraReleaseBook::end(quint64 ticket)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_underWay.erase(ticket);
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

bool CameraReleaseBook::await(quint64 before, const QString &device, int ms, const std::atomic<bool> *stop)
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
    if (m_changed.wait_for(lock, std::chrono::milliseconds(qMax(0, ms)), [&] { return (stop && *stop) || done(); }))
        return done();
    if (open) {
        for (auto it = m_underWay.begin(); it != m_underWay.lower_bound(before); ++it) {
            if (blocking(it->second))
                it->second.overdue = true;
        }
    }
    return false;
}

CameraReleaseBook &cameraReleases()
{
    static CameraReleaseBook *const book = new CameraReleaseBook;
    return *book;
}

void deleteOnceEnded(QThread *thread)
{
    if (thread->wait(0)) {
        delete thread;
        return;
    }
    QTimer::singleShot(2, thread, [thread] { deleteOnceEnded(thread); });
}
