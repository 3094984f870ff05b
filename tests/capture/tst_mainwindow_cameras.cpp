// The main window's cameras with picture-folder cameras: discovery and the
// missing-camera messages, opening by ids, the warm-up and its hand-over, the
// automatic light and quality choice, camera loss, closing, and the scan
// controls enabled after the lights.
#include "app/constants.h"
#include "app/messages.h"
#include "app/settings.h"
#include "capture/camerabackend.h"
#include "capture/camerafeed.h"
#include "capture/camerapages.h"
#include "capture/setcameradialog.h"
#include "mainwindow/mainwindow.h"
#include "scan/scanprogress.h"
#include "support/windowparts.h"
#include "support/windowprobe.h"
#include "printer/linkmachine.h"
#include "printer/serialportcatalogue.h"
#include "scan/scansession.h"
#include "support/modaldialogcloser.h"
#include "support/temphome.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

using Keys = QMap<QString, QVariant>;

// The ids are decimal strings here: 14973 is 0x3A7D, 3137 is 0x0C41 and 3138 is 0x0C42, the same
// numbers init() sets in hexadecimal.
const Keys BottomCamera{{"name", "Velasca Color Vexa Bottom Camera"}, {"vendorId", "14973"}, {"productId", "3137"},
                        {"uniqueId", "cam-b"}};
const Keys TopCamera{{"name", "Velasca Color Vexa Top Camera"}, {"vendorId", "14973"}, {"productId", "3138"},
                     {"uniqueId", "cam-t"}};
const Keys Webcam{{"name", "Integrated Webcam"}, {"vendorId", "3034"}, {"productId", "22136"}, {"uniqueId", "web"}};

// Takes the map by value, so the constants above stay unchanged and calls can be nested to alter
// several keys.
Keys with(Keys keys, const QString &key, const QVariant &value)
{
    keys[key] = value;
    return keys;
}

// One folder per camera, in name order; each camera's pictures are one colour.
void addCamera(const QString &root, const QString &folder, const Keys &keys, QColor colour)
{
    QDir(root).mkpath(folder);
    {
        // The inner block matters: QSettings writes its file at the latest when it is destroyed,
        // so device.ini is complete before anything looks for the camera.
        QSettings ini(root + "/" + folder + "/device.ini", QSettings::IniFormat);
        for (auto it = keys.begin(); it != keys.end(); ++it)
            ini.setValue(it.key(), it.value());
    }
    // A landscape picture in a single colour, saved as PNG because that format keeps colours
    // exactly. The previews can then be checked by one pixel.
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(picture.save(root + "/" + folder + "/0001.png"));
}

// A file that does not exist reads as no lines, so a missing log shows up as a wrong count.
// Skipping empty parts drops the piece after the final line break.
QStringList readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

QColor centreColour(QLabel *label)
{
    const QPixmap pixmap = label->pixmap(Qt::ReturnByValue);
    // A label without a picture gives an invalid colour, which equals none of the expected ones,
    // so QTRY_COMPARE keeps waiting for the first frame.
    if (pixmap.isNull())
        return QColor();
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

}

// Each test gets its own folder of cameras and its own MainWindow. The usual course is
// useCameras(), then findWebcamPIDVID(), then waiting for timerCatchB to run, which marks the
// change from warm-up to main preview.
class TestMainWindowCameras : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bothCamerasWarmUpThenMainPreview();
    void automaticLightAndQualityOnceOnTheSeventeenthFrame();
    void missingCamerasAreToldAndNothingOpens_data();
    void missingCamerasAreToldAndNothingOpens();
    void openingByIds_data();
    void openingByIds();
    void cameraLost_data();
    void cameraLost();
    void emptyFramesBetweenGoodOnesAreNoLoss();
    void alternativeBrandHandsOverOnTheSixthFrame();
    void settingsChangeSendsBothCamerasValues();
    void closingReleasesTheCamerasAndPaintsGrey();
    void scanControlsAfterTheLights();

private:
    void useCameras(const QList<Keys> &cameras);
    QStringList cameraMessages() const;

    // Holds one subfolder per camera as well as controls.log, where the values sent to the cameras
    // can be read back.
    QTemporaryDir *m_root = nullptr;
    MainWindow *m_window = nullptr;
    ModalDialogCloser *m_closer = nullptr;
};

void TestMainWindowCameras::initTestCase()
{
    openAppSettings();
    installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{}));
    m_closer = new ModalDialogCloser(this, 5);
}

