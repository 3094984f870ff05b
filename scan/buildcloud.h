#pragma once
// The reconstruction driver: a thread whose run hands the saved picture series
// to the reconstruction layer's two calls, the geometry call (white and
// coloured point cloud, scene record) and then the mesh call (coloured mesh),
// and reports stages, successes and failures by signal.
//
// The object lives in the GUI thread: its slots run there, and the values
// they set (quality, calibration, picture regions) are read by the thread
// body, which only runs between a start and its end. What the thread body
// reports is posted to the GUI thread and emitted there, unless a reset came
// in between: a reset waits for a running body and makes its late reports
// void, so an old run never speaks into a new session.
#include "scan/reconstruction/capturesetup.h"
#include "scan/reconstruction/scenerecord.h"

#include <QString>
#include <QThread>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace recon {
class ReconstructionLibrary;
}

class BuildCloud : public QThread
{
    Q_OBJECT

public:
    enum Stage {
        Idle = 0,
        GeometryRunning = 1,
        GeometryDone = 2,
        MeshRunning = 3,
        MeshDone = 4,
        Failed = 5,
    };

    explicit BuildCloud(QObject *parent = nullptr);
    // Stops a running call, waits for the thread and only then lets go of
    // the scene record.
    ~BuildCloud() override;

    // The progress counter the running call advances (0 to 1000 per call);
    // safe to read from any thread.
    int progress() const;
    int stage() const { return currentAlgoStage.load(); }

    // The full-picture regions the savers cut the pictures to (the Start
    // handler's); the reconstruction maps the pictures back through them.
    void setPictureRegions(const recon::PictureRegion &bottom, const recon::PictureRegion &top);
    // Built-in calibration values and matrices, and no lens information.
    void defaultCaliParameter();

    // Quality-dependent values (cloudDoWork).
    int saveImageNum = 60;
    int scanQuality = 1;
    int ResolutionLevel_dense = 2;
    std::string sImage_Describer_Method = "SIFT";

    // Calibration values (setCalibrationPara), built in until a printer's
    // calibration is taken.
    float bottomCameraRadius;
    float topCameraRadius;
    float bottomCameraHeight;
    float topCameraHeight;
    double botppx;
    double botppy;
    double topppx;
    double topppy;
    std::array<double, 9> matrixA;
    std::array<double, 9> matrixB;
    // The text being taken holds a value out of range.
    bool flag_calibrationAbnormal = false;
    // What the two calls don't carry: lenses and picture regions.
    recon::CaptureSetup captureSetup;

    // One run per session: set at construction and by the reset, cleared
    // when the thread body has done its work.
    bool flag_cloudDoWork = true;

    const std::string &workingFolder() const { return m_workingFolder; }
    const std::string &undistortedFolder() const { return m_undistortedFolder; }
    // The scene record the calls hand on (tests look at it between runs).
    const recon::SceneRecord &sceneRecord() const { return m_scene; }

public slots:
    void cloudDoWork(int quality);
    // Ready for a new session; a running reconstruction is stopped and waited
    // for first.
    void resetBuildCloud();
    void setCalibrationPara(QString text);
    // Asks a running library call to stop; returns at once.
    void stopAlgorithmCloud();

signals:
    void signalCloudDone(int stage);
    void signalModelDone(int stage);
    void signalAlgoStage(int stage);
    void signalSetErrorStringCloud(QString text);

protected:
    void run() override;

private:
    // The two calls, from the thread body.
    void runCalls(quint64 generation);
    // Ends the run as the failure of the call under way, with the cause
    // beneath the message.
    void failWithCause(quint64 generation, const std::string &cause);
    void setStage(Stage stage);
    // Posts `emitter` to the GUI thread, where it runs unless a reset came
    // since the run of `generation` began.
    void report(quint64 generation, std::function<void()> emitter);
    void logValues(const char *prefix) const;
    void stopRunningCall();
    // Sets the stage of a call about to begin; false when a stop was asked
    // for before it could begin (the call is then not made).
    bool beginCall(Stage stage);

    std::atomic<int> currentAlgoStage{Idle};
    // A stop was asked for while the thread ran; it holds until the reset,
    // so a stop that comes between the two calls (or that the first call
    // ignores) keeps the second from starting.
    std::atomic<bool> m_stopRequested{false};
    alignas(4) int cloudProgress = 0;
    recon::SceneRecord m_scene;
    std::unique_ptr<recon::ReconstructionLibrary> m_library;
    std::atomic<quint64> m_generation{0};
    std::string m_workingFolder;
    std::string m_undistortedFolder;
};
