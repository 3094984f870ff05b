/*
 * Holds the state behind one scan: the two camera feeds, the timers of previews, capture, result
 * polls and hints, and the counters the pages show. After the previews, beginCapture and beginTurn
 * set up a schedule that decides at each due instant which camera to read; the frame comes back
 * through takeCapture, until endTurn judges the pictures and writes their angles. handOverCapture
 * then waits for the savers and the camera releases, and pollResult looks for the reconstruction's
 * files. Delayed work carries a serial number, so that what belongs to a capture or hand-over
 * already ended is dropped when it arrives.
 */
#include "scan/scansession.h"

#include "app/logging.h"
#include "app/messages.h"
#include "app/timers.h"
#include "capture/camerabackend.h"
#include "capture/cameradiscovery.h"
#include "capture/camerafeed.h"
#include "capture/picturesavers.h"
#include "capture/saveimgb.h"
#include "capture/saveimgt.h"
#include "capture/previewcount.h"
#include "capture/turntablemotion.h"
#include "scan/reconstruction/pictureangles.h"
#include "scan/scanprogress.h"
#include "scan/workingfolder.h"

#include <QDeadlineTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

// The previews read a frame about thirty times a second.
constexpr int PreviewTickMs = 33;

// The parent owns the timer, so nothing here deletes it. It is returned stopped, with its interval
// set, and a later start() needs no number.
QTimer *makeTimer(QObject *parent, int interval)
{
    auto *timer = new QTimer(parent);
    timer->setInterval(interval);
    return timer;
}

}

// m_savers is built from m_tempDirPath, so the class must declare the path before the savers:
// members are initialised in the order of their declaration, not in the order of this list.
ScanSession::ScanSession(const QString &appData, int captureTickMs, QObject *parent)
    : QObject(parent),
      m_appDataPath(appData),
      m_tempDirPath(appData + QStringLiteral("/temp")),
      m_finalCloudPath(appData + QStringLiteral("/temp/finalCloud.ply")),
      m_finalColorizedPath(appData + QStringLiteral("/temp/finalColorized.ply")),
      m_modelColorPath(appData + QStringLiteral("/temp/model_color.ply")),
      m_savers(std::make_unique<PictureSavers>(m_tempDirPath)),
      m_timerCatchT(makeTimer(this, PreviewTickMs)),
      m_timerCatchB(makeTimer(this, PreviewTickMs)),
      m_timerCatchT_Temp(makeTimer(this, PreviewTickMs)),
      m_timerCatchB_Temp(makeTimer(this, PreviewTickMs)),
      m_timerSaveFrame(makeTimer(this, captureTickMs)),
      m_timerWhiteCloud(makeTimer(this, 3000)),
      m_timerColorCloud(makeTimer(this, 6000)),
      m_timerColorModel(makeTimer(this, 5000)),
      m_timerProgress(makeTimer(this, 5000)),
      m_timerHint(makeTimer(this, 4000))
{
    // An empty clock selects turntableClockMs, so there is a time source before a caller sets
    // another.
    setCaptureClock(nullptr);
    setCaptureStepMs(captureTickMs);
    // The capture tick is armed anew for each step's due instant.
    m_timerSaveFrame->setSingleShot(true);
    // Qt's default coarse timer may be off by some percent of its interval, which would shift the
    // reads against the turn.
    m_timerSaveFrame->setTimerType(Qt::PreciseTimer);
    // Both savers report to the same slot; the serial in the answer, not the sender, decides
    // whether it counts.
    for (FrameSaver *saver : std::initializer_list<FrameSaver *>{m_savers->saveImgB(), m_savers->saveImgT()})
        connect(saver, &FrameSaver::failuresCounted, this, &ScanSession::saverCounted);
}

ScanSession::~ScanSession()
{
    // The timers stop first, so that no tick asks for a frame while the feeds are being let go.
    stopTimers();
    releaseCamerasAndWait();
}

// Puts the session back to where discovery starts. The timers, the stored camera ids, the brand
// and the algorithm stage are left as they are, so a caller that needs them changed must do it
// itself.
void ScanSession::reset(bool alternativePrinter)
{
    m_flag_FindBottomCamera = false;
    m_flag_FindTopCamera = false;
    m_flag_WebCamVIDLower = false;
    m_tempFrameCountB = 0;
    m_cameraLockCountB = 0;
    m_cameraLockCountT = 0;
    m_exchangeLightCount = 0;
    m_flag_ExchangeLightDone = false;
    m_flag_ExchangeLightOnce = true;

    resetCropModes();

    m_qualityMode = alternativePrinter ? 0 : 1;

    m_frameCountB = 0;
    m_frameCountT = 0;
    m_flag_SaveFrameTurn = false;
    m_turnBegun = false;
    m_turnRefused = false;
    // A step queued by the ended capture compares its serial with this one and does nothing.
    ++m_captureSerial;
    m_schedule = capturetick::Schedule();
    m_progressPercent = 0;
    m_flag_ProgressFirst = true;
    m_flag_loadStage = 0;
    // True lets the next poll look at its file at once. It also tells stillToShow that a result
    // taken before the reset is no longer to be shown.
    m_flag_checkWhiteCloud = true;
    m_flag_checkColorCloud = true;
    m_flag_checkColorModel = true;
    // Fresh watches start with no stalled ticks, so patience used up in one scan does not shorten
    // the next.
    m_whiteCloudWatch = resultfile::Watch();
    m_colorCloudWatch = resultfile::Watch();
    m_modelWatch = resultfile::Watch();
    m_flag_Cancelling = false;
    m_hintPage = 0;
    m_hintStep = 0;
    // Dropped before the cameras are released: a release that finishes reaches
    // finishHandOverIfDone, which could otherwise still call the old session's continuation.
    dropHandOver();

    releaseCameras();
}

