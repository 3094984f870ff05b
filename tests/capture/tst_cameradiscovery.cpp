// Camera logic without devices: recognising the scan cameras in a device
// list, choosing the device to open by ids, the preview counts, and the
// preview picture's turn and fit.
#include "app/constants.h"
#include "app/messages.h"
#include "capture/cameradiscovery.h"
#include "capture/cropregion.h"
#include "capture/previewcount.h"
#include "capture/previewpicture.h"

#include <QtTest>

#include <opencv2/core.hpp>

namespace {
// The ids stay text here, so a row can hold blanks or an empty id. The unique id also ends the
// device path, so uid "b" gives "/dev/b" and two devices with different uids never share a path.
CameraDeviceInfo device(const QString &name, const QString &vid, const QString &pid, const QString &uid)
{
    return CameraDeviceInfo{name, vid, pid, uid, QStringLiteral("/dev/") + uid};
}

// Both cameras share the vendor and differ in name, model and product, so a row can match one of
// them by a single property. The numbers are the ones the hex rows use too: 3137 is 0x0C41 and
// 14973 is 0x3A7D.
ScanCameraIdentity identity()
{
    ScanCameraIdentity id;
    id.bottomName = "Velasca Color Vexa Bottom Camera";
    id.bottomModel = "HLVCAM 5M B";
    id.topName = "Velasca Color Vexa Top Camera";
    id.topModel = "HLVCAM 5M A";
    id.bottomProduct = 3137;
    id.topProduct = 3138;
    id.vendor = 14973;
    return id;
}
}

using Devices = QList<CameraDeviceInfo>;
// Lets a whole device list be one column of test data. The type in QFETCH must be the same as in
// addColumn, which is why both use the alias.
Q_DECLARE_METATYPE(Devices)

class TestCameraDiscovery : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order of declaration. A slot ending in _data is not a
    // test of its own: it fills the table for the slot of the same name, which then runs once for
    // each row.
    void usbIdTexts_data();
    void usbIdTexts();
    void scanCamerasRecognised_data();
    void scanCamerasRecognised();
    void missingCamerasToldInOrder_data();
    void missingCamerasToldInOrder();
    void openingIdsChooseTheLastMatchAndNeverAnother_data();
    void openingIdsChooseTheLastMatchAndNeverAnother();
    void openingIdsComeFromTheBrandsSettings();
    void emptyFramesLoseTheCameraAtTheEleventh();
    void warmUpHandsOverWithTheFrameAfterItsLength_data();
    void warmUpHandsOverWithTheFrameAfterItsLength();
    void automaticSelectionOnTheSeventeenthMainFrameOnly();
    void previewIsTurnedAndFitted_data();
    void previewIsTurnedAndFitted();
    void previewTurnsClockwiseAndSwapsBlueAndRed();
    void closedPreviewIsGrey();
    void labelCropFromFractions();
};

void TestCameraDiscovery::usbIdTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("base");
    // A 16-bit id is never negative, so -1 cannot be mistaken for a real result.
    QTest::addColumn<int>("expected");  // -1: none
    QTest::newRow("decimal") << "3137" << 10 << 3137;
    QTest::newRow("decimal with blanks") << " 14973\n" << 10 << 14973;
    QTest::newRow("hex lower") << "0c41" << 16 << 0x0C41;
    QTest::newRow("hex upper with prefix") << "0X0C41" << 16 << 0x0C41;
    // One character outside the base refuses the whole text; the leading 0 must not be returned as
    // an id.
    QTest::newRow("hex text in base 10") << "0C41" << 10 << -1;
    // One more than 16 bits hold. It has to be refused, because cutting it to 16 bits would give
    // 0.
    QTest::newRow("too large") << "65536" << 10 << -1;
    QTest::newRow("largest") << "ffff" << 16 << 0xFFFF;
    QTest::newRow("empty") << "" << 10 << -1;
    // Signs are refused in both directions: -1 would wrap to 65535 in 16 bits, and "+12" is no id
    // although 12 would fit.
    QTest::newRow("negative") << "-1" << 10 << -1;
    QTest::newRow("plus sign") << "+12" << 10 << -1;
}

