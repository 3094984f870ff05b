#pragma once
// One serial port as the system lists it. Plain data, so that the port choice
// can be made and checked without the serial-port module.
#include <QString>
#include <QtGlobal>

struct SerialPortEntry {
    QString portName;       // name QSerialPort::setPortName accepts (a device path works too)
    QString systemLocation;
    QString description;
    QString manufacturer;
    QString serialNumber;
    bool hasVendorIdentifier = false;
    bool hasProductIdentifier = false;
    quint16 vendorIdentifier = 0;
    quint16 productIdentifier = 0;
};
