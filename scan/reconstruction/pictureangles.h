#pragma once
// The turntable angle each picture of a series was taken at, kept in a small
// text file beside the pictures. The capture writes it; the reconstruction
// places each view at its angle, and takes the nominal angles of a whole
// series (turntablerig.h's pictureAngle) only when the file is absent.
//
// The file "pictureangles.txt": one line per picture kept, in the order the
// pictures were taken, "<file name> <degrees>", the file name as the series
// names it ("1_0000.jpg") and the degrees turned since the turn's start, in
// the turntable's direction (0 up to below 360), as pictureAngle counts them,
// with three decimals and a point whatever the locale. Lines starting with
// '#' are remarks. Each camera's angles, taken in the order of its pictures'
// numbers, go forward round the turntable (past 0 again where a turn began
// before the first picture), within one turn; only pictures taken before
// the turntable set off share an angle, 0: a camera's first pictures, none
// after one that stands elsewhere. A file that names no picture is refused:
// nominal angles stand in only where there is no file (seriesangles.h holds
// the file against the pictures it is for).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace recon {

constexpr const char *PictureAnglesFileName = "pictureangles.txt";

struct PictureAngle {
    int camera = 0;      // 0 bottom, 1 top
    int number = 0;      // the picture's number within its camera's series
    double degrees = 0.0;
};

// The camera and number of a series picture's name, exactly as the series
// writes it ("1_0009.jpg"); false for any other name ("1_009.jpg" too).
bool parsePictureName(std::string_view name, int &camera, int &number);

// An angle as the file writes it: three decimals and a point, whatever the
// locale.
std::string writtenDegrees(double degrees);

// The file's text for these pictures, as they are.
std::string pictureAnglesText(const std::vector<PictureAngle> &angles);

// The file's text for these pictures when the reader takes it back; nothing,
// with the cause in `error`, for an angle that is not within a turn (below
// 0, a full turn or more, not a number), a picture the series cannot name,
// or angles the reader refuses (going back, repeated, none at all).
std::optional<std::string> writablePictureAnglesText(const std::vector<PictureAngle> &angles,
                                                     std::string *error = nullptr);

// The pictures of a file's text, in the file's order; nothing when a line is
// not one picture's name and angle, a name repeats, a camera's angle goes
// back or repeats, lines end with a carriage return alone, no picture is
// named, or the text is larger than any series (`error` then says which line
// and why). Reads by hand: nothing throws or recurses, whatever the text.
std::optional<std::vector<PictureAngle>> parsePictureAngles(const std::string &text, std::string *error = nullptr);

// Reads the file in `folder`. Absent: `present` false and an empty list.
// Present but unreadable or malformed: nothing, with the cause in `error`.
// Only a regular file is read, opened without waiting (a pipe at the name is
// refused at once), and never through a link that leads out of the folder.
std::optional<std::vector<PictureAngle>> readPictureAngles(const std::string &folder, bool *present,
                                                           std::string *error = nullptr);

// Writes the file into `folder` at once (beside it, then renamed over the
// name: a link there is replaced, what it leads to is left alone); false
// with the cause in `error` when it cannot be written or the angles are not
// ones the reader takes (writablePictureAnglesText), and then nothing is
// written.
bool writePictureAngles(const std::string &folder, const std::vector<PictureAngle> &angles,
                        std::string *error = nullptr);

} // namespace recon