void TestCameraDiscovery::usbIdTexts()
{
    QFETCH(QString, text);
    QFETCH(int, base);
    QFETCH(int, expected);
    const std::optional<quint16> id = usbIdFromText(text, base);
    QCOMPARE(id ? int(*id) : -1, expected);
}

void TestCameraDiscovery::scanCamerasRecognised_data()
{
    QTest::addColumn<Devices>("devices");
    QTest::addColumn<QString>("bottom");  // unique id; empty: not found
    QTest::addColumn<QString>("top");
    // True when the device taken as bottom camera has the vendor of identity(). It stays false
    // when no bottom camera is found.
    QTest::addColumn<bool>("bottomVendor");

    // An unrelated device, placed among the cameras in several rows to show that it neither
    // matches nor ends the search.
    const CameraDeviceInfo webcam = device("Integrated Webcam", "3034", "22136", "builtin");
    QTest::newRow("both by name") << Devices{webcam, device("Velasca Color Vexa Bottom Camera", "14973", "3137", "b"),
                                             device("Velasca Color Vexa Top Camera", "14973", "3138", "t")}
                                  << "b" << "t" << true;
    // The model name is enough for recognition, even with foreign or empty ids. Vendor "1" then
    // shows only in the vendor flag, which is false although the camera is found.
    QTest::newRow("by model name, other ids") << Devices{device("HLVCAM 5M B", "1", "2", "b"), device("HLVCAM 5M A", "", "", "t")}
                                              << "b" << "t" << false;
    QTest::newRow("by product id alone") << Devices{device("USB Camera", "14973", "3137", "b"), device("USB Camera", "14973", "3138", "t")}
                                         << "b" << "t" << true;
    QTest::newRow("product id with blanks") << Devices{device("USB Camera", "14973", " 3137", "b")} << "b" << "" << true;
    // The product ids are foreign as well, so the names alone could match here, and their
    // comparison respects case.
    QTest::newRow("name in other case is another camera")
        << Devices{device("velasca color vexa bottom camera", "1", "1", "b"), device("HLVCAM 5M a", "1", "1", "t")}
        << "" << "" << false;
    // The first device matches by model name and the last by product id. The later one wins
    // whichever test it passed, so "b2" replaces "b1".
    QTest::newRow("two bottoms: the later stays") << Devices{device("HLVCAM 5M B", "14973", "3137", "b1"), webcam,
                                                            device("USB Camera", "14973", "3137", "b2")}
                                                  << "b2" << "" << true;
    // 3139 lies just beside the top camera's 3138: ids must be equal, not close.
    QTest::newRow("neither among others") << Devices{webcam, device("Other", "1", "3139", "x")} << "" << "" << false;
    // The two roles are tested independently: the model name makes this device the bottom camera
    // and product 3138 makes it the top camera, so both get the same unique id.
    QTest::newRow("one device passing both tests") << Devices{device("HLVCAM 5M B", "14973", "3138", "bt")}
                                                   << "bt" << "bt" << true;
    QTest::newRow("no devices") << Devices{} << "" << "" << false;
}

void TestCameraDiscovery::scanCamerasRecognised()
{
    QFETCH(Devices, devices);
    QFETCH(QString, bottom);
    QFETCH(QString, top);
    QFETCH(bool, bottomVendor);
    const CameraDiscovery found = discoverScanCameras(devices, identity());
    // The found flags and the unique ids must agree: a camera that is not found leaves its id
    // empty.
    QCOMPARE(found.bottomFound, !bottom.isEmpty());
    QCOMPARE(found.topFound, !top.isEmpty());
    QCOMPARE(found.bottomUniqueId, bottom);
    QCOMPARE(found.topUniqueId, top);
    QCOMPARE(found.bottomHasCameraVendor, bottomVendor);
}

