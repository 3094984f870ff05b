// The main window's texts, styling, start visibility, page changes, toolbar
// looks and layout on the real form, and a screenshot at the golden size.
#include "expectedsheets.h"
#include "app/language.h"
#include "app/settings.h"
#include "capture/camerapages.h"
#include "mainwindow/formapply.h"
#include "mainwindow/layoutmath.h"
#include "mainwindow/mainwindow.h"
#include "support/windowprobe.h"
#include "scan/scansession.h"
#include "support/modaldialogcloser.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "ui_mainwindow.h"
#include "view/viewwidget.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMovie>
#include <QPixmap>
#include <QStandardPaths>
#include <QTranslator>
#include <QtTest>

namespace {

// The expected text of the three information value labels in texts_data: a run of 48 hyphens.
const QString Hyphens(48, QLatin1Char('-'));

// The search is recursive and takes plain QObjects, so menus and actions are found as well as
// widgets. It returns null when nothing has that name, which texts() checks before use.
QObject *named(QObject *root, const QString &name)
{
    return root->findChild<QObject *>(name);
}

// Enabled and hidden state of every widget and action, to compare passes.
QStringList snapshot(QObject *root)
{
    // Two snapshots are compared entry by entry. That works because findChildren walks the same
    // tree in the same order as long as no object is added, removed or restacked in between.
    QStringList states;
    // Both values are the widget's own flags. isEnabledTo(parent) leaves out a disabled parent,
    // and isHidden() is meaningful before the window is shown, when isVisible() would be false
    // throughout. A change to one child therefore can't be masked by its panel.
    for (QWidget *w : root->findChildren<QWidget *>())
        states << QStringLiteral("%1 %2 %3").arg(w->objectName()).arg(w->isEnabledTo(w->parentWidget())).arg(w->isHidden());
    for (QAction *a : root->findChildren<QAction *>())
        states << QStringLiteral("%1 %2").arg(a->objectName()).arg(a->isEnabled());
    return states;
}

}

// Qt Test runs the private slots in the order they are declared, and all of them share one window.
// The order matters: defaultLayoutBeforeShow needs a window not yet shown, toolbarLooksFollowState
// shows it, and the two tests after that work on the visible window. A test that changes the page,
// the language or a flag should put it back for those that follow.
class TestGuiMainWindowBehaviour : public QObject
{
    Q_OBJECT

    MainWindow *window = nullptr;
    // The catalogue now installed, or null after useLanguage picked a row that has no catalogue
    // file.
    QTranslator *translator = nullptr;
    // Made as a child of the test object, which therefore deletes it.
    ModalDialogCloser *modalCloser = nullptr;

    // Kept out of the slots section, since Qt Test would otherwise run it as a test of its own.
    void useLanguage(int row);

private slots:
    void initTestCase();
    void cleanupTestCase();
    void formHoldsEveryNamedWidget();
    void texts_data();
    void texts();
    void emptyEntriesKeepPictures();
    void startVisibility();
    void scanResultButtonFollowsServiceMode();
    void pageChanges();
    void outlook_data();
    void outlook();
    void defaultLayoutBeforeShow();
    void toolbarLooksFollowState();
    void resizeLaysOutFromFrame();
    void screenshotAtGoldenSize();
};

// Switches the living window to a row of LanguageQmFileList. A failed load is recorded and leaves
// this function only: the caller goes on, with the window's texts not yet rewritten.
void TestGuiMainWindowBehaviour::useLanguage(int row)
{
    // The old catalogue has to go first. Qt asks the installed translators in turn, so one left
    // behind would still answer for texts the new language lacks, and a row without a file would
    // show the previous language instead of the source texts.
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    LanguageIndex = row;
    if (!LanguageQmFileList[row].isEmpty()) {
        translator = new QTranslator;
        QVERIFY(translator->load(LanguageQmFileList[row]));
        QCoreApplication::installTranslator(translator);
    }
    // The form's texts are rewritten at once, without waiting for an event. Set_ToolTips comes
    // second, so whatever it writes stands over what retranslateUi has set.
    peek(window).ui()->retranslateUi(window);
    window->Set_ToolTips();
}

