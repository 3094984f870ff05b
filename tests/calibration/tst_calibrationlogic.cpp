// The calibration wizard's logic without window, threads or devices: the
// state table, the Close rule, the picture folder's removal, the serial
// worker's port choice and the service accuracy check.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "calibration/calibrationport.h"
#include "calibration/servicecheck.h"
#include "calibration/wizardsteps.h"

#include <unistd.h>

// Lets the test table store lists of these entries in its columns.
Q_DECLARE_METATYPE(SerialPortEntry)

namespace ws = wizardsteps;

namespace {

// Builds a port entry as a system listing would give it. An id of 0 also clears its has-flag, so
// port(name, 0, 0) stands for a port without USB ids.
SerialPortEntry port(const QString &name, quint16 vid, quint16 pid)
{
    SerialPortEntry e;
    e.portName = name;
    e.systemLocation = QStringLiteral("/dev/") + name;
    e.hasVendorIdentifier = vid != 0;
    e.hasProductIdentifier = pid != 0;
    e.vendorIdentifier = vid;
    e.productIdentifier = pid;
    return e;
}

// The vendor id is given in lower and upper case, then comes the product id that is to match. The
// id in the list belongs to the same vendor but must not be chosen for calibration.
const PrinterIds Ids{QStringLiteral("2b1f"), QStringLiteral("2B1F"), QStringLiteral("02b1"), {QStringLiteral("02a0")}};

// Returns the outcome instead of checking it here, so that QVERIFY in the calling slot ends that
// test. A short write counts as failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}

// The slots call the logic as plain functions on values and temporary folders, so no wizard,
// thread or port is needed.
class TestCalibrationLogic : public QObject
{
    Q_OBJECT

private slots:
    void stateTable_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("next");
        // A row must stream exactly the type of its column, so the value is held as an int.
        const int close = ws::CloseWizard;
        // Every state against the codes that move it and one that does not.
        QTest::newRow("0: calibration mode") << 0 << 9804 << 0 << 1;
        // 9800 closes the wizard from states 1, 3, 4, 6 and 7, but not from 0, 2 or 5. At the
        // start the printer may simply not have changed its mode yet.
        QTest::newRow("0: ready does not close") << 0 << 9800 << 0 << 0;
        QTest::newRow("0: nothing heard") << 0 << 0 << 0 << 0;
        QTest::newRow("1: homing") << 1 << 9801 << 0 << 2;
        QTest::newRow("1: idle closes") << 1 << 9800 << 0 << close;
        QTest::newRow("1: still mode") << 1 << 9804 << 0 << 1;
        // State 2 only waits for 9801 to end: whatever else arrives, even 0, moves on to 3.
        QTest::newRow("2: any code but busy") << 2 << 0 << 0 << 3;
        QTest::newRow("2: mode") << 2 << 9804 << 0 << 3;
        QTest::newRow("2: ready") << 2 << 9800 << 0 << 3;
        QTest::newRow("2: busy stays") << 2 << 9801 << 0 << 2;
        QTest::newRow("3: board placed") << 3 << 9805 << 0 << 4;
        QTest::newRow("3: idle closes") << 3 << 9800 << 0 << close;
        QTest::newRow("3: mode stays") << 3 << 9804 << 0 << 3;
        // No row leads from 4 to 5: the codes tried here either close the wizard or leave it in 4.
        QTest::newRow("4: idle closes") << 4 << 9800 << 0 << close;
        QTest::newRow("4: board placed stays") << 4 << 9805 << 0 << 4;
        // The result counts only here, when 9806 arrives in state 5: 0 leads to 6, and the 3 of
        // the next row leads to 7.
        QTest::newRow("5: result taken, success") << 5 << 9806 << 0 << 6;
        QTest::newRow("5: result taken, failure") << 5 << 9806 << 3 << 7;
        QTest::newRow("5: idle does not close") << 5 << 9800 << 0 << 5;
        QTest::newRow("6: idle closes") << 6 << 9800 << 0 << close;
        QTest::newRow("6: result taken stays") << 6 << 9806 << 0 << 6;
        // The way back for another attempt. The result of 4 is left over from the failed run and
        // must not influence the step.
        QTest::newRow("7: mode again") << 7 << 9804 << 4 << 1;
        QTest::newRow("7: idle closes") << 7 << 9800 << 4 << close;
        QTest::newRow("7: result taken stays") << 7 << 9806 << 4 << 7;
    }
    void stateTable()
    {
        QFETCH(int, state);
        QFETCH(int, code);
        QFETCH(int, result);
        QFETCH(int, next);
        QCOMPARE(ws::nextState(state, code, result), next);
    }

