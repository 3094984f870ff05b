#pragma once
// The chessboard calibration routine: thirteen picture pairs of the calibration
// board on the turntable (view i = bottom picture i and top picture i, the
// turntable a little further on at each view) become the parameters of the two
// scan cameras, two result files and the calibration record.
//
// The board has 7 x 10 inner corners, 12 units per square. Its model point k
// (row r = k / 7, column c = k % 7) is (36 - 12c, 12r, 0): row 0 is the row
// lowest in the picture and its middle corner is the board origin.
//
// The routine is plain computation with no window and no event loop: it runs
// start to end in its caller's thread. Its log lines go to the logging
// category "velasca.calibration" at info level.
#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>

#include "app/logging.h"
#include "calibration/calibrationrecord.h"

// Result codes of HLVDLL_CALIBRATION.
enum CalibrationResult : int {
    CalibrationOk = 0,          // record filled, CAL.xml and CAL_PAR_.txt written
    CalibrationBadInput = 1,    // folder missing, or a picture list not of 13 entries
    CalibrationNoPictures = 2,  // folder mode: pair 0 missing as JPEG and as PNG
    CalibrationNoBoard = 3,     // the board was not found in three views (or the maths failed)
    CalibrationCancelled = 4    // HLVDLL_BREAK(true) came first
};

// The folder argument that selects picture-list mode.
extern const QString CalibrationLoadingByVector;

// Calibrates both cameras.
//
// folder: the folder holding B_0.jpg ... B_12.jpg (bottom camera) and T_0.jpg
//   ... T_12.jpg (top camera), each pair also accepted as PNG; or
//   CalibrationLoadingByVector, and the pictures are the two lists: entry i
//   holds picture i as rows x cols x 3 bytes, 8-bit blue-green-red, row after
//   row without padding.
// record: filled only when the result is CalibrationOk; untouched otherwise.
// rows: picture rows; the reference points' y is reduced by rows / 3.
// cols: picture columns (picture-list mode only).
// resultFolder: where CAL.xml and CAL_PAR_.txt go. Empty means the picture
//   folder; in picture-list mode an empty result folder writes no files.
//
// A picture pair missing after pair 0, a picture that cannot be decoded and a
// list entry shorter than rows x cols x 3 bytes all count as a view where the
// board was not found.
int HLVDLL_CALIBRATION(const QString &folder, CalibrationRecord &record, int rows, int cols,
                       QList<QByteArray> bottomPictures, QList<QByteArray> topPictures,
                       const QString &resultFolder = QString());

// Raises (true) or withdraws (false) a cancel request. The routine acts on it at
// its next checkpoint, or at the start of the next call, and then clears it.
// Safe to call from any thread.
void HLVDLL_BREAK(bool cancel);

namespace hlvcal {

// The cancel request that HLVDLL_BREAK sets.
extern std::atomic<bool> calbreak;

// Logs the routine's version line; returns the number of characters of the
// line with its line end.
int version();

// The file-system form of a path, for the C-string interfaces of the vision
// library. Any length the file system takes.
class Utf8
{
public:
    explicit Utf8(const QString &path);
    const char *c_str() const { return m_bytes.constData(); }

private:
    QByteArray m_bytes;
};

}