void TestCameraDiscovery::missingCamerasToldInOrder_data()
{
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<bool>("top");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("both found") << true << true << QStringList{};
    // Two missing cameras give three messages, the joint one first and then one for each camera.
    // The lists are compared in order, so a changed sequence fails too.
    QTest::newRow("both missing") << false << false
                                  << QStringList{"ERROR: Bottom and top cameras disconnected",
                                                 "ERROR: Bottom camera disconnected", "ERROR: Top camera disconnected"};
    QTest::newRow("top missing") << true << false << QStringList{"ERROR: Top camera disconnected"};
    QTest::newRow("bottom missing") << false << true << QStringList{"ERROR: Bottom camera disconnected"};
}

void TestCameraDiscovery::missingCamerasToldInOrder()
{
    QFETCH(bool, bottom);
    QFETCH(bool, top);
    QFETCH(QStringList, messages);
    QCOMPARE(missingCameraMessages(bottom, top), messages);
}

void TestCameraDiscovery::openingIdsChooseTheLastMatchAndNeverAnother_data()
{
    QTest::addColumn<Devices>("devices");
    // Index into the device list, or -1 when nothing may be opened.
    QTest::addColumn<int>("position");
    const CameraDeviceInfo webcam = device("Integrated Webcam", "3034", "22136", "builtin");
    QTest::newRow("match after a built-in camera") << Devices{webcam, device("Cam", "14973", "3137", "b")} << 1;
    // The matches are at 0 and 1 and the webcam at 2, so the answer 1 is the last match, not the
    // last device.
    QTest::newRow("two matches: the higher position")
        << Devices{device("Cam", "14973", "3137", "b1"), device("Cam", "14973", "3137", "b2"), webcam} << 1;
    // Falling back to position 0 would open the built-in webcam instead of a scan camera.
    QTest::newRow("no match: nothing, not position 0") << Devices{webcam, device("Cam", "14973", "3138", "t")} << -1;
    // Vendor and product must both match for opening; the product alone does not do.
    QTest::newRow("product id of another vendor") << Devices{device("Cam", "14974", "3137", "b")} << -1;
    QTest::newRow("no devices") << Devices{} << -1;
}

void TestCameraDiscovery::openingIdsChooseTheLastMatchAndNeverAnother()
{
    QFETCH(Devices, devices);
    QFETCH(int, position);
    QCOMPARE(positionByIds(devices, UsbIds{14973, 3137}), position);
    // Without ids no device matches, not even in the rows whose list holds the wanted camera.
    QCOMPARE(positionByIds(devices, std::nullopt), -1);
}

void TestCameraDiscovery::openingIdsComeFromTheBrandsSettings()
{
    // These variables are not local to the test: the values stay set after it, so a test that
    // relies on them must assign its own first.
    CameraVidDec = "14973";
    CameraVidLower = "3a7d";
    BottomCameraPidDec = "3137";
    TopCameraPidDec = "3138";
    AltBottomCameraPidHex = "0C51";
    AltTopCameraPidHex = "0c52";
    // True reads the decimal texts and false the hex texts. Both vendor texts mean the same
    // number, 0x3a7d being 14973, so the two brands differ here in their product ids. The hex
    // texts mix upper and lower case on purpose of being read alike.
    ScanCameraOpenIds standard = scanCameraOpenIds(true);
    QVERIFY(standard.bottom && standard.top);
    QCOMPARE(int(standard.bottom->vendor), 14973);
    QCOMPARE(int(standard.bottom->product), 3137);
    QCOMPARE(int(standard.top->product), 3138);
    const ScanCameraOpenIds alternative = scanCameraOpenIds(false);
    QVERIFY(alternative.bottom && alternative.top);
    QCOMPARE(int(alternative.bottom->vendor), 0x3a7d);
    QCOMPARE(int(alternative.bottom->product), 0x0C51);
    QCOMPARE(int(alternative.top->product), 0x0C52);

    // Settings that could not be read open nothing.
    CameraVidDec.clear();
    // The vendor is shared by both cameras, so its loss leaves neither with ids.
    standard = scanCameraOpenIds(true);
    QVERIFY(!standard.bottom && !standard.top);
    // The hex vendor is still set, so the top camera loses its ids through its own product text
    // alone.
    AltTopCameraPidHex.clear();
    QVERIFY(!scanCameraOpenIds(false).top);
}

