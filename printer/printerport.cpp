/*
 * Keeps the line settings as plain integers, casts them back to QSerialPort's enums when they go
 * onto a port, and turns a failed open into a cause, a device path and the system's text. The
 * failure is read from the port's current error, so it has to be asked for before another
 * operation on that port changes it.
 */
#include "printer/printerport.h"

#include <QDir>
#include <QFile>
#include <QSerialPort>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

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

QString portDevicePath(const QString &portName)
{
#ifdef Q_OS_UNIX
    // An empty name stays empty instead of becoming the directory /dev/ itself.
    if (!portName.isEmpty() && !portName.startsWith(QLatin1Char('/')))
        return QStringLiteral("/dev/") + portName;
#endif
    return portName;
}

PortOpenCause portOpenCause(QSerialPort::SerialPortError error, bool mayReadWrite)
{
    switch (error) {
    case QSerialPort::PermissionError:
        return mayReadWrite ? PortOpenCause::InUse : PortOpenCause::NoPermission;
    case QSerialPort::DeviceNotFoundError:
        return PortOpenCause::Missing;
    case QSerialPort::UnsupportedOperationError:
        return PortOpenCause::NotASerialLine;
    default:
        return PortOpenCause::Other;
    }
}

PortOpenFailure portOpenFailure(const QSerialPort &port)
{
    const QString device = portDevicePath(port.portName());
    PortOpenFailure failure;
    failure.port = QDir::toNativeSeparators(device);
    bool mayReadWrite = true;
#ifdef Q_OS_UNIX
    // errno means something only after access() has failed, hence the order of the two tests.
    // EACCES alone counts as missing rights: if the device has vanished (ENOENT), mayReadWrite
    // stays true and a PermissionError is reported as InUse.
    mayReadWrite = ::access(QFile::encodeName(device).constData(), R_OK | W_OK) == 0 || errno != EACCES;
#endif
    failure.cause = portOpenCause(port.error(), mayReadWrite);
    failure.systemText = port.errorString();
    return failure;
}
