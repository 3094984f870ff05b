#pragma once
// The reconstruction layer: the two library calls the driver makes one after
// the other in its thread, their stop calls, and the choice of implementation.
//
// HLV_MVG_ALL reads the picture series of the working folder, fills the scene
// record and writes "finalCloud.ply" (surface points) and "finalColorized.ply"
// (points with colours); MVSfunction turns the scene record into the closed,
// vertex-coloured mesh "model_color.ply". Each result file appears under its
// name only when it is complete. Both calls advance the caller's progress
// counter from 0 to 1000 and return 0 on success, non-zero on failure (a
// ReconstructionResult). breakHere_MVG and breakHere_MVS may be called from
// any thread while the call runs; it then returns soon with a non-zero result.
#include "scan/reconstruction/capturesetup.h"
#include "scan/reconstruction/scenerecord.h"

#include <functional>
#include <memory>
#include <string>

namespace recon {

enum ReconstructionResult {
    ResultOk = 0,
    ResultStopped = 1,          // a stop call ended the work
    ResultBadArguments = 2,     // picture count, alternation, scene record
    ResultMissingPicture = 3,   // a picture missing, undecodable, of a wrong size
    ResultNoSilhouette = 4,     // no object on the turntable in some picture
    ResultObjectAtEdge = 5,     // the object touches a picture's edge
    ResultEmptyVolume = 6,      // nothing left after carving, or no surface
    ResultWriteFailed = 7,      // a result file could not be written
    ResultInternalError = 8,    // out of memory or a library error
};

// Short English description of a result, for the log.
const char *resultText(int result);

// The result files, and the suffix of the copy each is written under until
// it is complete ("finalCloud.ply.part"). A reconstruction writes nothing
// else into the folders the driver gives it.
constexpr const char *WhiteCloudFileName = "finalCloud.ply";
constexpr const char *ColourCloudFileName = "finalColorized.ply";
constexpr const char *ModelFileName = "model_color.ply";
constexpr const char *PartialFileSuffix = ".part";

class ReconstructionLibrary
{
public:
    virtual ~ReconstructionLibrary() = default;

    // What the two calls don't carry (lenses, crop regions, tuning); the
    // driver calls it before HLV_MVG_ALL. Without it the defaults stand.
    virtual void setCaptureSetup(const CaptureSetup &setup) = 0;

    // The multi-view geometry call, parameters in the driver's order.
    virtual int HLV_MVG_ALL(int *progress, SceneRecord &scene,
                            std::string pictureFolder, std::string matchesFolder,
                            std::string outputFolder, std::string resultFolder,
                            std::string undistortedFolder, int imageCount,
                            float bottomCameraRadius, float topCameraRadius,
                            float bottomCameraHeight, float topCameraHeight,
                            int pictureStep, int maxThreads, bool writeWhiteCloud,
                            std::string describerMethod, double *matrixA, double *matrixB,
                            double botppx, double botppy, double topppx, double topppy,
                            float silhouetteTolerance, std::string alternation,
                            double startAngle) = 0;

    // The multi-view stereo call, parameters in the driver's order.
    virtual int MVSfunction(std::string workingFolder, std::string undistortedFolder,
                            unsigned int colourViews, unsigned int resolutionLevel,
                            unsigned int minResolution, int maxFaces,
                            unsigned int smoothingIterations, std::string outputFormat,
                            int *progress, SceneRecord *scene) = 0;

    virtual void breakHere_MVG() = 0;
    virtual void breakHere_MVS() = 0;

    // Why the last call failed, where the cause is the program's own and
    // not what the pictures show: the pictures' angle file refused, a
    // picture missing or unreadable, a result file that cannot be written,
    // an internal error. Empty after a success, a stop, or a failure on the
    // pictures' content (no object found, the object at an edge). English,
    // for the log and for a line beneath the user's message. Read in the
    // thread that made the call, after it returned.
    virtual std::string failureCause() const { return std::string(); }
};

// The progress counter is a plain int that the GUI thread reads while the
// call writes it: both sides go through these atomic accesses.
void storeProgress(int *progress, int value);
int loadProgress(const int *progress);

// A new instance of the implementation in use, chosen on every call by
// VELASCA_RECONSTRUCTION: unset or empty means "builtin", the built-in
// silhouette reconstruction, which the application registers at start-up
// (registerBuiltinReconstruction); otherwise "name" or "name:argument" names
// a registered implementation: "recording:<folder>" is the recording stand-in
// (recordingreconstruction.h), always registered. nullptr, with a warning on
// the log, when nothing is registered under the name.
std::unique_ptr<ReconstructionLibrary> createReconstructionLibrary();

// Registers (or replaces) an implementation under a name; the creator gets
// the text after the first ':' of VELASCA_RECONSTRUCTION (empty when there is
// none).
using ReconstructionCreator = std::function<std::unique_ptr<ReconstructionLibrary>(const std::string &argument)>;
void registerReconstructionLibrary(const std::string &name, ReconstructionCreator creator);

} // namespace recon
