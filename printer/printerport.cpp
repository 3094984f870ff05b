#include "printer/printerport.h"

#include <QSerialPort>

QString noPrinterPortName()
{
    return QStringLiteral("NA");
}

SerialSettings printerPortSettings(const QString &portName)
{
    SerialSettings settings;
    settings.name = portName;
    settings.baudRate = QSerialPort::Baud115200;
    settings.dataBits = QSerialPort::Data8;
    settings.parity = QSerialPort::NoParity;
    settings.stopBits = QSerialPort::OneStop;
    return settings;
}

void applyPortSettings(QSerialPort &port, const SerialSettings &settings)
{
    port.setPortName(settings.name);
    port.setBaudRate(settings.baudRate, QSerialPort::AllDirections);
    port.setDataBits(static_cast<QSerialPort::DataBits>(settings.dataBits));
    port.setParity(static_cast<QSerialPort::Parity>(settings.parity));
    port.setStopBits(static_cast<QSerialPort::StopBits>(settings.stopBits));
}
