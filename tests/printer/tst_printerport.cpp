// The printer's port settings on a real QSerialPort: what the window puts on
// its port before opening it.
#include "printer/printerport.h"

#include <QSerialPort>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

class TestPrinterPort : public QObject
{
    Q_OBJECT

private slots:
    void printerSettingsReplaceWhatThePortHad();
    void withoutAPrinterTheOpenFails();
};

void TestPrinterPort::printerSettingsReplaceWhatThePortHad()
{
    // A pseudo-terminal stands in for the printer's USB serial device.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
    const QString device = QString::fromLocal8Bit(ptsname(master));

    QSerialPort port;
    port.setBaudRate(9600);
    port.setDataBits(QSerialPort::Data7);
    port.setParity(QSerialPort::EvenParity);
    port.setStopBits(QSerialPort::TwoStop);
    applyPortSettings(port, printerPortSettings(device));

    // The port keeps a device path as its name below /dev.
    QCOMPARE(QStringLiteral("/dev/") + port.portName(), device);
    QCOMPARE(port.baudRate(QSerialPort::Input), 115200);
    QCOMPARE(port.baudRate(QSerialPort::Output), 115200);
    QCOMPARE(port.dataBits(), QSerialPort::Data8);
    QCOMPARE(port.parity(), QSerialPort::NoParity);
    QCOMPARE(port.stopBits(), QSerialPort::OneStop);
    QCOMPARE(port.flowControl(), QSerialPort::NoFlowControl);
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    QCOMPARE(port.baudRate(), 115200);
    port.close();
    ::close(master);
}

void TestPrinterPort::withoutAPrinterTheOpenFails()
{
    const SerialSettings settings = printerPortSettings();
    QCOMPARE(settings.name, QStringLiteral("NA"));
    QSerialPort port;
    applyPortSettings(port, settings);
    QVERIFY(!port.open(QIODevice::ReadWrite));
    QCOMPARE(port.error(), QSerialPort::DeviceNotFoundError);
}

QTEST_GUILESS_MAIN(TestPrinterPort)
#include "tst_printerport.moc"