void ScanSession::stopTimers()
{
    for (QTimer *timer : {m_timerCatchT, m_timerCatchB, m_timerCatchT_Temp, m_timerCatchB_Temp, m_timerSaveFrame,
                          m_timerWhiteCloud, m_timerColorCloud, m_timerColorModel, m_timerProgress, m_timerHint})
        stopIfRunning(timer);
}

void ScanSession::stopPreviews()
{
    for (QTimer *timer : {m_timerCatchT, m_timerCatchB, m_timerCatchT_Temp, m_timerCatchB_Temp})
        stopIfRunning(timer);
}

void ScanSession::stopResultPolls()
{
    for (QTimer *timer : {m_timerWhiteCloud, m_timerColorCloud, m_timerColorModel, m_timerProgress})
        stopIfRunning(timer);
}

bool ScanSession::clearWorkingFolder()
{
    qCDebug(lcScan) << "Delete temp file path";
    m_flag_TempDirRemoved = workingfolder::clear(m_tempDirPath).fresh();
    return m_flag_TempDirRemoved;
}

bool ScanSession::createWorkingFolder()
{
    // A folder that cannot be made is not told here: the savers tell their
    // failed pictures.
    if (workingfolder::create(m_tempDirPath))
        return true;
    qCWarning(lcScan).noquote() << "the working folder could not be created:" << m_tempDirPath;
    return false;
}

// Merges one discovery into what is already known: a camera not found this time keeps its earlier
// id and flag, so two passes that find one camera each add up to both. reset clears the flags but
// not the ids.
void ScanSession::takeDiscovery(const CameraDiscovery &found)
{
    if (found.bottomFound) {
        m_flag_FindBottomCamera = true;
        m_bottomCameraUniqueID = found.bottomUniqueId;
        m_flag_WebCamVIDLower = found.bottomHasCameraVendor;
    }
    if (found.topFound) {
        m_flag_FindTopCamera = true;
        m_topCameraUniqueID = found.topUniqueId;
    }
}

// Replaces one camera's feed, or closes the camera when `feed` is null. The frame pointer goes
// first because it points into the old feed, and the new feed's captures are connected together
// with the camera they belong to.
void ScanSession::openCamera(ScanCamera which, std::unique_ptr<CameraFeed> feed)
{
    const bool bottom = which == ScanCamera::Bottom;
    (bottom ? m_frameB : m_frameT) = nullptr;
    std::unique_ptr<CameraFeed> &place = bottom ? m_camB : m_camT;
    // Asked before letGo, which empties `place`; afterwards it could not be told whether a camera
    // was there to owe an answer.
    const bool readLost = place && m_turnBegun && m_schedule.reading(bottom);
    letGo(place);
    place = std::move(feed);
    if (place)
        connect(place.get(), &CameraFeed::captured, this,
                [this, which](const CapturedFrame &frame) { takeCapture(which, frame); });
    // The read asked of the camera let go will not come back: it counts as
    // one without a frame, once the caller has finished.
    if (readLost)
        QTimer::singleShot(0, this, [this, which] { takeCapture(which, CapturedFrame()); });
}

// Opens both scan cameras or neither: both positions are looked up before a feed is made, so a
// missing camera leaves the present feeds untouched. Returns the messages to show, an empty list
// on success. `configure` runs right after each feed is in its place, so it finds that camera
// already set in the session.
QStringList ScanSession::openScanCameras(const std::shared_ptr<CameraBackend> &backend,
                                         const std::function<void(ScanCamera)> &configure)
{
    const QList<CameraDeviceInfo> devices = backend->devices();
    const ScanCameraOpenIds ids = scanCameraOpenIds(m_flag_StandardBrand == 1);
    const int bottom = positionByIds(devices, ids.bottom);
    const int top = positionByIds(devices, ids.top);
    if (bottom < 0 || top < 0) {
        const QStringList messages = missingCameraMessages(bottom >= 0, top >= 0);
        for (const QString &message : messages)
            qCWarning(lcCamera) << missingCameraLogLine(message) << "with the opening ids";
        return messages;
    }
    // The feed's thread opens the device and may outlive this session and
    // the window: it holds the backend itself. It opens once the feed it
    // replaces, let go of just after it is made, has been released.
    auto openFeed = [&backend](const CameraDeviceInfo &device) {
        // The device's description is copied along with the backend, since `devices` is gone when
        // this function returns and the opener may run later.
        return std::make_unique<CameraFeed>(device.location, [backend, device] { return backend->openDevice(device); });
    };
    openCamera(ScanCamera::Bottom, openFeed(devices.at(bottom)));
    configure(ScanCamera::Bottom);
    openCamera(ScanCamera::Top, openFeed(devices.at(top)));
    configure(ScanCamera::Top);
    // The warm-up previews begin here; warmUpBottomFrame stops both of them when its count is
    // reached.
    startIfIdle(m_timerCatchT_Temp);
    startIfIdle(m_timerCatchB_Temp);
    return {};
}

// Gives up a feed without waiting for its device. The release is counted before it begins and
// taken off the count by the callback, which also lets a waiting hand-over go on. The callback has
// to be registered before reset() destroys the feed. An empty place is not counted.
void ScanSession::letGo(std::unique_ptr<CameraFeed> &place)
{
    if (!place)
        return;
    ++m_camerasReleasing;
    place->whenReleased(this, [this] {
        --m_camerasReleasing;
        finishHandOverIfDone();
    });
    place.reset();
}

