/*
 * Runs a reconstruction on a worker thread in two calls: the geometry call receives the scene
 * record, which then goes on to the mesh call. The quality, calibration and region setters write
 * plain members that the thread body reads, so they belong before the start. Each step stores its
 * stage in an atomic at once, while its signal is posted to the object's own thread, stamped with
 * the run's generation. A stop sets a flag checked before each call and also interrupts the call
 * under way. A run uses up flag_cloudDoWork, so resetBuildCloud must come before the next one.
 */
#include "scan/buildcloud.h"

#include "app/logging.h"
#include "app/messages.h"
#include "calibration/calibrationrecord.h"
#include "capture/framesaver.h"
#include "scan/calibrationdefaults.h"
#include "scan/reconstruction/reconstructionlibrary.h"

#include <QStandardPaths>
#include <QStringList>
#include <QTime>

namespace {

QString timeNow()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

// The eight calibration values the reconstruction is handed, by their field
// in the printer's calibration text.
struct CalibrationField {
    int field;
    const char *name;
    float limit;  // accepted strictly between 1 and this
};

// The order of the rows matters: setCalibrationPara assigns values[0] to values[7] by position, so
// a row moved here alone would put, say, a height into a radius. The names serve only the log.
const CalibrationField CalibrationFields[] = {
    {calibrationrecord::BottomDistance, "bottomCameraRadius", 500.0f},
    {calibrationrecord::TopDistance, "topCameraRadius", 500.0f},
    {calibrationrecord::BottomHeight, "bottomCameraHeight", 500.0f},
    {calibrationrecord::TopHeight, "topCameraHeight", 500.0f},
    {calibrationrecord::BottomReferenceX, "botppx", 10000.0f},
    {calibrationrecord::BottomReferenceY, "botppy", 10000.0f},
    {calibrationrecord::TopReferenceX, "topppx", 10000.0f},
    {calibrationrecord::TopReferenceY, "topppy", 10000.0f},
};

// A field of the calibration text as a float; what is not a number reads 0.
float fieldValue(const QStringList &fields, int index)
{
    // toFloat reads the C locale, so the decimal separator is a point whatever the system's
    // language.
    return index < fields.size() ? fields.at(index).toFloat() : 0.0f;
}

}

BuildCloud::BuildCloud(QObject *parent) : QThread(parent)
{
    qCDebug(lcScan) << "BuildCloud constructor" << QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    m_workingFolder = FrameSaver::workingFolder().toStdString();
    m_undistortedFolder = m_workingFolder + "/undistImages";
    // The calibration members have no initialisers in the class, so they hold no defined value
    // before this call.
    defaultCaliParameter();
}

BuildCloud::~BuildCloud()
{
    qCDebug(lcScan) << "~BuildCloud";
    // A QThread must not be destroyed while it runs, and the body still uses the scene, the
    // library and the progress counter. The stop is asked for first to shorten the wait.
    if (isRunning()) {
        stopRunningCall();
        wait();
    }
}

int BuildCloud::progress() const
{
    return recon::loadProgress(&cloudProgress);
}

void BuildCloud::setPictureRegions(const recon::PictureRegion &bottom, const recon::PictureRegion &top)
{
    captureSetup.bottomRegion = bottom;
    captureSetup.topRegion = top;
}

void BuildCloud::defaultCaliParameter()
{
    bottomCameraRadius = calibrationdefaults::bottomCameraRadius;
    topCameraRadius = calibrationdefaults::topCameraRadius;
    bottomCameraHeight = calibrationdefaults::bottomCameraHeight;
    topCameraHeight = calibrationdefaults::topCameraHeight;
    botppx = calibrationdefaults::botppx;
    botppy = calibrationdefaults::botppy;
    topppx = calibrationdefaults::topppx;
    topppy = calibrationdefaults::topppy;
    std::copy(std::begin(calibrationdefaults::matrixA), std::end(calibrationdefaults::matrixA), matrixA.begin());
    std::copy(std::begin(calibrationdefaults::matrixB), std::end(calibrationdefaults::matrixB), matrixB.begin());
    // Only lenses and orientations go back to their defaults; the picture regions in the same
    // structure stay as setPictureRegions left them.
    captureSetup.bottomLens = recon::CameraLens();
    captureSetup.topLens = recon::CameraLens();
    captureSetup.bottomOrientation = recon::CameraOrientation();
    captureSetup.topOrientation = recon::CameraOrientation();
}

