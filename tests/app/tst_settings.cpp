/*
 * Checks two kinds of ini file: the program's config.ini, where missing entries get defaults and
 * stored ones stay, and the deployment file that supplies USB identifiers and links. The
 * deployment rows each take one valid text, alter it by at most one replacement, load it and look
 * at the process-wide identifier strings, which must be set after a good load and empty after a
 * bad one. Those strings outlive a data row, so in a full run the failing rows also show that
 * values from an earlier good load are cleared.
 */
#include "app/deployment.h"
#include "app/constants.h"
#include "app/language.h"
#include "app/settings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void defaultsWrittenOnlyWhenMissing();
    void formalStatus_data();
    void formalStatus();
    void nonNumberReadsAsZero();
    void appSettingsFileIsInAppData();

    void deploymentFile_data();
    void deploymentFile();
    void missingDeploymentFileLeavesIdentifiersEmpty();
};

void TestSettings::defaultsWrittenOnlyWhenMissing()
{
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/config.ini";
    {
        // The block ends the life of this store, which writes its changes to the file before the
        // file is opened again below.
        QSettings config(path, QSettings::IniFormat);
        // Not a number, yet the entry must survive: being present is what keeps the default away,
        // whatever the value.
        config.setValue("BackgroundColorR", "red");
        config.setValue("TopCameraFocus", 300);
        writeMissingSettingDefaults(&config);
    }
    QSettings config(path, QSettings::IniFormat);
    QCOMPARE(config.value("BackgroundColorR").toString(), QString("red"));
    QCOMPARE(config.value("BackgroundColorG").toInt(), 140);
    QCOMPARE(config.value("BackgroundColorB").toInt(), 140);
    QCOMPARE(config.value("BottomCameraFocus").toInt(), 240);
    QCOMPARE(config.value("TopCameraFocus").toInt(), 300);
    QCOMPARE(config.value("FormalStatus").toInt(), 1);
}

void TestSettings::formalStatus_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("expected");
    // An invalid QVariant stands for no entry at all, which must read as formal.
    QTest::newRow("absent") << QVariant() << true;
    QTest::newRow("0 selects testing") << QVariant(0) << false;
    QTest::newRow("1") << QVariant(1) << true;
}

void TestSettings::formalStatus()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, expected);
    QTemporaryDir tmp;
    QSettings config(tmp.path() + "/config.ini", QSettings::IniFormat);
    // Storing an invalid QVariant would still create the key, and the absent case would go
    // untested.
    if (stored.isValid())
        config.setValue("FormalStatus", stored);
    QCOMPARE(readFormalStatus(&config), expected);
    writeMissingSettingDefaults(&config);
    // Asked again once the defaults are written: the 1 added for a missing entry must mean the
    // same as its absence, and a stored 0 must not be replaced.
    QCOMPARE(readFormalStatus(&config), expected);
}

void TestSettings::nonNumberReadsAsZero()
{
    QTemporaryDir tmp;
    QFile f(tmp.path() + "/config.ini");
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Raw text reaches QSettings as strings, the way a file edited by hand would. Keys under
    // [General] are read without a section prefix.
    f.write("[General]\nBackgroundColorR=abc\nBackgroundColorG=-7\n");
    f.close();
    QSettings config(f.fileName(), QSettings::IniFormat);
    // The fallback 140 serves only a missing key. "abc" is present, so its failed conversion gives
    // 0, and -7 is passed on without a range check.
    QCOMPARE(readIntSetting(&config, "BackgroundColorR", 140), 0);
    QCOMPARE(readIntSetting(&config, "BackgroundColorG", 140), -7);
    QCOMPARE(readIntSetting(&config, "BackgroundColorB", 140), 140);
}