void TestGuiMainWindowBehaviour::initTestCase()
{
    testenv::keepWorkerThreadMessagesOffTheTestLog();
    // From here on QStandardPaths gives its test locations, so this comes before the settings are
    // opened and the window is built.
    QStandardPaths::setTestModeEnabled(true);
    // The window's dialogs read the settings file as they are made.
    openAppSettings();
    // Whatever the window's start-up brings up modally is answered at once.
    modalCloser = new ModalDialogCloser(this);
    // English is installed by hand because useLanguage works on the window, which doesn't exist
    // yet. It has to be in place before the constructor runs, so that texts translated there find
    // a catalogue, and LanguageIndex is set to match.
    translator = new QTranslator;
    QVERIFY(translator->load(LanguageQmFileList[0]));
    QCoreApplication::installTranslator(translator);
    LanguageIndex = 0;
    window = new MainWindow;
}

void TestGuiMainWindowBehaviour::cleanupTestCase()
{
    // Widgets must be destroyed while the application object still lives, so the window goes here
    // and not at program exit.
    delete window;
    window = nullptr;
}

void TestGuiMainWindowBehaviour::formHoldsEveryNamedWidget()
{
    QCOMPARE(formapply::missingObjects(window), QStringList());
}

void TestGuiMainWindowBehaviour::texts_data()
{
    // The language is a row number for useLanguage. The property is read by name, so one test body
    // covers label texts, tool tips and menu titles of unrelated classes.
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("expected");
    const QByteArray text("text");
    const QByteArray tip("toolTip");
    // English rewordings, and the sources where no catalogue exists (Thai).
    const struct {
        // Each entry becomes two test rows. pushButton_Dark, for example, must read "Dark" in
        // language 0, where the catalogue rewords it, and "Dim" in language 10, where the source
        // text shows through. Entries with two equal texts check that the wording is the same with
        // and without a catalogue.
        const char *object;
        // A QByteArray like the column it feeds. Qt Test stores a plain char pointer as a QString,
        // which would not fit that column.
        QByteArray property;
        const char *english;
        const char *thai;
    } rows[] = {
        {"pushButton_Dark", text, "Dark", "Dim"},
        {"pushButton_Bright", text, "Bright", "Brighten"},
        {"label_Environment", text, "Environment Light", "Environment"},
        {"label_Environment_cloud", text, "Environment Light", "Environment"},
        {"label_Camera1", text, "Camera 1", "camera1"},
        {"label_Camera2", text, "Camera 2", "camera2"},
        {"btn_login", text, "Login", "LOGIN"},
        {"btn_logout", text, "Log out", "LOGOUT"},
        {"lb_Info_Elapsed", text, "Elapsed time", "Elapsed Time"},
        {"actionCheck_for_Update", text, "Check for Updates", "Check for Update"},
        {"pushButton_BottomView", tip, "Bottom", "Button"},
        {"label_CalibTitle", text, "Message", "Message"},
        {"pushButton_Low", text, "Normal", "Normal"},
        {"label_SelectQ_cloud", text, "High", "High"},
        {"actionExport_Mesh", text, "Save", "Save"},
        {"pushButton_ToolBar_Save", tip, "Save", "Save"},
        {"actionAbout_Velasca_Vexa", tip, "About Velasca Color", "About Velasca Color"},
        {"label_Percentage", text, "Generating cloud points..", "Generating cloud points.."},
        {"menuSetting", "title", "Settings", "Settings"},
        {"btn_Slice_Invert", tip, "Click to invert the colored selection", "Click to invert the colored selection"},
        {"pushButton_CamSet2", tip, "Camera Setting", "Camera Setting"},
    };
    for (const auto &r : rows) {
        // The language is part of the row's name because each object is listed twice, and the name
        // is what tells the two apart in the log.
        QTest::newRow(qPrintable(QStringLiteral("English %1 %2").arg(r.object, QString(r.property))))
            << 0 << r.object << r.property << r.english;
        QTest::newRow(qPrintable(QStringLiteral("Thai %1 %2").arg(r.object, QString(r.property))))
            << 10 << r.object << r.property << r.thai;
    }
    // These labels hold placeholders rather than words, and they are checked under a translated
    // language, row 6, to show that the catalogue leaves them alone.
    for (const char *value : {"lb_Info_Vertices_value", "lb_Info_Faces_value", "lb_Info_SW_value"})
        QTest::newRow(value) << 6 << value << text << Hyphens;
    QTest::newRow("palette value") << 6 << "lb_brightness_value" << text << "0";
    QTest::newRow("Portuguese caption") << 7 << "label_CalibTitle" << text << "Mensagem";
    QTest::newRow("German caption") << 6 << "label_CalibTitle" << text << "Meldung";
    QTest::newRow("German bottom view") << 6 << "pushButton_BottomView" << tip << "Unten";
    QTest::newRow("Russian scan") << 11 << "pushButton_Start" << text << QStringLiteral("СКАНИРОВАТЬ");
}