void TestMainWindowCameras::init()
{
    // The ids are fixed here before each test. The decimal and hexadecimal strings must name the
    // same numbers, since devices may state their ids in either form.
    CameraVidDec = "14973";
    CameraVidLower = "3a7d";
    CameraVidUpper = "3A7D";
    BottomCameraPidDec = "3137";
    TopCameraPidDec = "3138";
    BottomCameraPidHex = "0C41";
    TopCameraPidHex = "0C42";
    // Ids of the alternative brand, which come into play when a test calls
    // setStandardBrand(false).
    AltBottomCameraPidHex = "0C51";
    AltTopCameraPidHex = "0C52";
    m_root = new QTemporaryDir;
    // Installed before the window is built, so the window meets only the cameras in this folder.
    // The folder is still empty here; each test fills it before searching.
    installCameraBackend(std::make_unique<PictureFolderCameraBackend>(m_root->path()));
    m_window = new MainWindow;
    // The previews tick fast so that warm-ups take a moment, not seconds.
    for (QTimer *t : {m_window->session().timerCatchT(), m_window->session().timerCatchB(), m_window->session().timerCatchT_Temp(), m_window->session().timerCatchB_Temp()})
        t->setInterval(2);
    // A fixed upright size makes the crop width and the size of the preview picture predictable.
    // The window is never shown in these tests, so no layout pass on showing replaces it.
    peek(m_window).ui()->label_CameraImg1->resize(300, 400);
    peek(m_window).ui()->label_CameraImg2->resize(300, 400);
    m_closer->clear();
}

void TestMainWindowCameras::cleanup()
{
    // Taken down in reverse order of use: the window with its open cameras first, then the
    // backend, and last the folder the backend reads from.
    delete m_window;
    m_window = nullptr;
    installCameraBackend(nullptr);
    delete m_root;
    m_root = nullptr;
}

void TestMainWindowCameras::useCameras(const QList<Keys> &cameras)
{
    const QList<QColor> colours{QColor(200, 30, 30), QColor(30, 30, 200), QColor(30, 200, 30)};
    // The folder number decides the colour: cam0 is red, cam1 blue and cam2 green. The position in
    // the list thus tells which camera a preview shows.
    for (int i = 0; i < cameras.size(); ++i)
        addCamera(m_root->path(), QStringLiteral("cam%1").arg(i), cameras.at(i), colours.at(i % colours.size()));
}

// Picks out the three messages about missing cameras in the order their dialogs were closed. Other
// dialogs are passed over, so they cannot upset the counts.
QStringList TestMainWindowCameras::cameraMessages() const
{
    QStringList shown;
    for (const ClosedDialog &d : m_closer->closed())
        for (const QString &text : d.texts)
            if (text == MsgBothCamerasDisconnected || text == MsgBottomCameraDisconnected || text == MsgTopCameraDisconnected)
                shown << text;
    return shown;
}

