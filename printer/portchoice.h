#pragma once
// Which serial port is the printer's: the port choice of a scan session
// start, kept apart from the window so that it can be checked on plain
// lists. The USB identifiers come from the deployment settings.
#include "printer/serialportentry.h"

#include <QList>
#include <QString>
#include <QStringList>

struct PortChoice {
    // 0 no printer port, 1 the served printer, 2 only another printer of the family.
    int type = 0;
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