void TestCameraDiscovery::emptyFramesLoseTheCameraAtTheEleventh()
{
    // The caller owns the count and passes the same variable for each frame. The call answers true
    // at the moment the count reaches 11, not for every count above ten.
    int emptyInARow = 0;
    for (int i = 1; i <= 10; ++i)
        QVERIFY(!countEmptyFrame(emptyInARow));
    QVERIFY(countEmptyFrame(emptyInARow));
    QCOMPARE(emptyInARow, 11);
    // Told once: later empty frames are not another loss.
    QVERIFY(!countEmptyFrame(emptyInARow));
}

void TestCameraDiscovery::warmUpHandsOverWithTheFrameAfterItsLength_data()
{
    QTest::addColumn<bool>("standardBrand");
    // One more than the warm-up length: 50 frames are used up for the standard brand and 5 for the
    // alternative one.
    QTest::addColumn<int>("handOverFrame");
    QTest::newRow("standard brand") << true << 51;
    QTest::newRow("alternative brand") << false << 6;
}

void TestCameraDiscovery::warmUpHandsOverWithTheFrameAfterItsLength()
{
    QFETCH(bool, standardBrand);
    QFETCH(int, handOverFrame);
    int good = 0;
    // Each earlier frame must answer false; the frame number is the failure text, so a hand-over
    // that comes too soon shows where it happened.
    for (int frame = 1; frame < handOverFrame; ++frame)
        QVERIFY2(!countWarmUpFrame(good, standardBrand), qPrintable(QString::number(frame)));
    QVERIFY(countWarmUpFrame(good, standardBrand));
    // The count is not reset at the hand-over, so it still holds 51 or 6 here.
    QCOMPARE(good, handOverFrame);
}

void TestCameraDiscovery::automaticSelectionOnTheSeventeenthMainFrameOnly()
{
    // All three variables carry state from one call to the next. The 17th call answers Click, sets
    // done and clears due.
    int count = 0;
    bool done = false;
    bool due = true;
    for (int frame = 1; frame <= 16; ++frame)
        QCOMPARE(countMainBottomFrame(count, done, due), AutoSelection::None);
    QCOMPARE(countMainBottomFrame(count, done, due), AutoSelection::Click);
    QVERIFY(done);
    QVERIFY(!due);
    QCOMPARE(countMainBottomFrame(count, done, due), AutoSelection::None);
    // The call after the click left the count at 17, so counting ends once done is set.
    QCOMPARE(count, 17);

    // Clicks already made in this session: the point passes without them.
    count = 0;
    // The variable due is left false from the first half. That is what turns the 17th frame into
    // Pass instead of Click.
    done = false;
    for (int frame = 1; frame <= 16; ++frame)
        countMainBottomFrame(count, done, due);
    QCOMPARE(countMainBottomFrame(count, done, due), AutoSelection::Pass);
}

void TestCameraDiscovery::previewIsTurnedAndFitted_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("expected");
    // The expected sizes belong to the turned frame: 2592 x 1944 becomes 1944 x 2592, which is
    // 3:4. A box of 420 x 560 has the same shape and is filled completely.
    QTest::newRow("full frame into the form's label") << QSize(2592, 1944) << QSize(420, 560) << QSize(420, 560);
    // Height 400 allows a width of 400 * 3 / 4 = 300. In the next row width 300 allows a height of
    // 300 * 4 / 3 = 400.
    QTest::newRow("wide box: height decides") << QSize(2592, 1944) << QSize(800, 400) << QSize(300, 400);
    QTest::newRow("tall box: width decides") << QSize(2592, 1944) << QSize(300, 900) << QSize(300, 400);
    // Turned to 30 x 40 and enlarged 14 times: fitting also scales up.
    QTest::newRow("small frame grows") << QSize(40, 30) << QSize(420, 560) << QSize(420, 560);
    QTest::newRow("empty box") << QSize(2592, 1944) << QSize(0, 560) << QSize();
    QTest::newRow("empty frame") << QSize(0, 0) << QSize(420, 560) << QSize();
}

