#pragma once
// The printer's serial port settings: the record the window keeps and puts
// on its port before opening it.
#include "printer/portopenfailure.h"

#include <QSerialPort>
#include <QString>

// The settings applied to the printer's port (values of QSerialPort's enums).
struct SerialSettings {
    QString name;
    qint32 baudRate = 0;
    qint32 dataBits = 0;
    qint32 parity = 0;
    qint32 stopBits = 0;
};

// The name the settings keep until a printer port is chosen. No port has it,
// so opening a port of that name fails.
QString noPrinterPortName();

// 115200 baud, 8 data bits, no parity, one stop bit. Flow control is not part
// of the record: the port keeps its own.
SerialSettings printerPortSettings(const QString &portName = noPrinterPortName());

// Name, baud rate for both directions, data bits, parity and stop bits.
void applyPortSettings(QSerialPort &port, const SerialSettings &settings);

// The device path of a port name as the system lists it ("ttyACM0" is
// /dev/ttyACM0); a path stays as it is.
QString portDevicePath(const QString &portName);

// Why a port did not open, from the serial-port module's error. A
// permission error is the user's rights on the device when they lack read
// or write access (`mayReadWrite` false), else the port held by another
// program (its lock file, or its exclusive use).
PortOpenCause portOpenCause(QSerialPort::SerialPortError error, bool mayReadWrite);

// What to tell of `port` after its open failed: its device path, the cause
// (the device's access rights read now) and the module's words.
PortOpenFailure portOpenFailure(const QSerialPort &port);