void BuildCloud::cloudDoWork(int quality)
{
    qCDebug(lcScan) << "(cloudDoWork)quality mode =" << quality;
    // Qualities 2 and 1 share dense level 2 and differ in 90 against 60 images; qualities 1 and 0
    // share 60 images and differ in level 2 against 3.
    switch (quality) {
    case 2:
        saveImageNum = 90;
        scanQuality = 2;
        ResolutionLevel_dense = 2;
        break;
    case 1:
        saveImageNum = 60;
        scanQuality = 1;
        ResolutionLevel_dense = 2;
        break;
    case 0:
        saveImageNum = 60;
        scanQuality = 0;
        ResolutionLevel_dense = 3;
        break;
    default:
        // An unknown quality keeps the values set before it.
        return;
    }
    sImage_Describer_Method = "SIFT";
}

void BuildCloud::resetBuildCloud()
{
    qCDebug(lcScan) << "resetBuildCloud";
    // The old run's reports are void from here on; the next session's folder
    // must not be worked in by the old run.
    ++m_generation;
    if (isRunning()) {
        qCDebug(lcScan) << "resetBuildCloud: stopping the running reconstruction first";
        stopRunningCall();
        wait();
    }
    // These follow the wait on purpose: a body still running would clear flag_cloudDoWork again at
    // its end, and a stop request withdrawn too early would let it go on to the mesh call.
    ResolutionLevel_dense = 2;
    flag_cloudDoWork = true;
    m_stopRequested.store(false);
    setStage(Idle);
    emit signalAlgoStage(Idle);
}

void BuildCloud::setCalibrationPara(QString text)
{
    // Each calibration text is judged on its own: a printer calibrated again
    // after an abnormal calibration is taken.
    flag_calibrationAbnormal = false;
    if (!text.contains(QLatin1Char(','))) {
        qCDebug(lcScan) << "no calibration in the printer";
        emit signalSetErrorStringCloud(MsgNotCalibrated);
        return;
    }
    qCDebug(lcScan) << "Have ,";
    const int commas = text.count(QLatin1Char(','));
    qCDebug(lcScan) << "caliPara.count = " << commas;
    // A record of Size fields has Size - 1 commas; one more is accepted as a trailing comma, whose
    // extra field is not copied into the record. With four fields, "1,2,3,4" has three commas and
    // "1,2,3,4," has four.
    if (commas != calibrationrecord::Size - 1 && commas != calibrationrecord::Size) {
        emit signalSetErrorStringCloud(MsgNotCalibrated);
        return;
    }
    const QStringList fields = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    float values[8];
    for (int i = 0; i < 8; ++i) {
        const CalibrationField &f = CalibrationFields[i];
        const float v = fieldValue(fields, f.field);
        // The negated form refuses NaN as well, since each comparison with it is false. Both ends
        // are exclusive: a radius of 1 or 500 fails and 499.5 passes, while text that is no number
        // reads 0 and fails.
        if (!(v > 1.0f && v < f.limit)) {
            qCWarning(lcScan) << f.name << "=" << v << "is out of range";
            flag_calibrationAbnormal = true;
            emit signalSetErrorStringCloud(MsgCalibrationAbnormal);
            // Leaving at the first bad value gives one message per text, however many values are
            // wrong.
            break;
        }
        values[i] = v;
        qCDebug(lcScan).nospace() << f.name << " = " << v;
    }
    // One bad value discards the whole text, so measured and built-in values do not mix. The
    // values array may be only partly filled at this point and must not be read.
    if (flag_calibrationAbnormal) {
        qCDebug(lcScan) << "set default calibration parameters";
        defaultCaliParameter();
        return;
    }
    bottomCameraRadius = values[0];
    topCameraRadius = values[1];
    bottomCameraHeight = values[2];
    topCameraHeight = values[3];
    botppx = values[4];
    botppy = values[5];
    topppx = values[6];
    topppy = values[7];
    // The lenses and the cameras' orientations come from the same record;
    // implausible ones stand back for the reconstruction's defaults (the
    // matrices A and B for the orientations).
    CalibrationRecord record{};
    for (int i = 0; i < calibrationrecord::Size; ++i)
        record[size_t(i)] = fieldValue(fields, i);
    captureSetup.bottomLens = recon::lensFromCalibrationRecord(record.data(), false);
    captureSetup.topLens = recon::lensFromCalibrationRecord(record.data(), true);
    captureSetup.bottomOrientation = recon::orientationFromCalibrationRecord(record.data(), false);
    captureSetup.topOrientation = recon::orientationFromCalibrationRecord(record.data(), true);
}

