#pragma once
// Which serial port the calibration wizard's worker opens: the printer's, by
// the same USB identifiers as the main link, and among several the one
// listed last. The ports come from the serial-port catalogue, so tests can
// hand the worker a printer simulator.
#include "printer/portchoice.h"
#include "printer/serialportentry.h"

#include <QList>
#include <QString>

// Whether a port of this name is one the platform talks to a printer
// through. On macOS every USB serial device shows twice, as a dial-in
// ("tty.") and a call-out ("cu.") node, and only the call-out node opens
// without waiting for carrier; elsewhere each device has one node.
bool isPrinterPortName(const QString &portName);

// The position of the last port with the served printer's identifiers whose
// name passes isPrinterPortName(); -1 when there is none. Identifiers compare
// as numbers, so "02B1", "02b1" and "2b1" agree.
int chooseCalibrationPort(const QList<SerialPortEntry> &ports, const PrinterIds &ids);

// The worker's log line for a port: name, description, manufacturer, serial
// number, location, then the vendor and product id as lower-case
// hexadecimal, "blankString" for an id of 0.
QString calibrationPortLine(const SerialPortEntry &port);
