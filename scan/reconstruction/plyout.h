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

} // namespace recon
