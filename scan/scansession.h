#pragma once
// What one scan session is, apart from any window: the two cameras (owned
// here, released in one place), the preview, capture, result and progress
// timers, the capture counters, the crop regions, the result watches, the
// working folder and result paths, the progress and the elapsed time. The
// main window's scan and capture members hand their work to it and only put
// what it decides on screen; it can be driven and checked without a window.
#include "capture/camerasetup.h"
#include "capture/cameracrop.h"
#include "capture/cropregion.h"
#include "scan/capturetick.h"
#include "scan/resultfile.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTime>

#include <memory>

class CameraFeed;
class QTimer;

namespace cv {
class Mat;
}

class ScanSession : public QObject
{
    Q_OBJECT

public:
    // `appDataPath` holds the working folder "temp" and its result files;
    // `captureTickMs` is the capture tick's pace (the printer's turn step).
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
    // Empties the working folder; false when an earlier scan's files stay.
    bool clearWorkingFolder();
    // Makes the working folder; false (and logged) when it cannot be made.
    bool createWorkingFolder();

    // --- The cameras.
    // Takes an opened camera in that place, releasing the one open before.
    void openCamera(ScanCamera which, std::unique_ptr<CameraFeed> feed);
    // The previews stopped and both cameras released.
    void closeCameras();
    // Both cameras released, their last frames forgotten.
    void releaseCameras();
    CameraFeed *camera(ScanCamera which) const { return which == ScanCamera::Bottom ? camB.get() : camT.get(); }

    // One preview tick of one camera, warm-up or main: takes the frame read
    // since the last tick, or counts an empty one. On the empty frame that
    // means the camera is lost, the stage's two timers stop and the camera is
    // released; cameraLost() follows. A closed camera gives an empty frame on
    // every tick.
    enum class Preview { Pending, Good, Empty, Lost };
    Preview previewTick(ScanCamera which, CameraStage stage, const QSize &previewSize);
    // The picture of the last good preview tick of that camera.
    QImage previewPicture(ScanCamera which) const;

    // --- The capture.
    // The counts from 0 again before the turntable starts.
    void startCapture();
    // One capture tick: the camera whose turn it is reads a frame now; the
    // tick says whether the picture is kept and whether the capture goes on.
    struct CaptureStep {
        bool bottom = false;
        const cv::Mat *frame = nullptr; // null when no frame arrived
        capturetick::Tick tick;
    };
    CaptureStep captureTick();
    // The capture ends early: its timer stopped, its counts dropped.
    void abandonCapture();

    // --- The results, the progress and the time the scan took.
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
    bool &resultArmed(Result which);
    // A later result than `which` is already shown.
    bool passedOver(Result which) const { return flag_loadStage > int(which) + 1; }
    // The progress percentage from the reconstruction's stage and counter.
    int updateProgress(int counter);
    void markScanStart();
    // The scan's end: the elapsed time from its start.
    void markScanEnd();

signals:
    // A camera stopped delivering pictures during a preview.
    void cameraLost(ScanCamera which, CameraStage stage);

public:
    // The session's state, named as the window's members know it.
    QString appDataPath;
    QString tempDirPath;
    QString finalCloudPath;
    QString finalColorizedPath;
    QString modelColorPath;
    bool flag_TempDirRemoved = true;

    // The open cameras; null when closed. Their last frames are owned by the
    // feeds, null after an empty read.
    std::unique_ptr<CameraFeed> camB;
    std::unique_ptr<CameraFeed> camT;
    cv::Mat *frameB = nullptr;
    cv::Mat *frameT = nullptr;
    QString topCameraUniqueID;
    QString bottomCameraUniqueID;
    bool flag_FindBottomCamera = false;
    bool flag_FindTopCamera = false;
    bool flag_WebCamVIDLower = false;
    qint32 flag_StandardBrand = 1;
    // Empty frames in a row, the warm-up's and the main preview's counts.
    qint32 cameraLockCountB = 0;
    qint32 cameraLockCountT = 0;
    qint32 tempFrameCountB = 0;
    qint32 exchangeLightCount = 0;
    bool flag_ExchangeLightDone = false;
    bool flag_ExchangeLightOnce = true;

    // The crop regions, in label pixels and as ratios of the label (the
    // lasting form), and whether each camera's crop mode is on.
    cameracrop tempCameraCutSize1;
    cameracrop tempCameraCutSize2;
    ratioband tempRatioBand1;
    ratioband tempRatioBand2;
    bool flag_CutCamera1 = false;
    bool flag_CutCamera2 = false;
    bool flag_initAutoCatch_B = true;
    bool flag_initAutoCatch_T = true;

    // The capture.
    qint32 qualityMode = 1;
    qint32 environmentMode = 0;
    qint32 frameCountB = 0;
    qint32 frameCountT = 0;
    bool flag_SaveFrameTurn = false;
    // Bottom-camera capture ticks in a row without a frame.
    qint32 bottomMissCount = 0;
    // A picture that could not be saved has been told in this session.
    bool flag_SaveImgFailedShown = false;
    // The savers' alternative picture-set mode; never set in this system.
    bool flag_NewSaveImg = false;

    // The reconstruction's stage, the result polls and which result is shown.
    qint32 flag_algostage = 0;
    qint32 flag_loadStage = 0;
    bool flag_checkWhiteCloud = true;
    bool flag_checkColorCloud = true;
    bool flag_checkColorModel = true;
    resultfile::Watch whiteCloudWatch;
    resultfile::Watch colorCloudWatch;
    resultfile::Watch modelWatch;
    bool flag_Cancelling = false;

    // The progress bar and the hints.
    qint32 progressPercent = 0;
    bool flag_ProgressFirst = true;
    QString progressText;
    QString progressLabelText;
    qint32 hintPage = 0;
    qint32 hintStep = 0;

    QTime scanStartTime;
    QTime scanEndTime;
    qint32 elapsedScanMs = 0;
    qint32 elapsedScansecs = 0;
    qint32 elapsedScanmins = 0;
    qint32 elapsedScanhours = 0;

    // The session's timers; children of the session.
    QTimer *const timerCatchT;
    QTimer *const timerCatchB;
    QTimer *const timerCatchT_Temp;
    QTimer *const timerCatchB_Temp;
    QTimer *const timerSaveFrame;
    QTimer *const timerWhiteCloud;
    QTimer *const timerColorCloud;
    QTimer *const timerColorModel;
    QTimer *const timerProgress;
    QTimer *const timerHint;

private:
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

    QImage m_previewB;
    QImage m_previewT;
};
