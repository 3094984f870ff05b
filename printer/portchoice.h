#pragma once
// Which serial port is the printer's: the port choice of a scan session
// start, kept apart from the window so that it can be checked on plain
// lists. The USB identifiers come from the deployment settings.
#include "printer/serialportentry.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the port choice found; the window keeps the value in scannerPID.
enum class PortKind {
    NoPrinter = 0,
    ServedPrinter = 1,
    // Only another printer of the family, which this program does not serve.
    OtherFamilyPrinter = 2,
};

struct PortChoice {
    PortKind kind = PortKind::NoPrinter;
    // Position of the served printer's port in the list; -1 when none.
    int index = -1;
    // A COM-named port without description, manufacturer and serial number
    // was seen: the USB serial device is likely dead.
    bool usbDead = false;
};

struct PrinterIds {
    QString vidLower;
    QString vidUpper;
    QString pidColor;
    QStringList pidOthers;
};

// The identifiers currently loaded from the deployment file.
PrinterIds loadedPrinterIds();

// The first port of the served printer wins, wherever it is in the list;
// another printer of the family only counts when no served one is found.
// Identifiers are compared as numbers, so "02B1", "02b1" and "2b1" agree; an
// identifier that does not parse matches nothing.
PortChoice choosePrinterPort(const QList<SerialPortEntry> &ports, const PrinterIds &ids);

// One log line describing a port ("N/A" for what it lacks).
QString describePort(const SerialPortEntry &port);
