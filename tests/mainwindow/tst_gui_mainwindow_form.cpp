// The main window's form: every widget with its class, parent and rectangle
// on the 1366 x 768 canvas, the stacking of siblings, the picture button
// style sheets, the menus and the status bar, the pictures the form names,
// and a screenshot of each page under a real display.
#include "support/testenv.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegion>
#include <QRegularExpression>
#include <QSlider>
#include <QStackedWidget>
#include <QStatusBar>
#include <QtTest>

namespace {

// One row of the expected form. The text fields are plain literals, so the table is constant data,
// and the tests convert them with fromLatin1() where they need a QString.
struct FormWidget {
    const char *name;
    const char *className;
    const char *parent;
    int x, y, width, height;   // -1: the rectangle is given by the parent (pages, central widget)
};

// Expected state of the form, read in two directions: one test looks up each row in the window,
// another looks up the window's widgets in these rows. A widget added to the form therefore needs
// a row here. Names must be unique, because they serve as lookup key and as test row tag.
// Rectangles are relative to the parent: pushButton_Start at 177,1 inside groupBox_Bottons at
// 1030,670 lies at 1207,671 on its page. Row order is not stacking order;
// siblingsStackInOrder_data() holds that.
const FormWidget Widgets[] = {
    // object name, class, parent, x, y, width, height
    {"centralWidget", "QWidget", "MainWindow", -1, -1, -1, -1},
    {"stackedWidget", "QStackedWidget", "centralWidget", 0, 0, 1366, 716},
    {"page_camera", "QWidget", "stackedWidget", -1, -1, -1, -1},
    {"page_cloud", "QWidget", "stackedWidget", -1, -1, -1, -1},
    {"page_model", "QWidget", "stackedWidget", -1, -1, -1, -1},
    {"groupBox_Bottons", "QGroupBox", "page_camera", 1030, 670, 310, 38},
    {"pushButton_Start", "QPushButton", "groupBox_Bottons", 177, 1, 124, 36},
    {"groupBox_EQ", "QGroupBox", "page_camera", 0, 0, 188, 729},
    {"label_Environment", "QLabel", "groupBox_EQ", 0, 0, 188, 36},
    {"pushButton_Environment", "QPushButton", "groupBox_EQ", 152, 0, 36, 36},
    {"label_Environment_pic", "QLabel", "groupBox_EQ", 170, 15, 15, 10},
    {"pushButton_Auto", "QPushButton", "groupBox_EQ", 0, 36, 188, 36},
    {"pushButton_Dark", "QPushButton", "groupBox_EQ", 0, 72, 188, 36},
    {"pushButton_Normal", "QPushButton", "groupBox_EQ", 0, 108, 188, 36},
    {"pushButton_Bright", "QPushButton", "groupBox_EQ", 0, 144, 188, 36},
    {"label_Quality", "QLabel", "groupBox_EQ", 0, 254, 188, 36},
    {"label_Quality_pic", "QLabel", "groupBox_EQ", 170, 267, 15, 10},
    {"pushButton_Quality", "QPushButton", "groupBox_EQ", 152, 254, 36, 36},
    {"pushButton_Low", "QPushButton", "groupBox_EQ", 0, 290, 188, 36},
    {"pushButton_Medium", "QPushButton", "groupBox_EQ", 0, 326, 188, 36},
    {"pushButton_High", "QPushButton", "groupBox_EQ", 0, 362, 188, 36},
    {"label_Custom_bg", "QLabel", "groupBox_EQ", 0, 180, 188, 74},
    {"label_CustomMinLight", "QLabel", "groupBox_EQ", 13, 225, 14, 22},
    {"label_CustomMaxLight", "QLabel", "groupBox_EQ", 156, 220, 24, 27},
    {"horizontalSlider_CustomLight", "QSlider", "groupBox_EQ", 38, 228, 112, 19},
    {"groupBox_Hint", "QGroupBox", "page_camera", 214, 0, 1128, 44},
    {"label_hint", "QLabel", "groupBox_Hint", 40, 10, 1086, 32},
    {"pushButton_Scan2", "QPushButton", "groupBox_Hint", 5, 10, 31, 31},
    {"label_hint_pic", "QLabel", "groupBox_Hint", 7, 12, 20, 20},
    {"groupBox_CalibDone", "QGroupBox", "page_camera", 550, 200, 400, 200},
    {"pushButton_BackToMain", "QPushButton", "groupBox_CalibDone", 300, 160, 61, 28},
    {"label_BackToMain", "QLabel", "groupBox_CalibDone", 57, 60, 301, 91},
    {"label_CalibBackground", "QLabel", "groupBox_CalibDone", 1, 1, 398, 198},
    {"label_CalibTitle", "QLabel", "groupBox_CalibDone", 6, 8, 91, 31},
    {"groupBox_CenterImage", "QGroupBox", "page_camera", 214, 43, 1128, 626},
    {"groupBox_Camera1", "QGroupBox", "groupBox_CenterImage", 140, 20, 420, 582},
    {"label_Camera1", "QLabel", "groupBox_Camera1", 0, 0, 100, 22},
    {"label_CameraImg1", "CameraLabel", "groupBox_Camera1", 0, 22, 420, 560},
    {"pushButton_CutImg1", "QPushButton", "groupBox_Camera1", 320, 38, 36, 36},
    {"pushButton_CamSet1", "QPushButton", "groupBox_Camera1", 370, 38, 36, 36},
    {"label_CameraLoading1", "QLabel", "groupBox_Camera1", 0, 22, 420, 560},
    {"groupBox_Camera2", "QGroupBox", "groupBox_CenterImage", 612, 20, 420, 582},
    {"label_Camera2", "QLabel", "groupBox_Camera2", 0, 0, 100, 22},
    {"label_CameraImg2", "CameraLabel", "groupBox_Camera2", 0, 22, 420, 560},
    {"pushButton_CutImg2", "QPushButton", "groupBox_Camera2", 320, 38, 36, 36},
    {"pushButton_CamSet2", "QPushButton", "groupBox_Camera2", 370, 38, 36, 36},
    {"label_CameraLoading2", "QLabel", "groupBox_Camera2", 0, 22, 420, 560},
    {"groupBox_ProgressBar", "QGroupBox", "page_cloud", 522, 670, 508, 35},
    {"label_Purple", "QLabel", "groupBox_ProgressBar", 0, 0, 508, 35},
    {"label_GreyMiddle", "QLabel", "groupBox_ProgressBar", 4, 0, 500, 35},
    {"label_GreyLeft", "QLabel", "groupBox_ProgressBar", 0, 0, 4, 35},
    {"label_GreyRight", "QLabel", "groupBox_ProgressBar", 504, 0, 4, 35},
    {"label_Percentage", "QLabel", "groupBox_ProgressBar", 35, 0, 412, 35},
    {"pushButton_CancelProgress", "QPushButton", "groupBox_ProgressBar", 470, 4, 27, 27},
    {"groupBox_Hint_cloud", "QGroupBox", "page_cloud", 214, 0, 1128, 44},
    {"label_hint_cloud", "QLabel", "groupBox_Hint_cloud", 40, 10, 1090, 32},
    {"label_hint_cloud_pic", "QLabel", "groupBox_Hint_cloud", 7, 12, 20, 20},
    {"groupBox_EQ_cloud", "QGroupBox", "page_cloud", 0, 0, 188, 729},
    {"label_Environment_cloud", "QLabel", "groupBox_EQ_cloud", 0, 0, 188, 36},
    {"label_SelectE_cloud", "QLabel", "groupBox_EQ_cloud", 0, 36, 188, 36},
    {"label_Quality_cloud", "QLabel", "groupBox_EQ_cloud", 0, 72, 188, 36},
    {"label_SelectQ_cloud", "QLabel", "groupBox_EQ_cloud", 0, 108, 188, 36},
    {"groupBox_CenterImage_cloud", "QGroupBox", "page_cloud", 214, 43, 1128, 620},
    {"label_widget_GL_bg", "QLabel", "groupBox_CenterImage_cloud", 24, 39, 1080, 561},
    {"groupBox_ModeViewer", "QGroupBox", "page_model", 0, 0, 1366, 716},
    {"label_Mode_bg", "QLabel", "groupBox_ModeViewer", 0, 49, 1366, 667},
    {"groupBox_Mode", "QGroupBox", "groupBox_ModeViewer", 14, 62, 50, 149},
    {"label_Mode_tool_bg", "QLabel", "groupBox_Mode", 0, 0, 50, 149},
    {"pushButton_Texture", "QPushButton", "groupBox_Mode", 1, 50, 48, 48},
    {"pushButton_ViewHover", "QPushButton", "groupBox_Mode", 1, 1, 48, 48},
    {"pushButton_Info", "QPushButton", "groupBox_Mode", 1, 100, 48, 48},
    {"groupBox_ToolBar", "QGroupBox", "groupBox_ModeViewer", 0, 0, 1366, 49},
    {"label_ToolBar_bg", "QLabel", "groupBox_ToolBar", 0, 0, 1366, 49},
    {"pushButton_ToolBar_Save", "QPushButton", "groupBox_ToolBar", 14, 0, 48, 48},
    {"pushButton_ToolBar_Open", "QPushButton", "groupBox_ToolBar", 63, 0, 48, 48},
    {"pushButton_ToolBar_Scan", "QPushButton", "groupBox_ToolBar", 112, 0, 48, 48},
    {"btn_Undo", "QPushButton", "groupBox_ToolBar", 161, 0, 48, 48},
    {"btn_Redo", "QPushButton", "groupBox_ToolBar", 210, 0, 48, 48},
    {"btn_Slice", "QPushButton", "groupBox_ToolBar", 259, 0, 48, 48},
    {"btn_palette", "QPushButton", "groupBox_ToolBar", 308, 0, 48, 48},
    {"label_ModelLoading", "QLabel", "groupBox_ModeViewer", 139, 73, 1203, 607},
    {"btn_ForQCT", "QPushButton", "groupBox_ModeViewer", 0, 680, 121, 31},
    {"lb_nickname", "QLabel", "centralWidget", 0, 0, 151, 20},
    {"lb_thumbnail_small", "QLabel", "centralWidget", 0, 10, 28, 28},
    {"btn_user", "QPushButton", "centralWidget", 40, 20, 14, 14},
    {"widget_UserInfo", "QWidget", "centralWidget", 1094, -5, 260, 126},
    {"lb_thumbnail", "QLabel", "widget_UserInfo", 24, 30, 62, 62},
    {"lb_nickname_2", "QLabel", "widget_UserInfo", 100, 30, 141, 20},
    {"btn_logout", "QPushButton", "widget_UserInfo", 141, 90, 85, 30},
    {"btn_login", "QPushButton", "widget_UserInfo", 141, 90, 85, 30},
    {"textEdit_email", "QTextEdit", "widget_UserInfo", 90, 51, 161, 42},
    {"widget_background", "QWidget", "centralWidget", 60, 10, 120, 80},
    {"widget_View", "ViewWidget", "centralWidget", 139, 73, 1203, 607},
    {"widget_Info", "QWidget", "centralWidget", 66, 197, 348, 339},
    {"lb_InfoIcon", "QLabel", "widget_Info", 17, 24, 32, 32},
    {"lb_InfoTitle", "QLabel", "widget_Info", 63, 24, 271, 32},
    {"widget_InfoContent", "QWidget", "widget_Info", 17, 68, 315, 247},
    {"lb_Info_SW", "QLabel", "widget_InfoContent", 7, 2, 168, 27},
    {"lb_Info_Height", "QLabel", "widget_InfoContent", 7, 29, 168, 27},
    {"lb_Info_Length", "QLabel", "widget_InfoContent", 7, 56, 168, 27},
    {"lb_Info_Width", "QLabel", "widget_InfoContent", 7, 83, 168, 27},
    {"lb_Info_Volume", "QLabel", "widget_InfoContent", 7, 110, 168, 27},
    {"lb_Info_Vertices", "QLabel", "widget_InfoContent", 7, 137, 168, 27},
    {"lb_Info_Faces", "QLabel", "widget_InfoContent", 7, 164, 168, 27},
    {"lb_Info_Create", "QLabel", "widget_InfoContent", 7, 191, 168, 27},
    {"lb_Info_Elapsed", "QLabel", "widget_InfoContent", 7, 218, 168, 27},
    {"lb_Info_Vertices_value", "QLabel", "widget_InfoContent", 175, 137, 138, 27},
    {"lb_Info_Height_value", "QLabel", "widget_InfoContent", 175, 29, 138, 27},
    {"lb_Info_Elapsed_value", "QLabel", "widget_InfoContent", 175, 218, 138, 27},
    {"lb_Info_Create_value", "QLabel", "widget_InfoContent", 175, 191, 138, 27},
    {"lb_Info_Length_value", "QLabel", "widget_InfoContent", 175, 56, 138, 27},
    {"lb_Info_Volume_value", "QLabel", "widget_InfoContent", 175, 110, 138, 27},
    {"lb_Info_SW_value", "QLabel", "widget_InfoContent", 175, 2, 138, 27},
    {"lb_Info_Width_value", "QLabel", "widget_InfoContent", 175, 83, 138, 27},
    {"lb_Info_Faces_value", "QLabel", "widget_InfoContent", 175, 164, 138, 27},
    {"groupBox_Mode_menu", "QGroupBox", "centralWidget", 65, 62, 50, 344},
    {"label_Mode_menu_bg", "QLabel", "groupBox_Mode_menu", 0, 0, 50, 344},
    {"pushButton_LeftView", "QPushButton", "groupBox_Mode_menu", 1, 1, 48, 48},
    {"pushButton_RightView", "QPushButton", "groupBox_Mode_menu", 1, 50, 48, 48},
    {"pushButton_TopView", "QPushButton", "groupBox_Mode_menu", 1, 99, 48, 48},
    {"pushButton_BottomView", "QPushButton", "groupBox_Mode_menu", 1, 148, 48, 48},
    {"pushButton_FrontView", "QPushButton", "groupBox_Mode_menu", 1, 197, 48, 48},
    {"pushButton_BackView", "QPushButton", "groupBox_Mode_menu", 1, 246, 48, 48},
    {"pushButton_ResetView", "QPushButton", "groupBox_Mode_menu", 1, 295, 48, 48},
    {"widget_palette", "QWidget", "centralWidget", 158, 57, 344, 256},
    {"wTitle_palette", "QWidget", "widget_palette", 0, 0, 344, 36},
    {"lb_palette_title", "QLabel", "wTitle_palette", 275, 0, 20, 36},
    {"slider_brightness", "QSlider", "widget_palette", 55, 84, 218, 16},
    {"slider_contrast", "QSlider", "widget_palette", 55, 131, 218, 16},
    {"slider_saturation", "QSlider", "widget_palette", 55, 178, 218, 16},
    {"btn_brightness_minus", "QPushButton", "widget_palette", 33, 86, 12, 12},
    {"btn_contrast_minus", "QPushButton", "widget_palette", 33, 133, 12, 12},
    {"btn_saturation_minus", "QPushButton", "widget_palette", 33, 180, 12, 12},
    {"btn_brightness_plus", "QPushButton", "widget_palette", 283, 86, 12, 12},
    {"btn_saturation_plus", "QPushButton", "widget_palette", 283, 180, 12, 12},
    {"btn_contrast_plus", "QPushButton", "widget_palette", 283, 133, 12, 12},
    {"btn_palette_OK", "QPushButton", "widget_palette", 19, 212, 90, 30},
    {"btn_palette_reset", "QPushButton", "widget_palette", 127, 212, 90, 30},
    {"btn_palette_cancel", "QPushButton", "widget_palette", 235, 212, 90, 30},
    {"lb_brightness_value", "QLabel", "widget_palette", 308, 86, 31, 12},
    {"lb_saturation_value", "QLabel", "widget_palette", 308, 180, 31, 12},
    {"lb_contrast_value", "QLabel", "widget_palette", 308, 133, 31, 12},
    {"lb_brightness", "QLabel", "widget_palette", 23, 60, 157, 22},
    {"lb_contrast", "QLabel", "widget_palette", 23, 108, 157, 22},
    {"lb_saturation", "QLabel", "widget_palette", 23, 154, 157, 22},
    {"widget_slice", "QWidget", "centralWidget", 200, 57, 101, 70},
    {"wTitle_slice", "QWidget", "widget_slice", 0, 0, 101, 18},
    {"btn_Slice_Invert", "QPushButton", "widget_slice", 2, 20, 48, 48},
    {"btn_Slice_Confirm", "QPushButton", "widget_slice", 51, 20, 48, 48},
    {"widget_slice_hint", "QWidget", "centralWidget", 463, 61, 440, 76},
    {"lb_hint_icon", "QLabel", "widget_slice_hint", 25, 13, 20, 20},
    {"lb_hint_content", "QLabel", "widget_slice_hint", 56, 18, 371, 41},
    {"lb_CycleBanner", "BannerLabel", "centralWidget", 400, 527, 700, 87},
    {"btn_CloseBanner", "QPushButton", "centralWidget", 1130, 515, 24, 24},
};

// Compared with QFont::family(), which returns the family that was asked for and not the one the
// system substitutes, so the font tests do not need this font installed. The expected style sheets
// spell the same name out literally and have to change together with it.
const QString WindowFamily = QStringLiteral("Roboto1200310");

// Removes all white space so that two sheets can be compared regardless of their formatting:
// "border: none;" becomes "border:none;". This suits the picture buttons only; styleSheetIsExact()
// compares sheets in which blanks count and does its own, narrower clean-up.
QString squeezed(QString sheet)
{
    sheet.remove(QRegularExpression(QStringLiteral("\\s")));
    return sheet;
}

// Builds one expected rule already free of blanks. For "QPushButton::hover" and
// "btn-view-hover.png" the result is
// QPushButton::hover{background-color:transparent;background-image:url(:/icon/picture/btn-view-hover.png);border:none;}.
QString pictureRule(const QString &selector, const QString &picture)
{
    return selector + QStringLiteral("{background-color:transparent;background-image:url(:/icon/picture/") + picture
           + QStringLiteral(");border:none;}");
}

// Searches all descendants of root, but not root itself, and returns null when nothing matches, so
// callers check the result before using it. Among several widgets of one name it yields a single
// one; the count in everyWidgetOfTheFormIsInTheTable() is what exposes duplicates.
QWidget *named(QWidget *root, const QString &name)
{
    return root->findChild<QWidget *>(name);
}

// Widget children that are part of the form (not the toolkit's own helpers).
QStringList formChildren(QWidget *parent)
{
    // Qt keeps a parent's children in stacking order: raise() moves a widget to the end of the
    // list and lower() to its front. The names collected here therefore run from the bottommost
    // sibling to the topmost.
    QStringList names;
    for (QObject *child : parent->children()) {
        // Layouts, actions and other plain objects are children too; the cast turns them into null
        // and they drop out.
        auto *widget = qobject_cast<QWidget *>(child);
        // A child that is a window of its own, such as a menu, shares the parent but not its
        // stacking, so it is left out. A widget without a name does pass and adds an empty string,
        // which makes the comparison in siblingsStackInOrder() fail.
        if (widget && !widget->objectName().startsWith(QLatin1String("qt_")) && !widget->isWindow())
            names << widget->objectName();
    }
    return names;
}

} // namespace

