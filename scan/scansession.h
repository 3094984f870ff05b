#pragma once
// What one scan session is, apart from any window: the two cameras (owned
// here, released in one place), the preview, capture, result and progress
// timers, the capture counters, the crop regions, the result watches, the
// working folder and result paths, the progress and the elapsed time. The
// main window's scan and capture members hand their work to it and only put
// what it decides on screen; it can be driven and checked without a window.
#include "capture/cameracrop.h"
#include "capture/cameradiscovery.h"
#include "capture/camerasetup.h"
#include "capture/cropregion.h"
#include "capture/previewcount.h"
#include "scan/capturetick.h"
#include "scan/resultfile.h"
#include "scan/scanprogress.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <memory>

class CameraBackend;
class CameraFeed;
struct CapturedFrame;
class PictureSavers;
class QTimer;

namespace cv {
class Mat;
}

class ScanSession : public QObject
{
    Q_OBJECT

public:
    // `appDataPath` holds the working folder "temp" and its result files;
    // `captureTickMs` is the capture's step (the printer's turn step).
    ScanSession(const QString &appDataPath, int captureTickMs, QObject *parent = nullptr);
    ~ScanSession() override;

    // Back to the start values of a new session, the cameras released. The
    // quality and light level start lower for the alternative printer.
    void reset(bool alternativePrinter);

    // Every timer of the session stopped.
    void stopTimers();
    // The four preview timers (warm-up and main) stopped.
    void stopPreviews();
    // The three result polls and the progress stopped.
    void stopResultPolls();

    // --- The working folder and the result files in it.
    const QString &appDataPath() const { return m_appDataPath; }
    const QString &tempDirPath() const { return m_tempDirPath; }
    const QString &finalCloudPath() const { return m_finalCloudPath; }
    const QString &finalColorizedPath() const { return m_finalColorizedPath; }
    const QString &modelColorPath() const { return m_modelColorPath; }
    // Whether the last clearing left the working folder empty.
    bool flag_TempDirRemoved() const { return m_flag_TempDirRemoved; }
    // Empties the working folder; false when an earlier scan's files stay.
    bool clearWorkingFolder();
    // Makes the working folder; false (and logged) when it cannot be made.
    bool createWorkingFolder();

    // --- The cameras.
    // What discovery found: the scan cameras' ids and whether each is there.
    void takeDiscovery(const CameraDiscovery &found);
    const QString &topCameraUniqueID() const { return m_topCameraUniqueID; }
    const QString &bottomCameraUniqueID() const { return m_bottomCameraUniqueID; }
    bool flag_FindBottomCamera() const { return m_flag_FindBottomCamera; }
    bool flag_FindTopCamera() const { return m_flag_FindTopCamera; }
    bool flag_WebCamVIDLower() const { return m_flag_WebCamVIDLower; }
    // 1 for the standard brand's cameras, 0 for the alternative brand's.
    qint32 flag_StandardBrand() const { return m_flag_StandardBrand; }
    void setStandardBrand(bool standard) { m_flag_StandardBrand = standard ? 1 : 0; }
    // Takes an opened camera in that place, letting go of the one open
    // before (its thread releases it; nothing here waits).
    void openCamera(ScanCamera which, std::unique_ptr<CameraFeed> feed);
    // Opens both scan cameras the backend lists, by the opening ids of the
    // brand, calls `configure` for each as it opens, then starts the warm-up
    // previews. When either is missing nothing is opened (another device in
    // its place would be taken for it): the messages saying which are
    // returned for the user, and logged.
    QStringList openScanCameras(const std::shared_ptr<CameraBackend> &backend,
                                const std::function<void(ScanCamera)> &configure);
    // The previews stopped and both cameras let go of.
    void closeCameras();
    // Both cameras let go of, their last frames forgotten.
    void releaseCameras();
    // The same at the program's end, each camera waited for in turn (the
    // bottom one first), within half a second for both, so that the devices
    // are closed before what goes after them.
    void releaseCamerasAndWait();
    // Cameras let go of that their threads have not released yet.
    int camerasReleasing() const { return m_camerasReleasing; }
    CameraFeed *camera(ScanCamera which) const { return which == ScanCamera::Bottom ? camB() : camT(); }
    // The open cameras; null when closed.
    CameraFeed *camB() const { return m_camB.get(); }
    CameraFeed *camT() const { return m_camT.get(); }
    // Their last frames, owned by the feeds; null after an empty read.
    const cv::Mat *frameB() const { return m_frameB; }
    const cv::Mat *frameT() const { return m_frameT; }