void ScanSession::closeCameras()
{
    // With the timers still running, a preview tick would find no feed and count that as an empty
    // frame.
    stopPreviews();
    releaseCameras();
}

void ScanSession::releaseCameras()
{
    // The frames belong to their feeds; the cameras are released for the
    // next session's discovery.
    m_frameB = nullptr;
    m_frameT = nullptr;
    if (m_camB) {
        qCDebug(lcCamera) << "release camB";
        // Goes through openCamera rather than letGo, because a capture read still under way must
        // come back as one without a frame.
        openCamera(ScanCamera::Bottom, nullptr);
    }
    if (m_camT) {
        qCDebug(lcCamera) << "release camT";
        openCamera(ScanCamera::Top, nullptr);
    }
}

void ScanSession::releaseCamerasAndWait()
{
    m_frameB = nullptr;
    m_frameT = nullptr;
    // One bound for both cameras: a camera that does not answer must not
    // hold up the end once for each.
    const QDeadlineTimer bound(500);
    for (const ScanCamera which : {ScanCamera::Bottom, ScanCamera::Top}) {
        if (!camera(which))
            continue;
        qCDebug(lcCamera) << (which == ScanCamera::Bottom ? "release camB" : "release camT");
        openCamera(which, nullptr);
        // The time left shrinks from one camera to the next: if the first wait takes 300 ms, the
        // second gets 200, and once the 500 ms are used up it gets 0.
        if (!CameraFeed::awaitReleases(int(bound.remainingTime())))
            qCWarning(lcCamera) << "camera feed: a read is still under way; the capture goes when it returns";
    }
}

// One preview tick of one camera. Good stores the picture and ends the run of empty frames, Empty
// lengthens that run, and Lost closes the camera. A camera without a feed is treated as Empty, so
// it counts towards a loss as well.
ScanSession::Preview ScanSession::previewTick(ScanCamera which, CameraStage stage, const QSize &previewSize)
{
    const bool bottom = which == ScanCamera::Bottom;
    std::unique_ptr<CameraFeed> &feed = bottom ? m_camB : m_camT;
    cv::Mat *&frame = bottom ? m_frameB : m_frameT;
    qint32 &emptyInARow = bottom ? m_cameraLockCountB : m_cameraLockCountT;
    const CameraFeed::Poll poll = feed ? feed->poll(previewSize) : CameraFeed::Poll::Empty;
    // Returns before `frame` is touched, so the last frame stays usable while the next is on its
    // way.
    if (poll == CameraFeed::Poll::Pending)
        return Preview::Pending;
    frame = feed ? feed->frame() : nullptr;
    if (poll == CameraFeed::Poll::Good) {
        (bottom ? m_previewB : m_previewT) = feed->preview();
        // One good frame starts the count anew, so scattered empty frames do not add up to a loss.
        emptyInARow = 0;
        return Preview::Good;
    }
    const bool lost = countEmptyFrame(emptyInARow);
    if (bottom && stage == CameraStage::WarmUp)
        qCDebug(lcCamera) << "cameraLockCountB = " << m_cameraLockCountB;
    if (!lost)
        return Preview::Empty;
    const bool warmUp = stage == CameraStage::WarmUp;
    // The previews of both cameras stop for this stage although one camera is lost; the other
    // keeps its feed open.
    stopIfRunning(warmUp ? m_timerCatchT_Temp : m_timerCatchT);
    stopIfRunning(warmUp ? m_timerCatchB_Temp : m_timerCatchB);
    // The pointer goes before the feed it points into, and both before the signal, so a listener
    // finds the lost camera already closed.
    frame = nullptr;
    letGo(feed);
    emit cameraLost(which, stage);
    return Preview::Lost;
}

QImage ScanSession::previewPicture(ScanCamera which) const
{
    return which == ScanCamera::Bottom ? m_previewB : m_previewT;
}

// Counts the bottom camera's frames alone. When it returns true both warm-up previews have been
// stopped, so the caller can go on to the next stage without doing so.
bool ScanSession::warmUpBottomFrame()
{
    if (!countWarmUpFrame(m_tempFrameCountB, m_flag_StandardBrand == 1))
        return false;
    stopIfRunning(m_timerCatchT_Temp);
    stopIfRunning(m_timerCatchB_Temp);
    return true;
}

AutoSelection ScanSession::mainBottomFrame()
{
    return countMainBottomFrame(m_exchangeLightCount, m_flag_ExchangeLightDone, m_flag_ExchangeLightOnce);
}

// The stored regions stay as they are until crop mode is entered again; there startFromStandard
// replaces them with the standard rectangle.
void ScanSession::resetCropModes()
{
    for (Crop &c : m_crop) {
        c.editing = false;
        c.startFromStandard = true;
    }
}

// Stores pixels and ratios as given. The two must describe the same rectangle, because later calls
// rebuild the pixels from the ratios.
void ScanSession::setCropRegion(ScanCamera which, const CropRect &pixels, const ratioband &ratios)
{
    Crop &c = crop(which);
    setCropRect(c.pixels, pixels);
    c.ratios = ratios;
}

namespace {

// The stored ratios as a region inside the label at its current size.
CropRect labelRegion(const ratioband &ratios, const QSize &label)
{
    return normalisedCropRect(labelCropRect(ratios, label.width(), label.height()), label.width(), label.height());
}

}

