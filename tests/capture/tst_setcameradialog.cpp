// The camera settings dialog: the focus pair taken from the settings file
// only when both values are in range, slider moves applied to the chosen
// camera at once, the other camera's values shown when it is chosen, CANCEL
// back to the values at opening, RESET to the defaults for the chosen camera
// only, OK storing both focus values, the reset at a session start, and the
// settings buttons of the window reaching the recording camera controls.
#include "app/constants.h"
#include "app/language.h"
#include "app/messages.h"
#include "app/settings.h"
#include "capture/camerabackend.h"
#include "capture/camerapages.h"
#include "capture/setcameradialog.h"
#include "mainwindow/mainwindow.h"
#include "support/windowprobe.h"
#include "printer/serialportcatalogue.h"
#include "support/modaldialogcloser.h"
#include "support/modalwatch.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// brightness, contrast, exposure, focal, saturation of the bottom camera,
// then of the top camera.
QList<int> values(const CamSettings &s)
{
    // Entries 0 to 4 are the bottom camera and 5 to 9 the top one, so a moved top contrast shows
    // up at index 6. The literal lists in the tests depend on this order; a field added in the
    // middle would shift them all.
    return {s.brightnessB, s.contrastB, s.exposureB, s.focalB, s.saturationB,
            s.brightnessT, s.contrastT, s.exposureT, s.focalT, s.saturationT};
}

// The name is the tail of the widget's object name: "Focal" finds horizontalSlider_SetCamFocal. An
// unknown name gives null, which the callers dereference at once, so a slider renamed in the form
// has to be renamed here too.
QSlider *slider(QDialog *d, const char *name)
{
    return d->findChild<QSlider *>(QStringLiteral("horizontalSlider_SetCam") + QLatin1String(name));
}

// The brightness, contrast, focal and saturation sliders' values.
QList<int> sliders(QDialog *d)
{
    // Exposure is left out because its slider is hidden and disabled. At the defaults the list
    // reads 0, 16, 240, 90.
    return {slider(d, "Brightness")->value(), slider(d, "Contrast")->value(), slider(d, "Focal")->value(),
            slider(d, "Saturation")->value()};
}

// click() emits the button's signals before it returns, even on a dialog that was never shown, so
// the tests can check the outcome on the next line. A disabled button would ignore it.
void click(QDialog *d, const char *button)
{
    d->findChild<QPushButton *>(QStringLiteral("pushButton_SetCam") + QLatin1String(button))->click();
}

// An invalid QVariant stands for a key that is absent from the file, which is a different case
// from a key holding a bad value.
void storeFocus(const QVariant &bottom, const QVariant &top)
{
    QSettings file(IniPath, QSettings::IniFormat);
    // Both keys go first, so a value written by an earlier test or data row cannot survive when
    // the new one is invalid.
    file.remove(QStringLiteral("BottomCameraFocus"));
    file.remove(QStringLiteral("TopCameraFocus"));
    if (bottom.isValid())
        file.setValue(QStringLiteral("BottomCameraFocus"), bottom);
    if (top.isValid())
        file.setValue(QStringLiteral("TopCameraFocus"), top);
}

// toInt() turns a missing or non-numeric entry into 0. That lies below the lowest accepted focus
// of 50, so it cannot pass for a stored value.
QPair<int, int> storedFocus()
{
    QSettings file(IniPath, QSettings::IniFormat);
    return {file.value(QStringLiteral("BottomCameraFocus")).toInt(), file.value(QStringLiteral("TopCameraFocus")).toInt()};
}

