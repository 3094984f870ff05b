#pragma once
// The recording reconstruction: a stand-in for the two reconstruction calls,
// chosen with VELASCA_RECONSTRUCTION=recording:<folder>. It does no
// reconstruction. Each call appends what it was given to <folder>/calls.log,
// advances the progress counter from 0 to 1000 over a set time and then
// writes small, valid result files into its result folder (each under
// "<name>.part" first, renamed when complete): "finalCloud.ply" half-way
// through the first call, "finalColorized.ply" at its end, "model_color.ply"
// at the end of the second.
//
// <folder>/script.ini, read at every call, sets what it does (all optional):
//   durationMs=400        time each call takes
//   fail=HLV_MVG_ALL      that call (or MVSfunction) fails after its time,
//                         with ResultInternalError and no file of its own
//   throw=HLV_MVG_ALL     that call (or MVSfunction) throws after its time,
//                         as a library might (logged as "throw <call>")
//   ignoreStop=true       stop calls are logged, and the call runs on
//   skipFiles=a.ply,b.ply result files it leaves unwritten (and still succeeds)
//
// As the built-in reconstruction, HLV_MVG_ALL fails at once, with no file and
// its cause for failureCause(), when the picture folder's angle file is
// refused or does not fit its pictures (ResultBadArguments) or names a
// picture that is not there (ResultMissingPicture): the one check of
// seriesangles.h.
//
// calls.log holds one block per call, written when the call begins:
//   call HLV_MVG_ALL
//     <parameter>=<value>       every parameter, by its name in the interface
//     sceneViews=<n>            views in the scene record when the call began
//     pictures=<name> <name>... the pictures in the picture folder, sorted
// then "return <call> <result>" when it returns, "stop <breakHere_...>" for
// every stop call, and a "call setCaptureSetup" block for the setup.
#include "scan/reconstruction/reconstructionlibrary.h"

#include <QString>

#include <atomic>
#include <mutex>

namespace recon {

// A new recording reconstruction writing into the folder `argument`;
// createReconstructionLibrary knows it as "recording".
std::unique_ptr<ReconstructionLibrary> createRecordingReconstruction(const std::string &argument);

class RecordingReconstruction : public ReconstructionLibrary
{
public:
    explicit RecordingReconstruction(const QString &folder);

    void setCaptureSetup(const CaptureSetup &setup) override;

    int HLV_MVG_ALL(int *progress, SceneRecord &scene, std::string pictureFolder, std::string matchesFolder,
                    std::string outputFolder, std::string resultFolder, std::string undistortedFolder,
                    int imageCount, float bottomCameraRadius, float topCameraRadius, float bottomCameraHeight,
                    float topCameraHeight, int pictureStep, int maxThreads, bool writeWhiteCloud,
                    std::string describerMethod, double *matrixA, double *matrixB, double botppx, double botppy,
                    double topppx, double topppy, float silhouetteTolerance, std::string alternation,
                    double startAngle) override;

    int MVSfunction(std::string workingFolder, std::string undistortedFolder, unsigned int colourViews,
                    unsigned int resolutionLevel, unsigned int minResolution, int maxFaces,
                    unsigned int smoothingIterations, std::string outputFormat, int *progress,
                    SceneRecord *scene) override;

    void breakHere_MVG() override;
    void breakHere_MVS() override;

    std::string failureCause() const override;

private:
    struct Script;
    Script readScript() const;
    void append(const QString &text);
    // Advances the counter over the script's time; false when a stop that
    // counts came. `halfway` runs once, at the middle.
    bool work(const Script &script, int *progress, std::atomic<bool> &stop, const std::function<void()> &halfway);

    QString m_folder;
    std::mutex m_logMutex;
    std::atomic<bool> m_stopMvg{false};
    std::atomic<bool> m_stopMvs{false};
    std::string m_failureCause;
};

} // namespace recon