    void closeSendsCancelOnlyWhenThePrinterCanLeave()
    {
        // The loops have no row names, so the code is passed as the failure message.
        for (int code : {9800, 9804, 9805, 9806})
            QVERIFY2(ws::closeSendsCancel(code), qPrintable(QString::number(code)));
        // No cancel goes out while nothing has been heard (0) or for codes such as 9801, which the
        // table above calls busy.
        for (int code : {0, 9801, 9802, 9511})
            QVERIFY2(!ws::closeSendsCancel(code), qPrintable(QString::number(code)));
    }

    void removeFolderTakesHiddenAndNestedEntries()
    {
        QTemporaryDir tmp;
        const QString folder = tmp.filePath(QStringLiteral("CalibrationImages"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/nested/deeper")));
        QVERIFY(writeFile(folder + QStringLiteral("/B_0.jpg"), "x"));
        // A hidden file missed by the listing would keep the folder from being removed.
        QVERIFY(writeFile(folder + QStringLiteral("/.hidden"), "x"));
        QVERIFY(writeFile(folder + QStringLiteral("/nested/deeper/T_3.jpg"), "x"));
        QVERIFY(ws::removeFolder(folder));
        QVERIFY(!QFileInfo::exists(folder));
        // Nothing there is no failure.
        QVERIFY(ws::removeFolder(folder));
    }

    void removeFolderLeavesWhatALinkPointsTo()
    {
        QTemporaryDir tmp;
        const QString outside = tmp.filePath(QStringLiteral("outside"));
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(writeFile(outside + QStringLiteral("/keep.txt"), "x"));
        const QString folder = tmp.filePath(QStringLiteral("CalibrationImages"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::link(outside, folder + QStringLiteral("/link")));
        QVERIFY(ws::removeFolder(folder));
        // The link has to go as a link. If it were entered like a folder, keep.txt would be
        // deleted although it lies outside the folder.
        QVERIFY(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
    }

    void removeFolderStopsAtWhatCannotBeRemoved()
    {
        if (geteuid() == 0)
            QSKIP("root removes entries of read-only folders");
        QTemporaryDir tmp;
        const QString folder = tmp.filePath(QStringLiteral("CalibrationImages"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/locked")));
        QVERIFY(writeFile(folder + QStringLiteral("/locked/B_1.jpg"), "x"));
        // Read and execute without write: the picture can be found but not unlinked, so the
        // removal must report failure.
        QFile::setPermissions(folder + QStringLiteral("/locked"), QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY(!ws::removeFolder(folder));
        // Gives the write permission back so that QTemporaryDir can delete the tree.
        QFile::setPermissions(folder + QStringLiteral("/locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void portChoice_data()
    {
        QTest::addColumn<QList<SerialPortEntry>>("ports");
        QTest::addColumn<int>("chosen");
        const SerialPortEntry printer = port(QStringLiteral("ttyACM0"), 0x2b1f, 0x02b1);
        QTest::newRow("none") << QList<SerialPortEntry>{} << -1;
        // The result is an index into the full list, unsuitable ports included, and -1 when none
        // matches.
        QTest::newRow("the printer") << QList<SerialPortEntry>{port(QStringLiteral("ttyS0"), 0, 0), printer} << 1;
        // With two matches the last wins: index 2, not 0.
        QTest::newRow("the later of two printers")
            << QList<SerialPortEntry>{printer, port(QStringLiteral("ttyS0"), 0, 0), port(QStringLiteral("ttyACM1"), 0x2b1f, 0x02b1)}
            << 2;
        QTest::newRow("another printer of the family") << QList<SerialPortEntry>{port(QStringLiteral("ttyACM0"), 0x2b1f, 0x02a0)} << -1;
        QTest::newRow("another vendor") << QList<SerialPortEntry>{port(QStringLiteral("ttyACM0"), 0x1234, 0x02b1)} << -1;
        // The product id fits, but a vendor id of 0 means that the port reported none.
        QTest::newRow("ids of 0 never match") << QList<SerialPortEntry>{port(QStringLiteral("ttyACM0"), 0, 0x02b1)} << -1;
    }
    void portChoice()
    {
        QFETCH(QList<SerialPortEntry>, ports);
        QFETCH(int, chosen);
        QCOMPARE(chooseCalibrationPort(ports, Ids), chosen);
    }

    void portChoiceKeepsThePlatformsPrinterNodes()
    {
        // Index 2 is right under both rules. With call-out nodes only, entries 0 and 2 remain and
        // the last is taken; otherwise all three match and the last is taken again. The capital CU
        // checks that letter case is ignored.
        const QList<SerialPortEntry> ports{port(QStringLiteral("cu.usbmodem1"), 0x2b1f, 0x02b1),
                                           port(QStringLiteral("tty.usbmodem1"), 0x2b1f, 0x02b1),
                                           port(QStringLiteral("CU.usbmodem2"), 0x2b1f, 0x02b1)};
#ifdef Q_OS_MACOS
        // Only call-out nodes, in any letter case; the last of them.
        QCOMPARE(chooseCalibrationPort(ports, Ids), 2);
        QVERIFY(!isPrinterPortName(QStringLiteral("tty.usbmodem1")));
#else
        // One node per device: every name counts.
        QCOMPARE(chooseCalibrationPort(ports, Ids), 2);
        QVERIFY(isPrinterPortName(QStringLiteral("ttyACM0")));
        QVERIFY(isPrinterPortName(QStringLiteral("/dev/pts/3")));
#endif
    }

    void portLineShowsBlankIds()
    {
        QCOMPARE(calibrationPortLine(port(QStringLiteral("ttyS0"), 0, 0)),
                 QStringLiteral("list = ttyS0    /dev/ttyS0 blankString blankString"));
        // Ids are printed in hexadecimal without leading zeros, so 0x02b1 appears as 2b1.
        QCOMPARE(calibrationPortLine(port(QStringLiteral("ttyACM0"), 0x2b1f, 0x02b1)),
                 QStringLiteral("list = ttyACM0    /dev/ttyACM0 2b1f 2b1"));
    }

    void serviceCheck_data()
    {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<float>("height");
        QTest::addColumn<bool>("pass");
        QTest::addColumn<QString>("message");
        // The radius is the third field of the first line; later lines are ignored. Errors are
        // measured against 70: |72 - 70| = 2, and 2 / 70 is 2.86 percent.
        QTest::newRow("radius 72, height 70") << QByteArray("a b 72 d\nignored 1 2 3\n") << 70.0f << true
            << QStringLiteral("\nRadius = 72\nRadiusError = 2.00(2.86%)\n\n\nHeight = 70\nHeightError = 0.00(0.00%)");
        // The limit is inclusive: 3.5 / 70 is exactly 5 percent and passes, on either side of 70.
        // The next row has 4 / 70 = 5.71 percent in the height alone, and that is enough to fail.
        QTest::newRow("five percent each passes") << QByteArray("0 0 66.5") << 73.5f << true
            << QStringLiteral("\nRadius = 66.5\nRadiusError = 3.50(5.00%)\n\n\nHeight = 73.5\nHeightError = 3.50(5.00%)");
        QTest::newRow("height off by 5.71 percent fails") << QByteArray("0 0 73.5") << 66.0f << false
            << QStringLiteral("\nRadius = 73.5\nRadiusError = 3.50(5.00%)\n\n\nHeight = 66\nHeightError = 4.00(5.71%)");
        // The leading blank yields an empty first field, so the fields are "", "1", "71" and "99",
        // and the third is 71.
        QTest::newRow("a leading blank shifts the fields") << QByteArray(" 1 71 99") << 70.0f << true
            << QStringLiteral("\nRadius = 71\nRadiusError = 1.00(1.43%)\n\n\nHeight = 70\nHeightError = 0.00(0.00%)");
        // Text that is no number is read as 0, which gives an error of 100 percent and still a
        // full message, unlike the rows with too few fields.
        QTest::newRow("no number counts as 0") << QByteArray("a b radius") << 70.0f << false
            << QStringLiteral("\nRadius = 0\nRadiusError = 70.00(100.00%)\n\n\nHeight = 70\nHeightError = 0.00(0.00%)");
        QTest::newRow("fewer than three fields fails") << QByteArray("70 70") << 70.0f << false << QString();
        QTest::newRow("empty file fails") << QByteArray() << 70.0f << false << QString();
    }
    void serviceCheck()
    {
        QFETCH(QByteArray, profile);
        QFETCH(float, height);
        QFETCH(bool, pass);
        QFETCH(QString, message);
        QTemporaryDir tmp;
        const QString path = servicecheck::profilePath(tmp.path());
        // The profile lies in a subfolder of the given root, and opening a file for writing does
        // not create folders.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(writeFile(path, profile));
        const servicecheck::Outcome outcome = servicecheck::check(path, height);
        // The message is compared first because a mismatch there shows the computed numbers, while
        // pass alone would only show true or false.
        QCOMPARE(outcome.message, message);
        QCOMPARE(outcome.pass, pass);
    }

    void serviceCheckWithoutProfileFails()
    {
        QTemporaryDir tmp;
        // A missing file ends like one with too few fields: not passed, and no message.
        const servicecheck::Outcome outcome = servicecheck::check(servicecheck::profilePath(tmp.path()), 70.0f);
        QVERIFY(!outcome.pass);
        QVERIFY(outcome.message.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCalibrationLogic)
#include "tst_calibrationlogic.moc"