// A file that cannot be opened gives an empty list, and empty lines are dropped, so the size of
// the result is the number of entries and a final newline adds none.
QStringList readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// A picture-folder camera that the window's discovery takes for a scan camera.
void addCamera(const QString &root, const QString &folder, const QString &name, const QString &productId,
               const QString &uniqueId)
{
    // A failing QVERIFY returns from this helper only, not from the test that called it. It also
    // needs the helper to return void.
    QVERIFY(QDir(root).mkpath(folder));
    // The settings object writes its file at the latest when it is destroyed at the end of this
    // function, so device.ini is complete once the helper has returned.
    QSettings ini(root + "/" + folder + "/device.ini", QSettings::IniFormat);
    ini.setValue("name", name);
    // The vendor id is read from the global at the time of the call, so a test has to set
    // CameraVidDec before it adds cameras.
    ini.setValue("vendorId", CameraVidDec);
    ini.setValue("productId", productId);
    ini.setValue("uniqueId", uniqueId);
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QVERIFY(picture.save(root + "/" + folder + "/0001.png"));
}

}

// Qt Test runs the private slots in the order of their declaration, with init() and cleanup()
// around every test function and every data row. The tests share the settings file, so each one
// writes the focus values it needs before it builds a dialog: the dialog has taken them over by
// the end of its constructor.
class TestSetCameraDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void focusPairFromTheSettingsFile_data();
    void focusPairFromTheSettingsFile();
    void sliderMoveAppliesToTheChosenCamera();
    void openingForTheTopCameraShowsItsValues();
    void cancelReturnsToTheValuesAtOpening();
    void resetReturnsOnlyTheChosenCameraToItsDefaults();
    void okStoresBothFocusValues();
    void sessionStartResetsAllButTheStoredFocus();
    void settingsButtonsReachTheCameraControls();
    void formAndTexts();

};

void TestSetCameraDialog::initTestCase()
{
    testenv::keepWorkerThreadMessagesOffTheTestLog();
    openAppSettings();
    // With an empty port list the window's session finds no printer, whatever is plugged into the
    // machine that runs the tests.
    installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{}));
}

void TestSetCameraDialog::init()
{
    // With both keys gone a dialog starts with focus 240 for both cameras, which is the figure
    // most expected lists below are built on.
    storeFocus(QVariant(), QVariant());
}

void TestSetCameraDialog::cleanup()
{
    // cleanup() runs after a failed test as well. A watch still waiting because a check returned
    // early must not act on a dialog of the next test.
    modalwatch::cancelAll();
}

void TestSetCameraDialog::focusPairFromTheSettingsFile_data()
{
    QTest::addColumn<QVariant>("bottom");
    QTest::addColumn<QVariant>("top");
    QTest::addColumn<int>("focalB");
    QTest::addColumn<int>("focalT");
    // No stored value means the default of 240 for each camera.
    QTest::newRow("none") << QVariant() << QVariant() << 240 << 240;
    QTest::newRow("both in range") << QVariant(300) << QVariant(400) << 300 << 400;
    // The range includes both of its ends, 50 and 450.
    QTest::newRow("range ends") << QVariant(450) << QVariant(50) << 450 << 50;
    // 300 alone would be accepted, but 500 is above 450, and one bad value discards the pair: the
    // bottom camera falls back to 240 as well.
    QTest::newRow("top out of range: both ignored") << QVariant(300) << QVariant(500) << 240 << 240;
    // 49 is one below the lowest accepted value, so the valid 200 of the top camera is dropped
    // with it.
    QTest::newRow("bottom below range") << QVariant(49) << QVariant(200) << 240 << 240;
    QTest::newRow("not a number") << QVariant("near") << QVariant(300) << 240 << 240;
    // A missing key is not a bad value. It counts as the default 240, which is in range, so the
    // stored 300 of the other camera still holds.
    QTest::newRow("only the bottom") << QVariant(300) << QVariant() << 300 << 240;
}

