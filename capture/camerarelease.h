#pragma once
// What every camera thread of the program shares (the previews' feeds, the
// calibration wizard's worker): the book of cameras in the order they were
// made, through which a camera about to open waits for the release of every
// camera before it that may hold its device, the one it replaces among
// them; the camera threads that have not ended, which the program's end
// looks at; and the deletion of a thread's QThread object once the thread
// has ended, so that the thread that made it never waits for a camera (Qt's
// ~QThread waits for a thread still finishing).
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>

class QThread;

// How long a camera about to open waits for the cameras before it: a read
// under way returns within a frame's time, a camera that stalls is opened
// after it all the same.
constexpr int CameraOpenAfterReleasesMs = 3000;

// Cameras in the order they were made, until their release is done. Each
// has a ticket, in that order, and the device it opens. Thread-safe.
//
// A camera takes its place as it is made, before it opens, and whatever
// its maker does next: the one it replaces may be let go of before or
// after it, and it waits for that release either way.
class CameraReleaseBook
{
public:
    // A camera of `device` (empty: unknown) is made; its ticket.
    quint64 place(const QString &device);
    // The camera of `ticket` is let go of: its release begins.
    void letGo(quint64 ticket);
    // The release of `ticket` is done, or the camera never opened; once is
    // enough, again changes nothing.
    void end(quint64 ticket);
    // Sets `flag` and wakes every wait, which looks at it under the lock;
    // whether it was set already.
    bool raise(std::atomic<bool> &flag);

    // For the camera of `ticket`, about to open: waits up to `ms` until no
    // camera placed before it may hold its device, or until `stop` is
    // raised; whether none does. A camera let go of holds its device until
    // its release is done, and may hold any device when either names none;
    // one not let go of yet holds its device when both name the same (the
    // one replaced, which its maker lets go of next). A camera that has
    // once made an open wait its whole bound is not waited for again.
    bool awaitTurn(quint64 ticket, int ms, const std::atomic<bool> &stop);
    // Waits up to `ms` until the releases of every camera let go of so far
    // are done; whether they are. For the program's end and tests.
    bool awaitReleases(int ms);
    // How many opens wait in awaitTurn now (tests see an open held up).
    int opensWaiting();

private:
    struct Camera {
        QString device;        // empty: unknown
        bool letGo = false;    // its release is under way
        bool overdue = false;  // an open has waited its whole bound for it
    };
    bool holds(const Camera &earlier, const QString &device) const;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    quint64 m_next = 0;
    std::map<quint64, Camera> m_cameras;
    int m_waiting = 0;
};

// The program's one book. Made once and never destroyed: a camera thread
// may still wait on it, or finish a release into it, while the program
// ends, and a condition variable destroyed with a waiter on it would hold
// up the end.
CameraReleaseBook &cameraReleases();

// A thread for cameras, named `name`, not started: noted until it has
// ended (cameraThreadsEnded), and its QThread object deleted once it has
// ended, looked at from the event loop of the thread that made it, never
// waiting (its last release may still be under way after its finished()).
// Made and deleted on that one thread.
QThread *newCameraThread(const QString &name);
// Waits up to `ms` until every camera thread has ended; whether they have.
// From the thread that made them: for the program's end, which must not
// tear down what a camera thread still uses.
bool cameraThreadsEnded(int ms);