void TestGuiMainWindowBehaviour::texts()
{
    QFETCH(int, language);
    QFETCH(QString, object);
    QFETCH(QByteArray, property);
    QFETCH(QString, expected);
    useLanguage(language);
    QObject *o = named(window, object);
    QVERIFY2(o, qPrintable(object));
    // An unknown property yields an invalid variant and so an empty string, which then fails the
    // comparison.
    const QString shown = o->property(property.constData()).toString();
    // English is restored before the comparison, because a failing QCOMPARE returns at once and
    // would leave the later tests with a window in another language.
    useLanguage(0);
    QCOMPARE(shown, expected);
}

// A QLabel holds one kind of content, so setText, even with an empty string, drops its pixmap or
// movie. This test fills two picture labels and checks that retranslateUi leaves them alone, while
// an ordinary label with an empty entry is still cleared.
void TestGuiMainWindowBehaviour::emptyEntriesKeepPictures()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    peek(window).ui()->lb_thumbnail_small->setPixmap(picture);
    QMovie movie(QStringLiteral(":/icon/picture/loading_Algorithm.gif"));
    peek(window).ui()->label_CameraLoading1->setMovie(&movie);
    peek(window).ui()->lb_nickname_2->setText(QStringLiteral("someone"));
    peek(window).ui()->retranslateUi(window);
    QVERIFY(!peek(window).ui()->lb_thumbnail_small->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(peek(window).ui()->label_CameraLoading1->movie(), &movie);
    // A text that a running operation wrote returns to the table's entry.
    QCOMPARE(peek(window).ui()->lb_nickname_2->text(), QString());
    // The label doesn't own the movie, which is local to this test, so it is detached before it
    // goes out of scope.
    peek(window).ui()->label_CameraLoading1->setMovie(nullptr);
}

