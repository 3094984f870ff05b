#pragma once
// The capture's rules, apart from any window, timer or camera: when each
// camera is read while the turntable turns, at which turntable angle each
// picture was taken, and whether the pictures taken make a usable series.
//
// The turn is divided into steps of equal time, two per picture of a camera:
// the top camera is read at the even steps (step 0 at the turn's start), the
// bottom camera at the odd ones. Everything follows from the monotonic clock
// since the turn's start, never from how many ticks have passed: a tick that
// comes late reads the camera of the step whose time it is, at the angle of
// that moment, and the steps it slept through are left out. Each picture
// carries the angle of its frame's own time, so a late read is placed where
// it was taken. Nothing is read once the turn is over.
//
// The turn's start is when the printer started turning, not when the window
// got round to its answer. A printer starts on the turn command or on its
// answer to it: the start lies between when that command was handed to the
// line and when the answer came back, and is taken halfway (turnStartOf()),
// so that it is off by at most half that time whichever the printer does; a
// window held between the answer and its handling moves nothing. The turn's
// end follows from that start, so a frame taken once the turntable has
// stopped is never placed on the turn. Where the start cannot be known that
// closely, the capture is refused rather than every picture placed off by
// the unknown.

#include <QtGlobal>

#include <optional>
#include <vector>

namespace capturetick {

// Pictures per camera for a quality: 45 for the best, 30 otherwise.
int picturesPerCamera(int qualityMode);

// Bottom-camera reads in a row without a frame that the capture waits out;
// one more ends it.
constexpr int BottomMissesWaited = 3;

// The widest gap between two neighbouring pictures of one camera, anywhere
// around the turn (the last and the first included), that still makes a
// usable series, in turn steps: two of the camera's own steps (one picture
// left out, four turn steps) and a quarter of a turn step for the frames'
// timing, as far as a read on its beat may lie from its step. That is 2.125
// of a camera's steps: 25.5 degrees with 30 pictures per camera, so a read
// half a turn step late beside a picture left out (27 degrees) is refused.
constexpr double MaxGapTurnSteps = 4.25;

// A picture's angle may lie this far from its step's own angle before it
// counts as re-timed in the log.
constexpr double RetimedTurnSteps = 0.25;

// How far a picture's recorded angle may lie from the turntable's angle at
// its frame, in turn steps. The capture reads one camera a step, the two in
// turn, each read on its step's beat, and keeps each picture for the step it
// was read at: placed less than half a step off, every picture still lies
// nearer its own step than either neighbouring step of the other camera, so
// both series keep the order and the spacing they were taken in. An error of
// the turn's start moves every picture by as much, so the start is taken
// only when it is known this closely.
constexpr double AngleToleranceTurnSteps = 0.5;

// While a command waits for its answer, the printer link looks at the line
// at least this often (a timer keeps its event loop coming round), and at
// every round of that loop besides.
constexpr int LookEveryMs = 10;
// Two looks further apart than this mean the program did not run between
// them (held by the system or by its own work): longer than a round of an
// idle event loop on a loaded machine, shorter than a stall worth telling.
constexpr qint64 HeldLookGapMs = 50;

// What the printer link saw of the turn command and of what came back after
// it, on the capture's clock (PrinterLink::timedCommand()); -1 where it was
// not seen.
struct TurnEvidence {
    qint64 commandWrittenMs = -1;  // handed to the port: not on the line before
    qint64 commandLeftMs = -1;     // all of it on the line by then
    qint64 answerNotBeforeMs = -1; // the last look that found nothing come back yet
    qint64 answerSeenMs = -1;      // the first look that found something come back
    qint64 answerReadMs = -1;      // the first bytes back were read
};

// The turn's start as the evidence tells it.
struct TurnStart {
    // Why a start is not taken.
    enum class Refusal {
        None,
        ProgramHeld, // the program itself did not get the command out in time
        PrinterLate, // the printer's answer came too late to tell when it started
    };
    bool known = false;
    Refusal refusal = Refusal::ProgramHeld;
    qint64 startMs = 0;       // halfway between the command's writing and its answer
    qint64 errorMs = 0;       // the start lies at most this far from startMs
    qint64 leavingMs = -1;    // how long the command's leaving may have taken; -1: never seen to leave
    qint64 answerDelayMs = 0; // the answer came this long after the command had left (at least, when not timed)
    bool answerTimed = false; // the program looked at the line as the answer came: its arrival is known closely
    qint64 toleranceMs = 0;   // AngleToleranceTurnSteps of a step
};

// The printer starts turning when the command reaches it or when it answers,
// so the start lies between the command's writing and the answer's arrival;
// it is taken halfway, off by at most half of that. The answer's arrival is
// the first look at the line that found it, when the look before found
// nothing less than HeldLookGapMs earlier: the program was looking as it
// came. When the program was held meanwhile, the arrival is not known: the
// last look that found nothing stands for it, as for a printer that answers
// at once (a window held between the answer and its handling moves nothing).
// The start is known when it is off by at most the tolerance; otherwise the
// refusal says whose time it was: the command's own leaving, or the
// printer's answer. When the window handled the answer is no part of it.
TurnStart turnStartOf(const TurnEvidence &evidence, double stepMs);

// The turn the capture follows.
struct Turn {
    qint64 startMs = 0;   // the turn's start on the monotonic clock
    double stepMs = 1000; // time of one step
    int perCamera = 30;   // pictures per camera of a whole series