    // The two picture savers, writing into the working folder.
    PictureSavers &savers() const { return *m_savers; }

    // One preview tick of one camera, warm-up or main: takes the frame read
    // since the last tick, or counts an empty one. On the empty frame that
    // means the camera is lost, the stage's two timers stop and the camera is
    // released; cameraLost() follows. A closed camera gives an empty frame on
    // every tick.
    enum class Preview { Pending, Good, Empty, Lost };
    Preview previewTick(ScanCamera which, CameraStage stage, const QSize &previewSize);
    // The picture of the last good preview tick of that camera.
    QImage previewPicture(ScanCamera which) const;
    // Empty frames in a row of each camera.
    qint32 cameraLockCountB() const { return m_cameraLockCountB; }
    qint32 cameraLockCountT() const { return m_cameraLockCountT; }
    // Counts a good bottom frame of the warm-up; at the hand-over the
    // warm-up's timers stop and it is true.
    bool warmUpBottomFrame();
    qint32 tempFrameCountB() const { return m_tempFrameCountB; }
    // Counts a good bottom frame of the main preview: whether the automatic
    // light and quality choice is due (once per session).
    AutoSelection mainBottomFrame();
    qint32 exchangeLightCount() const { return m_exchangeLightCount; }
    bool flag_ExchangeLightDone() const { return m_flag_ExchangeLightDone; }
    bool flag_ExchangeLightOnce() const { return m_flag_ExchangeLightOnce; }

    // --- The crop regions, in label pixels and as ratios of the label (the
    // lasting form), and whether each camera's crop mode is on.
    const cameracrop &tempCameraCutSize1() const { return m_crop[0].pixels; }
    const cameracrop &tempCameraCutSize2() const { return m_crop[1].pixels; }
    const ratioband &tempRatioBand1() const { return m_crop[0].ratios; }
    const ratioband &tempRatioBand2() const { return m_crop[1].ratios; }
    bool flag_CutCamera1() const { return m_crop[0].editing; }
    bool flag_CutCamera2() const { return m_crop[1].editing; }
    bool flag_initAutoCatch_B() const { return m_crop[0].startFromStandard; }
    bool flag_initAutoCatch_T() const { return m_crop[1].startFromStandard; }
    bool cropMode(ScanCamera which) const { return crop(which).editing; }
    // Both crop modes off; each region starts from the standard rectangle
    // again the next time.
    void resetCropModes();
    // A region set from outside (the default layout, the calibration): its
    // pixels as given, and its ratios.
    void setCropRegion(ScanCamera which, const CropRect &pixels, const ratioband &ratios);
    // Crop mode on for that camera. The first time in a session the region
    // starts as the standard rectangle for the label (from `standardTop`
    // down, kept inside it). The region to show, in label pixels.
    CropRect enterCropMode(ScanCamera which, const QSize &label, int standardTop);
    // Crop mode off; the region the band started from.
    cameracrop confirmCropMode(ScanCamera which);
    // Stores a region a band reports, kept inside the label with its edges in
    // order; false (the old one kept) when nothing of it lies inside.
    bool storeCropRegion(ScanCamera which, const cameracrop &region, const QSize &label);
    // The pixels from the stored ratios at the label's size now.
    cameracrop reseedCropRegion(ScanCamera which, const QSize &label);
    // The region of the camera's own picture the savers cut.
    cameracrop sensorRegion(ScanCamera which) const;