void TestSettings::appSettingsFileIsInAppData()
{
    // Test mode moves the standard locations away from the user's own folders. It must come before
    // openAppSettings, or the real config.ini would be opened.
    QStandardPaths::setTestModeEnabled(true);
    openAppSettings();
    QVERIFY(HLVScanConfig);
    QCOMPARE(IniPath, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/config.ini");
    QCOMPARE(HLVScanConfig->fileName(), IniPath);
    QCOMPARE(HLVScanConfig->format(), QSettings::IniFormat);
}

namespace {
// A valid deployment file that the rows below alter. Each vendor id appears in lower and upper
// case with the same digits, and each decimal product id equals its hexadecimal form: 0C41 is 3137
// and 0C42 is 3138. Changing a line here means changing the rows that search for it, since a
// search text that is not found leaves the file valid.
const char Good[] =
    "[Printer]\nVendorIdLower=3a7c\nVendorIdUpper=3A7C\nProductIdColor=02B1\nProductIdRemovalCheck=02B1\n"
    "ProductIdOther1=02A0\nProductIdOther2=02A4\nProductIdOther3=02A9\n"
    "[Camera]\nVendorIdLower=3a7d\nVendorIdUpper=3A7D\nBottomProductIdHex=0C41\nTopProductIdHex=0C42\n"
    "BottomProductIdDec=3137\nTopProductIdDec=3138\n"
    "[Links]\nRegister0=https://example.invalid/en\nForgetPassword=https://example.invalid/reset\n";
}

void TestSettings::deploymentFile_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("error");
    QTest::newRow("valid") << QByteArray() << QByteArray() << QString();
    // Printer and camera use the same key name, so the digits in the search text choose the
    // section: 3a7c is the printer's, 3a7d the camera's.
    QTest::newRow("vendor case pair disagrees") << QByteArray("VendorIdLower=3a7c") << QByteArray("VendorIdLower=3a7b")
                                                << "printer vendor id";
    // The number is still right; only the case of its letters is refused.
    QTest::newRow("lower form holds upper letters") << QByteArray("VendorIdLower=3a7d") << QByteArray("VendorIdLower=3A7D")
                                                    << "camera vendor id";
    QTest::newRow("decimal is not the hex") << QByteArray("TopProductIdDec=3138") << QByteArray("TopProductIdDec=3139")
                                            << "top camera product id";
    // 0x0C41 is the same number as 3137, but this entry has to be written in decimal.
    QTest::newRow("decimal not a number") << QByteArray("BottomProductIdDec=3137") << QByteArray("BottomProductIdDec=0x0C41")
                                          << "bottom camera product id";
    QTest::newRow("three digits") << QByteArray("ProductIdColor=02B1") << QByteArray("ProductIdColor=2B1")
                                  << "Printer/ProductIdColor";
    // The search text includes the line break and the replacement is empty, so the whole line
    // goes.
    QTest::newRow("missing entry") << QByteArray("ProductIdOther3=02A9\n") << QByteArray()
                                   << "Printer/ProductIdOther3";
    // The last [Camera] line serves as an anchor for adding an optional entry to that section.
    // 3a7d is 14973 in decimal, so 14974 is one too many.
    QTest::newRow("decimal vendor id is not the hex") << QByteArray("TopProductIdDec=3138\n")
                                                      << QByteArray("TopProductIdDec=3138\nVendorIdDec=14974\n")
                                                      << "camera vendor id";
    QTest::newRow("alternative product id malformed") << QByteArray("TopProductIdDec=3138\n")
                                                      << QByteArray("TopProductIdDec=3138\nAltTopProductIdHex=C52\n")
                                                      << "Camera/AltTopProductIdHex";
    // Alternative ids may use either case and are kept as written, so 0c51 stays lower and 0C52
    // upper.
    QTest::newRow("decimal vendor id and alternative ids given")
        << QByteArray("TopProductIdDec=3138\n")
        << QByteArray("TopProductIdDec=3138\nVendorIdDec=14973\nAltBottomProductIdHex=0c51\nAltTopProductIdHex=0C52\n")
        << QString();
}

void TestSettings::deploymentFile()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, error);
    QByteArray content(Good);
    if (!from.isEmpty())
        content.replace(from, to);
    QTemporaryDir tmp;
    QFile f(tmp.path() + "/usbids.ini");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();

    // An announced warning that never comes fails the test, so it is announced just for the rows
    // that should fail, and before the load that causes it.
    if (!error.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("USB identifiers unavailable"));
    const DeploymentLoadResult r = loadDeploymentSettings(f.fileName());
    QCOMPARE(r.ok, error.isEmpty());
    if (error.isEmpty()) {
        QCOMPARE(PrinterVidLower, QString("3a7c"));
        QCOMPARE(PrinterVidUpper, QString("3A7C"));
        QCOMPARE(PrinterPidColor, QString("02B1"));
        QCOMPARE(BottomCameraPidDec, QString("3137"));
        QCOMPARE(TopCameraPidHex, QString("0C42"));
        QCOMPARE(CameraVidLower, QString("3a7d"));
        // Without its own entry the decimal vendor id is the hexadecimal one's.
        QCOMPARE(CameraVidDec, QString("14973"));
        // Of the two rows that load, only the one not tagged "valid" names alternative ids; the
        // other must leave them empty.
        const bool alternative = QTest::currentDataTag() != QByteArray("valid");
        QCOMPARE(AltBottomCameraPidHex, alternative ? QString("0c51") : QString());
        QCOMPARE(AltTopCameraPidHex, alternative ? QString("0C52") : QString());
        QCOMPARE(RegisterLinkList.at(0), QString("https://example.invalid/en"));
        // The single ForgetPassword entry has to reach the last row too, while Register0 above
        // belongs to row 0.
        QCOMPARE(ForgetPasswordLinkList.at(11), QString("https://example.invalid/reset"));
    } else {
        QVERIFY2(r.errors.join('\n').contains(error), qPrintable(r.errors.join('\n')));
        // One bad entry empties all the identifiers checked here, including those whose own
        // entries were right: a wrong top camera id also clears the printer's vendor id.
        QVERIFY(PrinterVidLower.isEmpty());
        QVERIFY(PrinterPidColor.isEmpty());
        QVERIFY(BottomCameraPidDec.isEmpty());
        QVERIFY(CameraVidLower.isEmpty());
        QVERIFY(CameraVidDec.isEmpty());
    }
}

void TestSettings::missingDeploymentFileLeavesIdentifiersEmpty()
{
    QTemporaryDir tmp;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("USB identifiers unavailable.*not found"));
    const DeploymentLoadResult r = loadDeploymentSettings(tmp.path() + "/none.ini");
    QVERIFY(!r.ok);
    // The last data row above loads successfully, so in a full run these would still be set if a
    // missing file left them alone.
    QVERIFY(PrinterVidUpper.isEmpty());
    QVERIFY(TopCameraPidDec.isEmpty());
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