// Runs all checks against one window that is set up once. Qt Test calls the private slots in the
// order of their declaration and pairs a test with the _data slot of the same name, so that order
// is part of the design: the checks of the untouched form come first, and the tests that show the
// window and switch its pages come last. A test that changes the shared window earlier has to
// restore it, as slidersStartAtTheirValues() does.
class TestMainWindowForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void widgetHasClassParentAndRectangle_data();
    void widgetHasClassParentAndRectangle();
    void everyWidgetOfTheFormIsInTheTable();
    void siblingsStackInOrder_data();
    void siblingsStackInOrder();
    void pictureButtonCarriesThreeStateStyle_data();
    void pictureButtonCarriesThreeStateStyle();
    void styleSheetIsExact_data();
    void styleSheetIsExact();
    void labelShowsItsPicture_data();
    void labelShowsItsPicture();
    void everyPictureNamedInAStyleSheetExists();
    void fontsSetOnlyTheirOwnAttributes_data();
    void fontsSetOnlyTheirOwnAttributes();
    void slidersStartAtTheirValues_data();
    void slidersStartAtTheirValues();
    void menusHoldTheirActionsInOrder();
    // Has to stay ahead of the page tests: it expects page 0 to be current, while
    // pagesCanBeShownAndScreenshotted() leaves the stack on the last page it showed.
    void windowFrameAndStartState();
    void presetWindowNameIsKept();
    void clickOnTheViewReachesThePageStack();
    void pagesCanBeShownAndScreenshotted_data();
    void pagesCanBeShownAndScreenshotted();

