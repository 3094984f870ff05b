/*
 * Checks the points where the program meets the outside world: serial ports, cameras, network
 * state, hand-overs to other programs and modal boxes. Three tests share a path: set an
 * environment variable, install nullptr so that the choice is made afresh, and look at what the
 * accessor returns. They then unset the variable and install nullptr again, because the installed
 * objects are shared by the whole process and would otherwise reach the next test. The
 * picture-folder and dialog tests build their objects locally and leave no such state behind.
 */
#include "app/handover.h"
#include "capture/camerabackend.h"
#include "online/networkstatus.h"
#include "printer/serialportcatalogue.h"
#include "support/modaldialogcloser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/videoio.hpp>

class TestSeams : public QObject
{
    Q_OBJECT

private slots:
    void serialPortList_data();
    void serialPortList();
    void serialCatalogueChosenByEnvironment();
    void pictureFolderCameras();
    void networkStatusChosenByEnvironment();
    void dialogCloserEndsAModalRun();
    // The recorded process end asks the application to exit, after which no
    // event loop runs in this process: keep it last.
    void handoversRecordedWhenAsked();
};

void TestSeams::serialPortList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("errors");
    QTest::newRow("one port with serial") << "/dev/pts/3,2e8a,0005,SN1" << QStringList{"/dev/pts/3"} << 0;
    QTest::newRow("two ports") << "/dev/pts/3,1,2;/dev/pts/4,3,4" << QStringList{"/dev/pts/3", "/dev/pts/4"} << 0;
    // An empty text counts as a list of no ports, not as a malformed entry, so no problem is
    // reported.
    QTest::newRow("empty list") << "" << QStringList{} << 0;
    // A bad entry costs only itself: the port after it is still listed, and one problem is noted.
    QTest::newRow("bad vendor id skipped") << "/dev/a,zz,1;/dev/b,1,2" << QStringList{"/dev/b"} << 1;
    // Ids are read as hexadecimal, so 10000 is 65536, one more than the 65535 a quint16 can hold.
    QTest::newRow("id too large") << "/dev/a,10000,1" << QStringList{} << 1;
    QTest::newRow("missing product id") << "/dev/a,1" << QStringList{} << 1;
    QTest::newRow("no port name") << ",1,2" << QStringList{} << 1;
}

void TestSeams::serialPortList()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(int, errors);
    QStringList problems;
    const auto ports = parseSerialPortList(text, &problems);
    QStringList got;
    for (const auto &p : ports) {
        got << p.portName;
        QVERIFY(p.hasVendorIdentifier && p.hasProductIdentifier);
    }
    // Comparing the names first also guards the at(0) calls below: a failed QCOMPARE leaves the
    // function, so they are reached only with the expected ports present.
    QCOMPARE(got, names);
    QCOMPARE(problems.size(), errors);
    // currentDataTag() returns a C string; the QByteArray on the other side makes this compare the
    // characters, not two pointers.
    if (QTest::currentDataTag() == QByteArray("one port with serial")) {
        QCOMPARE(ports.at(0).vendorIdentifier, quint16(0x2e8a));
        QCOMPARE(ports.at(0).productIdentifier, quint16(0x0005));
        QCOMPARE(ports.at(0).serialNumber, QString("SN1"));
    }
}

void TestSeams::serialCatalogueChosenByEnvironment()
{
    qputenv("VELASCA_SERIAL_PORTS", "/dev/pts/9,2e8a,5");
    // With nullptr the variable decides: this call leads to the listed port, while the same call
    // after qunsetenv leads to the system's catalogue.
    installSerialPortCatalogue(nullptr);
    const auto ports = serialPortCatalogue().availablePorts();
    QCOMPARE(ports.size(), 1);
    QCOMPARE(ports.at(0).portName, QString("/dev/pts/9"));

    qunsetenv("VELASCA_SERIAL_PORTS");
    installSerialPortCatalogue(nullptr);
    // A dynamic_cast of a pointer gives null for another type, so a wrong choice fails the check
    // instead of throwing.
    QVERIFY(dynamic_cast<SystemSerialPortCatalogue *>(&serialPortCatalogue()));

    // A catalogue handed over explicitly is used as it is; its empty list shows that the system's
    // ports are not mixed in.
    installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{}));
    QVERIFY(serialPortCatalogue().availablePorts().isEmpty());
    installSerialPortCatalogue(nullptr);
}

