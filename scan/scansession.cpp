#include "scan/scansession.h"

#include "app/logging.h"
#include "capture/camerafeed.h"
#include "capture/previewcount.h"
#include "scan/scanprogress.h"
#include "scan/workingfolder.h"

#include <QTimer>

namespace {

// The previews read a frame about thirty times a second.
constexpr int PreviewTickMs = 33;

QTimer *makeTimer(QObject *parent, int interval)
{
    auto *timer = new QTimer(parent);
    timer->setInterval(interval);
    return timer;
}

void stop(QTimer *timer)
{
    if (timer->isActive())
        timer->stop();
}

}

ScanSession::ScanSession(const QString &appData, int captureTickMs, QObject *parent)
    : QObject(parent),
      appDataPath(appData),
      tempDirPath(appData + QStringLiteral("/temp")),
      finalCloudPath(appData + QStringLiteral("/temp/finalCloud.ply")),
      finalColorizedPath(appData + QStringLiteral("/temp/finalColorized.ply")),
      modelColorPath(appData + QStringLiteral("/temp/model_color.ply")),
      timerCatchT(makeTimer(this, PreviewTickMs)),
      timerCatchB(makeTimer(this, PreviewTickMs)),
      timerCatchT_Temp(makeTimer(this, PreviewTickMs)),
      timerCatchB_Temp(makeTimer(this, PreviewTickMs)),
      timerSaveFrame(makeTimer(this, captureTickMs)),
      timerWhiteCloud(makeTimer(this, 3000)),
      timerColorCloud(makeTimer(this, 6000)),
      timerColorModel(makeTimer(this, 5000)),
      timerProgress(makeTimer(this, 5000)),
      timerHint(makeTimer(this, 4000))
{
}

ScanSession::~ScanSession()
{
    stopTimers();
    releaseCameras();
}

void ScanSession::reset(bool alternativePrinter)
{
    flag_FindBottomCamera = false;
    flag_FindTopCamera = false;
    flag_WebCamVIDLower = false;
    tempFrameCountB = 0;
    cameraLockCountB = 0;
    cameraLockCountT = 0;
    exchangeLightCount = 0;
    flag_ExchangeLightDone = false;
    flag_ExchangeLightOnce = true;

    flag_CutCamera1 = false;
    flag_CutCamera2 = false;
    flag_initAutoCatch_B = true;
    flag_initAutoCatch_T = true;

    qualityMode = alternativePrinter ? 0 : 1;

    frameCountB = 0;
    frameCountT = 0;
    flag_SaveFrameTurn = false;
    progressPercent = 0;
    flag_ProgressFirst = true;
    flag_loadStage = 0;
    flag_checkWhiteCloud = true;
    flag_checkColorCloud = true;
    flag_checkColorModel = true;
    whiteCloudWatch = resultfile::Watch();
    colorCloudWatch = resultfile::Watch();
    modelWatch = resultfile::Watch();
    flag_Cancelling = false;
    hintPage = 0;
    hintStep = 0;

    releaseCameras();
}

void ScanSession::stopTimers()
{
    for (QTimer *timer : {timerCatchT, timerCatchB, timerCatchT_Temp, timerCatchB_Temp, timerSaveFrame,
                          timerWhiteCloud, timerColorCloud, timerColorModel, timerProgress, timerHint})
        stop(timer);
}

void ScanSession::stopPreviews()
{
    for (QTimer *timer : {timerCatchT, timerCatchB, timerCatchT_Temp, timerCatchB_Temp})
        stop(timer);
}

void ScanSession::stopResultPolls()
{
    for (QTimer *timer : {timerWhiteCloud, timerColorCloud, timerColorModel, timerProgress})
        stop(timer);
}

bool ScanSession::clearWorkingFolder()
{
    qCDebug(lcScan) << "Delete temp file path";
    flag_TempDirRemoved = workingfolder::clear(tempDirPath).fresh();
    return flag_TempDirRemoved;
}

bool ScanSession::createWorkingFolder()
{
    // A folder that cannot be made is not told here: the savers tell their
    // failed pictures.
    if (workingfolder::create(tempDirPath))
        return true;
    qCWarning(lcScan).noquote() << "the working folder could not be created:" << tempDirPath;
    return false;
}

void ScanSession::openCamera(ScanCamera which, std::unique_ptr<CameraFeed> feed)
{
    const bool bottom = which == ScanCamera::Bottom;
    (bottom ? frameB : frameT) = nullptr;
    (bottom ? camB : camT) = std::move(feed);
}

void ScanSession::closeCameras()
{
    stopPreviews();
    releaseCameras();
}

void ScanSession::releaseCameras()
{
    // The frames belong to their feeds; the cameras are released for the
    // next session's discovery.
    frameB = nullptr;
    frameT = nullptr;
    if (camB) {
        qCDebug(lcCamera) << "release camB";
        camB.reset();
    }
    if (camT) {
        qCDebug(lcCamera) << "release camT";
        camT.reset();
    }
}