private:
    // Owns the widgets of the form as its descendants. The members of ui are just pointers into
    // this tree, so they are dangling once the window is deleted.
    QMainWindow *window = nullptr;
    Ui_MainWindow *ui = nullptr;
};

void TestMainWindowForm::initTestCase()
{
    // Registers the compiled-in pictures. When resources sit in a static library, the linker may
    // drop their automatic registration, and this call prevents that. It has to come before
    // setupUi(), which loads pictures from ":/icon/picture/" while it builds the labels.
    Q_INIT_RESOURCE(pictures);
    window = new QMainWindow;
    ui = new Ui_MainWindow;
    ui->setupUi(window);
}

// Runs after the last test but while the application object still exists, which widgets need in
// order to be destroyed.
void TestMainWindowForm::cleanupTestCase()
{
    delete window;
    delete ui;
}

void TestMainWindowForm::widgetHasClassParentAndRectangle_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");
    // One test row per widget, tagged with its name, lets the remaining widgets still be checked
    // after one has failed, and the failure names the widget. Rows without a rectangle simply
    // carry QRect(-1, -1, -1, -1) along; the test recognises them by those values.
    for (const FormWidget &w : Widgets)
        QTest::newRow(w.name) << QString::fromLatin1(w.name) << QString::fromLatin1(w.className)
                              << QString::fromLatin1(w.parent) << QRect(w.x, w.y, w.width, w.height);
}

void TestMainWindowForm::widgetHasClassParentAndRectangle()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);
    QWidget *widget = named(window, name);
    QVERIFY2(widget, qPrintable(name));
    // className() gives the exact class, so a custom widget such as CameraLabel or ViewWidget
    // cannot be replaced by its base class unnoticed, as it could be with inherits(). It relies on
    // those classes declaring Q_OBJECT; without it Qt reports the name of the nearest base class
    // that does.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    // Guards the next line, which dereferences the parent. A form widget without a parent would be
    // a separate top-level window.
    QVERIFY(widget->parentWidget());
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    // The widget must be embedded and not a dialog, tool or popup window. windowType() masks out
    // the hint flags, so additional hints alone do not fail the check.
    QVERIFY(widget->windowFlags() == Qt::Widget || widget->windowType() == Qt::Widget);
    // The comparison is skipped only when x, y and width are all negative. One negative coordinate
    // is a legal position: widget_UserInfo has y = -5, but its x of 1094 is enough to have the
    // rectangle compared. For a row of -1 values all three conditions are false.
    if (rect.x() >= 0 || rect.y() >= 0 || rect.width() >= 0)
        QCOMPARE(widget->geometry(), rect);
}

// The counterpart of the row by row test: it starts from the widgets in the window and finds those
// the table does not know, as well as names that occur twice.
void TestMainWindowForm::everyWidgetOfTheFormIsInTheTable()
{
    QSet<QString> expected;
    for (const FormWidget &w : Widgets)
        expected.insert(QString::fromLatin1(w.name));
    QStringList extra;
    // The search is recursive but leaves out the central widget itself, which is why the expected
    // count further down is one less than the number of rows.
    const QList<QWidget *> all = ui->centralWidget->findChildren<QWidget *>();
    for (QWidget *w : all) {
        // Helpers that Qt creates inside its own widgets, for example the viewport of a text edit,
        // have names starting with "qt_" or no name at all. They are not part of the form and must
        // not be reported.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (!expected.contains(w->objectName()))
            extra << w->objectName();
    }
    // Collecting the names first lets one failure message list all unknown widgets together
    // instead of stopping at the first.
    QVERIFY2(extra.isEmpty(), qPrintable(extra.join(QLatin1Char(' '))));
    // Every table row exists once, so the count of named widgets matches.
    int namedCount = 0;
    // Counts widgets, not distinct names. If the form held two widgets called lb_contrast, nothing
    // would be reported as extra, but this count would be one too high.
    for (QWidget *w : all)
        namedCount += expected.contains(w->objectName()) ? 1 : 0;
    QCOMPARE(namedCount, int(std::size(Widgets)) - 1);   // the central widget is the root here
}