    // --- The capture.
    qint32 qualityMode() const { return m_qualityMode; }
    void setQualityMode(int quality) { m_qualityMode = quality; }
    qint32 environmentMode() const { return m_environmentMode; }
    void setEnvironmentMode(int mode) { m_environmentMode = mode; }
    // The savers' alternative picture-set mode; never set in this system.
    bool flag_NewSaveImg() const { return m_flag_NewSaveImg; }
    // The counts from 0 again before the turntable starts; no turn yet.
    void startCapture();
    // SCAN pressed: the previews stop, the hints turn to scanning and the
    // capture's counts start from 0. The regions of the cameras' own
    // pictures that the savers cut and the reconstruction maps back.
    struct CaptureRegions {
        cameracrop bottom;
        cameracrop top;
    };
    CaptureRegions beginCapture();
    // The size each camera's capture preview is fitted into.
    void setCapturePreviewSize(ScanCamera which, const QSize &size);
    // The time of one step of the turn, in milliseconds.
    int captureStepMs() const { return m_captureStepMs; }
    void setCaptureStepMs(int ms);
    // The printer acknowledged the turn: its start is taken from when the
    // turn command left and its answer came (capturetick::turnStartOf, on
    // the capture clock), however late the acknowledgement is handled, its
    // step captureStepMs(). The read of the step whose time it is is asked
    // for in the next round of the event loop; a turn already under way goes
    // on. When the start is not known closely enough, nothing is read: the
    // captureStep() that follows from the event loop says StartUnknown or
    // PrinterLate. Nothing that ends the capture happens inside this call,
    // so the caller (the printer's answer) has done its own part first.
    void beginTurn(const capturetick::TurnEvidence &evidence);
    // The same for a turn that starts now on the capture clock.
    void beginTurn();
    // One tick of the capture timer: decides from the clock, never from the
    // ticks counted, whether the camera of the step whose time it is is
    // read now (the read comes back through captureStep()), or whether the
    // turn is over. A tick before beginTurn() begins the turn. The timer
    // fires once per arming: each decision arms it for the instant the next
    // step is due on the capture clock, so a tick that came late does not
    // push the later ones back.
    void captureTick();
    // Whether a capture read of either camera has not come back yet.
    bool captureReading() const { return m_schedule.reading(); }
    // The clock the capture decides by, in milliseconds: the machine's
    // monotonic clock, which the cameras' frame times count on too, unless a
    // test sets another.
    void setCaptureClock(std::function<qint64()> clock);
    // What a read or the turn's end brings: a frame (or none) with the angle
    // it was taken at, and whether the capture goes on. At the turn's end
    // the verdict on the series, and whether the angle file was written.
    struct CaptureStep {
        bool bottom = false;
        bool arrived = false;
        bool save = false;     // hand the picture to the camera's saver
        QImage picture;        // the whole frame turned a quarter
        QImage preview;        // fitted into the camera's preview size
        double angle = 0.0;    // degrees turned when it was taken
        int turnStep = -1;     // the step of the turn it was read for
        capturetick::Outcome outcome = capturetick::Outcome::Continue;
        capturetick::Verdict verdict;
        bool anglesWritten = true;
        QString anglesCause; // why the angle file was not written
        qint64 answerDelayMs = 0; // PrinterLate: how long after its command the printer answered
    };
    // The hand-over of a whole capture, without a wait on this thread:
    // `done` runs here once every camera let go of is released and both
    // savers have written everything given to them before, with the pictures
    // they could not write since their series began. A camera not released
    // within CameraReleaseBoundMs is not waited for any longer (logged); a
    // saver that has not answered within SaverBoundMs counts its pictures
    // as not written. A reset, an abandoned capture or a new hand-over
    // drops one still waiting: its `done` never runs.
    static constexpr int CameraReleaseBoundMs = 3000;
    static constexpr int SaverBoundMs = 60000;
    void handOverCapture(std::function<void(int failedPictures)> done);
    bool handingOver() const { return m_handOver.waiting; }
    // The turn's pictures are all taken: no step of the turn is left to read
    // and no read is under way (the turn ends at its time), or the capture's
    // hand-over is under way. Such a capture needs the printer no more.
    bool captureTaken() const;
    // The capture ends early: its timer stopped, its counts dropped, and the
    // scanning hints stop with it.
    void abandonCapture();
    // The capture is whole: its counts dropped.
    void finishCapture();
    // The reconstruction starts on a whole capture: the counts dropped, the
    // hints turn to it and the progress runs.
    void beginReconstruction();
    qint32 frameCountB() const { return m_frameCountB; }
    qint32 frameCountT() const { return m_frameCountT; }
    bool flag_SaveFrameTurn() const { return m_flag_SaveFrameTurn; }
    // A picture that could not be saved: whether it is to be told (during a
    // capture, once per session).
    bool saveFailureToTell() const;
    // Told; the savers' new series clears it.
    void setSaveFailureTold(bool told) { m_flag_SaveImgFailedShown = told; }
    bool flag_SaveImgFailedShown() const { return m_flag_SaveImgFailedShown; }

