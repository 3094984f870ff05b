#pragma once
// The turntable angle each picture of a series was taken at, kept in a small
// text file beside the pictures. The capture writes it; the reconstruction
// places each view at its angle, and takes the nominal angles of a whole
// series (turntablerig.h's pictureAngle) only when the file is absent.
//
// The file "pictureangles.txt": one line per picture kept, in the order the
// pictures were taken, "<file name> <degrees>", the file name as the series
// names it ("1_0000.jpg") and the degrees turned since the turn's start, in
// the turntable's direction (0 up to below 360), as pictureAngle counts them.
// Lines starting with '#' are remarks.
#include <optional>
#include <string>
#include <vector>

namespace recon {

constexpr const char *PictureAnglesFileName = "pictureangles.txt";

struct PictureAngle {
    int camera = 0;      // 0 bottom, 1 top
    int number = 0;      // the picture's number within its camera's series
    double degrees = 0.0;
};

// The file's text for these pictures.
std::string pictureAnglesText(const std::vector<PictureAngle> &angles);

// The pictures of a file's text; nothing when a line is not one picture's
// name and angle, a name repeats or the text is larger than any series
// (`error` then says which line and why).
std::optional<std::vector<PictureAngle>> parsePictureAngles(const std::string &text, std::string *error = nullptr);

// Reads the file in `folder`. Absent: `present` false and an empty list.
// Present but unreadable or malformed: nothing, with the cause in `error`.
std::optional<std::vector<PictureAngle>> readPictureAngles(const std::string &folder, bool *present,
                                                           std::string *error = nullptr);

// Writes the file into `folder` at once (beside it, then renamed); false
// when it cannot be written.
bool writePictureAngles(const std::string &folder, const std::vector<PictureAngle> &angles);

} // namespace recon