void TestMainWindowCameras::bothCamerasWarmUpThenMainPreview()
{
    // The webcam comes first so that simply opening the first device would show red. The bottom
    // camera is then blue and the top one green.
    useCameras({Webcam, BottomCamera, TopCamera});
    MainWindow *w = m_window;
    QSignalSpy region1(w, &MainWindow::signalSetDefaultRegion1);
    QSignalSpy region2(w, &MainWindow::signalSetDefaultRegion2);
    QSignalSpy newSave(w, &MainWindow::signalSetNewSaveImg);

    w->findWebcamPIDVID();

    QVERIFY(w->session().flag_FindBottomCamera() && w->session().flag_FindTopCamera());
    QCOMPARE(w->session().bottomCameraUniqueID(), QString("cam-b"));
    QCOMPARE(w->session().topCameraUniqueID(), QString("cam-t"));
    QVERIFY(w->session().camB() && w->session().camT());
    // During the warm-up only the two _Temp timers run; the main preview timers take over at the
    // hand-over.
    QVERIFY(w->session().timerCatchB_Temp()->isActive() && w->session().timerCatchT_Temp()->isActive());
    QVERIFY(!w->session().timerCatchB()->isActive());
    QCOMPARE(region1.count(), 1);
    QCOMPARE(region2.count(), 1);
    QCOMPARE(newSave.count(), 1);
    QCOMPARE(newSave.at(0).at(0).toBool(), false);
    const cameracrop crop1 = region1.at(0).at(0).value<cameracrop>();
    // The region follows from the ratio and the label's width of 300, cut to a whole number.
    QCOMPARE(crop1.frame_width, int(300.0f * w->session().tempRatioBand1().ratio_frame_width));

    // The 51st good bottom frame hands over to the main preview.
    QTRY_VERIFY_WITH_TIMEOUT(w->session().timerCatchB()->isActive(), 10000);
    // The count stops at 51 because the warm-up timers are stopped on that frame, so the
    // comparison holds however late the test looks.
    QCOMPARE(w->session().tempFrameCountB(), 51);
    QVERIFY(!w->session().timerCatchB_Temp()->isActive() && !w->session().timerCatchT_Temp()->isActive());
    QVERIFY(w->session().timerCatchT()->isActive());
    QCOMPARE(peek(w).linkMachine()->state(), LinkState::Idle);
    QVERIFY(windowPart<QTimer>(w, "timerCheckStatus5s")->isActive());
    QVERIFY(cameraMessages().isEmpty());

    // Both previews show their camera (the second and third folder's
    // colours), turned to portrait in the label.
    QTRY_COMPARE(centreColour(peek(w).ui()->label_CameraImg1), QColor(30, 30, 200));
    QTRY_COMPARE(centreColour(peek(w).ui()->label_CameraImg2), QColor(30, 200, 30));
    // The picture fills the upright label, whereas the session's own frame still has the 64
    // columns of the landscape source.
    QCOMPARE(peek(w).ui()->label_CameraImg1->pixmap(Qt::ReturnByValue).size(), QSize(300, 400));
    QVERIFY(w->session().frameB());
    QCOMPARE(w->session().frameB()->cols, 64);

    // Warm-up values for both, then the main values with the exposure mode.
    const QStringList controls = readLines(m_root->filePath("controls.log"));
    QCOMPARE(controls.size(), 10 + 10 + 11 + 11);
    QCOMPARE(controls.at(0), QString("cam-b brightness 0"));
    QCOMPARE(controls.at(10), QString("cam-t brightness 0"));
    QCOMPARE(controls.at(20), QString("cam-b auto-exposure-mode 1"));
    QCOMPARE(controls.at(31), QString("cam-t auto-exposure-mode 1"));
    QCOMPARE(controls.last(), QString("cam-t focus 240"));
}

void TestMainWindowCameras::automaticLightAndQualityOnceOnTheSeventeenthFrame()
{
    useCameras({BottomCamera, TopCamera});
    MainWindow *w = m_window;
    // Collects the buttons in the order clicked. The suffix is added when a click leaves a button
    // checked, so the plain names expected below also state that none was.
    QStringList clicks;
    for (QPushButton *b : {peek(w).ui()->pushButton_Auto, peek(w).ui()->pushButton_Medium, peek(w).ui()->pushButton_Normal, peek(w).ui()->pushButton_Low})
        connect(b, &QPushButton::clicked, this, [&clicks, b](bool checked) {
            clicks << b->objectName() + (checked ? " checked" : "");
        });
    w->findWebcamPIDVID();
    QTRY_VERIFY_WITH_TIMEOUT(w->session().timerCatchB()->isActive(), 10000);
    // The light is chosen before the quality, and the order is part of the check.
    QTRY_COMPARE(clicks, QStringList({"pushButton_Auto", "pushButton_Medium"}));
    QVERIFY(w->session().flag_ExchangeLightDone());
    QVERIFY(!w->session().flag_ExchangeLightOnce());
    QCOMPARE(w->session().exchangeLightCount(), 17);
    // Later frames click nothing more in this session.
    QTest::qWait(100);
    // At 2 ms per tick, 100 ms leave room for many more frames. The count staying at 17 shows that
    // counting stops once the choice is made.
    QCOMPARE(clicks.size(), 2);
    QCOMPARE(w->session().exchangeLightCount(), 17);

    // The service mode chooses the normal light and the lowest quality.
    w->closeWebcam();
    // Set through a reference while the cameras are closed. The session is reset next, since its
    // record of a choice already made would keep the second one from happening.
    peek(w).flag_QCT() = true;
    // A new session of the service mode: its counts from the start.
    w->session().reset(true);
    clicks.clear();
    w->findWebcamPIDVID();
    // The longer limit covers a complete second warm-up, which runs before the clicks.
    QTRY_COMPARE_WITH_TIMEOUT(clicks, QStringList({"pushButton_Normal", "pushButton_Low"}), 10000);
}