// One row per parent with its complete list of children, lowest first. Parents with a single child
// are listed as well, so that a widget added to them is noticed. The order decides what is visible
// and clickable where rectangles overlap; it differs in places from the order of the Widgets
// table.
void TestMainWindowForm::siblingsStackInOrder_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QStringList>("bottomToTop");
    // groupBox_CalibDone has to be last. Its rectangle, x 550 to 950 and y 200 to 400, lies wholly
    // inside groupBox_CenterImage, which spans x 214 to 1342 and y 43 to 669, and would be covered
    // by it otherwise.
    QTest::newRow("page_camera") << QStringLiteral("page_camera")
        << QStringList{"groupBox_Bottons", "groupBox_EQ", "groupBox_Hint", "groupBox_CenterImage", "groupBox_CalibDone"};
    QTest::newRow("groupBox_Bottons") << QStringLiteral("groupBox_Bottons")
        << QStringList{"pushButton_Start"};
    // label_Custom_bg spans y 180 to 254 and comes before the two light labels and the slider,
    // which lie inside that band; stacked later it would cover them. In the same way each header
    // label comes before the small picture and the button placed on its right end.
    QTest::newRow("groupBox_EQ") << QStringLiteral("groupBox_EQ")
        << QStringList{"label_Environment", "label_Environment_pic", "pushButton_Environment", "pushButton_Auto", "pushButton_Dark", "pushButton_Normal", "pushButton_Bright", "label_Quality", "label_Quality_pic", "pushButton_Quality", "pushButton_Low", "pushButton_Medium", "pushButton_High", "label_Custom_bg", "label_CustomMinLight", "label_CustomMaxLight", "horizontalSlider_CustomLight"};
    QTest::newRow("groupBox_Hint") << QStringLiteral("groupBox_Hint")
        << QStringList{"label_hint", "pushButton_Scan2", "label_hint_pic"};
    // The background label fills nearly the whole box, 398 x 198 from 1,1, so it has to be the
    // lowest child for the text, title and button to appear on top of it.
    QTest::newRow("groupBox_CalibDone") << QStringLiteral("groupBox_CalibDone")
        << QStringList{"label_CalibBackground", "label_BackToMain", "pushButton_BackToMain", "label_CalibTitle"};
    QTest::newRow("groupBox_CenterImage") << QStringLiteral("groupBox_CenterImage")
        << QStringList{"groupBox_Camera1", "groupBox_Camera2"};
    // label_CameraLoading1 has the same rectangle as label_CameraImg1 and is topmost, so while
    // visible it lies over the image and over both buttons, which start at y 38 inside that
    // rectangle. The second camera box follows the same order.
    QTest::newRow("groupBox_Camera1") << QStringLiteral("groupBox_Camera1")
        << QStringList{"label_Camera1", "label_CameraImg1", "pushButton_CutImg1", "pushButton_CamSet1", "label_CameraLoading1"};
    QTest::newRow("groupBox_Camera2") << QStringLiteral("groupBox_Camera2")
        << QStringList{"label_Camera2", "label_CameraImg2", "pushButton_CutImg2", "pushButton_CamSet2", "label_CameraLoading2"};
    QTest::newRow("page_cloud") << QStringLiteral("page_cloud")
        << QStringList{"groupBox_ProgressBar", "groupBox_Hint_cloud", "groupBox_EQ_cloud", "groupBox_CenterImage_cloud"};
    // The three grey labels join without a gap, 4 + 500 + 4 = 508 pixels, which is exactly the
    // width of label_Purple below them. The percentage text and the cancel button come last and so
    // stay above all four.
    QTest::newRow("groupBox_ProgressBar") << QStringLiteral("groupBox_ProgressBar")
        << QStringList{"label_Purple", "label_GreyMiddle", "label_GreyLeft", "label_GreyRight", "label_Percentage", "pushButton_CancelProgress"};
    QTest::newRow("groupBox_Hint_cloud") << QStringLiteral("groupBox_Hint_cloud")
        << QStringList{"label_hint_cloud", "label_hint_cloud_pic"};
    QTest::newRow("groupBox_EQ_cloud") << QStringLiteral("groupBox_EQ_cloud")
        << QStringList{"label_Environment_cloud", "label_SelectE_cloud", "label_Quality_cloud", "label_SelectQ_cloud"};
    QTest::newRow("groupBox_CenterImage_cloud") << QStringLiteral("groupBox_CenterImage_cloud")
        << QStringList{"label_widget_GL_bg"};
    QTest::newRow("page_model") << QStringLiteral("page_model")
        << QStringList{"groupBox_ModeViewer"};
    // groupBox_ToolBar and label_Mode_bg do not overlap: the bar is 49 pixels high, the background
    // starts at y 49 and ends at 49 + 667 = 716, the height of the viewer. The later children do
    // lie on that background and therefore follow it.
    QTest::newRow("groupBox_ModeViewer") << QStringLiteral("groupBox_ModeViewer")
        << QStringList{"groupBox_ToolBar", "label_Mode_bg", "groupBox_Mode", "label_ModelLoading", "btn_ForQCT"};
    QTest::newRow("groupBox_Mode") << QStringLiteral("groupBox_Mode")
        << QStringList{"label_Mode_tool_bg", "pushButton_Texture", "pushButton_ViewHover", "pushButton_Info"};
    // The background label is lowest, the buttons stand on it. They never overlap each other: they
    // are 48 pixels wide and start 49 pixels apart, at 14, 63, 112 and so on up to 308.
    QTest::newRow("groupBox_ToolBar") << QStringLiteral("groupBox_ToolBar")
        << QStringList{"label_ToolBar_bg", "pushButton_ToolBar_Save", "pushButton_ToolBar_Open", "pushButton_ToolBar_Scan", "btn_Undo", "btn_Redo", "btn_Slice", "btn_palette"};
    // The important positions are around stackedWidget. widget_View is below it although their
    // rectangles overlap, while the palette, slice and slice-hint panels are above it.
    // clickOnTheViewReachesThePageStack() checks the same arrangement by hit testing in the shown
    // window.
    QTest::newRow("centralWidget") << QStringLiteral("centralWidget")
        << QStringList{"btn_CloseBanner", "lb_CycleBanner", "widget_View", "lb_nickname", "lb_thumbnail_small", "btn_user", "widget_UserInfo", "widget_background", "widget_Info", "groupBox_Mode_menu", "stackedWidget", "widget_palette", "widget_slice", "widget_slice_hint"};
    // btn_login and btn_logout have the same rectangle, 141,90 with 85 x 30. While both are
    // visible, btn_logout, being the later one, is seen and receives the clicks.
    QTest::newRow("widget_UserInfo") << QStringLiteral("widget_UserInfo")
        << QStringList{"btn_login", "btn_logout", "lb_thumbnail", "lb_nickname_2", "textEdit_email"};
    QTest::newRow("widget_Info") << QStringLiteral("widget_Info")
        << QStringList{"lb_InfoIcon", "lb_InfoTitle", "widget_InfoContent"};
    QTest::newRow("widget_InfoContent") << QStringLiteral("widget_InfoContent")
        << QStringList{"lb_Info_SW", "lb_Info_Height", "lb_Info_Length", "lb_Info_Width", "lb_Info_Volume", "lb_Info_Vertices", "lb_Info_Faces", "lb_Info_Create", "lb_Info_Elapsed", "lb_Info_Vertices_value", "lb_Info_Height_value", "lb_Info_Elapsed_value", "lb_Info_Create_value", "lb_Info_Length_value", "lb_Info_Volume_value", "lb_Info_SW_value", "lb_Info_Width_value", "lb_Info_Faces_value"};
    QTest::newRow("groupBox_Mode_menu") << QStringLiteral("groupBox_Mode_menu")
        << QStringList{"label_Mode_menu_bg", "pushButton_LeftView", "pushButton_RightView", "pushButton_TopView", "pushButton_BottomView", "pushButton_FrontView", "pushButton_BackView", "pushButton_ResetView"};
    QTest::newRow("widget_palette") << QStringLiteral("widget_palette")
        << QStringList{"wTitle_palette", "slider_brightness", "slider_contrast", "slider_saturation", "btn_brightness_minus", "btn_contrast_minus", "btn_saturation_minus", "btn_brightness_plus", "btn_saturation_plus", "btn_contrast_plus", "btn_palette_OK", "btn_palette_reset", "btn_palette_cancel", "lb_brightness_value", "lb_saturation_value", "lb_contrast_value", "lb_brightness", "lb_contrast", "lb_saturation"};
    QTest::newRow("wTitle_palette") << QStringLiteral("wTitle_palette")
        << QStringList{"lb_palette_title"};
    QTest::newRow("widget_slice") << QStringLiteral("widget_slice")
        << QStringList{"wTitle_slice", "btn_Slice_Invert", "btn_Slice_Confirm"};
    QTest::newRow("widget_slice_hint") << QStringLiteral("widget_slice_hint")
        << QStringList{"lb_hint_icon", "lb_hint_content"};
}

void TestMainWindowForm::siblingsStackInOrder()
{
    QFETCH(QString, parent);
    QFETCH(QStringList, bottomToTop);
    QWidget *widget = named(window, parent);
    QVERIFY(widget);
    // Comparing the whole list makes an added, a removed and a reordered child fail alike.
    QCOMPARE(formChildren(widget), bottomToTop);
}

