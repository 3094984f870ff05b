#pragma once
// The calibration wizard's steps without the window: the printer's commands,
// the state table the printer's status codes drive, and the clean-up of the
// picture folder. The printer leads the calibration from its own panel; the
// wizard follows its status codes (printerprotocol::wizardStatusCode).
#include <QString>

namespace wizardsteps {

enum State : int {
    WaitingForMode = 0,  // calibration mode asked for
    ClearTurntable = 1,  // an attempt begins: clear the turntable
    Homing = 2,
    PlaceBoard = 3,      // place the backboard and the calibration board
    Preview = 4,         // live preview, waiting for CALIBRATE
    Photographing = 5,   // shots, computation, result told to the printer
    Completed = 6,       // values written
    Failed = 7,          // waiting for Try again
};

// What the table gives when the wizard is to close.
constexpr int CloseWizard = -1;

// The state after a status code (or the same state when the code changes
// nothing); CloseWizard when the printer left its calibration mode in a step
// that allows it. `result` is the current attempt's calibration result,
// deciding where the result's acknowledgement leads.
int nextState(int state, int printerCode, int result);

// A Close press sends the cancel command with these codes (the printer is
// idle or in its calibration mode); with others (busy, nothing heard yet)
// it waits.
bool closeSendsCancel(int printerCode);

// Thirteen shots, one every ShotIntervalMs; the progress bar shows
// ProgressPerShot per shot taken and 100 when the computation starts.
constexpr int ShotCount = 13;
constexpr int ShotIntervalMs = 3000;
constexpr int ProgressPerShot = 7;

// The portrait calibration pictures: rows and columns.
constexpr int PictureRows = 2592;
constexpr int PictureColumns = 1944;

extern const QString CmdCalibrationPrepare;
extern const QString CmdCalibrationFirstTurn;  // before the first shot
extern const QString CmdCalibrationTurn;       // after every shot
extern const QString CmdCalibrationResultOk;
extern const QString CmdCalibrationResultFail;
extern const QString CmdCalibrationCancel;

// The calibration picture folder in an application-data folder.
QString pictureFolder(const QString &appData);

// Removes a folder with everything in it (hidden entries too). True when the
// folder is gone or never existed; false at the first entry that cannot be
// removed, which stops the removal there.
bool removeFolder(const QString &path);

}
