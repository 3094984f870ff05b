// Which serial port is taken for the printer, on plain port lists.
#include "printer/portchoice.h"

#include <QtTest>

Q_DECLARE_METATYPE(SerialPortEntry)

namespace {

SerialPortEntry port(const QString &name, int vid, int pid, const QString &description = QStringLiteral("USB serial"))
{
    SerialPortEntry e;
    e.portName = name;
    e.systemLocation = QStringLiteral("/dev/") + name;
    e.description = description;
    e.hasVendorIdentifier = vid >= 0;
    e.hasProductIdentifier = pid >= 0;
    e.vendorIdentifier = quint16(qMax(vid, 0));
    e.productIdentifier = quint16(qMax(pid, 0));
    return e;
}

// The identifiers as the deployment file gives them: four digits, upper case.
const PrinterIds Ids{QStringLiteral("3a7c"), QStringLiteral("3A7C"), QStringLiteral("02B1"),
                     {QStringLiteral("02A0"), QStringLiteral("02A4"), QStringLiteral("02A9")}};

}

class TestPortChoice : public QObject
{
    Q_OBJECT

private slots:
    void choosesThePort_data();
    void choosesThePort();
    void identifiersThatDoNotParseMatchNothing();
};

void TestPortChoice::choosesThePort_data()
{
    QTest::addColumn<QList<SerialPortEntry>>("ports");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("usbDead");

    QTest::newRow("no ports") << QList<SerialPortEntry>{} << 0 << -1 << false;
    QTest::newRow("ports of other devices") << QList<SerialPortEntry>{port("ttyS0", -1, -1), port("ttyUSB0", 0x0403, 0x6001)}
                                            << 0 << -1 << false;
    QTest::newRow("served printer") << QList<SerialPortEntry>{port("ttyS0", -1, -1), port("ttyACM0", 0x3a7c, 0x02b1)}
                                    << 1 << 1 << false;
    QTest::newRow("served printer after an incompatible one")
        << QList<SerialPortEntry>{port("ttyACM0", 0x3a7c, 0x02a4), port("ttyACM1", 0x3a7c, 0x02b1)} << 1 << 1 << false;
    QTest::newRow("served printer before an incompatible one")
        << QList<SerialPortEntry>{port("ttyACM0", 0x3a7c, 0x02b1), port("ttyACM1", 0x3a7c, 0x02a9)} << 1 << 0 << false;
    QTest::newRow("first of two served printers")
        << QList<SerialPortEntry>{port("ttyACM3", 0x3a7c, 0x02b1), port("ttyACM1", 0x3a7c, 0x02b1)} << 1 << 0 << false;
    QTest::newRow("only an incompatible printer") << QList<SerialPortEntry>{port("ttyACM0", 0x3a7c, 0x02a0)} << 2 << -1 << false;
    QTest::newRow("printer product id of another vendor") << QList<SerialPortEntry>{port("ttyACM0", 0x1234, 0x02b1)}
                                                          << 0 << -1 << false;
    QTest::newRow("port without identifiers") << QList<SerialPortEntry>{port("ttyACM0", -1, 0x02b1)} << 0 << -1 << false;
    QTest::newRow("dead COM port") << QList<SerialPortEntry>{port("com3", -1, -1, QString())} << 0 << -1 << true;
    QTest::newRow("COM port with a description is alive") << QList<SerialPortEntry>{port("COM3", -1, -1)} << 0 << -1 << false;
    QTest::newRow("dead COM port behind the printer is not looked at")
        << QList<SerialPortEntry>{port("ttyACM0", 0x3a7c, 0x02b1), port("COM4", -1, -1, QString())} << 1 << 0 << false;
}

void TestPortChoice::choosesThePort()
{
    QFETCH(QList<SerialPortEntry>, ports);
    QFETCH(int, type);
    QFETCH(int, index);
    QFETCH(bool, usbDead);

    const PortChoice choice = choosePrinterPort(ports, Ids);
    QCOMPARE(choice.type, type);
    QCOMPARE(choice.index, index);
    QCOMPARE(choice.usbDead, usbDead);
}

void TestPortChoice::identifiersThatDoNotParseMatchNothing()
{
    // A deployment file that failed to load leaves every identifier empty.
    const QList<SerialPortEntry> ports{port("ttyACM0", 0, 0), port("ttyACM1", 0x3a7c, 0x02b1)};
    QCOMPARE(choosePrinterPort(ports, PrinterIds{}).type, 0);
    const PrinterIds garbled{QStringLiteral("zz"), QString(), QStringLiteral("02B1"), {}};
    QCOMPARE(choosePrinterPort(ports, garbled).type, 0);
}

QTEST_GUILESS_MAIN(TestPortChoice)
#include "tst_portchoice.moc"
