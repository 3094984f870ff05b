#pragma once
// The ways a scan session is reset and started again. Both stop the session
// timers, reset the session fields, put the camera page back, renew the
// picture savers and the reconstruction driver and set the hint texts; then:
enum class SessionRestart {
    // After a port error, a new scan or the no-printer message: the crop
    // rubber bands are seeded again and the automatic light and middle
    // quality are clicked (normal light and low quality in service mode).
    Reconnect,
    // The calibration-done panel's OK: both crop regions go back to their
    // standard size on the current camera pictures; no clicks.
    CalibrationReturn,
};
