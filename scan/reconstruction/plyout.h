#pragma once
// The reconstruction's result files: ASCII PLY in the layout the model reader
// takes (float x y z, optional uchar red green blue, a face list of
// vertex_indices). A file is written under "<name>.part" and renamed to its
// name only once complete, so a reader never sees half a file.
//
// Points are given in the object frame (y up along the turntable axis, the
// cameras on +z) and written in the model frame of the view: z up, the
// cameras' side towards +y.
#include <opencv2/core.hpp>

#include <functional>
#include <string>
#include <vector>

namespace recon {

cv::Vec3d toModelFrame(const cv::Vec3d &objectPoint);

// Writes the file; `abandon` is asked before the rename, and a true answer
// leaves no file. Returns false when the file could not be written or was
// abandoned.
bool writePly(const std::string &path, const std::vector<cv::Vec3d> &points,
              const std::vector<cv::Vec3b> *coloursBgr, const std::vector<cv::Vec3i> *triangles,
              const std::function<bool()> &abandon);

// One of several clouds of the same points, with or without colours.
struct PlyTarget {
    std::string path;
    const std::vector<cv::Vec3b> *coloursBgr = nullptr;
};

// Writes the same points (no faces) to every target as writePly would, each
// point's coordinates formatted once for all of them. The files are renamed
// in the targets' order once all are complete; on a failure the ones not yet
// renamed are removed.
bool writePlyClouds(const std::vector<PlyTarget> &targets, const std::vector<cv::Vec3d> &points,
                    const std::function<bool()> &abandon);

} // namespace recon