// Starts the editing of one camera's region and returns the rectangle to show. The first entry
// after a reset begins with the standard rectangle; later ones rebuild the last region from its
// ratios, so a label resized meanwhile still shows the same part of the picture. The hints pause
// until confirmCropMode.
CropRect ScanSession::enterCropMode(ScanCamera which, const QSize &label, int standardTop)
{
    stopIfRunning(m_timerHint);
    Crop &c = crop(which);
    c.editing = true;
    if (c.startFromStandard) {
        // Kept inside the label: on a wide, low label the 412:535 rectangle
        // would reach below it.
        const CropRect standard = normalisedCropRect(standardCropRect(label.width(), standardTop), label.width(),
                                                     label.height());
        setCropRect(c.pixels, standard);
        c.ratios = cropRatios(standard, label.width(), label.height());
        c.startFromStandard = false;
    }
    return labelRegion(c.ratios, label);
}

// Computes nothing: the region returned is the one last stored, or the standard one when it was
// not changed.
cameracrop ScanSession::confirmCropMode(ScanCamera which)
{
    Crop &c = crop(which);
    c.editing = false;
    startIfIdle(m_timerHint);
    return c.pixels;
}

// Clips an edited region to the label and stores it. A region with nothing inside the label is
// refused with false, and the earlier one stays.
bool ScanSession::storeCropRegion(ScanCamera which, const cameracrop &region, const QSize &label)
{
    Crop &c = crop(which);
    cameracrop stored = region;
    // Without a label size there is nothing to clip against, and the region is taken as it came.
    if (label.width() > 0 && label.height() > 0) {
        const CropRect inside = normalisedCropRect(cropRectOf(region), label.width(), label.height());
        if (inside.isEmpty())
            return false;
        setCropRect(stored, inside);
    }
    c.pixels = stored;
    // Taken from the clipped region, so that ratios and pixels agree; reseedCropRegion and
    // sensorRegion work from the ratios alone.
    c.ratios = cropRatios(cropRectOf(stored), label.width(), label.height());
    return true;
}

// For a label that has changed its size: the ratios are the lasting form of the region, and the
// pixels are worked out from them again.
cameracrop ScanSession::reseedCropRegion(ScanCamera which, const QSize &label)
{
    Crop &c = crop(which);
    setCropRect(c.pixels, labelRegion(c.ratios, label));
    return c.pixels;
}

cameracrop ScanSession::sensorRegion(ScanCamera which) const
{
    // The stored pixels belong to a label's size, so the sensor's region is derived from the
    // ratios.
    return sensorCrop(crop(which).ratios);
}

// Clears what an earlier capture left but begins no turn: until beginTurn runs, takeCapture drops
// a frame that arrives.
void ScanSession::startCapture()
{
    m_frameCountB = 0;
    m_frameCountT = 0;
    m_flag_SaveFrameTurn = false;
    m_turnBegun = false;
    m_turnRefused = false;
    ++m_captureSerial;
    m_schedule = capturetick::Schedule();
}

void ScanSession::setCapturePreviewSize(ScanCamera which, const QSize &size)
{
    m_capturePreviewSize[which == ScanCamera::Bottom ? 0 : 1] = size;
}

// The clock must be the one that stamps the frames and the turn's evidence, because the schedule
// holds both its readings and the frames' times against the turn's start.
void ScanSession::setCaptureClock(std::function<qint64()> clock)
{
    m_captureClock = clock ? std::move(clock) : std::function<qint64()>(turntableClockMs);
}

void ScanSession::setCaptureStepMs(int ms)
{
    // A step of zero or less would give a schedule that does not advance in time, so 1 ms is the
    // least.
    m_captureStepMs = std::max(1, ms);
}

// Derives the turn's start from the evidence around the printer's command and answer. A second
// call is ignored, so a repeated answer cannot restart a turn under way.
void ScanSession::beginTurn(const capturetick::TurnEvidence &evidence)
{
    if (m_turnBegun)
        return;
    const capturetick::TurnStart start = capturetick::turnStartOf(evidence, m_captureStepMs);
    const qint64 now = m_captureClock();
    const QString leaving = start.leavingMs < 0 ? QStringLiteral("was never seen to leave")
                                                : QStringLiteral("took %1 ms to leave").arg(start.leavingMs);
    const QString answer = start.answerTimed
                               ? QStringLiteral("its answer came %1 ms after it").arg(start.answerDelayMs)
                               : QStringLiteral("its answer came at least %1 ms after it, while the program was held")
                                     .arg(start.answerDelayMs);
    if (!start.known) {
        // Every picture would be placed off by what is not known, and the
        // turn's end with them: no picture is taken. The capture ends from
        // the event loop, never inside the printer's answer that brought it
        // here.
        m_turnBegun = true;
        const bool printerLate = start.refusal == capturetick::TurnStart::Refusal::PrinterLate;
        qCWarning(lcScan).noquote()
            << QStringLiteral("capture: the turn's start is not known to within %1 ms: the command %2, %3; %4")
                   .arg(start.toleranceMs)
                   .arg(leaving, answer,
                        printerLate ? QStringLiteral("the printer answered too late, the capture is refused")
                                    : QStringLiteral("the capture is refused"));
        CaptureStep step;
        step.outcome = printerLate ? capturetick::Outcome::PrinterLate : capturetick::Outcome::StartUnknown;
        step.answerDelayMs = start.answerDelayMs;
        // m_turnBegun is already true, which bars another beginTurn; this flag lets captureTaken
        // tell a refused turn from one whose pictures are in.
        m_turnRefused = true;
        later([this, step] { emit captureStep(step); });
        return;
    }
    startTurn(start.startMs, QStringLiteral("taken halfway between its command and its answer, %1 ms ago, within %2 ms "
                                            "(the command %3, %4)")
                                 .arg(now - start.startMs)
                                 .arg(start.errorMs)
                                 .arg(leaving, answer));
}