// An empty hover picture means that the sheet has neither a hover nor a pressed rule, and an empty
// disabled picture that it has no disabled rule. The file names are written out in full because
// their endings do not follow one pattern: both "_press" and "-pressed" occur.
void TestMainWindowForm::pictureButtonCarriesThreeStateStyle_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("normal");
    QTest::addColumn<QString>("hover");
    QTest::addColumn<QString>("pressed");
    // The picture a disabled button shows; the preset views are only ever
    // disabled together with their hidden menu.
    QTest::addColumn<QString>("disabled");
    QTest::newRow("pushButton_Texture") << "pushButton_Texture" << "btn-texture-off.png" << "btn-texture-off-hover.png" << "btn-texture-off_press.png" << "btn-texture-disable.png";
    QTest::newRow("pushButton_ViewHover") << "pushButton_ViewHover" << "btn-view.png" << "btn-view-hover.png" << "btn-view_press.png" << "btn-view-disable.png";
    QTest::newRow("pushButton_Info") << "pushButton_Info" << "btn-model-info.png" << "btn-model-info-hover.png" << "btn-model-info_press.png" << "btn-model-info-disable.png";
    QTest::newRow("pushButton_ToolBar_Save") << "pushButton_ToolBar_Save" << "btn-save.png" << "btn-save-hover.png" << "btn-save_press.png" << "btn-save-disable.png";
    QTest::newRow("pushButton_ToolBar_Open") << "pushButton_ToolBar_Open" << "btn-open.png" << "btn-open-hover.png" << "btn-open_press.png" << "btn-open-disable.png";
    QTest::newRow("pushButton_ToolBar_Scan") << "pushButton_ToolBar_Scan" << "btn-scan.png" << "btn-scan-hover.png" << "btn-scan_press.png" << "btn-scan-disable.png";
    // In its normal state this button already shows the picture for the disabled state, and it has
    // no hover or pressed rule. The same holds for btn_Redo.
    QTest::newRow("btn_Undo") << "btn_Undo" << "btn-undo-disable.png" << "" << "" << "btn-undo-disable.png";
    QTest::newRow("btn_Redo") << "btn_Redo" << "btn-redo-disable.png" << "" << "" << "btn-redo-disable.png";
    QTest::newRow("btn_Slice") << "btn_Slice" << "btn-slice.png" << "btn-slice-hover.png" << "btn-slice-pressed.png" << "btn-slice-disable.png";
    QTest::newRow("btn_palette") << "btn_palette" << "btn-color-panel.png" << "btn-color-panel-hover.png" << "btn-color-panel-pressed.png" << "btn-color-panel-disable.png";
    QTest::newRow("btn_Slice_Invert") << "btn_Slice_Invert" << "btn-invert.png" << "btn-invert-hover.png" << "btn-invert-pressed.png" << "btn-invert-disable.png";
    QTest::newRow("btn_Slice_Confirm") << "btn_Slice_Confirm" << "btn-delete.png" << "btn-delete-hover.png" << "btn-delete-pressed.png" << "btn-delete-disable.png";
    QTest::newRow("pushButton_LeftView") << "pushButton_LeftView" << "btn-left-view.png" << "btn-left-view-hover.png" << "btn-left-view_press.png" << "";
    QTest::newRow("pushButton_RightView") << "pushButton_RightView" << "btn-right-view.png" << "btn-right-view-hover.png" << "btn-right-view_press.png" << "";
    QTest::newRow("pushButton_TopView") << "pushButton_TopView" << "btn-top-view.png" << "btn-top-view-hover.png" << "btn-top-view_press.png" << "";
    QTest::newRow("pushButton_BottomView") << "pushButton_BottomView" << "btn-bottom-view.png" << "btn-bottom-view-hover.png" << "btn-bottom-view_press.png" << "";
    QTest::newRow("pushButton_FrontView") << "pushButton_FrontView" << "btn-front-view.png" << "btn-front-view-hover.png" << "btn-front-view_press.png" << "";
    QTest::newRow("pushButton_BackView") << "pushButton_BackView" << "btn-back-view.png" << "btn-back-view-hover.png" << "btn-back-view_press.png" << "";
    QTest::newRow("pushButton_ResetView") << "pushButton_ResetView" << "btn-reset-view.png" << "btn-reset-view-hover.png" << "btn-reset-view_press.png" << "";
}

void TestMainWindowForm::pictureButtonCarriesThreeStateStyle()
{
    QFETCH(QString, button);
    QFETCH(QString, normal);
    QFETCH(QString, hover);
    QFETCH(QString, pressed);
    QFETCH(QString, disabled);
    QWidget *widget = named(window, button);
    QVERIFY(widget);
    // The rules are appended in a fixed order, so the comparison pins their order too. That
    // matters because among equally specific rules the last one wins in Qt: a pressed button is
    // usually hovered as well, and shows its pressed picture only if that rule comes after the
    // hover rule.
    QString expected = pictureRule(QStringLiteral("QPushButton"), normal);
    if (!hover.isEmpty()) {
        expected += pictureRule(QStringLiteral("QPushButton::hover"), hover);
        expected += pictureRule(QStringLiteral("QPushButton::pressed"), pressed);
    }
    if (!disabled.isEmpty())
        expected += pictureRule(QStringLiteral("QPushButton::disabled"), disabled);
    QCOMPARE(squeezed(widget->styleSheet()), squeezed(expected));
}

