#pragma once
// Why the printer's port did not open, and what the user is told: the port,
// the cause in the program's words with what to do about it, and the
// system's own words beneath. The box that shows it offers to look again
// (OK) or to go on without a printer (CANCEL).
#include <QString>

enum class PortOpenCause {
    InUse,          // another program holds it (a second start of this one, too)
    NoPermission,   // the user may not read and write the device
    Missing,        // the device is gone
    NotASerialLine, // the name leads to something that is no serial port
    Other,
};

struct PortOpenFailure {
    QString port;        // as the system names it (outside text)
    PortOpenCause cause = PortOpenCause::Other;
    QString systemText;  // the system's or the serial-port module's words (outside text)
};

// The box's text, translated when called (context "PrinterPort"). The port
// and the system's words stay one line each, without control characters,
// cut short past a few hundred characters; shown as plain text.
QString portNotOpenedMessage(const PortOpenFailure &failure);
