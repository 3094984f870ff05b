#pragma once
// The pictures' angle file held against the pictures it is for, as a
// reconstruction takes a series (the built-in one and the recording stand-in
// alike, on their first call).
//
// Without the file a whole series is taken at its nominal angles. A file that
// is there is taken only when it fits the folder: it names exactly the
// series' pictures that are there, camera by camera, and each camera's
// angles cover the turn by the capture's own rule (capturetick.h: no gap
// wider than it allows between neighbouring pictures, the last and the first
// included, and no fewer pictures than it keeps). A file that names no
// picture at all is refused like any other that does not fit.
#include "scan/reconstruction/pictureangles.h"

#include <string>
#include <vector>

namespace recon {

struct SeriesAngles {
    // ResultOk; ResultMissingPicture when a picture the file names is not
    // there; ResultBadArguments when the file is refused or does not fit.
    int result = 0;
    std::string cause;       // why not, as the call's failure cause
    bool present = false;    // the file is there
    bool read = false;       // its text was read as angles (whether it fits or not)
    std::string readError;   // why its text was refused, when it was
    // The angles of the file's pictures in its order (when read); empty
    // without the file: a whole series at the nominal angles.
    std::vector<PictureAngle> angles;
};

// The angle file of the series in `folder`, for a series of `imageCount`
// pictures of both cameras together (the reconstruction call's count).
SeriesAngles readSeriesAngles(const std::string &folder, int imageCount);

} // namespace recon