void TestMainWindowForm::styleSheetIsExact_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("sheet");
    // Sheets whose exact text matters beyond blanks: a leading blank, a
    // font shorthand, a disabled state, a name selector, bare declarations.
    QTest::newRow("nickname") << "lb_nickname_2" << " color: #262626;";
    QTest::newRow("dark rectangle") << "widget_background" << "background-color: rgba(0, 0, 0, 100);";
    QTest::newRow("value label") << "lb_brightness_value" << "color: #010101;";
    QTest::newRow("palette title") << "lb_palette_title" << "color: rgb(255, 255, 255);";
    // These buttons use border-image, which Qt stretches to the size of the widget, whereas a
    // background-image keeps its own size. The text is one unbroken line because the test removes
    // line breaks and indentation from the actual sheet before it compares.
    const QString crop = QStringLiteral(
        "QPushButton{background-color: transparent;border-image: url(:/icon/picture/btn-preview-range-normal.png);"
        "border: none;}"
        "QPushButton::hover{background-color: transparent;border-image: url(:/icon/picture/btn-preview-range-hover.png);"
        "border: none;}"
        "QPushButton::pressed{background-color: transparent;"
        "border-image: url(:/icon/picture/btn-preview-range-pressed.png);border: none;}"
        "QPushButton::disabled{background-color: transparent;"
        "border-image: url(:/icon/picture/btn-preview-range-disable.png);border: none;}");
    QTest::newRow("crop 1") << "pushButton_CutImg1" << crop;
    QTest::newRow("crop 2") << "pushButton_CutImg2" << crop;
    QString camera = crop;
    // The camera settings buttons share the structure of the crop buttons and differ only in their
    // files. The replaced part occurs solely in the four picture names, so
    // btn-preview-range-hover.png turns into btn-camera-setting-hover.png and the rest of the
    // sheet stays the same.
    camera.replace(QStringLiteral("btn-preview-range"), QStringLiteral("btn-camera-setting"));
    QTest::newRow("camera settings 1") << "pushButton_CamSet1" << camera;
    QTest::newRow("camera settings 2") << "pushButton_CamSet2" << camera;
    QTest::newRow("information title") << "lb_InfoTitle" << "color: rgb(0, 0, 0);font: 75 10pt \"Roboto1200310\";";
    QTest::newRow("shaded") << "lb_Info_Vertices_value" << "background-color: #ededed;";
    QTest::newRow("shaded black") << "lb_Info_Create" << "background-color: #ededed;QLabel{color: rgb(0, 0, 0);}";
    QTest::newRow("black") << "lb_Info_Faces" << "QLabel{color: rgb(0, 0, 0);}";
    // The name selector limits the picture to the card itself. Without a selector the declarations
    // would also apply to the child widgets, and the labels and buttons on the card would repeat
    // the background.
    QTest::newRow("user card") << "widget_UserInfo"
                               << "#widget_UserInfo{background-color: transparent;"
                                  "background-image: url(:/icon/picture/user-info-bg.png);}";
    // All three states use the same picture and differ in the colour behind it: transparent, then
    // #a14ba0, then #741d73, the colours that the menu bar uses for its selected and pressed
    // items.
    QTest::newRow("user button") << "btn_user"
        << "QPushButton{background-color: transparent;background-image: url(:/icon/picture/btn-user-info.png);border: none;}"
           "QPushButton::hover{background-color: #a14ba0;background-image: url(:/icon/picture/btn-user-info.png);border: none;}"
           "QPushButton::pressed{background-color: #741d73;background-image: url(:/icon/picture/btn-user-info.png);border: none;}";
    // Shared by both buttons, which occupy the same place on the user card, so that they look
    // alike. The pressed state swaps the normal colours: white text on rgb(136, 68, 135).
    const QString signIn = QStringLiteral(
        "QPushButton{background-color: rgb(255, 255, 255);color: rgb(136, 68, 135);border: none;}"
        "QPushButton::hover{background-color: rgb(237, 237, 237);color: rgb(136, 68, 135);border: none;}"
        "QPushButton::pressed{background-color: rgb(136, 68, 135);color: rgb(255, 255, 255);border: none;}");
    QTest::newRow("login") << "btn_login" << signIn;
    QTest::newRow("logout") << "btn_logout" << signIn;
    // Samples one minus button; the plus row does the same for its kind. The other minus and plus
    // buttons of the palette have no row here, so a change to their sheets does not show up in
    // this test.
    QTest::newRow("minus") << "btn_contrast_minus"
                           << "QPushButton{background-color: transparent;image: url(:/icon/picture/ic-minus.png);border: none;}";
    QTest::newRow("plus") << "btn_saturation_plus"
                          << "QPushButton{background-color: transparent;image: url(:/icon/picture/ic-plus.png);border: none;}";
    QTest::newRow("palette button") << "btn_palette_reset"
        << "QPushButton{color: rgb(136, 68, 135);font-family: Roboto1200310;font-size: 10pt;}"
           "QPushButton::hover{background-image: url(:/icon/picture/btn-dialog-hover.png);color: rgb(136, 68, 135);"
           "font-family: Roboto1200310;font-size: 10pt;}"
           "QPushButton::pressed{background-image: url(:/icon/picture/btn-dialog-pressed.png);"
           "background-color: rgb(93, 93, 93);color: rgb(255, 255, 255);font-family: Roboto1200310;font-size: 10pt;}";
    // A sheet also applies to the descendants of its widget, so the panel's sheet styles the three
    // sliders inside it, while the name selector keeps border and background on the panel alone.
    // The filled part of the groove, #884487, is the colour of the title bar in hexadecimal: 0x88
    // = 136, 0x44 = 68, 0x87 = 135. The negative margin lets the handle extend 16 pixels above and
    // below the 4 pixel groove.
    QTest::newRow("palette") << "widget_palette"
        << "QWidget#widget_palette{border: 1px solid grey;background-color: rgb(255, 255, 255);}"
           "QSlider::groove:horizontal{border:none;height: 4px;background: #9AD9EB;margin: 2px 0;}"
           "QSlider::handle:horizontal{image: url(:/icon/picture/btn-indicator.png);margin: -16px 0;}"
           "QSlider::add-page{border:none;height: 4px;background: #999999;margin: 2px 0;}"
           "QSlider::sub-page{border:none;height: 4px;background: #884487;margin: 2px 0;}";
    QTest::newRow("palette title bar") << "wTitle_palette" << "background-color: rgb(136, 68, 135);";
    QTest::newRow("slice title bar") << "wTitle_slice" << "background-color: rgb(136, 68, 135);";
    QTest::newRow("slice panel") << "widget_slice"
                                 << "QWidget#widget_slice{border: 1px solid grey;background-color: rgb(255, 255, 255);}";
    // Its picture keeps its corners when the panel grows for a longer hint.
    QTest::newRow("slice hint") << "widget_slice_hint"
                                << "QWidget#widget_slice_hint{border-image: url(:/icon/picture/ic-hint-bg.png) 8 8 8 8 "
                                   "stretch;border-width: 8px;}";
    QTest::newRow("hint icon") << "lb_hint_icon"
                               << "background-color: transparent;background-image: url(:/icon/picture/ic-hint.png);";
    QTest::newRow("hint text") << "lb_hint_content" << "background-color: transparent;color: rgb(255, 255, 255);";
    QTest::newRow("banner close") << "btn_CloseBanner"
                                  << "background-color: transparent;border-image: url(:/icon/picture/btn-close.png);";
    QTest::newRow("information panel") << "widget_Info"
                                       << "QWidget#widget_Info{border: 1px solid #585858;background-color: rgb(255, 255, 255);}";
    QTest::newRow("information table") << "widget_InfoContent" << "QWidget#widget_InfoContent{border: 1px solid #acacac;}";
    // The menus take their look from this sheet as well, because they are descendants of the bar.
    // The height of 28px belongs together with the geometry that menusHoldTheirActionsInOrder()
    // expects. The blank before the colon in "color : white" is part of the compared text.
    QTest::newRow("menu bar") << "menuBar"
        << "QMenuBar{background-color: rgb(136, 68, 135);color : white;height: 28px;}"
           "QMenuBar::item{spacing: 50px;padding-left: 8px;padding-right: 8px;background-color: rgb(136, 68, 135);}"
           "QMenuBar::item:selected{background-color: #a14ba0;}"
           "QMenuBar::item:pressed{background-color: #741d73;}"
           "QMenu{background-color: rgb(255, 255, 255);color : white;margin:1px;}"
           "QMenu::item{color : black;background-color: rgb(255, 255, 255);}"
           "QMenu::item:selected{color : white;background-color: #a14ba0;}"
           "QMenu::item:pressed{color : white;background-color: #741d73;}"
           "QMenuBar::item:disabled{color: rgb(171, 171, 171);}"
           "QMenu::item:disabled{color: rgb(171, 171, 171);background-color: rgb(255, 255, 255);}";
    // Makes sure that a plain group box has no sheet at all, since one set here would reach its
    // children.
    QTest::newRow("no sheet") << "groupBox_Hint" << "";
}

void TestMainWindowForm::styleSheetIsExact()
{
    QFETCH(QString, widget);
    QFETCH(QString, sheet);
    QWidget *w = named(window, widget);
    QVERIFY(w);
    // Line breaks and indentation carry no meaning; blanks inside a
    // declaration do, and so does a leading blank of a bare declaration.
    QString actual = w->styleSheet();
    // Removes a line break together with the white space that follows it, so a rule spread over
    // indented lines is joined into one line with "border: none;" intact. The leading blank of the
    // lb_nickname_2 sheet survives, because no line break precedes it.
    actual.remove(QRegularExpression(QStringLiteral("\\n\\s*")));
    QCOMPARE(actual, sheet);
}

// Paths are complete resource names, including the "@2x" of the high resolution files and the
// blank in the name of the small thumbnail. They have to match the resource exactly.
void TestMainWindowForm::labelShowsItsPicture_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("picture");
    QTest::newRow("label_Environment_pic") << "label_Environment_pic" << ":/icon/picture/btn-expand-sub-menu@2x.png";
    QTest::newRow("label_Quality_pic") << "label_Quality_pic" << ":/icon/picture/btn-expand-sub-menu@2x.png";
    QTest::newRow("label_CustomMinLight") << "label_CustomMinLight" << ":/icon/picture/ic-env-min-disable@2x.png";
    QTest::newRow("label_CustomMaxLight") << "label_CustomMaxLight" << ":/icon/picture/ic-env-max-disable@2x.png";
    QTest::newRow("label_hint_pic") << "label_hint_pic" << ":/icon/picture/ic-hint@2x.png";
    QTest::newRow("label_CalibBackground") << "label_CalibBackground" << ":/icon/picture/message-box-bg@2x.png";
    QTest::newRow("label_Purple") << "label_Purple" << ":/icon/picture/progress-bar-fill-all@2x.png";
    QTest::newRow("label_GreyLeft") << "label_GreyLeft" << ":/icon/picture/ic-fill-begin-01-grey.png";
    QTest::newRow("label_GreyRight") << "label_GreyRight" << ":/icon/picture/ic-fill-end-02-grey.png";
    QTest::newRow("label_hint_cloud_pic") << "label_hint_cloud_pic" << ":/icon/picture/ic-hint@2x.png";
    QTest::newRow("label_Mode_tool_bg") << "label_Mode_tool_bg" << ":/icon/picture/tool-shelf-bg1@2x.png";
    QTest::newRow("label_ToolBar_bg") << "label_ToolBar_bg" << ":/icon/picture/tool-bar-bg@2x.png";
    QTest::newRow("lb_thumbnail_small") << "lb_thumbnail_small" << ":/icon/picture/Logout thumbnail_transparent.png";
    QTest::newRow("lb_thumbnail") << "lb_thumbnail" << ":/icon/picture/ic-user-logout-thumbnail-large.png";
    QTest::newRow("lb_InfoIcon") << "lb_InfoIcon" << ":/icon/picture/ic-info.png";
    QTest::newRow("label_Mode_menu_bg") << "label_Mode_menu_bg" << ":/icon/picture/view-sub-menu-bg@2x.png";
}

void TestMainWindowForm::labelShowsItsPicture()
{
    QFETCH(QString, label);
    QFETCH(QString, picture);
    auto *l = window->findChild<QLabel *>(label);
    QVERIFY(l);
    // Checked before the label is looked at, so that a picture absent from the resources is
    // reported as such and not as a fault of the label.
    QVERIFY2(QFile::exists(picture), qPrintable(picture));
    // This overload returns the pixmap by value, and a label without a picture gives a null
    // pixmap, so the next line can test it without handling a null pointer.
    const QPixmap shown = l->pixmap(Qt::ReturnByValue);
    QVERIFY2(!shown.isNull(), qPrintable(label + QStringLiteral(" shows no picture")));
    // A label does not remember which file its picture came from, so the file is loaded again and
    // the contents are compared. QPixmap has no comparison of its own, hence the conversion to
    // QImage.
    QCOMPARE(shown.toImage(), QPixmap(picture).toImage());
}