// Without evidence the turn is taken to start at this moment.
void ScanSession::beginTurn()
{
    if (m_turnBegun)
        return;
    startTurn(m_captureClock(), QStringLiteral("now"));
}

// Both forms of beginTurn end here. The schedule gets its own copy of the start, the step length
// and the number of pictures, so a change of quality or step length during the turn has no effect
// before the next one.
void ScanSession::startTurn(qint64 startMs, const QString &how)
{
    m_turnBegun = true;
    capturetick::Turn turn;
    turn.startMs = startMs;
    turn.stepMs = m_captureStepMs;
    turn.perCamera = capturetick::picturesPerCamera(m_qualityMode);
    m_schedule = capturetick::Schedule(turn);
    qCDebug(lcScan).noquote() << QStringLiteral("capture: the turn begins, %1 pictures per camera, a step every %2 ms; "
                                                "its start %3")
                                     .arg(turn.perCamera)
                                     .arg(turn.stepMs)
                                     .arg(how);
    // The first decision comes in the next round of the event loop: what it
    // brings (a camera gone, a turn already over) may end the capture, which
    // must not happen inside the printer's answer that began the turn.
    later([this] { decideCapture(); });
}

void ScanSession::later(std::function<void()> step)
{
    // Dropped when the capture it belongs to has ended meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this, serial = m_captureSerial, step = std::move(step)] {
            // The serial is copied when the step is queued and compared when it runs: a step
            // queued at serial 7 is dropped once finishCapture, startCapture or reset has made it
            // 8. With `this` as context, it is dropped as well when the session is destroyed.
            if (serial == m_captureSerial)
                step();
        },
        Qt::QueuedConnection);
}

// A tick that comes before the turn has begun starts it and reads nothing; the first decision then
// follows from the event loop.
void ScanSession::captureTick()
{
    if (!m_turnBegun) {
        beginTurn();
        return;
    }
    decideCapture();
}

// The schedule answers that the turn is over, that a camera is to be read, or neither. Unless the
// turn is over the timer is armed for the next due instant, so the ticks keep themselves going
// until something stops the timer.
void ScanSession::decideCapture()
{
    const capturetick::Decision d = m_schedule.decide(m_captureClock());
    if (d.kind == capturetick::Decision::Kind::End) {
        endTurn();
        return;
    }
    // Armed before the read is asked for: a read that comes back at once
    // finds the capture going on.
    armCaptureTick(d.nextDueMs);
    if (d.kind != capturetick::Decision::Kind::Read)
        return;
    m_flag_SaveFrameTurn = d.bottom;
    const ScanCamera which = d.bottom ? ScanCamera::Bottom : ScanCamera::Top;
    if (CameraFeed *feed = camera(which)) {
        // The answer arrives later by the captured signal that openCamera connected to
        // takeCapture. The size's index follows setCapturePreviewSize: 0 for the bottom camera, 1
        // for the top.
        feed->requestCapture(m_capturePreviewSize[d.bottom ? 0 : 1]);
        return;
    }
    // No camera open: the read comes back empty at once.
    takeCapture(which, CapturedFrame());
}

void ScanSession::armCaptureTick(qint64 dueMs)
{
    // What is left until the instant on the capture clock, read now: a due
    // time already past fires at once, and a tick that comes a little
    // before it (the timer's and the clock's milliseconds are rounded apart)
    // finds nothing due and is armed again for the rest.
    const qint64 left = std::clamp<qint64>(dueMs - m_captureClock(), 0, std::numeric_limits<int>::max());
    // Due at 5400 with the clock at 5367, the timer gets 33 ms; due at 5300, the -67 is raised to
    // 0. The upper bound keeps the 64-bit difference within the int that start() takes.
    m_timerSaveFrame->start(int(left));
}

// Takes in one answered read, with or without a frame. Each read that is accepted leads to one
// captureStep signal, an empty one too, so the listener also hears of a camera that gave nothing.
void ScanSession::takeCapture(ScanCamera which, const CapturedFrame &frame)
{
    const bool bottom = which == ScanCamera::Bottom;
    // A read of an earlier capture, or of a camera not asked, is not this one's.
    if (!m_turnBegun || !m_schedule.reading(bottom))
        return;
    // The frame's own time goes in, not the time of its arrival, and a read without a frame goes
    // in as no time at all. The schedule answers with the picture's number, step and angle, or
    // with no picture, and with how the capture goes on.
    const capturetick::Schedule::Taken taken =
        m_schedule.take(bottom, frame.good ? std::optional<qint64>(frame.timeMs) : std::nullopt);
    CaptureStep step;
    step.bottom = bottom;
    step.arrived = frame.good;
    step.preview = frame.preview;
    step.outcome = taken.outcome;
    m_flag_SaveFrameTurn = !bottom;
    // A good frame is not enough to be saved: the schedule must also have given it a place in the
    // turn.
    if (taken.picture) {
        step.save = true;
        step.picture = frame.picture;
        step.angle = taken.picture->angle;
        step.turnStep = taken.picture->step;
        ++(bottom ? m_frameCountB : m_frameCountT);
        qCDebug(lcScan).noquote() << QStringLiteral("capture: %1 picture %2 at %3 degrees (step %4, frame at %5 ms)")
                                         .arg(bottom ? QStringLiteral("bottom") : QStringLiteral("top"))
                                         .arg(taken.picture->number)
                                         .arg(taken.picture->angle, 0, 'f', 2)
                                         .arg(taken.picture->step)
                                         .arg(frame.timeMs);
    } else if (frame.good) {
        qCDebug(lcScan) << "capture: a frame taken after the turn's end is not kept";
    }
    // Stopped before the signal goes out, so a listener that reacts to the end finds no tick
    // pending.
    if (step.outcome != capturetick::Outcome::Continue)
        stopIfRunning(m_timerSaveFrame);
    // A listener may end the capture from inside this signal, for instance with abandonCapture,
    // which stops the timer. For that reason the timer is asked again below before another
    // decision is made.
    emit captureStep(step);
    // A read that came back late may find the next step due, or the turn over.
    if (step.outcome == capturetick::Outcome::Continue && m_timerSaveFrame->isActive())
        decideCapture();
}