void TestSetCameraDialog::focusPairFromTheSettingsFile()
{
    QFETCH(QVariant, bottom);
    QFETCH(QVariant, top);
    QFETCH(int, focalB);
    QFETCH(int, focalT);
    // This has to come before the dialog is built, since the first check reads the values without
    // any further call on the dialog.
    storeFocus(bottom, top);

    SetCameraDialog dialog;
    QSignalSpy applied(&dialog, &SetCameraDialog::signalUpdateCamSettings);
    CamSettings expected;
    // Only the two focus fields are set; the other eight keep the defaults of CamSettings, so this
    // comparison also ties the dialog's start values to that type.
    expected.focalB = focalB;
    expected.focalT = focalT;
    QCOMPARE(values(dialog.returncamCurrentSettings()), values(expected));
    // A new dialog shows the bottom camera before any camera is chosen, hence focalB in third
    // place.
    QCOMPARE(sliders(&dialog), QList<int>({0, 16, focalB, 90}));
    // Building the dialog applies nothing to the cameras.
    QCOMPARE(applied.count(), 0);

    // Preparing for the top camera brings it to its stored focus.
    dialog.seletCam(2);
    // The camera is chosen first and its focus loaded second, as in every opening below. In the
    // row with 300 and 400 the focal slider goes from 300 to 400 here.
    dialog.setIniFocalT();
    QCOMPARE(slider(&dialog, "Focal")->value(), focalT);
    QCOMPARE(dialog.returncamCurrentSettings().focalT, focalT);
}

void TestSetCameraDialog::sliderMoveAppliesToTheChosenCamera()
{
    SetCameraDialog dialog;
    QSignalSpy applied(&dialog, &SetCameraDialog::signalUpdateCamSettings);
    dialog.seletCam(1);
    dialog.setIniFocalB();
    // The focal slider already stands at 240, and a slider reports only a change of value, so
    // preparing the dialog sends nothing.
    QCOMPARE(applied.count(), 0);

    slider(&dialog, "Contrast")->setValue(40);
    QCOMPARE(applied.count(), 1);
    slider(&dialog, "Brightness")->setValue(-2);
    slider(&dialog, "Focal")->setValue(300);
    slider(&dialog, "Saturation")->setValue(70);
    // Four sliders moved to new values give four signals, one for each move and none held back
    // until OK.
    QCOMPARE(applied.count(), 4);
    // Only the first five entries changed. Exposure stays at -1 because no slider moved it, and
    // the top camera keeps its defaults.
    QCOMPARE(values(dialog.returncamCurrentSettings()), QList<int>({-2, 40, -1, 300, 70, 0, 16, -1, 240, 90}));
    for (const char *label : {"Brightness", "Contrast", "Focal", "Saturation"})
        QVERIFY(!dialog.findChild<QLabel *>(QStringLiteral("label_ShowCam") + label)->text().isEmpty());
    QCOMPARE(dialog.findChild<QLabel *>("label_ShowCamBrightness")->text(), QStringLiteral("-2"));
    QCOMPARE(dialog.findChild<QLabel *>("label_ShowCamFocal")->text(), QStringLiteral("300"));
}

void TestSetCameraDialog::openingForTheTopCameraShowsItsValues()
{
    SetCameraDialog dialog;
    dialog.seletCam(2);
    dialog.setIniFocalT();
    slider(&dialog, "Contrast")->setValue(60);
    // 410 is never confirmed with OK, so it does not reach the settings file. The last part of
    // this test depends on that.
    slider(&dialog, "Focal")->setValue(410);

    dialog.seletCam(1);
    dialog.setIniFocalB();
    slider(&dialog, "Saturation")->setValue(20);
    // The sliders show the bottom camera's contrast of 16, not the 60 just given to the top one:
    // each camera has its own set of values.
    QCOMPARE(sliders(&dialog), QList<int>({0, 16, 240, 20}));

    dialog.seletCam(2);
    dialog.setIniFocalT();
    // The top camera's contrast; its focus comes from the settings file again.
    QCOMPARE(sliders(&dialog), QList<int>({0, 60, 240, 90}));
    // The top contrast of 60 outlived the switch to the bottom camera and back, while its focus
    // went from 410 to 240. The bottom saturation of 20 is kept while the top camera is shown.
    QCOMPARE(values(dialog.returncamCurrentSettings()), QList<int>({0, 16, -1, 240, 20, 0, 60, -1, 240, 90}));
}