    // --- The results, the progress and the time the scan took.
    // The reconstruction's stage as it reports it; the end of the cloud or
    // of the mesh starts the poll of its result.
    void setAlgoStage(int stage);
    void cloudDone(int stage);
    void meshDone(int stage);
    qint32 flag_algostage() const { return m_flag_algostage; }
    // Which result is shown: 0 none, 1 the white cloud, 2 the coloured
    // cloud, 3 the mesh or an imported model.
    qint32 flag_loadStage() const { return m_flag_loadStage; }
    void setLoadStage(int stage) { m_flag_loadStage = stage; }
    enum class Result { WhiteCloud, ColourCloud, Model };
    QString resultPath(Result which);
    // One tick of a result's poll, as its watch decides from the file and
    // the reconstruction's stage. A poll disarmed by a hand-over in flight is
    // armed again and finds nothing. A missing result or one passed over (a
    // later one is shown, so it would cover it) stops its poll; a result
    // found stops its poll (the coloured cloud the white cloud's too) and is
    // the one shown from now on.
    enum class Found { Nothing, Missing, PassedOver, Take };
    Found pollResult(Result which);
    // Whether the result's poll is armed; a hand-over disarms it.
    bool resultArmed(Result which);
    void disarmResult(Result which);
    bool flag_checkWhiteCloud() const { return m_flag_checkWhiteCloud; }
    bool flag_checkColorCloud() const { return m_flag_checkColorCloud; }
    bool flag_checkColorModel() const { return m_flag_checkColorModel; }
    // After a hand-over's pause: whether the result is still to be shown. Not
    // when the session was reset meanwhile (its poll is armed again), a
    // later result is shown, or the file is no longer whole.
    bool stillToShow(Result which);
    // A later result than `which` is already shown.
    bool passedOver(Result which) const { return m_flag_loadStage > int(which) + 1; }
    // Cancel pressed: the result polls and the progress stop; false when a
    // cancel is already on its way.
    bool requestCancel();
    bool flag_Cancelling() const { return m_flag_Cancelling; }

    // One progress tick from the reconstruction's counter: the percentage
    // and its text, and whether the first cover of the bar goes (once,
    // during the cloud stages).
    struct ProgressStep {
        int percent = 0;
        QString text;
        bool firstCoverGoes = false;
    };
    ProgressStep progressTick(int counter);
    // The progress text back to the cloud's stage; the text.
    QString restartProgressText();
    qint32 progressPercent() const { return m_progressPercent; }
    bool flag_ProgressFirst() const { return m_flag_ProgressFirst; }
    const QString &progressText() const { return m_progressText; }
    const QString &progressLabelText() const { return m_progressLabelText; }