void TestMainWindowForm::everyPictureNamedInAStyleSheetExists()
{
    // Captures a resource path up to the closing bracket: url(:/icon/picture/btn-view.png) yields
    // ":/icon/picture/btn-view.png". Text after the bracket, such as the "8 8 8 8 stretch" of a
    // border-image, is left out, and so are URLs that do not start with ":/".
    const QRegularExpression url(QStringLiteral("url\\((:/[^)]+)\\)"));
    QStringList missing;
    int count = 0;
    QList<QWidget *> all = window->findChildren<QWidget *>();
    // findChildren() does not return the window itself, so it is added to have its own sheet
    // searched too.
    all << window;
    // qAsConst() keeps the loop from detaching, and thereby copying, the non-const list.
    for (QWidget *w : qAsConst(all)) {
        auto it = url.globalMatch(w->styleSheet());
        while (it.hasNext()) {
            const QString path = it.next().captured(1);
            ++count;
            // Loading the picture is stricter than asking whether the file exists, because a file
            // that cannot be decoded fails as well.
            if (QPixmap(path).isNull())
                missing << w->objectName() + QStringLiteral(": ") + path;
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    // Keeps the test from passing with nothing checked, for instance if the pattern stopped
    // matching. Mentions are counted, not distinct files: the rows of the picture button table
    // account for 65, and the four crop and camera buttons, with four pictures each, for another
    // 16.
    QVERIFY(count >= 80);
    // The cancel button's icon comes from a file of its own.
    auto *cancel = window->findChild<QPushButton *>(QStringLiteral("pushButton_CancelProgress"));
    // This button carries its picture as an icon and not in a sheet, so the search above cannot
    // see it. The null check comes first in the condition and protects the access to the icon. The
    // size of 27 x 27 equals that of the button, so the icon fills it.
    QVERIFY(cancel && !cancel->icon().pixmap(27, 27).isNull());
    QCOMPARE(cancel->iconSize(), QSize(27, 27));
}

// The weight of 50 is QFont::Normal on Qt's scale of 0 to 99. The rows mix widgets that have a
// size of their own with widgets that take it over, to show that setting one attribute leaves the
// others inherited.
void TestMainWindowForm::fontsSetOnlyTheirOwnAttributes_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("kerning");
    // A size alone inherits family and kerning off from the window; a
    // family alone inherits the size of its parent.
    QTest::newRow("SCAN, 9 pt") << "pushButton_Start" << 9 << 50 << false;
    // The one row with kerning on: the label turns it on itself, while the remaining widgets
    // listed here keep the window's setting, which windowFrameAndStartState() expects to be off.
    QTest::newRow("environment header, kerning on") << "label_Environment" << 9 << 50 << true;
    QTest::newRow("expand button, window size") << "pushButton_Environment" << 12 << 50 << false;
    QTest::newRow("quality choice") << "pushButton_Medium" << 10 << 50 << false;
    QTest::newRow("view button, window size") << "pushButton_LeftView" << 12 << 50 << false;
    QTest::newRow("nickname, 10 pt") << "lb_nickname" << 10 << 50 << false;
    QTest::newRow("progress text") << "label_Percentage" << 10 << 50 << false;
    QTest::newRow("user card") << "widget_UserInfo" << 8 << 50 << false;
    QTest::newRow("information table") << "widget_InfoContent" << 8 << 50 << false;
    QTest::newRow("menu bar") << "menuBar" << 9 << 50 << false;
}

void TestMainWindowForm::fontsSetOnlyTheirOwnAttributes()
{
    QFETCH(QString, widget);
    QFETCH(int, pointSize);
    QFETCH(int, weight);
    QFETCH(bool, kerning);
    QWidget *w = named(window, widget);
    QVERIFY(w);
    // font() returns the font after inheritance, so the values include what the parents pass on
    // and not just what the form sets on this widget.
    QCOMPARE(w->font().family(), WindowFamily);
    QCOMPARE(w->font().pointSize(), pointSize);
    QCOMPARE(w->font().weight(), weight);
    QCOMPARE(w->font().kerning(), kerning);
}

void TestMainWindowForm::slidersStartAtTheirValues_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("step");
    // With a step of 1000 on a range of 0 to 10000, ten single steps lead from one end to the
    // other. The three palette sliders start in the middle of 0 to 100 and move by 1.
    QTest::newRow("custom light") << "horizontalSlider_CustomLight" << 10000 << 0 << 1000;
    QTest::newRow("brightness") << "slider_brightness" << 100 << 50 << 1;
    QTest::newRow("contrast") << "slider_contrast" << 100 << 50 << 1;
    QTest::newRow("saturation") << "slider_saturation" << 100 << 50 << 1;
}

void TestMainWindowForm::slidersStartAtTheirValues()
{
    QFETCH(QString, slider);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(int, step);
    auto *s = window->findChild<QSlider *>(slider);
    QVERIFY(s);
    QCOMPARE(s->orientation(), Qt::Horizontal);
    QCOMPARE(s->minimum(), 0);
    QCOMPARE(s->maximum(), maximum);
    QCOMPARE(s->value(), value);
    QCOMPARE(s->singleStep(), step);
    // Values outside the range are clamped and not rejected: for the brightness slider 107 becomes
    // 100 and -3 becomes 0. This shows that the limits really take effect. The start value is set
    // again at the end because the window is shared with the other tests.
    s->setValue(maximum + 7);
    QCOMPARE(s->value(), maximum);
    s->setValue(-3);
    QCOMPARE(s->value(), 0);
    s->setValue(value);
}