void TestSetCameraDialog::cancelReturnsToTheValuesAtOpening()
{
    SetCameraDialog dialog;
    dialog.seletCam(2);
    dialog.setIniFocalT();
    slider(&dialog, "Contrast")->setValue(30);
    // OK makes contrast 30 the value that the next opening starts from. It differs from the
    // default 16, so the checks below can tell a return to the opening values from a reset.
    click(&dialog, "OK");

    // Opened again: several moves, then CANCEL.
    dialog.seletCam(2);
    dialog.setIniFocalT();
    slider(&dialog, "Contrast")->setValue(80);
    slider(&dialog, "Brightness")->setValue(3);
    slider(&dialog, "Focal")->setValue(100);
    // Created after the moves, the spy counts only what CANCEL itself sends. The cameras have
    // already received the moved values, so at least one signal is needed to bring them back.
    QSignalSpy applied(&dialog, &SetCameraDialog::signalUpdateCamSettings);
    dialog.show();
    click(&dialog, "Cancel");
    QVERIFY(!dialog.isVisible());
    QVERIFY(applied.count() >= 1);
    // Contrast returns from 80 to 30, brightness from 3 to 0 and focus from 100 to 240.
    QCOMPARE(values(dialog.returncamCurrentSettings()), QList<int>({0, 16, -1, 240, 90, 0, 30, -1, 240, 90}));
    QCOMPARE(sliders(&dialog), QList<int>({0, 30, 240, 90}));
}

void TestSetCameraDialog::resetReturnsOnlyTheChosenCameraToItsDefaults()
{
    // Two different values, neither of them 240, show which camera's stored focus RESET uses.
    storeFocus(320, 330);
    SetCameraDialog dialog;
    dialog.seletCam(1);
    dialog.setIniFocalB();
    slider(&dialog, "Contrast")->setValue(70);
    dialog.seletCam(2);
    dialog.setIniFocalT();
    slider(&dialog, "Brightness")->setValue(2);
    slider(&dialog, "Contrast")->setValue(50);
    slider(&dialog, "Focal")->setValue(120);
    slider(&dialog, "Saturation")->setValue(10);

    click(&dialog, "Reset");
    QCOMPARE(sliders(&dialog), QList<int>({0, 16, 330, 90}));
    // For RESET the default focus is the stored one: 120 becomes 330, not 240. The bottom camera
    // keeps its moved contrast of 70 although that was never confirmed with OK.
    QCOMPARE(values(dialog.returncamCurrentSettings()), QList<int>({0, 70, -1, 320, 90, 0, 16, -1, 330, 90}));
}

void TestSetCameraDialog::okStoresBothFocusValues()
{
    storeFocus(260, 270);
    SetCameraDialog dialog;
    dialog.seletCam(2);
    dialog.setIniFocalT();
    // Only the top focus moves, from 270 to 380, yet the file must hold a full pair afterwards.
    slider(&dialog, "Focal")->setValue(380);
    dialog.show();
    click(&dialog, "OK");
    QVERIFY(!dialog.isVisible());
    // The unchanged bottom camera's focus is written as its slider record holds it.
    QCOMPARE(storedFocus(), qMakePair(260, 380));
    // The window's own settings object sees the same file.
    QCOMPARE(HLVScanConfig->value("TopCameraFocus").toInt(), 380);
}