void BuildCloud::stopAlgorithmCloud()
{
    qCDebug(lcScan) << "stopAlgorithmCloud";
    // Without a running thread no request is recorded; a recorded one would hold until the reset
    // and keep the next run's calls from starting.
    if (isRunning())
        stopRunningCall();
}

void BuildCloud::stopRunningCall()
{
    // Ordered against beginCall: either the thread sees the request before
    // it makes its next call, or this sees the stage of that call and asks
    // the library, which then stops the call as soon as it looks.
    m_stopRequested.store(true);
    // The library pointer is valid in both running cases, because runCalls sets it before
    // beginCall stores such a stage. In the other stages the flag alone does the work, at the next
    // beginCall.
    switch (currentAlgoStage.load()) {
    case GeometryRunning:
        m_library->breakHere_MVG();
        break;
    case MeshRunning:
        m_library->breakHere_MVS();
        break;
    default:
        break;
    }
}

void BuildCloud::setStage(Stage stage)
{
    currentAlgoStage.store(stage);
}

bool BuildCloud::beginCall(Stage stage)
{
    // Store first, then load, the mirror image of stopRunningCall. With the atomics' default
    // sequential ordering at least one side sees the other's store; a swapped order or relaxed
    // access could let both miss it.
    setStage(stage);
    return !m_stopRequested.load();
}

void BuildCloud::report(quint64 generation, std::function<void()> emitter)
{
    // The generation is compared when the posted call runs, not when it is posted. A report posted
    // under generation 3 is dropped if a reset has raised the counter to 4 before the event loop
    // reaches it.
    QMetaObject::invokeMethod(
        this,
        [this, generation, emitter = std::move(emitter)]() {
            if (generation == m_generation.load())
                emitter();
        },
        Qt::QueuedConnection);
}

void BuildCloud::logValues(const char *prefix) const
{
    qCDebug(lcScan).nospace() << prefix << "saveImageNum = " << saveImageNum;
    qCDebug(lcScan).nospace() << prefix << "scanQuality = " << scanQuality;
    qCDebug(lcScan).nospace() << prefix << "ResolutionLevel_dense = " << ResolutionLevel_dense;
    qCDebug(lcScan).nospace() << prefix << "sImage_Describer_Method = " << sImage_Describer_Method.c_str();
}

void BuildCloud::run()
{
    // A second start without a reset ends here at once and emits none of this class's own signals.
    if (!flag_cloudDoWork)
        return;
    // Read once, so that all reports of this run carry the same stamp.
    const quint64 generation = m_generation.load();
    // Nothing thrown may leave the thread: it would end the program. What
    // the calls let through ends the scan as their failure does, with its
    // cause.
    try {
        runCalls(generation);
    } catch (const std::bad_alloc &) {
        // Caught ahead of std::exception, its base class, whose handler would otherwise take it
        // and show the text of what().
        failWithCause(generation, "out of memory");
    } catch (const std::exception &e) {
        failWithCause(generation, std::string("error: ") + e.what());
    } catch (...) {
        failWithCause(generation, "an unknown error");
    }
    // Reached after success, failure and a caught exception alike, so a failed run also needs a
    // reset before another try.
    flag_cloudDoWork = false;
}

void BuildCloud::failWithCause(quint64 generation, const std::string &cause)
{
    // The stage has to be read before it becomes Failed, as it tells which call was under way.
    // Stages 2 to 4 count as the mesh call; 0 and 1 count as geometry, so an exception while the
    // library is being created gets the geometry message.
    const int stage = currentAlgoStage.load();
    const bool meshCall = stage >= GeometryDone && stage <= MeshDone;
    setStage(Failed);
    qCWarning(lcScan).noquote() << (meshCall ? "ERROR: MVS fail:" : "ERROR: MVG fail:") << cause.c_str();
    const QString text = messageWithCause(meshCall ? MsgQualityNotOptimalIndented : MsgQualityNotOptimal,
                                          QString::fromStdString(cause));
    report(generation, [this, text] {
        emit signalAlgoStage(Failed);
        emit signalSetErrorStringCloud(text);
    });
}

