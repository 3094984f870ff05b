#pragma once
// The capture of a scan as the application's log tells it, for the tests
// that scan through the binary with picture-folder cameras that follow the
// turntable. The application logs each picture it keeps with the angle it
// placed it at and its frame's time ("capture: top picture 3 at 72.05 degrees
// (step 12, frame at 5123456 ms)": degrees turned since the turn's start) and
// its verdict on the turn; a picture camera logs, at each read that shows
// another picture, the turntable's angle at that read's frame, the picture it
// shows and the frame's time ("cam-t: turntable at -72.05 degrees: picture
// -72.jpg (frame at 5123456 ms)", printer angles). Matched by their frames'
// times, they tell whether every picture was placed at the angle it shows.
#include <QByteArray>

namespace capturelog {

struct Angles {
    int pictures[2] = {0, 0}; // kept, bottom and top
    // Where the application placed a picture less where the turntable stood
    // at its read: the error of the turn's start as the application took
    // it, the same for every read of a turn; its median and spread over the
    // reads the cameras logged.
    double startOffset = 0.0;
    double offsetSpread = 0.0;
    int timedReads = 0;
    // The largest difference, the start's error aside, between where a
    // picture was placed and the angle of the picture the camera showed.
    double worstPlacement = 0.0;
    // The widest stretch of the turn without a picture, each camera.
    double largestGap[2] = {360.0, 360.0};
    // The application's own figures of the turn; -1 when it gave none.
    int retimed = -1;
    double verdictGap = -1.0;
    // Its turn: the step's time, the pictures per camera, how far it says
    // the start it took may be off, how long the turn command took to leave
    // and how long after it the program saw the printer's answer (at least,
    // when it was held meanwhile).
    int stepMs = -1;
    int perCamera = -1;
    int startErrorMs = -1;
    int leavingMs = -1;
    int answerDelayMs = -1;
    // That error in degrees of the turn; 0 when it gave none.
    double startErrorDegrees() const
    {
        return stepMs > 0 && perCamera > 0 && startErrorMs >= 0 ? 180.0 * startErrorMs / (double(stepMs) * perCamera)
                                                                 : 0.0;
    }
    double widestGap() const { return largestGap[0] > largestGap[1] ? largestGap[0] : largestGap[1]; }
};

Angles anglesOf(const QByteArray &log);

// The line the application logs when the pictures leave too much of the
// turn uncovered for a model, and its message's words.
constexpr const char *GapsLine = "capture: the pictures leave a gap too wide or are too few for a model";
constexpr const char *GapsMessage = "do not cover the whole turn";
// The line it logs when the turn's start is not known closely enough for
// any picture to be placed; the same message follows, or the message that
// the printer answered late, whose refusal says so on that line.
constexpr const char *StartUnknownLine = "capture: the turn's start is not known";
constexpr const char *PrinterLateRefusal = "the printer answered too late, the capture is refused";

}