    // The rotating hints: the page and the step the next tick shows.
    void setHint(int page, int step);
    // A session's hints from their first: the ready page from its first
    // step, the rotation running. The caller shows the first without
    // waiting for the rotation's first tick.
    void startHints();
    // The rotation stopped; hintsStopped() tells the window, whose hint line
    // then says nothing that is no longer true.
    void stopHints();
    // The hint of this tick; the step moves on when it is shown.
    scanhints::Hint nextHint();
    qint32 hintPage() const { return m_hintPage; }
    qint32 hintStep() const { return m_hintStep; }

    // The scan's start, now or at the time given.
    void markScanStart(const QTime &at = QTime::currentTime());
    // The mesh is shown: the hints and the progress stop, the time is taken.
    void finishScan();
    // The scan's end: the elapsed time from its start.
    void markScanEnd();
    const QTime &scanStartTime() const { return m_scanStartTime; }
    const QTime &scanEndTime() const { return m_scanEndTime; }
    qint32 elapsedScanMs() const { return m_elapsedScanMs; }
    qint32 elapsedScansecs() const { return m_elapsedScansecs; }
    qint32 elapsedScanmins() const { return m_elapsedScanmins; }
    qint32 elapsedScanhours() const { return m_elapsedScanhours; }

    // --- The session's timers; children of the session.
    QTimer *timerCatchT() const { return m_timerCatchT; }
    QTimer *timerCatchB() const { return m_timerCatchB; }
    QTimer *timerCatchT_Temp() const { return m_timerCatchT_Temp; }
    QTimer *timerCatchB_Temp() const { return m_timerCatchB_Temp; }
    QTimer *timerSaveFrame() const { return m_timerSaveFrame; }
    QTimer *timerWhiteCloud() const { return m_timerWhiteCloud; }
    QTimer *timerColorCloud() const { return m_timerColorCloud; }
    QTimer *timerColorModel() const { return m_timerColorModel; }
    QTimer *timerProgress() const { return m_timerProgress; }
    QTimer *timerHint() const { return m_timerHint; }

signals:
    // A camera stopped delivering pictures during a preview.
    void cameraLost(ScanCamera which, CameraStage stage);
    // A capture read came back, or the turn is over.
    void captureStep(const ScanSession::CaptureStep &step);
    // The hints' rotation was stopped by stopHints().
    void hintsStopped();

private:
    // The tests set the counters that only a session's own work moves
    // (tests/support/sessionprobe.h).
    friend class ScanSessionProbe;

    // One camera's crop: its region in label pixels and as ratios of the
    // label, whether crop mode is on, and whether the region is to start as
    // the standard rectangle.
    struct Crop {
        cameracrop pixels;
        ratioband ratios;
        bool editing = false;
        bool startFromStandard = true;
    };
    Crop &crop(ScanCamera which) { return m_crop[which == ScanCamera::Bottom ? 0 : 1]; }
    const Crop &crop(ScanCamera which) const { return m_crop[which == ScanCamera::Bottom ? 0 : 1]; }

    // What each result's poll works with.
    struct ResultPoll {
        QString path;
        QTimer *timer;
        bool *armed;
        resultfile::Watch *watch;
        const char *missingLine;
        const char *foundLine;
    };
    ResultPoll resultPoll(Result which);

    // The turn's schedule from `startMs` on the capture clock; `how` says in
    // the log where the start came from.
    void startTurn(qint64 startMs, const QString &how);
    // Runs `step` in a later round of the event loop, while the capture it
    // belongs to lasts.
    void later(std::function<void()> step);
    // Acts on the schedule's decision now: asks for a read, or ends the turn;
    // the tick is armed for the next step first.
    void decideCapture();
    // The capture tick armed to fire at `dueMs` on the capture clock.
    void armCaptureTick(qint64 dueMs);
    // A capture read of a camera came back.
    void takeCapture(ScanCamera which, const CapturedFrame &frame);
    // The turn is over: the verdict, the angle file, the step.
    void endTurn();
    // The feed in that place let go of; its release is counted until its
    // thread reports it.
    void letGo(std::unique_ptr<CameraFeed> &place);
    // A saver's answer to the hand-over's question, or a camera released:
    // the hand-over goes on when nothing is left to wait for.
    void saverCounted(int serial, int failed);
    void finishHandOverIfDone();
    void dropHandOver();

