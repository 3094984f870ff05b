#pragma once
// The printer's serial port settings: the record the window keeps and puts
// on its port before opening it.
#include <QString>

class QSerialPort;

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
