// The printer's port settings on a real QSerialPort: what the window puts on
// its port before opening it; and why a port did not open, as the user is
// told it, from real failed opens.
#include "printer/printerport.h"
#include "support/catalogues.h"

#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

Q_DECLARE_METATYPE(PortOpenCause)

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

class TestPrinterPort : public QObject
{
    Q_OBJECT

private slots:
    void printerSettingsReplaceWhatThePortHad();
    void withoutAPrinterTheOpenFails();
    void failedOpenIsToldWithItsCause_data();
    void failedOpenIsToldWithItsCause();
    void permissionErrorIsTheUsersRightsOnlyWhenTheyLackThem();
    void outsideWordsStayOneShortLine();
    void everyCatalogueTellsEveryCause();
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

void TestPrinterPort::failedOpenIsToldWithItsCause_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<PortOpenCause>("cause");
    QTest::addColumn<QString>("whatToDo");
    // A second open of the same port, as a second start of the program makes.
    QTest::newRow("held by another open") << "held" << PortOpenCause::InUse
                                          << "Another program is using it, perhaps VelascaColor started a second time.";
    QTest::newRow("a regular file") << "file" << PortOpenCause::NotASerialLine << "It is not a serial port.";
    QTest::newRow("a device that went") << "gone" << PortOpenCause::Missing << "It is no longer there.";
}

void TestPrinterPort::failedOpenIsToldWithItsCause()
{
    QFETCH(QString, kind);
    QFETCH(PortOpenCause, cause);
    QFETCH(QString, whatToDo);
    QTemporaryDir dir;
    QString device = dir.filePath(QStringLiteral("ttyPrinter"));
    int master = -1;
    QSerialPort holder;
    if (kind == QLatin1String("held")) {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0);
        device = QString::fromLocal8Bit(ptsname(master));
        holder.setPortName(device);
        QVERIFY2(holder.open(QIODevice::ReadWrite), qPrintable(holder.errorString()));
    } else if (kind == QLatin1String("file")) {
        QFile file(device);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QSerialPort port;
    applyPortSettings(port, printerPortSettings(device));
    QVERIFY(!port.open(QIODevice::ReadWrite));

    const PortOpenFailure failure = portOpenFailure(port);
    QCOMPARE(failure.port, device);
    QCOMPARE(failure.cause, cause);
    QCOMPARE(failure.systemText, port.errorString());
    QVERIFY(!failure.systemText.isEmpty());
    // The port on the first line, what to do beneath with the way on
    // without a printer, and the system's words on a line of their own.
    const QStringList lines = portNotOpenedMessage(failure).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), QStringLiteral("ERROR: The printer's port %1 cannot be opened.").arg(device));
    QVERIFY2(lines.at(1).startsWith(whatToDo), qPrintable(lines.at(1)));
    QVERIFY2(lines.at(1).endsWith(QLatin1String("then press OK button. Press CANCEL to go on without a printer.")),
             qPrintable(lines.at(1)));
    QCOMPARE(lines.at(2), failure.systemText);
    if (master >= 0)
        ::close(master);
}

void TestPrinterPort::permissionErrorIsTheUsersRightsOnlyWhenTheyLackThem()
{
    // The rights are read from the device; root has them all, so the
    // mapping is checked here on its own.
    QCOMPARE(portOpenCause(QSerialPort::PermissionError, false), PortOpenCause::NoPermission);
    QCOMPARE(portOpenCause(QSerialPort::PermissionError, true), PortOpenCause::InUse);
    PortOpenFailure failure;
    failure.port = QStringLiteral("/dev/ttyACM0");
    failure.cause = PortOpenCause::NoPermission;
    failure.systemText = QStringLiteral("Permission denied");
    QVERIFY(portNotOpenedMessage(failure).contains(QLatin1String("add your user to the group \"dialout\"")));
}

void TestPrinterPort::outsideWordsStayOneShortLine()
{
    // A port named through the environment and the module's words are
    // outside text: no line of their own, no control characters, bounded.
    PortOpenFailure failure;
    failure.port = QStringLiteral("/tmp/a\nb\x1b[31m") + QString(300, QLatin1Char('x'));
    failure.cause = PortOpenCause::Other;
    failure.systemText = QStringLiteral("line one\nline two") + QString(1000, QLatin1Char('y'));
    const QStringList lines = portNotOpenedMessage(failure).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(0).startsWith(QLatin1String("ERROR: The printer's port /tmp/a b ")), qPrintable(lines.at(0)));
    QVERIFY(!lines.at(0).contains(QChar(0x1b)));
    QVERIFY2(lines.at(0).size() < 260, qPrintable(QString::number(lines.at(0).size())));
    QCOMPARE(lines.at(1), QStringLiteral("Please reconnect the USB cable, then press OK button. Press CANCEL to go on "
                                         "without a printer."));
    QVERIFY(lines.at(2).startsWith(QLatin1String("line one line two")));
    QVERIFY(lines.at(2).size() <= 401);
}

void TestPrinterPort::everyCatalogueTellsEveryCause()
{
    const QStringList sources = {
        "ERROR: The printer's port %1 cannot be opened.",
        "Another program is using it, perhaps VelascaColor started a second time. Please close that program, then "
        "press OK button.",
        "Your user may not use it. On Debian, add your user to the group \"dialout\", log out and in again, then "
        "press OK button.",
        "It is no longer there. Please check the USB cable, then press OK button.",
        "It is not a serial port. Please check the USB cable, then press OK button.",
        "Please reconnect the USB cable, then press OK button.",
        "Press CANCEL to go on without a printer."};
    const QStringList missing = catalogues::untranslated("PrinterPort", sources);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
    // The program asks the catalogue with these very texts: in German no
    // English is left, whatever the cause.
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/Translate/release/trans/German.qm")));
    QCoreApplication::installTranslator(&german);
    for (const PortOpenCause cause : {PortOpenCause::InUse, PortOpenCause::NoPermission, PortOpenCause::Missing,
                                      PortOpenCause::NotASerialLine, PortOpenCause::Other}) {
        const QString text = portNotOpenedMessage({QStringLiteral("/dev/ttyACM0"), cause, QString()});
        QVERIFY2(text.startsWith(QLatin1String("FEHLER: Der Druckeranschluss /dev/ttyACM0 kann nicht")),
                 qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("press OK")) && text.endsWith(QLatin1String("ohne Drucker fortzufahren.")),
                 qPrintable(text));
    }
    QCoreApplication::removeTranslator(&german);
}

QTEST_GUILESS_MAIN(TestPrinterPort)
#include "tst_printerport.moc"