void TestMainWindowCameras::missingCamerasAreToldAndNothingOpens_data()
{
    QTest::addColumn<QList<Keys>>("cameras");
    QTest::addColumn<QStringList>("messages");
    // An empty device list is treated differently from a list without the right cameras: it brings
    // up no dialog at all.
    QTest::newRow("no devices: only the log") << QList<Keys>{} << QStringList{};
    QTest::newRow("neither among other devices")
        << QList<Keys>{Webcam}
        << QStringList{"ERROR: Bottom and top cameras disconnected", "ERROR: Bottom camera disconnected",
                       "ERROR: Top camera disconnected"};
    // With only one camera missing, the message for both is left out and just the one concerned is
    // shown.
    QTest::newRow("top missing") << QList<Keys>{Webcam, BottomCamera} << QStringList{"ERROR: Top camera disconnected"};
    QTest::newRow("bottom missing") << QList<Keys>{TopCamera} << QStringList{"ERROR: Bottom camera disconnected"};
}

void TestMainWindowCameras::missingCamerasAreToldAndNothingOpens()
{
    QFETCH(QList<Keys>, cameras);
    QFETCH(QStringList, messages);
    useCameras(cameras);
    MainWindow *w = m_window;
    w->findWebcamPIDVID();
    QCOMPARE(cameraMessages(), messages);
    // Cameras are opened as a pair or not at all: in the rows with one camera present, that one
    // stays closed as well.
    QVERIFY(!w->session().camB() && !w->session().camT());
    for (QTimer *t : {w->session().timerCatchT(), w->session().timerCatchB(), w->session().timerCatchT_Temp(), w->session().timerCatchB_Temp()})
        QVERIFY(!t->isActive());
}

void TestMainWindowCameras::openingByIds_data()
{
    QTest::addColumn<QList<Keys>>("cameras");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("opened");
    QTest::newRow("ids in hexadecimal form")
        << QList<Keys>{with(with(BottomCamera, "vendorId", "0x3A7D"), "productId", "0x0c41"),
                       with(TopCamera, "productId", "0X0C42")}
        << QStringList{} << true;
    // The name is no longer recognisable here, so the product id alone has to identify each
    // camera.
    QTest::newRow("found by product id alone, named otherwise")
        << QList<Keys>{with(BottomCamera, "name", "USB Camera"), with(TopCamera, "name", "USB Camera")}
        << QStringList{} << true;
    // Recognised by its name, but no device has the bottom camera's ids: the
    // built-in camera is not opened in its place.
    QTest::newRow("bottom camera with foreign ids")
        << QList<Keys>{Webcam, with(with(BottomCamera, "vendorId", "1111"), "productId", "2222"), TopCamera}
        << QStringList{"ERROR: Bottom camera disconnected"} << false;
}

// Finding and opening are separate steps. Every row finds both cameras, but the last one opens
// neither, because the ids of its bottom camera match no known camera.
void TestMainWindowCameras::openingByIds()
{
    QFETCH(QList<Keys>, cameras);
    QFETCH(QStringList, messages);
    QFETCH(bool, opened);
    useCameras(cameras);
    MainWindow *w = m_window;
    w->findWebcamPIDVID();
    // Holds for the row with foreign ids too, where the name is enough to count the bottom camera
    // as found.
    QVERIFY(w->session().flag_FindBottomCamera() && w->session().flag_FindTopCamera());
    QCOMPARE(cameraMessages(), messages);
    QCOMPARE(w->session().camB() != nullptr, opened);
    QCOMPARE(w->session().camT() != nullptr, opened);
    QCOMPARE(w->session().timerCatchB_Temp()->isActive(), opened);
    // Opened cameras must also deliver frames through the whole warm-up, not merely exist.
    if (opened)
        QTRY_VERIFY_WITH_TIMEOUT(w->session().timerCatchB()->isActive(), 10000);
}

// The number of good frames places the loss. The hand-over comes with bottom frame 51, so running
// empty after 3 falls into the warm-up and after 60 into the main preview.
void TestMainWindowCameras::cameraLost_data()
{
    QTest::addColumn<Keys>("bottom");
    QTest::addColumn<Keys>("top");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("handedOver");
    QTest::newRow("top unplugged in the warm-up") << BottomCamera << with(TopCamera, "emptyAfter", 3)
                                                  << "ERROR: Top camera disconnected" << false;
    // A camera that never opens is noticed the same way as an unplugged one, by its missing
    // frames, and gives the same message.
    QTest::newRow("top never opens") << BottomCamera << with(TopCamera, "opens", false)
                                     << "ERROR: Top camera disconnected" << false;
    QTest::newRow("bottom unplugged in the main preview") << with(BottomCamera, "emptyAfter", 60) << TopCamera
                                                          << "ERROR: Bottom camera disconnected" << true;
}

