#pragma once
// One open camera for the previews: its capture runs on a thread of its own,
// where frames are read and turned into preview pictures, so a full-size
// frame's decoding and scaling never holds up the window. The window asks
// for frames one at a time (poll) and takes each result on a later call.
// The worker reads one frame ahead of the window, so that it stays busy
// while the window shows the last one; it stops when two results wait.
// Everything but the worker runs in the thread that made the feed.
//
// A feed is let go of without a wait: its thread releases the capture once
// the read under way has returned, skips the reads asked for after it, and
// ends; its QThread object is deleted only once the thread has ended, so
// the thread that made the feed never waits for a camera. A camera in use
// by a feed let go of would refuse to open again, so a feed opens its
// device only once every feed of that device made before it has been let go
// of and released, the one it replaces among them, whether its maker let go
// of that one before making it or after (within a bound; a feed that has
// once made an open wait its whole bound is not waited for again). A feed
// let go of before its device opened never opens it. What the opener uses
// it holds itself (the backend by shared ownership): a feed's thread can
// outlive the window.
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <opencv2/core.hpp>

#include <functional>
#include <memory>

class CameraCapture;
class QThread;

// The outcome of one frame read on the worker.
struct FeedFrame {
    cv::Mat frame;    // as the camera gave it; empty when the read failed
    QImage preview;   // turned and fitted into the requested size
};
Q_DECLARE_METATYPE(FeedFrame)

// The outcome of one capture read on the worker: everything the capture
// needs of a frame, made off the window's thread.
struct CapturedFrame {
    bool good = false;   // a frame arrived
    qint64 timeMs = 0;   // when it was taken, on the monotonic clock
    QImage picture;      // the whole frame turned a quarter, for the saver
    QImage preview;      // turned and fitted into the requested size
};
Q_DECLARE_METATYPE(CapturedFrame)

class CameraFeedWorker;

class CameraFeed : public QObject
{
    Q_OBJECT

public:
    // Makes the capture on the worker thread (opening a camera can take a
    // moment), once the feeds of `device` made before are let go of and
    // released; an opener that gives nullptr leaves a feed whose reads
    // fail. `device` names what the opener opens (the backend's location);
    // a feed without one waits for the release of every camera made before
    // it and let go of, and its own release holds up every later open.
    using Opener = std::function<std::unique_ptr<CameraCapture>()>;
    explicit CameraFeed(Opener opener, QObject *parent = nullptr);
    CameraFeed(QString device, Opener opener, QObject *parent = nullptr);
    // Lets go of the capture without waiting: the feed's thread releases it
    // after the read under way, and ends. Before the capture has opened, it
    // never opens.
    ~CameraFeed() override;

    // Runs `released` in `context`'s thread once this feed's capture has
    // been released and its thread has ended, after the feed is gone (not
    // when `context` is gone first). Asked before the feed is deleted.
    void whenReleased(QObject *context, std::function<void()> released);
    // Waits up to `ms` until the cameras of every feed deleted so far (and
    // of every calibration worker let go of) have been released; whether
    // they have. For the program's end and tests, not for the window while
    // it runs. Never longer than `ms`, also when the program is ending.
    static bool awaitReleases(int ms);

    enum class Poll {
        Pending,  // no result waiting; a read is under way
        Good,     // a frame arrived: frame() and preview() hold it
        Empty,    // the read gave no frame: frame() is null
    };
    // Takes the oldest read that finished since the last poll, if any, and
    // asks for more frames, to be fitted into previewSize.
    Poll poll(const QSize &previewSize);

    // The capture's read: drops the frames read ahead for the preview (taken
    // before the turntable moved on) and asks the feed's thread for a frame
    // now. Its time (the camera's own timestamp, or the read's), the
    // picture for the saver and a preview fitted into previewSize are made
    // there; captured() brings them. Never waits.
    void requestCapture(const QSize &previewSize);

    // The last frame taken by poll (owned by the feed, valid until the next
    // poll), or null after an empty read or before the first.
    cv::Mat *frame();
    QImage preview() const { return m_preview; }

    // Sets a capture property (cv::CAP_PROP_*) on the worker, after the reads
    // and properties asked for before; the result is only logged.
    void setProperty(int property, double value);

    // Waits until every read and property asked for so far has been done
    // (tests and benchmarks).
    void waitForIdle();

signals:
    // A read finished; poll() takes it.
    void frameReady();
    // A capture read finished.
    void captured(const CapturedFrame &frame);

private:
    void takeResult(const FeedFrame &result);
    void readAhead();

    QThread *m_thread = nullptr;
    CameraFeedWorker *m_worker = nullptr;
    bool m_inFlight = false;
    bool m_capturing = false;
    QSize m_previewSize;
    QList<FeedFrame> m_results;
    cv::Mat m_frame;
    QImage m_preview;
};
