#pragma once
// What every camera thread of the program shares as it lets go of its
// cameras (the previews' feeds, the calibration wizard's worker): the book
// of releases under way, through which a camera about to open waits for the
// releases begun before it, and the deletion of the thread's QThread object
// once the thread has ended, so that the thread that made it never waits
// for a camera (Qt's ~QThread waits for a thread still finishing).
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>

class QThread;

// How long a camera about to open waits for the releases of its device
// begun before: a read under way returns within a frame's time, a camera
// that stalls is opened after it all the same.
constexpr int CameraOpenAfterReleasesMs = 3000;

// Releases begun and not done yet. Each has a ticket, in the order they
// were begun, and the device it holds. Thread-safe.
class CameraReleaseBook
{
public:
    // The ticket of the next release begun: a camera that takes it before
    // it opens waits only for releases with a smaller one, never for its
    // own.
    quint64 nextTicket();
    // A release of `device` (empty: unknown, holds up every open) begins;
    // its ticket.
    quint64 begin(const QString &device);
    // The release of `ticket` is done.
    void end(quint64 ticket);
    // Sets `flag` and wakes every wait, which looks at it under the lock;
    // whether it was set already.
    bool raise(std::atomic<bool> &flag);

    // Waits up to `ms` until no release with a ticket below `before` holds
    // `device` (any device when either names none), or until `stop` is
    // raised; whether those releases are done. For an open (`stop` given),
    // a release that has once made an open wait its whole bound is not
    // waited for, and those still under way when this bound runs out are
    // not waited for again.
    bool await(quint64 before, const QString &device, int ms, const std::atomic<bool> *stop = nullptr);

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

// The program's one book. Made once and never destroyed: a camera thread
// may still wait on it, or finish a release into it, while the program
// ends, and a condition variable destroyed with a waiter on it would hold
// up the end.
CameraReleaseBook &cameraReleases();

// Deletes `thread` once its thread has ended, looking again from the event
// loop of the thread `thread` belongs to until then; never waits. For a
// camera thread's finished(): its last release may still be under way
// after it.
void deleteOnceEnded(QThread *thread);
