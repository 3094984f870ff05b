#pragma once
// The built-in reconstruction: a visual hull from the turntable pictures.
//
// HLV_MVG_ALL finds the object's silhouette in every picture, carves a voxel
// grid over the turntable with them (a coarse pass that finds the object, then
// the fine grid around it), and writes the grid's surface cells as the white
// and the coloured point cloud. MVSfunction extracts the closed surface of
// the carved grid, colours every vertex from the pictures that see it best and
// writes the mesh. The stop calls are honoured between small steps of work,
// so a call returns within a fraction of a second of one.
#include "scan/reconstruction/reconstructionlibrary.h"

#include <atomic>
#include <string>
#include <vector>

namespace recon {

struct StageTime {
    std::string stage;
    double milliseconds = 0.0;
    double cpuMilliseconds = 0.0; // of the whole process, all its threads
};

// Registers the built-in reconstruction as "builtin" with
// createReconstructionLibrary (the application does this at start-up), and
// starts warmUpPictureConversions on a pool thread.
void registerBuiltinReconstruction();

// OpenCV builds its colour conversion tables on their first use, a fifth of
// a second here: done once a process, before a scan needs them.
void warmUpPictureConversions();

// How the reconstruction decodes a saved picture whose longer side has
// `longSide` pixels (an OpenCV imread flag): large pictures at half or a
// quarter of their size, the silhouettes staying finer than the carving grid.
int pictureDecodeFlag(int longSide);

// How a picture decoded with `decodeFlag` is decoded for its first look:
// smaller still, as the look is LookShrink times smaller than the picture.
int firstLookDecodeFlag(int decodeFlag);

class BuiltinReconstruction : public ReconstructionLibrary
{
public:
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

    // Wall time of each stage of the last call (for the benchmark and the log).
    const std::vector<StageTime> &stageTimes() const { return m_stageTimes; }

private:
    struct GeometryRequest;
    // The angle file into the request when it fits the pictures
    // (seriesangles.h); otherwise its result, with the cause kept.
    int readAngles(GeometryRequest &request);
    int runGeometry(const GeometryRequest &request, int *progress, SceneRecord &scene);
    int runMesh(const std::string &workingFolder, unsigned int colourViews, unsigned int resolutionLevel,
                int maxFaces, unsigned int smoothingIterations, int *progress, SceneRecord &scene);

    CaptureSetup m_setup;
    std::atomic<bool> m_stopMvg{false};
    std::atomic<bool> m_stopMvs{false};
    std::vector<StageTime> m_stageTimes;
    std::string m_failureCause;
};

} // namespace recon