ScanSession::Preview ScanSession::previewTick(ScanCamera which, CameraStage stage, const QSize &previewSize)
{
    const bool bottom = which == ScanCamera::Bottom;
    std::unique_ptr<CameraFeed> &feed = bottom ? camB : camT;
    cv::Mat *&frame = bottom ? frameB : frameT;
    qint32 &emptyInARow = bottom ? cameraLockCountB : cameraLockCountT;
    const CameraFeed::Poll poll = feed ? feed->poll(previewSize) : CameraFeed::Poll::Empty;
    if (poll == CameraFeed::Poll::Pending)
        return Preview::Pending;
    frame = feed ? feed->frame() : nullptr;
    if (poll == CameraFeed::Poll::Good) {
        (bottom ? m_previewB : m_previewT) = feed->preview();
        emptyInARow = 0;
        return Preview::Good;
    }
    const bool lost = countEmptyFrame(emptyInARow);
    if (bottom && stage == CameraStage::WarmUp)
        qCDebug(lcCamera) << "cameraLockCountB = " << cameraLockCountB;
    if (!lost)
        return Preview::Empty;
    const bool warmUp = stage == CameraStage::WarmUp;
    stop(warmUp ? timerCatchT_Temp : timerCatchT);
    stop(warmUp ? timerCatchB_Temp : timerCatchB);
    frame = nullptr;
    feed.reset();
    emit cameraLost(which, stage);
    return Preview::Lost;
}

QImage ScanSession::previewPicture(ScanCamera which) const
{
    return which == ScanCamera::Bottom ? m_previewB : m_previewT;
}

void ScanSession::startCapture()
{
    frameCountB = 0;
    frameCountT = 0;
    flag_SaveFrameTurn = false;
    bottomMissCount = 0;
}

ScanSession::CaptureStep ScanSession::captureTick()
{
    CaptureStep step;
    step.bottom = flag_SaveFrameTurn;
    CameraFeed *feed = step.bottom ? camB.get() : camT.get();
    const bool arrived = feed && feed->readNow() == CameraFeed::Poll::Good;
    cv::Mat *&lastFrame = step.bottom ? frameB : frameT;
    lastFrame = arrived ? feed->frame() : nullptr;
    int &count = step.bottom ? frameCountB : frameCountT;
    step.tick = capturetick::advance(step.bottom, arrived, capturetick::picturesPerCamera(qualityMode), count,
                                     bottomMissCount);
    step.frame = lastFrame;
    flag_SaveFrameTurn = !step.bottom;
    if (step.tick.outcome == capturetick::Outcome::Complete)
        stop(timerSaveFrame);
    return step;
}

void ScanSession::abandonCapture()
{
    stop(timerSaveFrame);
    frameCountB = 0;
    frameCountT = 0;
}

ScanSession::ResultPoll ScanSession::resultPoll(Result which)
{
    switch (which) {
    case Result::WhiteCloud:
        return {finalCloudPath, timerWhiteCloud, &flag_checkWhiteCloud, &whiteCloudWatch,
                "the white cloud was not written:", "checkWhiteCloud: found"};
    case Result::ColourCloud:
        return {finalColorizedPath, timerColorCloud, &flag_checkColorCloud, &colorCloudWatch,
                "the coloured cloud was not written:", "checkColorCloud: found"};
    case Result::Model:
        break;
    }
    return {modelColorPath, timerColorModel, &flag_checkColorModel, &modelWatch,
            "the mesh was not written:", "checkColorModel: found"};
}

QString ScanSession::resultPath(Result which)
{
    return resultPoll(which).path;
}

bool &ScanSession::resultArmed(Result which)
{
    return *resultPoll(which).armed;
}

ScanSession::Found ScanSession::pollResult(Result which)
{
    const ResultPoll poll = resultPoll(which);
    if (!*poll.armed) {
        *poll.armed = true;
        return Found::Nothing;
    }
    // The clouds are due once the first call has reported success (stages 2
    // to 4), the mesh once the second has (stage 4).
    const bool due = which == Result::Model ? flag_algostage == 4
                                            : flag_algostage == 2 || flag_algostage == 3 || flag_algostage == 4;
    switch (poll.watch->tick(poll.path, due)) {
    case resultfile::Watch::Verdict::Wait:
        return Found::Nothing;
    case resultfile::Watch::Verdict::GiveUp:
        qCWarning(lcScan) << poll.missingLine << poll.path;
        stop(poll.timer);
        return Found::Missing;
    case resultfile::Watch::Verdict::Take:
        break;
    }
    // The results come in the order white cloud, coloured cloud, mesh; a
    // poll can still find an earlier one after a later one was taken (a
    // quick reconstruction writes all three before the slower polls tick).
    if (passedOver(which)) {
        qCDebug(lcScan) << "passed over, a later result is shown:" << poll.path;
        stop(poll.timer);
        return Found::PassedOver;
    }
    qCDebug(lcScan) << poll.foundLine << poll.path;
    stop(poll.timer);
    // A white cloud found from now on would only be passed over.
    if (which == Result::ColourCloud)
        stop(timerWhiteCloud);
    flag_loadStage = int(which) + 1;
    return Found::Take;
}

int ScanSession::updateProgress(int counter)
{
    progressPercent = scanprogress::percent(flag_algostage, counter);
    return progressPercent;
}

void ScanSession::markScanStart()
{
    scanStartTime = QTime::currentTime();
}

void ScanSession::markScanEnd()
{
    scanEndTime = QTime::currentTime();
    elapsedScanMs = scanprogress::elapsedMs(scanStartTime, scanEndTime);
    elapsedScanhours = elapsedScanMs / 3600000;
    elapsedScanmins = (elapsedScanMs / 60000) % 60;
    elapsedScansecs = (elapsedScanMs / 1000) % 60;
}