void TestSetCameraDialog::sessionStartResetsAllButTheStoredFocus()
{
    SetCameraDialog dialog;
    dialog.seletCam(2);
    dialog.setIniFocalT();
    slider(&dialog, "Focal")->setValue(300);
    slider(&dialog, "Contrast")->setValue(90);
    // This stores 240 and 300 and confirms the top contrast of 90. The two bottom moves that
    // follow stay unconfirmed, so the reset meets both kinds of change.
    click(&dialog, "OK");
    dialog.seletCam(1);
    dialog.setIniFocalB();
    slider(&dialog, "Brightness")->setValue(-3);
    slider(&dialog, "Saturation")->setValue(0);

    QSignalSpy applied(&dialog, &SetCameraDialog::signalUpdateCamSettings);
    dialog.resetCameraDialog();
    // The confirmed contrast of 90 is lost as well; of all the changes only the stored top focus
    // of 300 remains.
    QCOMPARE(values(dialog.returncamCurrentSettings()), QList<int>({0, 16, -1, 240, 90, 0, 16, -1, 300, 90}));
    QCOMPARE(sliders(&dialog), QList<int>({0, 16, 240, 90}));
    // The moved sliders went back through their slots, for the bottom camera.
    QCOMPARE(applied.count(), 2);
}

void TestSetCameraDialog::settingsButtonsReachTheCameraControls()
{
    // The decimal and hexadecimal forms have to name the same ids: 14973 is 3A7D, 3137 is 0C41 and
    // 3138 is 0C42. They are set before addCamera() and before the window looks for cameras.
    CameraVidDec = QStringLiteral("14973");
    CameraVidLower = QStringLiteral("3a7d");
    CameraVidUpper = QStringLiteral("3A7D");
    BottomCameraPidDec = QStringLiteral("3137");
    TopCameraPidDec = QStringLiteral("3138");
    BottomCameraPidHex = QStringLiteral("0C41");
    TopCameraPidHex = QStringLiteral("0C42");
    // Declared before the window, so the folder is deleted only after the window has been
    // destroyed.
    QTemporaryDir cameras;
    addCamera(cameras.path(), "a-bottom", "Velasca Color Vexa Bottom Camera", "3137", "cam-b");
    addCamera(cameras.path(), "b-top", "Velasca Color Vexa Top Camera", "3138", "cam-t");
    installCameraBackend(std::make_unique<PictureFolderCameraBackend>(cameras.path()));
    // Written before the window exists, because its dialog takes the focus from the file. 250 and
    // 260 differ from the default and from each other, which shows later whose value arrived.
    storeFocus(250, 260);
    // The no-printer message of the first session is answered.
    auto closer = std::make_unique<ModalDialogCloser>();
    auto window = std::make_unique<MainWindow>();
    window->findWebcamPIDVID();
    window->closeWebcam();
    QVERIFY(!closer->sawText(MsgBottomCameraDisconnected) && !closer->sawText(MsgTopCameraDisconnected));
    // The closer has to be gone before the settings dialog opens, or it could answer that dialog
    // in place of the watch below.
    closer.reset();
    const QString log = cameras.filePath("controls.log");

    // Inside the modal run for the top camera: one contrast step, then OK.
    QStringList duringRun;
    QList<int> shown;
    // The watch is set up before the button is pressed, because the press returns only after the
    // dialog has closed. It copies what it sees into locals that are checked afterwards.
    modalwatch::whenShown<SetCameraDialog>([&](SetCameraDialog *d) {
        shown = sliders(d);
        // With the old log removed, the lines read after the next step come from that single
        // slider move.
        QFile::remove(log);
        slider(d, "Contrast")->setValue(33);
        duringRun = readLines(log);
        click(d, "OK");
    });
    // Emitting the signal directly runs the connected slots whether or not the button is visible
    // or enabled at this point.
    emit peek(window).ui()->pushButton_CamSet2->clicked(false);
    QCOMPARE(shown, QList<int>({0, 16, 260, 90}));
    // Every step sends the full value set of both cameras.
    QCOMPARE(duringRun.size(), 22);
    QVERIFY2(duringRun.contains("cam-b contrast 16") && duringRun.contains("cam-t contrast 33"),
             qPrintable(duringRun.join('\n')));
    QVERIFY(duringRun.contains("cam-b focus 250") && duringRun.contains("cam-t focus 260"));
    // Focus was not moved, so OK writes back the pair that was there.
    QCOMPARE(storedFocus(), qMakePair(250, 260));

    // The bottom camera's button: its dialog shows the bottom values.
    modalwatch::whenShown<SetCameraDialog>([&](SetCameraDialog *d) {
        shown = sliders(d);
        click(d, "Cancel");
    });
    emit peek(window).ui()->pushButton_CamSet1->clicked(false);
    QCOMPARE(shown, QList<int>({0, 16, 250, 90}));
    // CANCEL in the bottom camera's dialog leaves the top contrast of 33, confirmed by the earlier
    // OK, as it is.
    QCOMPARE(window->cameraPages().setCameraDialog()->returncamCurrentSettings().contrastT, 33);
    // The backend is shared by the whole program. It is taken out here so that nothing later works
    // on the temporary folder.
    installCameraBackend(nullptr);
}