// Sets the controls to the opposite of what uiEnableVisible should produce, so that a check can't
// pass merely because the form started out that way.
void TestGuiMainWindowBehaviour::startVisibility()
{
    Ui::MainWindow *ui = peek(window).ui();
    // Undo what a running scan cycle would have enabled and shown.
    ui->groupBox_EQ->setEnabled(true);
    ui->groupBox_Bottons->show();
    ui->pushButton_Start->setEnabled(true);
    ui->pushButton_Start->show();
    ui->groupBox_CalibDone->show();
    ui->actionImport_Mesh->setEnabled(true);
    // Disturbed the other way round from its neighbours: this action has to come out enabled.
    ui->actionPreference->setEnabled(false);
    ui->pushButton_ToolBar_Save->setEnabled(true);
    // Left alone: whatever state they had stays.
    ui->actionCheck_for_Update->setEnabled(false);
    ui->actionThings_to_Know->setEnabled(true);

    // The first pass starts from the disturbed state and the second from the first one's result.
    // Equal snapshots show that the function sets states outright and doesn't toggle them, so it
    // can be called again at any time.
    window->uiEnableVisible();
    const QStringList once = snapshot(window);
    window->uiEnableVisible();
    QCOMPARE(snapshot(window), once);

    QVERIFY(ui->groupBox_Bottons->isHidden());
    QVERIFY(ui->pushButton_Start->isHidden());
    QVERIFY(ui->groupBox_CalibDone->isHidden());
    QVERIFY(!ui->groupBox_EQ->isHidden());
    // Shown but unusable: isHidden() reads the button's own flag, while isEnabled() also counts
    // its parents.
    QVERIFY(!ui->pushButton_Auto->isHidden());
    QVERIFY(!ui->pushButton_Auto->isEnabled()); // the panel is disabled
    QVERIFY(ui->pushButton_Environment->isHidden());
    QVERIFY(ui->pushButton_Quality->isHidden());
    QVERIFY(!ui->label_CameraLoading1->isHidden());
    QVERIFY(!ui->pushButton_CutImg1->isHidden());
    QVERIFY(!ui->pushButton_CutImg1->isEnabled());
    QVERIFY(ui->groupBox_Camera2->isEnabled());
    QVERIFY(ui->actionPreference->isEnabled());
    QVERIFY(ui->actionAbout_Velasca_Vexa->isEnabled());
    for (QAction *a : {ui->actionImport_Mesh, ui->actionExport_Mesh, ui->actionNew_Scan, ui->actionCalibration})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    // These two still hold the values given before the passes, one off and one on, which shows
    // that uiEnableVisible doesn't touch them.
    QVERIFY(!ui->actionCheck_for_Update->isEnabled());
    QVERIFY(ui->actionThings_to_Know->isEnabled());
    QVERIFY(!ui->pushButton_ToolBar_Save->isEnabled());
    QVERIFY(!ui->pushButton_Texture->isEnabled());
    // uiEnableVisible won't bring this action back, so the test does it for those that follow.
    ui->actionCheck_for_Update->setEnabled(true);
}

// The flag decides only whether the button is shown. Its enabled state is set beforehand to the
// opposite of its visibility, disabled when shown and enabled when hidden, and must survive both
// passes. The last pass leaves the flag off and the button hidden.
void TestGuiMainWindowBehaviour::scanResultButtonFollowsServiceMode()
{
    QPushButton *button = peek(window).ui()->btn_ForQCT;
    button->setEnabled(false);
    peek(window).flag_QCT() = true;
    window->uiEnableVisible();
    QVERIFY(!button->isHidden());
    QVERIFY(!button->isEnabledTo(button->parentWidget()));
    button->setEnabled(true);
    peek(window).flag_QCT() = false;
    window->uiEnableVisible();
    QVERIFY(button->isHidden());
    QVERIFY(button->isEnabledTo(button->parentWidget()));
}

// Walks the pages 0, 1, 2, 2, 0 and watches two effects of a page change: whether the banner
// closes and whether the model view's step history is reset. Both are set up again where a step
// could have used them up.
void TestGuiMainWindowBehaviour::pageChanges()
{
    Ui::MainWindow *ui = peek(window).ui();
    auto showBanner = [ui] {
        ui->lb_CycleBanner->setEnabled(true);
        ui->lb_CycleBanner->show();
    };
    // Two steps with the second one current, so a reset is visible as one name left and index 0.
    auto pushStep = [this] {
        peek(window).historyNames() = {QString(), QStringLiteral("slice")};
        peek(window).historyIndex() = 1;
    };
    // Relies on the earlier tests having left the camera page current.
    QCOMPARE(ui->stackedWidget->currentIndex(), 0);

    // Camera to cloud: the banner stays, the model view is reset.
    showBanner();
    pushStep();
    ui->stackedWidget->setCurrentIndex(1);
    QVERIFY(!ui->lb_CycleBanner->isHidden());
    QCOMPARE(peek(window).historyNames().size(), 1);
    QCOMPARE(peek(window).historyIndex(), 0);

    // Cloud to model: the banner closes, the model view is kept.
    pushStep();
    ui->stackedWidget->setCurrentIndex(2);
    QVERIFY(ui->lb_CycleBanner->isHidden());
    QCOMPARE(peek(window).historyNames().size(), 2);

    // Asking for the page already shown changes nothing.
    showBanner();
    // QStackedWidget signals a change only when the index really differs, so the handler doesn't
    // run and the banner stays.
    ui->stackedWidget->setCurrentIndex(2);
    QVERIFY(!ui->lb_CycleBanner->isHidden());

    // Back to the camera page: both.
    ui->stackedWidget->setCurrentIndex(0);
    // The history still had two names from the step before, so the drop to one shows that this
    // change made the reset.
    QVERIFY(ui->lb_CycleBanner->isHidden());
    QCOMPARE(peek(window).historyNames().size(), 1);
}