void BuildCloud::runCalls(quint64 generation)
{
    qCDebug(lcScan) << "Cloud start";
    // The previous scan's views must not reach this one.
    m_scene.clear();
    m_library = recon::createReconstructionLibrary();
    if (!m_library) {
        qCWarning(lcScan) << "ERROR: no reconstruction available";
        setStage(Failed);
        report(generation, [this] {
            emit signalAlgoStage(Failed);
            emit signalSetErrorStringCloud(MsgReconstructionUnavailable);
        });
        return;
    }
    // The library object is created for each run, so the setup has to be handed over each time,
    // ahead of the geometry call.
    m_library->setCaptureSetup(captureSetup);

    qCDebug(lcScan) << "MVG, timeNew = " << timeNow();
    // The stage is stored before its signal is posted, so a listener that asks stage() may already
    // find a later stage than the signal names, but not an earlier one of this run.
    const bool geometryBegins = beginCall(GeometryRunning);
    report(generation, [this] { emit signalAlgoStage(GeometryRunning); });
    logValues("(MVG)");
    // A stop asked for in time skips the call and stands in as its result. ResultStopped must
    // differ from 0, or the run would go on as if the geometry were done.
    const int geometry = !geometryBegins ? int(recon::ResultStopped) : m_library->HLV_MVG_ALL(
        &cloudProgress, m_scene, m_workingFolder, m_workingFolder, m_workingFolder, m_workingFolder,
        m_undistortedFolder, saveImageNum, bottomCameraRadius, topCameraRadius, bottomCameraHeight, topCameraHeight, 1,
        8, true, sImage_Describer_Method, matrixA.data(), matrixB.data(), botppx, botppy, topppx, topppy, 4.0f,
        "ALTERNATE2", 0.0);
    if (geometry != 0) {
        // A cause of the program's own (a refused angle file, a picture
        // missing) goes beneath the message; a scan the pictures fail keeps
        // the message alone.
        const std::string cause = m_library->failureCause();
        setStage(Failed);
        qCWarning(lcScan) << "ERROR: MVG fail:" << recon::resultText(geometry) << cause.c_str();
        const QString text = messageWithCause(MsgQualityNotOptimal, QString::fromStdString(cause));
        report(generation, [this, text] {
            emit signalAlgoStage(Failed);
            emit signalSetErrorStringCloud(text);
        });
        return;
    }
    qCDebug(lcScan) << "MVG end, timeNew = " << timeNow();
    // From here until the next beginCall a stop finds no running stage and only leaves its flag,
    // which that beginCall then sees.
    setStage(GeometryDone);
    report(generation, [this] { emit signalCloudDone(GeometryDone); });

    qCDebug(lcScan) << "MVS, timeNew = " << timeNow();
    const bool meshBegins = beginCall(MeshRunning);
    report(generation, [this] { emit signalAlgoStage(MeshRunning); });
    logValues("(MVS)");
    // The mesh call takes the same scene object and undistorted folder that the geometry call was
    // given, so neither may be cleared or changed between the two.
    const int mesh = !meshBegins ? int(recon::ResultStopped)
                                 : m_library->MVSfunction(m_workingFolder, m_undistortedFolder, 5,
                                                          unsigned(ResolutionLevel_dense), 1, 400000, 20, "ply",
                                                          &cloudProgress, &m_scene);
    if (mesh != 0) {
        // A stopped mesh call comes this way too and is reported as Failed. The cause is copied
        // into the text here, on the worker thread, so the posted report does not touch the
        // library.
        const std::string cause = m_library->failureCause();
        setStage(Failed);
        qCWarning(lcScan) << "ERROR: MVS fail:" << recon::resultText(mesh) << cause.c_str();
        const QString text = messageWithCause(MsgQualityNotOptimalIndented, QString::fromStdString(cause));
        report(generation, [this, text] {
            emit signalAlgoStage(Failed);
            emit signalSetErrorStringCloud(text);
        });
    } else {
        qCDebug(lcScan) << "MVS end, timeNew = " << timeNow();
        setStage(MeshDone);
        report(generation, [this] { emit signalModelDone(MeshDone); });
    }
}