    int steps() const { return 2 * perCamera; }
    double stepDegrees() const { return 360.0 / steps(); }
    double endMs() const { return double(startMs) + stepMs * steps(); }
    // Degrees turned since the start at `ms`: 0 before it, 360 after the end.
    double angleAt(qint64 ms) const;
};

enum class Outcome {
    Continue,      // the capture goes on
    Complete,      // the turn is over and the series is usable
    BottomStopped, // the bottom camera stopped delivering: end, with a message
    TopMissing,    // a top picture is missing: end, with a message
    Gaps,          // the turn is over, the series has a gap too wide or too few pictures: end, with a message
    StartUnknown,  // the program did not get the turn command out in time: nothing is read, end with the same message
    PrinterLate,   // the printer answered the turn command too late to know its start: nothing is read
};

// What a tick decides.
struct Decision {
    enum class Kind {
        Wait, // nothing due now
        Read, // read `bottom`'s camera now, for `step`
        End,  // the turn is over: no more reads
    };
    Kind kind = Kind::Wait;
    bool bottom = false;
    int step = -1;
    qint64 nextDueMs = 0; // when to decide again: the next step's due time (Wait and Read)
};

// One picture kept: its camera's series number and the angle it was taken at.
struct Picture {
    int number = 0;
    int step = 0;         // the step it was read for
    double angle = 0.0;   // degrees turned at the frame's time
};

// What a finished turn's pictures make.
struct Verdict {
    bool usable = false;
    double largestGapDegrees = 0.0; // over both cameras, the wrap-around included
    bool gapAtBottom = false;       // the largest gap is the bottom camera's
    int bottomPictures = 0;
    int topPictures = 0;
    int retimed = 0;                // pictures more than RetimedTurnSteps off their step
};

// The pictures a series needs at least per camera.
int fewestPictures(int perCamera);

class Schedule
{
public:
    Schedule() = default;
    explicit Schedule(const Turn &turn) : m_turn(turn) {}

    const Turn &turn() const { return m_turn; }

    // A tick at `nowMs`: the step whose time it is, when it was not decided
    // yet and its camera has no read under way (the two cameras are read
    // side by side); End once the turn is over and no read is under way.
    Decision decide(qint64 nowMs);
    // Whether a read of that camera asked for by decide() has not come back.
    bool reading(bool bottom) const { return m_reading[bottom ? 0 : 1]; }
    bool reading() const { return m_reading[0] || m_reading[1]; }

    // The camera's read asked for by decide() came back: `frameMs` is the
    // frame's own time on the monotonic clock (the camera's timestamp, or
    // the read's time), nothing when no frame came. A frame taken after the
    // turn's end is not kept. The picture to save, with its angle, when it
    // is kept.
    struct Taken {
        std::optional<Picture> picture;
        Outcome outcome = Outcome::Continue;
    };
    Taken take(bool bottom, std::optional<qint64> frameMs);

    // The pictures kept so far, in the order taken.
    const std::vector<Picture> &pictures(bool bottom) const { return bottom ? m_bottom : m_top; }

    // The series as it stands: every gap of each camera's angles (the
    // wrap-around included) and the number of pictures per camera.
    Verdict judge() const;

private:
    Turn m_turn;
    int m_lastStep = -1; // the last step decided for
    bool m_reading[2] = {false, false};    // bottom, top
    int m_readingStep[2] = {-1, -1};
    int m_bottomMisses = 0;
    std::vector<Picture> m_bottom;
    std::vector<Picture> m_top;
};

} // namespace capturetick