// Ends the turn with one captureStep: Gaps when the verdict calls the pictures unusable, Complete
// otherwise. An angle file that cannot be written leaves the outcome at Complete; the listener has
// to look at anglesWritten and anglesCause.
void ScanSession::endTurn()
{
    stopIfRunning(m_timerSaveFrame);
    CaptureStep step;
    step.verdict = m_schedule.judge();
    // The two cameras take turns, so the pictures of one lie two steps apart. With steps of 3
    // degrees that makes 6, and a largest gap of 9 degrees is logged as 1.50 of a camera's steps.
    const double cameraStep = 2.0 * m_schedule.turn().stepDegrees();
    qCDebug(lcScan).noquote()
        << QStringLiteral("capture: the turn is over: %1 bottom and %2 top pictures, %3 re-timed; largest gap %4 degrees "
                          "(%5 of a camera's steps), at the %6 camera")
               .arg(step.verdict.bottomPictures)
               .arg(step.verdict.topPictures)
               .arg(step.verdict.retimed)
               .arg(step.verdict.largestGapDegrees, 0, 'f', 2)
               .arg(step.verdict.largestGapDegrees / cameraStep, 0, 'f', 2)
               .arg(step.verdict.gapAtBottom ? QStringLiteral("bottom") : QStringLiteral("top"));
    if (!step.verdict.usable) {
        step.outcome = capturetick::Outcome::Gaps;
        qCWarning(lcScan) << "capture: the pictures leave a gap too wide or are too few for a model";
        emit captureStep(step);
        return;
    }
    step.outcome = capturetick::Outcome::Complete;
    // Camera 0 is the bottom one and 1 the top, the same digits that begin the picture files'
    // names.
    std::vector<recon::PictureAngle> angles;
    for (const bool bottom : {false, true})
        for (const capturetick::Picture &p : m_schedule.pictures(bottom))
            angles.push_back({bottom ? 0 : 1, p.number, p.angle});
    // Merges both series into the order of the turn: top pictures at 0 and 6 degrees and a bottom
    // one at 3 become top, bottom, top. Equal angles may come in either order.
    std::sort(angles.begin(), angles.end(),
              [](const recon::PictureAngle &a, const recon::PictureAngle &b) { return a.degrees < b.degrees; });
    std::string cause;
    step.anglesWritten = recon::writePictureAngles(m_tempDirPath.toStdString(), angles, &cause);
    if (!step.anglesWritten) {
        step.anglesCause = QString::fromStdString(cause);
        qCWarning(lcScan).noquote() << "capture: the pictures' angle file cannot be written:" << step.anglesCause;
    }
    emit captureStep(step);
}

// Calls `done` once with the number of failed pictures, when the savers have answered and no
// camera is being released, or when a bound runs out. An earlier hand-over still waiting is
// dropped and its `done` is not called. If nothing is left to wait for, `done` runs before this
// function returns.
void ScanSession::handOverCapture(std::function<void(int)> done)
{
    dropHandOver();
    HandOver &h = m_handOver;
    h.waiting = true;
    h.done = std::move(done);
    // The savers send this serial back with their counts, so it must already be the new one;
    // dropHandOver has raised it.
    h.saversToAnswer = m_savers->askFailedPictures(h.serial);
    const int serial = h.serial;
    // This bound gives up on the cameras alone; savers that have not answered are still waited
    // for.
    QTimer::singleShot(CameraReleaseBoundMs, this, [this, serial] {
        if (serial != m_handOver.serial || !m_handOver.waiting)
            return;
        if (m_camerasReleasing > 0)
            qCWarning(lcCamera) << "capture: a camera is still being released after" << CameraReleaseBoundMs
                                << "ms; the scan goes on without waiting for it";
        m_handOver.camerasWaitedOut = true;
        finishHandOverIfDone();
    });
    QTimer::singleShot(SaverBoundMs, this, [this, serial] {
        if (serial != m_handOver.serial || !m_handOver.waiting)
            return;
        qCWarning(lcCamera) << "capture:" << m_handOver.saversToAnswer
                            << "picture savers have not written what they were given after" << SaverBoundMs << "ms";
        // Each silent saver counts as one failure, so the caller is not told 0 while pictures may
        // be unwritten: 2 failures reported and 1 saver silent give 3.
        m_handOver.failed += m_handOver.saversToAnswer;
        m_handOver.saversToAnswer = 0;
        m_handOver.camerasWaitedOut = true;
        finishHandOverIfDone();
    });
    finishHandOverIfDone();
}

// An answer that comes after the savers' bound finds `waiting` false and is ignored, so its saver
// is not counted a second time.
void ScanSession::saverCounted(int serial, int failed)
{
    if (serial != m_handOver.serial || !m_handOver.waiting)
        return;
    m_handOver.failed += failed;
    --m_handOver.saversToAnswer;
    finishHandOverIfDone();
}