    QString m_appDataPath;
    QString m_tempDirPath;
    QString m_finalCloudPath;
    QString m_finalColorizedPath;
    QString m_modelColorPath;
    bool m_flag_TempDirRemoved = true;

    std::unique_ptr<CameraFeed> m_camB;
    std::unique_ptr<CameraFeed> m_camT;
    cv::Mat *m_frameB = nullptr;
    cv::Mat *m_frameT = nullptr;
    QImage m_previewB;
    QImage m_previewT;
    QString m_topCameraUniqueID;
    QString m_bottomCameraUniqueID;
    bool m_flag_FindBottomCamera = false;
    bool m_flag_FindTopCamera = false;
    bool m_flag_WebCamVIDLower = false;
    qint32 m_flag_StandardBrand = 1;
    // Empty frames in a row, the warm-up's and the main preview's counts.
    qint32 m_cameraLockCountB = 0;
    qint32 m_cameraLockCountT = 0;
    qint32 m_tempFrameCountB = 0;
    qint32 m_exchangeLightCount = 0;
    bool m_flag_ExchangeLightDone = false;
    bool m_flag_ExchangeLightOnce = true;

    Crop m_crop[2];

    qint32 m_qualityMode = 1;
    qint32 m_environmentMode = 0;
    qint32 m_frameCountB = 0;
    qint32 m_frameCountT = 0;
    bool m_flag_SaveFrameTurn = false;
    // The capture's turn and the pictures taken in it.
    capturetick::Schedule m_schedule;
    bool m_turnBegun = false;
    // The turn was refused at its start: nothing is read, nothing taken.
    bool m_turnRefused = false;
    // Changes whenever a capture starts or ends, so that a step handed on
    // through the event loop (later()) is dropped once its capture is over.
    quint64 m_captureSerial = 0;
    std::function<qint64()> m_captureClock;
    int m_captureStepMs = 1000;
    QSize m_capturePreviewSize[2];
    bool m_flag_SaveImgFailedShown = false;
    bool m_flag_NewSaveImg = false;
    std::unique_ptr<PictureSavers> m_savers;
    int m_camerasReleasing = 0;
    struct HandOver {
        int serial = 0;           // the question's number; answers to another are late
        bool waiting = false;
        int saversToAnswer = 0;
        int failed = 0;
        bool camerasWaitedOut = false;
        std::function<void(int)> done;
    };
    HandOver m_handOver;

    qint32 m_flag_algostage = 0;
    qint32 m_flag_loadStage = 0;
    bool m_flag_checkWhiteCloud = true;
    bool m_flag_checkColorCloud = true;
    bool m_flag_checkColorModel = true;
    resultfile::Watch m_whiteCloudWatch;
    resultfile::Watch m_colorCloudWatch;
    resultfile::Watch m_modelWatch;
    bool m_flag_Cancelling = false;

    qint32 m_progressPercent = 0;
    bool m_flag_ProgressFirst = true;
    QString m_progressText;
    QString m_progressLabelText;
    qint32 m_hintPage = 0;
    qint32 m_hintStep = 0;

    QTime m_scanStartTime;
    QTime m_scanEndTime;
    qint32 m_elapsedScanMs = 0;
    qint32 m_elapsedScansecs = 0;
    qint32 m_elapsedScanmins = 0;
    qint32 m_elapsedScanhours = 0;

    QTimer *const m_timerCatchT;
    QTimer *const m_timerCatchB;
    QTimer *const m_timerCatchT_Temp;
    QTimer *const m_timerCatchB_Temp;
    QTimer *const m_timerSaveFrame;
    QTimer *const m_timerWhiteCloud;
    QTimer *const m_timerColorCloud;
    QTimer *const m_timerColorModel;
    QTimer *const m_timerProgress;
    QTimer *const m_timerHint;
};