void TestMainWindowCameras::cameraLost()
{
    QFETCH(Keys, bottom);
    QFETCH(Keys, top);
    QFETCH(QString, message);
    QFETCH(bool, handedOver);
    useCameras({bottom, top});
    MainWindow *w = m_window;
    w->findWebcamPIDVID();
    QTRY_COMPARE_WITH_TIMEOUT(cameraMessages(), QStringList{message}, 10000);
    const bool bottomLost = message == MsgBottomCameraDisconnected;
    // Only the lost camera is released; the session keeps the other one.
    QCOMPARE(w->session().camB() == nullptr, bottomLost);
    QCOMPARE(w->session().camT() == nullptr, !bottomLost);
    // The eleventh empty frame in a row counts as the loss. Ten are tolerated, as
    // emptyFramesBetweenGoodOnesAreNoLoss() shows.
    QCOMPARE(bottomLost ? w->session().cameraLockCountB() : w->session().cameraLockCountT(), 11);
    // Both previews of the pair stop; the other camera stays open.
    for (QTimer *t : {w->session().timerCatchT(), w->session().timerCatchB(), w->session().timerCatchT_Temp(), w->session().timerCatchB_Temp()})
        QVERIFY(!t->isActive());
    // The machine link becomes idle and the 5 s status check starts at the hand-over, so both tell
    // whether the loss came before or after it.
    QCOMPARE(peek(w).linkMachine()->state() == LinkState::Idle, handedOver);
    QCOMPARE(windowPart<QTimer>(w, "timerCheckStatus5s")->isActive(), handedOver);
    // With stopped timers no further frame can be missed, so the message must not come a second
    // time.
    QTest::qWait(50);
    QCOMPARE(cameraMessages().size(), 1);
}

void TestMainWindowCameras::emptyFramesBetweenGoodOnesAreNoLoss()
{
    // Ten empty frames in a row, then a good one, over and over.
    useCameras({BottomCamera, with(TopCamera, "pattern", "GEEEEEEEEEE")});
    MainWindow *w = m_window;
    w->findWebcamPIDVID();
    QTRY_VERIFY_WITH_TIMEOUT(w->session().timerCatchB()->isActive(), 10000);
    QTest::qWait(100);
    QVERIFY(w->session().timerCatchT()->isActive());
    QVERIFY(w->session().camT());
    // Each good frame sets the count back, so it never gets past 10. Without that, the second
    // round of empty frames would reach 11 and end the preview.
    QVERIFY(w->session().cameraLockCountT() <= 10);
    QVERIFY(cameraMessages().isEmpty());
}

void TestMainWindowCameras::alternativeBrandHandsOverOnTheSixthFrame()
{
    useCameras({with(BottomCamera, "productId", "0x0C51"), with(TopCamera, "productId", "0x0C52")});
    MainWindow *w = m_window;
    // Must come before the search, because the brand decides which ids the cameras are opened by.
    w->session().setStandardBrand(false);
    // Recognised by name, opened by the alternative brand's hexadecimal ids.
    w->findWebcamPIDVID();
    QVERIFY(w->session().camB() && w->session().camT());
    QTRY_VERIFY_WITH_TIMEOUT(w->session().timerCatchB()->isActive(), 10000);
    // This brand hands over after 6 frames in place of the 51 of the standard one.
    QCOMPARE(w->session().tempFrameCountB(), 6);
}

void TestMainWindowCameras::settingsChangeSendsBothCamerasValues()
{
    useCameras({BottomCamera, TopCamera});
    MainWindow *w = m_window;
    w->findWebcamPIDVID();
    // Drops the lines written while opening, so that the log holds only what the signal causes.
    QFile::remove(m_root->filePath("controls.log"));
    emit w->cameraPages().setCameraDialog()->signalUpdateCamSettings();
    const QStringList controls = readLines(m_root->filePath("controls.log"));
    // Eleven main values per camera and no warm-up values: a change of settings does not repeat
    // the warm-up.
    QCOMPARE(controls.size(), 22);
    QCOMPARE(controls.at(0), QString("cam-b auto-exposure-mode 1"));
    QCOMPARE(controls.at(11), QString("cam-t auto-exposure-mode 1"));

    // With closed cameras only the controls take the values.
    w->closeWebcam();
    QFile::remove(m_root->filePath("controls.log"));
    w->resetWebcam();
    // The values reach the controls even though closeWebcam() has released both cameras.
    QCOMPARE(readLines(m_root->filePath("controls.log")).size(), 22);
}

