// Which serial port is taken for the printer, on plain port lists.
#include "printer/portchoice.h"

#include <QtTest>

// Checks choosePrinterPort on hand-built port lists, so no real hardware is opened. Each data row
// pairs a list with the expected kind, index and usbDead flag, and one test body runs the choice
// and compares all three. A separate test feeds in identifiers that are empty or garbled. The
// metatype declarations let the custom types travel through QTest columns and QFETCH.
Q_DECLARE_METATYPE(SerialPortEntry)
Q_DECLARE_METATYPE(PortKind)

namespace {

// A negative vid or pid means the port lacks that identifier: its flag is false and the value is
// stored as 0. Zero itself counts as present, so port("ttyACM0", 0, 0) has both flags set.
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
    // Qt Test pairs this slot with choosesThePort by the _data suffix and runs the test once per
    // row.
    void choosesThePort_data();
    void choosesThePort();
    void identifiersThatDoNotParseMatchNothing();
};

void TestPortChoice::choosesThePort_data()
{
    QTest::addColumn<QList<SerialPortEntry>>("ports");
    QTest::addColumn<PortKind>("kind");
    // Position in the given list, or -1 when no served printer is found, even if an incompatible
    // one is present.
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("usbDead");

    using Ports = QList<SerialPortEntry>;
    const PortKind none = PortKind::NoPrinter;
    const PortKind served = PortKind::ServedPrinter;
    const PortKind other = PortKind::OtherFamilyPrinter;
    QTest::newRow("no ports") << Ports{} << none << -1 << false;
    QTest::newRow("ports of other devices")
        << Ports{port("ttyS0", -1, -1), port("ttyUSB0", 0x0403, 0x6001)} << none << -1 << false;
    QTest::newRow("served printer")
        << Ports{port("ttyS0", -1, -1), port("ttyACM0", 0x3a7c, 0x02b1)} << served << 1 << false;
    // The incompatible printer at 0 must not end the search; the served one at 1 wins.
    QTest::newRow("served printer after an incompatible one")
        << Ports{port("ttyACM0", 0x3a7c, 0x02a4), port("ttyACM1", 0x3a7c, 0x02b1)} << served << 1 << false;
    QTest::newRow("served printer before an incompatible one")
        << Ports{port("ttyACM0", 0x3a7c, 0x02b1), port("ttyACM1", 0x3a7c, 0x02a9)} << served << 0 << false;
    QTest::newRow("first of two served printers")
        << Ports{port("ttyACM3", 0x3a7c, 0x02b1), port("ttyACM1", 0x3a7c, 0x02b1)} << served << 0 << false;
    QTest::newRow("only an incompatible printer") << Ports{port("ttyACM0", 0x3a7c, 0x02a0)} << other << -1 << false;
    QTest::newRow("printer product id of another vendor") << Ports{port("ttyACM0", 0x1234, 0x02b1)} << none << -1 << false;
    QTest::newRow("port without identifiers") << Ports{port("ttyACM0", -1, 0x02b1)} << none << -1 << false;
    // Differs from the next row only in its empty description and the lower case of the name.
    QTest::newRow("dead COM port") << Ports{port("com3", -1, -1, QString())} << none << -1 << true;
    QTest::newRow("COM port with a description is alive") << Ports{port("COM3", -1, -1)} << none << -1 << false;
    QTest::newRow("dead COM port behind the printer is not looked at")
        << Ports{port("ttyACM0", 0x3a7c, 0x02b1), port("COM4", -1, -1, QString())} << served << 0 << false;
}

void TestPortChoice::choosesThePort()
{
    QFETCH(QList<SerialPortEntry>, ports);
    QFETCH(PortKind, kind);
    QFETCH(int, index);
    QFETCH(bool, usbDead);

    const PortChoice choice = choosePrinterPort(ports, Ids);
    QCOMPARE(choice.kind, kind);
    QCOMPARE(choice.index, index);
    QCOMPARE(choice.usbDead, usbDead);
}

void TestPortChoice::identifiersThatDoNotParseMatchNothing()
{
    // A deployment file that failed to load leaves every identifier empty.
    const QList<SerialPortEntry> ports{port("ttyACM0", 0, 0), port("ttyACM1", 0x3a7c, 0x02b1)};
    // The first port really reports 0 and 0, so an empty identifier read as 0 would match it.
    QCOMPARE(choosePrinterPort(ports, PrinterIds{}).kind, PortKind::NoPrinter);
    // The product id parses and fits ttyACM1, yet without a usable vendor id it must not match.
    const PrinterIds garbled{QStringLiteral("zz"), QString(), QStringLiteral("02B1"), {}};
    QCOMPARE(choosePrinterPort(ports, garbled).kind, PortKind::NoPrinter);
}

QTEST_GUILESS_MAIN(TestPortChoice)
#include "tst_portchoice.moc"