void TestSetCameraDialog::formAndTexts()
{
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/Translate/release/trans/German.qm")));
    QCoreApplication::installTranslator(&german);
    SetCameraDialog dialog;
    // The texts are set while the dialog is built, so the translator is needed only for the
    // constructor; the labels checked next are still German.
    QCoreApplication::removeTranslator(&german);

    QCOMPARE(dialog.size(), QSize(344, 303));
    QCOMPARE(dialog.findChild<QLabel *>("label_SetCamTitle")->text(), QStringLiteral("Kameraeinstellungen"));
    QCOMPARE(dialog.findChild<QLabel *>("label_SetCamFocal")->text(), QStringLiteral("Brennweite (mm)"));
    QCOMPARE(dialog.findChild<QPushButton *>("pushButton_SetCamReset")->text(), QStringLiteral("ZURÜCKSETZEN"));
    // The exposure control and the line edits stay hidden and disabled.
    for (const char *name : {"groupBox_SetCamExposure", "horizontalSlider_SetCamExposure", "lineEdit_SetCamExposure",
                             "lineEdit_SetCamBrightness", "lineEdit_SetCamContrast", "lineEdit_SetCamFocal",
                             "lineEdit_SetCamSaturation"}) {
        auto *w = dialog.findChild<QWidget *>(name);
        // isHidden() tells a widget hidden on purpose from one that is merely not on screen yet.
        // isVisible() would be false for every widget here, as the dialog has not been shown.
        QVERIFY2(w && w->isHidden() && !w->isEnabled(), name);
    }
    QCOMPARE(slider(&dialog, "Brightness")->pageStep(), 1);
    // The slider's ends match the range accepted from the settings file, so any focus that passes
    // the check can also be shown.
    QCOMPARE(slider(&dialog, "Focal")->minimum(), 50);
    QCOMPARE(slider(&dialog, "Focal")->maximum(), 450);

    // Every language has the dialog's texts.
    const char *sources[] = {"Camera Setting", "Brightness", "Contrast", "Exposure", "Focal Length (mm)",
                             "Saturation", "RESET", "CANCEL", "OK"};
    for (int row = 0; row < 12; ++row) {
        // A row without a file name has no translation to load.
        if (LanguageQmFileList[row].isEmpty())
            continue;
        // The translator is asked directly and never installed. translate() returns an empty
        // string for a text it does not hold, so a gap is not hidden by a fallback to the source
        // text.
        QTranslator t;
        QVERIFY(t.load(LanguageQmFileList[row]));
        for (const char *source : sources)
            QVERIFY2(!t.translate("SetCameraDialog", source).isEmpty(), qPrintable(LanguageList[row] + source));
    }

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.grab().save(testenv::artefactDir() + QStringLiteral("/camera-settings-dialog.png")));
}

// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
TEMP_HOME_TEST_MAIN(TestSetCameraDialog)
#include "tst_setcameradialog.moc"