void TestSeams::pictureFolderCameras()
{
    QTemporaryDir root;
    QDir(root.path()).mkpath("bottom");
    // A folder without device.ini must not count as a camera, which is why one device is expected
    // below although there are two folders.
    QDir(root.path()).mkpath("no-device-file");
    {
        // The inner block matters: QSettings writes its values out at the latest when destroyed,
        // so the file is complete before the backend looks for it.
        QSettings ini(root.filePath("bottom/device.ini"), QSettings::IniFormat);
        ini.setValue("name", "Bottom cam");
        ini.setValue("vendorId", "3141");
        ini.setValue("productId", "25451");
        ini.setValue("uniqueId", "cam-b");
    }
    // The two pictures differ in width, so the column count alone tells which one a frame came
    // from: 40 for 0001.png, 20 for 0002.png.
    QImage a(40, 30, QImage::Format_RGB32);
    a.fill(Qt::red);
    QVERIFY(a.save(root.filePath("bottom/0001.png")));
    QImage b(20, 10, QImage::Format_RGB32);
    b.fill(Qt::blue);
    QVERIFY(b.save(root.filePath("bottom/0002.png")));

    PictureFolderCameraBackend backend(root.path());
    const auto devices = backend.devices();
    QCOMPARE(devices.size(), 1);
    QCOMPARE(devices.at(0).name, QString("Bottom cam"));
    QCOMPARE(devices.at(0).vendorId, QString("3141"));
    QCOMPARE(devices.at(0).productId, QString("25451"));
    QCOMPARE(devices.at(0).uniqueId, QString("cam-b"));

    auto capture = backend.open(0);
    QVERIFY(capture);
    QCOMPARE(capture->grabFrame().cols, 40);
    QCOMPARE(capture->grabFrame().cols, 20);
    QCOMPARE(capture->grabFrame().cols, 40);  // over and over
    QVERIFY(capture->setProperty(cv::CAP_PROP_BRIGHTNESS, 12));
    QCOMPARE(capture->property(cv::CAP_PROP_BRIGHTNESS), 12.0);
    // With one device, 0 is the only valid index; 1 is just past the end and -1 just before the
    // start, and both must give a null capture.
    QVERIFY(!backend.open(1));
    QVERIFY(!backend.open(-1));
}

void TestSeams::networkStatusChosenByEnvironment()
{
    for (const char *value : {"1", "0"}) {
        qputenv("VELASCA_NETWORK_ONLINE", value);
        installNetworkStatus(nullptr);
        // The right-hand side is the expected state: true for "1", false for "0".
        QCOMPARE(networkStatus().isOnline(), QByteArray(value) == "1");
    }
    qunsetenv("VELASCA_NETWORK_ONLINE");
    installNetworkStatus(nullptr);
    QVERIFY(dynamic_cast<SystemNetworkStatus *>(&networkStatus()));
}

void TestSeams::handoversRecordedWhenAsked()
{
    QTemporaryDir tmp;
    const QString log = tmp.filePath("handover.log");
    qputenv("VELASCA_HANDOVER_LOG", QFile::encodeName(log));
    installSystemLauncher(nullptr);
    installProcessTerminator(nullptr);
    // The space in the path is deliberate: the log is expected to hold it as it is, without quotes
    // or escapes.
    QVERIFY(systemLauncher().openWithSystem("/tmp/a file.dmg"));
    QVERIFY(systemLauncher().startDetached("/opt/prog", {"/opt/prog"}));
    // The recorded process end ends this process too; the application tests
    // read its "exit" line and the status.
    QVERIFY(dynamic_cast<RecordingProcessTerminator *>(&processTerminator()));
    // The log is read while the recording launcher is still installed, so each line has to be in
    // the file by the time its call returns.
    QFile f(log);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()), QString("open /tmp/a file.dmg\nstart /opt/prog /opt/prog\n"));

    qunsetenv("VELASCA_HANDOVER_LOG");
    installSystemLauncher(nullptr);
    installProcessTerminator(nullptr);
    QVERIFY(dynamic_cast<DesktopLauncher *>(&systemLauncher()));
    QVERIFY(dynamic_cast<ImmediateProcessTerminator *>(&processTerminator()));
}

void TestSeams::dialogCloserEndsAModalRun()
{
    // The closer has to exist before exec(), which blocks in its own event loop until the box is
    // closed; nothing else here would end it.
    ModalDialogCloser closer;
    QMessageBox box;
    box.setText("Please connect a scanner.");
    box.exec();
    QCOMPARE(closer.closed().size(), 1);
    QVERIFY(closer.sawText("Please connect a scanner."));
    QCOMPARE(closer.closed().at(0).className, QString("QMessageBox"));
}

// The message box needs a QApplication, which this macro creates when the widgets module is in
// use. The moc file is included below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestSeams)
#include "tst_seams.moc"