void ScanSession::finishHandOverIfDone()
{
    HandOver &h = m_handOver;
    if (!h.waiting || h.saversToAnswer > 0 || (m_camerasReleasing > 0 && !h.camerasWaitedOut))
        return;
    // The hand-over is closed and its function moved out before the call, because `done` may
    // itself start or drop a hand-over, which would overwrite the function while it runs.
    h.waiting = false;
    const std::function<void(int)> done = std::move(h.done);
    h.done = nullptr;
    done(h.failed);
}

// The continuation is destroyed without being called, so whoever handed over gets no answer after
// a reset or an abandoned capture.
void ScanSession::dropHandOver()
{
    // Answers and bounds of the hand-over dropped find another number.
    ++m_handOver.serial;
    m_handOver.waiting = false;
    m_handOver.saversToAnswer = 0;
    m_handOver.failed = 0;
    m_handOver.camerasWaitedOut = false;
    m_handOver.done = nullptr;
}

// Tells whether the pictures are in although the capture has not been wound up: either the
// hand-over is waiting, or the turn has no read under way and none to come. A refused turn does
// not count.
bool ScanSession::captureTaken() const
{
    if (m_handOver.waiting)
        return true;
    if (!m_turnBegun || m_turnRefused || m_schedule.reading())
        return false;
    // Whether a decision in the middle of the last step would still read it;
    // the schedule itself is left as it is.
    const capturetick::Turn &turn = m_schedule.turn();
    capturetick::Schedule probe = m_schedule;
    // With 10 steps of 400 ms from 1000, the last step runs from 4600 to 5000 and its middle is
    // 1000 + 400 * 9.5 = 4800. If the clock is already past that, the real time is used.
    const qint64 lastStep = turn.startMs + qint64(std::ceil(turn.stepMs * (turn.steps() - 0.5)));
    return probe.decide(std::max(m_captureClock(), lastStep)).kind != capturetick::Decision::Kind::Read;
}

// Ends a capture without a hand-over. The hints stop only while they are on the scanning page; a
// rotation that has moved to another page runs on.
void ScanSession::abandonCapture()
{
    stopIfRunning(m_timerSaveFrame);
    dropHandOver();
    finishCapture();
    if (m_hintPage == scanhints::Scanning)
        stopHints();
}

void ScanSession::finishCapture()
{
    m_frameCountB = 0;
    m_frameCountT = 0;
    m_turnBegun = false;
    m_turnRefused = false;
    // Raised at the end as well as at the start, so steps still queued are dropped even if no new
    // capture follows.
    ++m_captureSerial;
    m_schedule = capturetick::Schedule();
}

ScanSession::CaptureRegions ScanSession::beginCapture()
{
    // Step 3 is the scanning page's own text, so the next tick shows it before the cable warning
    // (step 0) takes its turn.
    setHint(scanhints::Scanning, 3);
    stopPreviews();
    startCapture();
    return {sensorRegion(ScanCamera::Bottom), sensorRegion(ScanCamera::Top)};
}

// Clears the capture before the progress updates begin, so a read that comes back late is dropped
// by takeCapture.
void ScanSession::beginReconstruction()
{
    finishCapture();
    setHint(scanhints::Reconstructing, 4);
    startIfIdle(m_timerProgress);
}

bool ScanSession::saveFailureToTell() const
{
    // After the capture's end the failure was counted there, or it belongs
    // to a capture that ended for another cause.
    return m_timerSaveFrame->isActive() && !m_flag_SaveImgFailedShown;
}

// Gathers what the polls need to know of one result. `armed` and `watch` point at the session's
// members, so changes made through them are kept from one poll to the next.
ScanSession::ResultPoll ScanSession::resultPoll(Result which)
{
    switch (which) {
    case Result::WhiteCloud:
        return {m_finalCloudPath, m_timerWhiteCloud, &m_flag_checkWhiteCloud, &m_whiteCloudWatch,
                "the white cloud was not written:", "checkWhiteCloud: found"};
    case Result::ColourCloud:
        return {m_finalColorizedPath, m_timerColorCloud, &m_flag_checkColorCloud, &m_colorCloudWatch,
                "the coloured cloud was not written:", "checkColorCloud: found"};
    case Result::Model:
        break;
    }
    return {m_modelColorPath, m_timerColorModel, &m_flag_checkColorModel, &m_modelWatch,
            "the mesh was not written:", "checkColorModel: found"};
}

QString ScanSession::resultPath(Result which)
{
    return resultPoll(which).path;
}

bool ScanSession::resultArmed(Result which)
{
    return *resultPoll(which).armed;
}

// Checks a result once more before it is shown. It expects disarmResult to have been called for
// it: a flag that is true again stands for a reset in between. The file is inspected anew because
// it may have gone since it was taken.
bool ScanSession::stillToShow(Result which)
{
    const ResultPoll poll = resultPoll(which);
    if (*poll.armed) {
        qCDebug(lcScan) << "the session was reset; not shown:" << poll.path;
        return false;
    }
    if (passedOver(which)) {
        qCDebug(lcScan) << "passed over, a later result is shown:" << poll.path;
        return false;
    }
    if (resultfile::inspect(poll.path) != resultfile::State::Complete) {
        qCDebug(lcScan) << "no longer whole; not shown:" << poll.path;
        return false;
    }
    return true;
}

void ScanSession::disarmResult(Result which)
{
    *resultPoll(which).armed = false;
}