void TestGuiMainWindowBehaviour::outlook_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("startPage");
    QTest::addColumn<int>("sliderLevel");
    QTest::addColumn<int>("sliderShows");
    // Each row starts from a different page. The first two slider levels lie within the range and
    // come back unchanged, while 20000 is cut to the maximum of 10000.
    QTest::newRow("English from the model page") << 0 << 2 << 8000 << 8000;
    QTest::newRow("Thai from the camera page") << 10 << 0 << 3000 << 3000;
    QTest::newRow("Russian, level above the range") << 11 << 1 << 20000 << 10000;
}

void TestGuiMainWindowBehaviour::outlook()
{
    QFETCH(int, language);
    QFETCH(int, startPage);
    QFETCH(int, sliderLevel);
    QFETCH(int, sliderShows);
    Ui::MainWindow *ui = peek(window).ui();
    ui->stackedWidget->setCurrentIndex(startPage);
    // Shown only after the start page is set, because that page change may itself close the
    // banner.
    ui->lb_CycleBanner->show();
    // Only the index changes and no catalogue is loaded, so the rows differ in styling and
    // geometry, not in texts.
    LanguageIndex = language;
    peek(window).customLightSliderValue() = sliderLevel;
    // Cleared so that a sheet left by the previous row can't satisfy the check below.
    ui->label_Environment->setStyleSheet(QString());
    window->uiOutlookSetting();
    // Reset before the first comparison, since a failing one returns from the test at once.
    LanguageIndex = 0;

    // The page left behind is remembered, although the stack itself now shows page 0.
    QCOMPARE(peek(window).stackIndex(), startPage);
    QCOMPARE(ui->stackedWidget->currentIndex(), 0);
    // The page change rule ran only when the page really changed.
    QCOMPARE(ui->lb_CycleBanner->isHidden(), startPage != 0);

    const bool russian = language == 11;
    QCOMPARE(ui->label_Environment->styleSheet(),
             QLatin1String(russian ? expectedsheets::sectionHeaderRussian : expectedsheets::sectionHeader));
    QCOMPARE(ui->pushButton_Start->styleSheet(),
             QLatin1String(russian ? expectedsheets::scanButtonRussian : expectedsheets::scanButton));
    // Both rectangles end at the same right edge, 96 + 205 = 177 + 124 = 301: the Russian caption
    // gets its extra 81 pixels on the left.
    QCOMPARE(ui->pushButton_Start->geometry(), russian ? QRect(96, 1, 205, 36) : QRect(177, 1, 124, 36));
    QCOMPARE(ui->label_GreyMiddle->geometry(), QRect(4, 0, 500, 35));
    QCOMPARE(ui->horizontalSlider_CustomLight->value(), sliderShows);
    QCOMPARE(ui->horizontalSlider_CustomLight->maximum(), 10000);
    QCOMPARE(ui->horizontalSlider_CustomLight->pageStep(), 1000);
    QVERIFY(ui->textEdit_email->isReadOnly());
    QCOMPARE(ui->textEdit_email->textInteractionFlags(), Qt::NoTextInteraction);
    QCOMPARE(ui->textEdit_email->contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(ui->textEdit_email->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The 3D view lies below its siblings.
    QCOMPARE(ui->widget_View->parentWidget()->children().indexOf(ui->widget_View) >= 0, true);
    // Child widgets are stacked in the order of the children list, the first being the lowest. The
    // list may also hold objects that aren't widgets, such as layouts, so the loop stops at the
    // first one that casts to a widget.
    QWidget *firstWidget = nullptr;
    for (QObject *o : ui->widget_View->parentWidget()->children()) {
        if ((firstWidget = qobject_cast<QWidget *>(o)))
            break;
    }
    QCOMPARE(firstWidget, static_cast<QWidget *>(ui->widget_View));
}

void TestGuiMainWindowBehaviour::defaultLayoutBeforeShow()
{
    // Xvfb's screen of 1920 x 1080 is large: the window opens at the canvas.
    peek(window).screenAvailWidth() = 1920;
    peek(window).screenAvailHeight() = 1080;
    window->uiDefaultSetting();
    Ui::MainWindow *ui = peek(window).ui();
    QCOMPARE(QSize(peek(window).mainwindow_gold_width(), peek(window).mainwindow_gold_height()), QSize(1366, 768));
    QCOMPARE(window->size(), QSize(1366, 768));
    QCOMPARE(window->minimumSize(), QSize(1006, 648));
    // These two follow the screen and not the window's own 1366 x 768: the full width of 1920, and
    // 1080 - 27 = 1053 for the height.
    QCOMPARE(peek(window).mainwindow_width(), 1920);
    QCOMPARE(peek(window).mainwindow_height(), 1053);
    // The box starts 44 pixels above the page's bottom edge here. resizeLaysOutFromFrame expects
    // 88 once a resize has been handled.
    QCOMPARE(ui->stackedWidget->height() - ui->groupBox_Bottons->y(), 44);
    QVERIFY(ui->widget_Info->isHidden());
    QVERIFY(ui->groupBox_Mode_menu->isHidden());
    QCOMPARE(ui->label_CameraLoading1->alignment(), Qt::AlignCenter);
    // Started, and held until its label is on the screen.
    QCOMPARE(window->cameraPages().movieCameraLoading2()->state(), QMovie::Paused);
    QCOMPARE(ui->label_Percentage->text(), QStringLiteral("Generating cloud points..."));

    // The default crops follow the laid-out camera images.
    const QSize image1 = ui->label_CameraImg1->size();
    const QSize image2 = ui->label_CameraImg2->size();
    const layoutmath::DefaultCrop crop1 = layoutmath::defaultCrop1(image1);
    const layoutmath::DefaultCrop crop2 = layoutmath::defaultCrop2(image2);
    const cameracrop &c1 = window->session().tempCameraCutSize1();
    const cameracrop &c2 = window->session().tempCameraCutSize2();
    // The first crop keeps 4 pixels clear on the left, on the right and at the top. An image 400
    // wide, for example, gets a frame from 4 with width 392.
    QCOMPARE(QRect(c1.pos_x, c1.pos_y, c1.frame_width, c1.frame_height), QRect(4, 4, image1.width() - 8, crop1.pixels.height()));
    // The second crop is anchored at the bottom instead, ending 4 pixels above the image's lower
    // edge.
    QCOMPARE(c2.pos_y + c2.frame_height, image2.height() - 4);
    QCOMPARE(window->session().tempRatioBand2().ratio_pos_y, crop2.ratios.y);
    // The ratio is the frame's share of the image, 392 / 400 = 0.98 for a width of 400. The casts
    // are needed because an integer division would give 0.
    QCOMPARE(window->session().tempRatioBand1().ratio_frame_width, float(image1.width() - 8) / float(image1.width()));
}

// The rule every toolbar sheet ends with.
static QString disabled(const char *picture)
{
    return QStringLiteral("QPushButton::disabled {background-color: transparent;background-image: "
                          "url(:/icon/picture/%1);border: none; }")
        .arg(QLatin1String(picture));
}

// Runs ChangeIconStatus twice with each condition turned round in between, so the buttons are seen
// in both of their looks. A sheet is built from a template with one picture, or with three for
// normal, hover and pressed, followed by the rule for the disabled state.
void TestGuiMainWindowBehaviour::toolbarLooksFollowState()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    Ui::MainWindow *ui = peek(window).ui();
    ui->stackedWidget->setCurrentIndex(2);
    const QString one = QLatin1String(expectedsheets::oneImageButton);
    const QString three = QLatin1String(expectedsheets::threeImageButton);

    // Set after the page change, because pageChanges shows that such a change can reset the
    // history. With two names and index 1 there is a step to undo and none to redo.
    peek(window).historyNames() = {QString(), QStringLiteral("palette")};
    peek(window).historyIndex() = 1;
    ui->widget_View->flag_isPlaneCut = true;
    ui->btn_Slice->setEnabled(true);
    ui->btn_palette->setEnabled(false);
    ui->pushButton_Texture->setEnabled(false);
    ui->widget_Info->show();
    window->ChangeIconStatus();
    QCOMPARE(ui->btn_Undo->styleSheet(),
             three.arg("btn-undo.png", "btn-undo-hover.png", "btn-undo-pressed.png")
             + disabled("btn-undo-disable.png"));
    QCOMPARE(ui->btn_Redo->styleSheet(), one.arg("btn-redo-disable.png") + disabled("btn-redo-disable.png"));
    QCOMPARE(ui->btn_Slice->styleSheet(), one.arg("btn-slice-pressed.png") + disabled("btn-slice-disable.png"));
    QCOMPARE(ui->btn_palette->styleSheet(),
             one.arg("btn-color-panel-disable.png")
             + disabled("btn-color-panel-disable.png"));
    QCOMPARE(ui->pushButton_Texture->styleSheet(),
             one.arg("btn-texture-on.png") + disabled("btn-texture-disable.png"));
    QCOMPARE(ui->pushButton_Info->styleSheet(),
             one.arg("btn-model-info_press.png")
             + disabled("btn-model-info-disable.png"));
    // The shared text is left holding the palette button's sheet once the call is over.
    QCOMPARE(peek(window).styleSheetText(), ui->btn_palette->styleSheet());

    ui->widget_View->flag_isPlaneCut = false;
    ui->btn_palette->setEnabled(true);
    ui->widget_palette->show();
    ui->pushButton_Texture->setEnabled(true);
    ui->widget_Info->hide();
    // Back at the first of the two names: now nothing can be undone and one step can be redone, so
    // the two buttons swap looks.
    peek(window).historyIndex() = 0;
    window->ChangeIconStatus();
    QCOMPARE(ui->btn_Undo->styleSheet(), one.arg("btn-undo-disable.png") + disabled("btn-undo-disable.png"));
    QCOMPARE(ui->btn_Redo->styleSheet(),
             three.arg("btn-redo.png", "btn-redo-hover.png", "btn-redo-pressed.png")
             + disabled("btn-redo-disable.png"));
    // For this button the hover picture serves as the pressed one too, and the same goes for the
    // information button below.
    QCOMPARE(ui->btn_Slice->styleSheet(),
             three.arg("btn-slice.png", "btn-slice-hover.png", "btn-slice-hover.png")
             + disabled("btn-slice-disable.png"));
    QCOMPARE(ui->btn_palette->styleSheet(),
             one.arg("btn-color-panel-pressed.png")
             + disabled("btn-color-panel-disable.png"));
    QCOMPARE(ui->pushButton_Texture->styleSheet(),
             three.arg("btn-texture-off.png", "btn-texture-off-hover.png", "btn-texture-off_press.png")
                      + disabled("btn-texture-disable.png"));
    QCOMPARE(ui->pushButton_Info->styleSheet(),
             three.arg("btn-model-info.png", "btn-model-info-hover.png", "btn-model-info-hover.png")
                      + disabled("btn-model-info-disable.png"));

    // Puts the palette away and returns to the camera page, where the layout tests expect to
    // start.
    ui->widget_palette->hide();
    ui->stackedWidget->setCurrentIndex(0);
}

void TestGuiMainWindowBehaviour::resizeLaysOutFromFrame()
{
    Ui::MainWindow *ui = peek(window).ui();
    // The first resize after the start layout lifts the SCAN box to 88.
    QTRY_COMPARE(ui->stackedWidget->height() - ui->groupBox_Bottons->y(), 88);

    window->resize(1200, 700);
    const QSize frame = window->frameGeometry().size();
    // The resize reaches the layout through the event loop, so the check is repeated until it
    // holds. The frame is read afresh on each try, since it may still change while the window
    // system answers.
    QTRY_COMPARE(peek(window).mainwindow_width(), layoutmath::resizeLayoutReference(window->frameGeometry().size()).width());
    QCOMPARE(peek(window).mainwindow_height(), layoutmath::resizeLayoutReference(window->frameGeometry().size()).height() - 27);
    QVERIFY(frame.width() >= 1200);

    // Below the minimum the window stays at its minimum, and so does the layout.
    window->resize(500, 300);
    // QWidget::resize is bounded by the minimum size, so a request for 500 x 300 ends at 1006 x
    // 648.
    QTRY_COMPARE(window->size(), QSize(1006, 648));
    // 988 is the minimum width less 18, the same deduction the screenshot test uses. It is a lower
    // bound because the reference comes from the frame, which may be wider than the window's
    // content.
    QTRY_VERIFY(peek(window).mainwindow_width() >= 988);
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isHidden() && w->isVisibleTo(window) && w->parentWidget() && w->parentWidget()->isVisibleTo(window))
            QVERIFY2(w->width() >= 0 && w->height() >= 0, qPrintable(w->objectName()));
    }
    const QRect box1 = ui->groupBox_Camera1->geometry();
    QVERIFY(box1.width() > 0 && box1.height() > 0);
}