void TestCameraDiscovery::previewIsTurnedAndFitted()
{
    QFETCH(QSize, frame);
    QFETCH(QSize, box);
    QFETCH(QSize, expected);
    QCOMPARE(turnedPreviewSize(frame, box), expected);
    // The size rule is already checked for an empty frame; the picture made from an empty matrix
    // is checked in the next test.
    if (frame.isEmpty())
        return;
    // OpenCV takes rows before columns, the reverse of QSize.
    const cv::Mat bgr(frame.height(), frame.width(), CV_8UC3, cv::Scalar(10, 20, 30));
    const QImage picture = turnedPreview(bgr, box);
    if (expected.isEmpty())
        QVERIFY(picture.isNull());
    else
        QCOMPARE(picture.size(), expected);
}

void TestCameraDiscovery::previewTurnsClockwiseAndSwapsBlueAndRed()
{
    // A landscape frame, blue (in BGR) with a red left column.
    cv::Mat bgr(30, 40, CV_8UC3, cv::Scalar(255, 0, 0));
    // The range excludes its end, so columns 0 to 9 become red.
    bgr.colRange(0, 10).setTo(cv::Scalar(0, 0, 255));
    // The box has exactly the turned frame's size, so nothing is scaled and the colours stay pure
    // at the points read below.
    const QImage picture = turnedPreview(bgr, QSize(30, 40));
    QCOMPARE(picture.size(), QSize(30, 40));
    QCOMPARE(picture.format(), QImage::Format_RGB888);
    // Turned clockwise, the left column becomes the top rows.
    QCOMPARE(picture.pixelColor(15, 2), QColor(255, 0, 0));
    // Row 35 comes from source column 35, which is blue. A counter-clockwise turn would put the
    // red band here, and unswapped channels would exchange the two colours.
    QCOMPARE(picture.pixelColor(15, 35), QColor(0, 0, 255));
    QCOMPARE(picture.pixelColor(2, 35), QColor(0, 0, 255));

    const cv::Mat grey(30, 40, CV_8UC1, cv::Scalar(77));
    // One channel is spread evenly over red, green and blue. Two channels or no data give a null
    // picture.
    QCOMPARE(turnedPreview(grey, QSize(30, 40)).pixelColor(3, 3), QColor(77, 77, 77));
    QVERIFY(turnedPreview(cv::Mat(30, 40, CV_8UC2), QSize(30, 40)).isNull());
    QVERIFY(turnedPreview(cv::Mat(), QSize(30, 40)).isNull());
}

void TestCameraDiscovery::closedPreviewIsGrey()
{
    // The blank picture keeps the 3:4 shape of a turned frame: width 420 gives height 560, and the
    // other 40 rows of the box are not used.
    const QImage grey = closedPreview(QSize(420, 600));
    QCOMPARE(grey.size(), QSize(420, 560));
    QCOMPARE(grey.pixelColor(200, 300), QColor(240, 240, 240));
    QVERIFY(closedPreview(QSize()).isNull());
}

void TestCameraDiscovery::labelCropFromFractions()
{
    // Left, top, width and height as fractions of a 420 x 560 label, so the same label must give
    // back the whole pixels despite single precision.
    const ratioband band{4.0f / 420.0f, 4.0f / 560.0f, 412.0f / 420.0f, 535.0f / 560.0f};
    const CropRect same = labelCropRect(band, 420, 560);
    QCOMPARE(QList<int>({same.x, same.y, same.width, same.height}), QList<int>({4, 4, 412, 535}));
    // Fractions times a new size, truncated toward zero.
    const CropRect other = labelCropRect(band, 300, 400);
    // 4 * 300 / 420 = 2.86 gives 2, 412 * 300 / 420 = 294.3 gives 294, and 535 * 400 / 560 = 382.1
    // gives 382.
    QCOMPARE(QList<int>({other.x, other.y, other.width, other.height}), QList<int>({2, 2, 294, 382}));
}

// Supplies main() with an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestCameraDiscovery)
#include "tst_cameradiscovery.moc"