void TestMainWindowForm::menusHoldTheirActionsInOrder()
{
    // QMainWindow::menuBar() creates an empty bar if none has been set, so a mere null check would
    // prove nothing. Comparing it with the form's bar shows that the form's own bar is installed.
    QCOMPARE(window->menuBar(), ui->menuBar);
    QStringList menus, titles;
    for (QAction *a : ui->menuBar->actions()) {
        // Each entry of the bar has to open a menu; the next line dereferences that menu.
        QVERIFY(a->menu());
        menus << a->menu()->objectName();
        titles << a->text();
    }
    QCOMPARE(menus, QStringList({"menuFile", "menuSetting", "menuHelp"}));
    QCOMPARE(titles, QStringList({"File", "Settings", "Help"}));
    // Pairs each menu with the object names of its actions from top to bottom.
    const QList<QPair<QMenu *, QStringList>> entries = {
        {ui->menuFile, {"actionImport_Mesh", "actionExport_Mesh", "actionNew_Scan"}},
        {ui->menuSetting, {"actionPreference", "actionCalibration"}},
        {ui->menuHelp, {"actionAbout_Velasca_Vexa", "actionCheck_for_Update", "actionThings_to_Know"}},
    };
    for (const auto &entry : entries) {
        QStringList names;
        for (QAction *a : entry.first->actions()) {
            // Separators are actions too and would add empty names to the list. Together with the
            // three checks that follow, this states that the menus contain plain commands without
            // shortcut, icon or check mark.
            QVERIFY(!a->isSeparator());
            QVERIFY(a->shortcut().isEmpty());
            QVERIFY(a->icon().isNull());
            QVERIFY(!a->isCheckable());
            // The actions belong to the window and the menus merely refer to them, so removing one
            // from a menu does not delete it.
            QCOMPARE(a->parent(), window);
            QCOMPARE(a->font().family(), WindowFamily);
            names << a->objectName();
        }
        QCOMPARE(names, entry.second);
    }
    QCOMPARE(ui->menuSetting->font().family(), WindowFamily);
    QCOMPARE(ui->actionAbout_Velasca_Vexa->toolTip(), QStringLiteral("About Velasca Color"));
    QCOMPARE(ui->menuBar->geometry(), QRect(0, 0, 1366, 28));
    QCOMPARE(ui->menuBar->cursor().shape(), Qt::ArrowCursor);
    // The eight actions, in creation order, are the window's children.
    QStringList actions;
    // Restricting the search to direct children leaves out actions that belong to deeper objects,
    // such as the action each menu has for itself. The order is that of creation, not of the
    // menus: actionNew_Scan is third in the File menu but sixth here.
    for (QAction *a : window->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
        if (!a->objectName().isEmpty())
            actions << a->objectName();
    QCOMPARE(actions, QStringList({"actionImport_Mesh", "actionExport_Mesh", "actionAbout_Velasca_Vexa",
                                   "actionPreference", "actionCalibration", "actionNew_Scan",
                                   "actionCheck_for_Update", "actionThings_to_Know"}));
}

void TestMainWindowForm::windowFrameAndStartState()
{
    QCOMPARE(window->objectName(), QStringLiteral("MainWindow"));
    QCOMPARE(window->size(), QSize(1366, 768));
    QCOMPARE(window->font().family(), WindowFamily);
    QCOMPARE(window->font().pointSize(), 12);
    QVERIFY(!window->font().kerning());
    QCOMPARE(window->centralWidget(), ui->centralWidget);
    // Like menuBar(), statusBar() creates a bar on demand, so the comparison is what proves that
    // the form supplies it.
    QCOMPARE(window->statusBar(), ui->statusBar);
    QCOMPARE(ui->statusBar->maximumHeight(), 2);
    // The page tests rely on these positions: camera is 0, cloud 1 and model 2.
    QCOMPARE(ui->stackedWidget->count(), 3);
    QCOMPARE(ui->stackedWidget->widget(0), ui->page_camera);
    QCOMPARE(ui->stackedWidget->widget(1), ui->page_cloud);
    QCOMPARE(ui->stackedWidget->widget(2), ui->page_model);
    QCOMPARE(ui->stackedWidget->currentIndex(), 0);
    // The form hides and disables nothing.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->objectName().startsWith(QLatin1String("qt_")) || w->objectName().isEmpty() || w->isWindow())
            continue;
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        // isHidden() tells whether a widget was hidden explicitly. isVisible() would be of no use
        // here, as it is false for all children until the window is shown. Children of the stack
        // are excepted because QStackedWidget itself hides the pages that are not current.
        QVERIFY2(!w->isHidden() || w->parentWidget() == ui->stackedWidget, qPrintable(w->objectName()));
    }
    // Fixed sizes of the user corner, which a bar layout takes over later.
    QCOMPARE(ui->lb_nickname->minimumSize(), QSize(151, 20));
    QCOMPARE(ui->lb_nickname->maximumSize(), QSize(151, 20));
    QCOMPARE(ui->btn_user->maximumSize(), QSize(14, 14));
    QCOMPARE(ui->widget_UserInfo->minimumSize(), QSize(260, 126));
    QCOMPARE(ui->lb_thumbnail_small->maximumSize(), QSize(28, 28));
    QCOMPARE(ui->lb_CycleBanner->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(ui->lb_CycleBanner->hasScaledContents());
    QVERIFY(ui->btn_palette_OK->isFlat());
    QVERIFY(ui->lb_hint_content->wordWrap());
    QCOMPARE(ui->lb_hint_content->alignment(), Qt::AlignLeft | Qt::AlignTop);
}

// Sets up a second window of its own, so the shared one keeps its name. The widgets created for it
// are destroyed together with the local window at the end of the test.
void TestMainWindowForm::presetWindowNameIsKept()
{
    QMainWindow other;
    other.setObjectName(QStringLiteral("ScannerWindow"));
    Ui_MainWindow form;
    form.setupUi(&other);
    QCOMPARE(other.objectName(), QStringLiteral("ScannerWindow"));
}

void TestMainWindowForm::clickOnTheViewReachesThePageStack()
{
    window->show();
    // The hit tests below need the window shown and its layout settled, so the test waits until
    // the windowing system has exposed it, and fails if that does not happen in time.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // geometry() is relative to the parent, the central widget, which is also the coordinate
    // system childAt() expects. The rectangle 139,73 with 1203 x 607 has its centre at 740,376.
    const QPoint centre = ui->widget_View->geometry().center();
    QWidget *hit = ui->centralWidget->childAt(centre);
    QVERIFY(hit);
    // The point lies inside widget_View, yet the hit must belong to the page stack stacked above
    // it. childAt() returns the deepest widget, usually something on the current page, so
    // descendants of the stack count as well.
    QVERIFY2(hit == ui->stackedWidget || ui->stackedWidget->isAncestorOf(hit), qPrintable(hit->objectName()));
    // The palette, slice and slice-hint panels float above the page stack.
    for (QWidget *panel : {ui->widget_palette, ui->widget_slice, ui->widget_slice_hint}) {
        // Two pixels inside the corner the palette answers with its title bar, a descendant, and
        // the slice hint with the panel itself, because its icon starts only at 25,13. The slice
        // panel's point, 202,59, also lies within the palette's rectangle, so the check covers the
        // order among the panels too.
        QWidget *top = ui->centralWidget->childAt(panel->geometry().topLeft() + QPoint(2, 2));
        QVERIFY(top == panel || panel->isAncestorOf(top));
    }
}

void TestMainWindowForm::pagesCanBeShownAndScreenshotted_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("camera") << 0;
    QTest::newRow("cloud") << 1;
    QTest::newRow("model") << 2;
}

void TestMainWindowForm::pagesCanBeShownAndScreenshotted()
{
    QFETCH(int, page);
    // Lets this test run by itself, when no earlier test has shown the window.
    if (!window->isVisible()) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    ui->stackedWidget->setCurrentIndex(page);
    QCOMPARE(ui->stackedWidget->currentIndex(), page);
    // Processes events for a moment, so that the page change is laid out and painted before the
    // window is captured.
    QTest::qWait(50);
    const QImage shot = window->grab().toImage();
    // A capture has device pixels: at a ratio of 2 the 1366 x 768 window gives an image of 2732 x
    // 1536.
    QCOMPARE(shot.size(), window->size() * shot.devicePixelRatio());
    // The name of the current page is part of the file name, so the three rows write three files,
    // for example mainwindow_form_page_camera.png.
    const QString file = QDir(testenv::artefactDir()).filePath(
        QStringLiteral("mainwindow_form_%1.png").arg(ui->stackedWidget->currentWidget()->objectName()));
    // Saved before the pixels are compared, so the picture is available for inspection when the
    // comparison fails.
    QVERIFY(shot.save(file));

    // The screenshot shows this page: wherever the page's own picture differs
    // from both other pages' (and no panel floats over the page stack), the
    // screenshot has the page's pixel.
    QVector<QImage> pages;
    // grab() renders a widget even while it is hidden, which gives a reference picture of each
    // page without switching to it. The common RGB32 format makes the pixel values directly
    // comparable with those of the screenshot.
    for (int i = 0; i < ui->stackedWidget->count(); ++i)
        pages << ui->stackedWidget->widget(i)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Collects, in window coordinates, the rectangles of the visible siblings of the page stack.
    // Siblings below the stack, such as widget_View, are included as well, so the comparison uses
    // only the area that none of them touches.
    QRegion floating;
    for (QObject *child : ui->centralWidget->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && w != ui->stackedWidget && w->isVisible())
            floating += QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    }
    const QImage screen = shot.convertToFormat(QImage::Format_RGB32);
    // Converts page coordinates to window coordinates. With the central widget directly below the
    // 28 pixel menu bar the origin is 0,28, and the page's pixel 10,20 is looked up at 10,48 in
    // the screenshot.
    const QPoint origin = ui->stackedWidget->mapTo(window, QPoint(0, 0));
    const QImage &own = pages.at(page);
    int probes = 0;
    int matching = 0;
    // Taking every second pixel in both directions reads a quarter of the page, which keeps the
    // loop short and still leaves plenty of samples.
    for (int y = 0; y < own.height(); y += 2) {
        for (int x = 0; x < own.width(); x += 2) {
            const QPoint at = origin + QPoint(x, y);
            // Points outside the screenshot are skipped as well, because QImage::pixel() must not
            // be called with a position outside the image.
            if (floating.contains(at) || !screen.rect().contains(at))
                continue;
            // A pixel tells the pages apart only if it differs from the same pixel of both others.
            // For page 1 that means comparing with pages 0 and 2; the page itself is passed over
            // by "other == page". Once the value is false, the remaining images are no longer
            // read.
            bool distinct = true;
            for (int other = 0; other < pages.size(); ++other)
                distinct = distinct && (other == page || pages.at(other).pixel(x, y) != own.pixel(x, y));
            if (!distinct)
                continue;
            ++probes;
            matching += screen.pixel(at) == own.pixel(x, y);
        }
    }
    // Demands a real sample. With no distinct pixels at all the next check would read 0 >= 0 and
    // pass without having compared anything.
    QVERIFY2(probes > 500, qPrintable(QString::number(probes)));
    // Requires 98 percent agreement in whole numbers: of 1000 probes 980 must match, since 979 *
    // 100 = 97900 is less than 98000. A full 1366 x 716 page gives at most 683 * 358 = 244514
    // probes, so the products stay far within the range of int.
    QVERIFY2(matching * 100 >= probes * 98, qPrintable(QStringLiteral("%1 of %2").arg(matching).arg(probes)));
}

// Supplies main() with a QApplication, which the widgets need, and runs the slots of the class.
// The moc file is included after it because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestMainWindowForm)
#include "tst_gui_mainwindow_form.moc"