void TestMainWindowCameras::closingReleasesTheCamerasAndPaintsGrey()
{
    useCameras({BottomCamera, TopCamera});
    MainWindow *w = m_window;
    w->findWebcamPIDVID();
    QTRY_VERIFY_WITH_TIMEOUT(w->session().timerCatchB()->isActive(), 10000);
    w->closeWebcam();
    // The frames are released along with the cameras, so code that uses frameB() or frameT() must
    // expect null after closing.
    QVERIFY(!w->session().camB() && !w->session().camT() && !w->session().frameB() && !w->session().frameT());
    for (QTimer *t : {w->session().timerCatchT(), w->session().timerCatchB(), w->session().timerCatchT_Temp(), w->session().timerCatchB_Temp(), windowPart<QTimer>(w, "timerCheckStatus5s")})
        QVERIFY(!t->isActive());
    QCOMPARE(centreColour(peek(w).ui()->label_CameraImg1), QColor(240, 240, 240));
    QCOMPARE(centreColour(peek(w).ui()->label_CameraImg2), QColor(240, 240, 240));
    // Closing again only stops the timers and paints the previews.
    w->session().timerCatchB()->start();
    // Closing without open cameras must still stop a preview timer that happens to be running.
    w->closeWebcam();
    QVERIFY(!w->session().timerCatchB()->isActive());
    QVERIFY(cameraMessages().isEmpty());
}

// Calls enableAfterOpenCam() directly, without cameras. The second pass runs on the same window
// with the bottom picture in crop mode.
void TestMainWindowCameras::scanControlsAfterTheLights()
{
    MainWindow *w = m_window;
    Ui::MainWindow *ui = peek(w).ui();
    for (bool cropping : {false, true}) {
        if (cropping)
            w->session().enterCropMode(ScanCamera::Bottom, ui->label_CameraImg1->size(), 4);
        w->session().setHint(scanhints::Ready, 0);
        // These two are first put into the opposite of the expected state, so the call has to
        // change them for the checks to pass.
        ui->actionCalibration->setEnabled(false);
        ui->pushButton_Environment->setEnabled(true);
        w->enableAfterOpenCam();
        // The type is spelled out because the list mixes different widget classes. isHidden() is
        // asked in place of isVisible(), which would be false for every child of a window that is
        // not shown.
        for (QWidget *shown : std::initializer_list<QWidget *>{
                 ui->groupBox_EQ, ui->pushButton_Auto, ui->pushButton_Bright, ui->pushButton_Normal, ui->pushButton_Dark,
                 ui->pushButton_High, ui->pushButton_Low, ui->pushButton_Medium, ui->horizontalSlider_CustomLight,
                 ui->groupBox_Bottons, ui->groupBox_Camera1, ui->pushButton_CamSet1, ui->pushButton_CutImg1,
                 ui->groupBox_Camera2, ui->pushButton_CamSet2, ui->pushButton_CutImg2})
            QVERIFY2(shown->isEnabled() && !shown->isHidden(), qPrintable(shown->objectName()));
        for (QWidget *hidden : std::initializer_list<QWidget *>{ui->pushButton_Environment, ui->pushButton_Quality})
            QVERIFY2(!hidden->isEnabled() && hidden->isHidden(), qPrintable(hidden->objectName()));
        // While a crop is being drawn SCAN shows but waits.
        QCOMPARE(ui->pushButton_Start->isEnabled(), !cropping);
        QVERIFY(!ui->pushButton_Start->isHidden());
        QVERIFY(ui->actionCalibration->isEnabled());
        QVERIFY(ui->actionImport_Mesh->isEnabled());
        // Read against the Ready hint set at the start of each pass: the call itself moves the
        // hint to page 1, step 2, whether or not a crop is being drawn.
        QCOMPARE(w->session().hintPage(), 1);
        QCOMPARE(w->session().hintStep(), 2);
    }
}

TEMP_HOME_TEST_MAIN(TestMainWindowCameras)
#include "tst_mainwindow_cameras.moc"