// Looks once for one result. An answer other than Nothing also stops that result's timer, so it is
// not given again on the next tick.
ScanSession::Found ScanSession::pollResult(Result which)
{
    const ResultPoll poll = resultPoll(which);
    // A disarmed result costs one tick: this call arms it again, and the file is looked at on the
    // next.
    if (!*poll.armed) {
        *poll.armed = true;
        return Found::Nothing;
    }
    // The clouds are due once the first call has reported success (stages 2
    // to 4), the mesh once the second has (stage 4).
    const bool due = which == Result::Model ? m_flag_algostage == 4
                                            : m_flag_algostage == 2 || m_flag_algostage == 3 || m_flag_algostage == 4;
    // While `due` is false the watch does not run out of patience, however long the call takes. At
    // stage 3 the clouds are due and can be given up, but the mesh is not.
    switch (poll.watch->tick(poll.path, due)) {
    case resultfile::Watch::Verdict::Wait:
        return Found::Nothing;
    case resultfile::Watch::Verdict::GiveUp:
        qCWarning(lcScan) << poll.missingLine << poll.path;
        stopIfRunning(poll.timer);
        return Found::Missing;
    case resultfile::Watch::Verdict::Take:
        break;
    }
    // The results come in the order white cloud, coloured cloud, mesh; a
    // poll can still find an earlier one after a later one was taken (a
    // quick reconstruction writes all three before the slower polls tick).
    if (passedOver(which)) {
        qCDebug(lcScan) << "passed over, a later result is shown:" << poll.path;
        stopIfRunning(poll.timer);
        return Found::PassedOver;
    }
    qCDebug(lcScan) << poll.foundLine << poll.path;
    stopIfRunning(poll.timer);
    // A white cloud found from now on would only be passed over.
    if (which == Result::ColourCloud)
        stopIfRunning(m_timerWhiteCloud);
    // Adding 1 keeps 0, the value reset sets, for a session in which no result has been taken.
    m_flag_loadStage = int(which) + 1;
    return Found::Take;
}

void ScanSession::setAlgoStage(int stage)
{
    m_flag_algostage = stage;
    m_progressLabelText = scanprogress::meshStage(stage) ? TextMeshing : TextGeneratingCloud;
}

void ScanSession::cloudDone(int stage)
{
    // The stage comes first, since pollResult reads it to know whether the file is due. The
    // progress label is left alone here, unlike in setAlgoStage.
    m_flag_algostage = stage;
    startIfIdle(m_timerColorCloud);
}

void ScanSession::meshDone(int stage)
{
    m_flag_algostage = stage;
    startIfIdle(m_timerColorModel);
}

// True goes to the call that begins the cancelling and false to repeated ones, so the caller can
// act on it once; reset makes it possible again. The polls stop at once, so no result is taken
// while the cancelling goes on.
bool ScanSession::requestCancel()
{
    if (m_flag_Cancelling)
        return false;
    stopResultPolls();
    m_flag_Cancelling = true;
    return true;
}

ScanSession::ProgressStep ScanSession::progressTick(int counter)
{
    ProgressStep step;
    // A counter of 500 gives 500 / 25 = 20 percent in the first call and 3 * 500 / 50 + 40 = 70 in
    // the second.
    m_progressPercent = scanprogress::percent(m_flag_algostage, counter);
    step.percent = m_progressPercent;
    // Told once after a reset, on the first tick outside the mesh stages.
    if (!scanprogress::meshStage(m_flag_algostage) && m_flag_ProgressFirst) {
        step.firstCoverGoes = true;
        m_flag_ProgressFirst = false;
    }
    m_progressText = m_progressLabelText + QString::number(step.percent) + TextPercent;
    step.text = m_progressText;
    return step;
}

QString ScanSession::restartProgressText()
{
    m_progressLabelText = TextGeneratingCloud;
    m_progressText = m_progressLabelText;
    return m_progressText;
}

void ScanSession::setHint(int page, int step)
{
    m_hintPage = page;
    m_hintStep = step;
}

void ScanSession::startHints()
{
    setHint(scanhints::Ready, 0);
    // start() also restarts a running timer, so the first hint comes a full interval of 4 seconds
    // from now; at step 0 that is the cable warning.
    m_timerHint->start();
}

// The signal goes out even if the timer was not running. enterCropMode and finishScan stop the
// timer without it.
void ScanSession::stopHints()
{
    stopIfRunning(m_timerHint);
    emit hintsStopped();
}

scanhints::Hint ScanSession::nextHint()
{
    // On the meshing page the steps run 0, 5, 6, 7 and back to 0; no row names step 7, so the
    // page's fallback text is shown there.
    const scanhints::Hint hint = scanhints::next(m_hintPage, m_hintStep);
    if (hint.shown)
        m_hintStep = hint.nextStep;
    return hint;
}

void ScanSession::markScanStart(const QTime &at)
{
    m_scanStartTime = at;
}

void ScanSession::finishScan()
{
    stopIfRunning(m_timerHint);
    markScanEnd();
    stopIfRunning(m_timerProgress);
}

void ScanSession::markScanEnd()
{
    // The times carry no date, so a scan from 23:50 to 00:10 is reckoned over midnight as 20
    // minutes. Hours, minutes and seconds are the parts of one duration: 3723000 ms become 1, 2
    // and 3.
    m_scanEndTime = QTime::currentTime();
    m_elapsedScanMs = scanprogress::elapsedMs(m_scanStartTime, m_scanEndTime);
    m_elapsedScanhours = m_elapsedScanMs / 3600000;
    m_elapsedScanmins = (m_elapsedScanMs / 60000) % 60;
    m_elapsedScansecs = (m_elapsedScanMs / 1000) % 60;
}