void TestGuiMainWindowBehaviour::screenshotAtGoldenSize()
{
    window->resize(peek(window).mainwindow_gold_width(), peek(window).mainwindow_gold_height());
    QTRY_COMPARE(window->size(), QSize(1366, 768));
    peek(window).ui()->stackedWidget->setCurrentIndex(0);
    // Waits until the layout has worked with the new width, 1366 - 18 = 1348. A picture taken
    // earlier could still show the small layout of the test before.
    QTRY_COMPARE(peek(window).mainwindow_width(), 1366 - 18);
    QTest::qWait(100);
    const QImage shot = window->grab().toImage();
    // Saved ahead of the checks below, so the picture is there to look at when one of them fails.
    QVERIFY(shot.save(testenv::artefactDir() + QStringLiteral("/mainwindow_golden_camera_page.png")));

    // The left panel carries its light grey and the camera boxes sit inside
    // the centre box, right of it.
    Ui::MainWindow *ui = peek(window).ui();
    // A point 100 pixels into the panel and 20 above its lower edge. The grabbed image starts at
    // the window's own origin, so window coordinates serve as pixel positions, given a device
    // pixel ratio of 1.
    const QPoint inPanel = ui->groupBox_EQ->mapTo(window, QPoint(100, ui->groupBox_EQ->height() - 20));
    QCOMPARE(QColor(shot.pixel(inPanel)), QColor(242, 242, 242));
    const QRect camera1(ui->groupBox_Camera1->mapTo(window, QPoint(0, 0)), ui->groupBox_Camera1->size());
    const QRect panel(ui->groupBox_EQ->mapTo(window, QPoint(0, 0)), ui->groupBox_EQ->size());
    // QRect::right() is the last column inside the rectangle, so a strictly greater left edge
    // means the two share no column.
    QVERIFY(camera1.left() > panel.right());
    QVERIFY(camera1.bottom() < window->height());
}

// The moc output is included below because the Q_OBJECT class is declared in a source file and not
// in a header.
TEMP_HOME_TEST_MAIN(TestGuiMainWindowBehaviour)
#include "tst_gui_mainwindowbehaviour.moc"
