/*
 * Supplies the main window's base look as data: style sheet texts, a table that pairs widget names
 * with kinds of sheet, and two fixed rectangles. MainWindow::uiOutlookSetting() hands the table to
 * formapply for the current language and sets the rectangles itself, while sheet() turns a kind
 * into its text. The language index matters in one way only: the Russian index swaps the section
 * header and scan button sheets and widens the scan button. Nothing here changes at run time, so
 * the same index gives the same look on each call.
 */
#include "mainwindow/outlookstyle.h"

namespace outlookstyle {

namespace {

// Compared with the LanguageIndex that the window passes in, so it has to follow any renumbering
// of the languages.
const int RussianIndex = 11;

// A button that cannot be clicked shows it in the house's mid grey,
// rgb(171, 171, 171), or by its grey picture; each sheet's disabled rule comes
// last so that it wins over the hover and pressed rules.
const QString sheets[] = {
    // LoadingPlaceholder
    QStringLiteral("QLabel , QLabel::item { background-color: rgb(240, 240, 240);border:0px;}"),
    // CentralBackground
    QStringLiteral("QWidget , QWidget::item { background-color: rgb(255, 255, 255);}"),
    // SectionHeader
    QStringLiteral("QLabel , QLabel::item { background-color: rgb(171, 171, 171); padding-left: 1px;color:white;border:0px;font-family: Roboto1200310;font-size: 10pt;}"),
    // ScanButton
    QStringLiteral("QPushButton{background-color: transparent;border-image: url(:/icon/picture/btn-scan-normal.png);border: none;text-align : right;padding-right: 4px;color: rgb(136, 68, 135);font-size: 9pt;}QPushButton::hover {background-color: transparent;border-image: url(:/icon/picture/btn-scanStart-hover.png);border: none;text-align : right;padding-right: 4px;color: rgb(136, 68, 135);font-size: 9pt;}QPushButton::pressed {background-color: transparent;border-image: url(:/icon/picture/btn-scanStart-pressed.png);border: none;text-align : right;padding-right: 4px;color: rgb(200, 200, 200);font-size: 9pt;}QPushButton::disabled {background-color: transparent;border-image: url(:/icon/picture/btn-scanStart-disable.png);border: none;text-align : right;padding-right: 4px;color: rgb(171, 171, 171);font-size: 9pt;}"),
    // LeftPanel
    QStringLiteral("QGroupBox , QGroupBox::item { background-color: rgb(242, 242, 242); border:0px;font-family: Roboto1200310;font-size: 10pt;}"),
    // SelectedLabel
    QStringLiteral("QLabel , QLabel::item { background-color: rgb(136, 68, 135); color:white;border-style: solid;border-width: 1px;border-color: rgb(171, 171, 171);font-family: Roboto1200310;font-size: 10pt;text-align : left;padding-left: 35px;}"),
    // TransparentButton
    QStringLiteral("QPushButton , QPushButton::item { background-color: transparent;border:0px;}"),
    // TransparentLabel
    QStringLiteral("QLabel , QLabel::item { background-color: transparent;border:0px;}"),
    // SelectedChoice
    QStringLiteral("QPushButton , QPushButton::item { background-color: rgb(136, 68, 135); color:white;border-style: solid;border-width: 1px;border-color: rgb(171, 171, 171);font-family: Roboto1200310;font-size: 10pt;text-align : left;padding-left: 40px;}QPushButton::disabled { color: rgb(171, 171, 171);}"),
    // UnselectedChoice
    QStringLiteral("QPushButton , QPushButton::item { background-color: rgb(242, 242, 242); border-style: solid;border-width: 1px;border-color: rgb(171, 171, 171);color:rgb(54, 54, 54);font-family: Roboto1200310;font-size: 10pt;text-align : left;padding-left: 40px;}QPushButton::disabled { color: rgb(171, 171, 171);}"),
    // CustomLightFrame
    QStringLiteral("QLabel , QLabel::item { background-color: transparent;border-style: solid;border-width: 1px;border-color: rgb(171, 171, 171);color:rgb(54, 54, 54);font-family: Roboto1200310;font-size: 10pt;text-align : left;padding-left: 35px;}"),
    // TransparentSlider
    QStringLiteral("QSlider , QSlider::item { background-color: transparent;border:0px;}"),
    // UnselectedQuality
    QStringLiteral("QPushButton , QPushButton::item { background-color: rgb(242, 242, 242); color:dark;border-style: solid;border-width: 1px;border-color: rgb(171, 171, 171);color:rgb(54, 54, 54);font-family: Roboto1200310;font-size: 10pt;text-align : left;padding-left: 40px;}QPushButton::disabled { color: rgb(171, 171, 171);}"),
    // CameraImageFrame
    QStringLiteral("QLabel , QLabel::item { border-style: solid;border-width: 1px;border-color: rgb(171, 171, 171);}"),
    // TextureButton
    QStringLiteral("QPushButton{background-color: transparent;background-image: url(:/icon/picture/btn-texture-off.png);border: none;}QPushButton::hover {background-color: transparent;background-image: url(:/icon/picture/btn-texture-off-hover.png);border: none;}QPushButton::pressed {background-color: transparent;background-image: url(:/icon/picture/btn-texture-off_press.png);border: none;}QPushButton::disabled {background-color: transparent;background-image: url(:/icon/picture/btn-texture-disable.png);border: none;}"),
    // HintText
    QStringLiteral("QLabel , QLabel::item { color:rgb(54, 54, 54);border:0px;font-family: Roboto1200310;font-size: 10pt;}"),
    // FramedBox
    QStringLiteral("QGroupBox , QGroupBox::item { border-style: solid;border-width: 1px;border-color: rgb(171, 171, 171);font-family: Roboto1200310;font-size: 10pt;}"),
    // PlainBox
    QStringLiteral("QGroupBox , QGroupBox::item { border:0px;color:black;}"),
    // ViewBackground
    QStringLiteral("QLabel , QLabel::item { background-color: rgb(140, 140, 140);}"),
    // ProgressBox
    QStringLiteral("QGroupBox , QGroupBox::item { border:0px;font-family: Roboto1200310;font-size: 10pt;}"),
    // ProgressTrack
    QStringLiteral("QLabel , QLabel::item { background-color: rgb(117, 117, 117); border:0px;}"),
    // BorderlessLabel
    QStringLiteral("QLabel , QLabel::item { border:0px;}"),
    // ProgressText
    QStringLiteral("QLabel , QLabel::item { background-color: transparent;border:0px;font-family: Roboto1200310;color:rgb(255, 255, 255);font-size: 10pt;}"),
    // BorderlessBox
    QStringLiteral("QGroupBox , QGroupBox::item { border:0px;}"),
    // WhiteCaption
    QStringLiteral("QLabel , QLabel::item { background-color: transparent;border:0px;font-family: Roboto1200310;font-size: 10pt;color:white;}"),
    // BorderlessTextEdit
    QStringLiteral("QTextEdit , QTextEdit::item { border:0px;}"),
    // FontLabel
    QStringLiteral("QLabel , QLabel::item { font-family: Roboto1200310;font-size: 10pt;}"),
    // FontButton
    QStringLiteral("QPushButton , QPushButton::item { font-family: Roboto1200310;font-size: 10pt;}QPushButton::disabled { color: rgb(171, 171, 171);}"),
    // SectionHeaderRussian
    QStringLiteral("QLabel , QLabel::item { background-color: rgb(171, 171, 171); padding-left: 1px;color:white;border:0px;font-family: Roboto1200310;font-size: 9pt;}"),
    // ScanButtonRussian
    QStringLiteral("QPushButton{background-color: transparent;border-image: url(:/icon/picture/btn-scan-long-normal.png);border: none;text-align : right;padding-right: 4px;color: rgb(136, 68, 135);font-size: 7pt;}QPushButton::hover {background-color: transparent;border-image: url(:/icon/picture/btn-scan-long-hover.png);border: none;text-align : right;padding-right: 4px;color: rgb(136, 68, 135);font-size: 7pt;}QPushButton::pressed {background-color: transparent;border-image: url(:/icon/picture/btn-scan-long-pressed.png);border: none;text-align : right;padding-right: 4px;color: rgb(200, 200, 200);font-size: 7pt;}QPushButton::disabled {background-color: transparent;border-image: url(:/icon/picture/btn-scan-long-disable.png);border: none;text-align : right;padding-right: 4px;color: rgb(171, 171, 171);font-size: 7pt;}"),
};

}

// The kind's numeric value is the position in the array above, so the array must keep the order of
// the Sheet enum. An entry added to only one of them in the middle would shift the later kinds to
// a wrong sheet. For example, SectionHeader stands third in the array, so its value has to be 2.
// The array is filled during static initialisation, so do not call this from another file's static
// initialiser, which may run first.
QString sheet(Sheet which)
{
    // QString shares its data between copies, so returning by value does not duplicate the text.
    return sheets[int(which)];
}

// The sheets and the button rectangle both ask here, so they switch together. Index 11 gives true;
// any other value, even one that stands for no language, gives false and so the common look.
bool usesRussianVariant(int languageIndex)
{
    return languageIndex == RussianIndex;
}

// Builds a new table on each call. Widgets are given by object name, which the compiler cannot
// check against the form, so a widget renamed there must be renamed here too. Each name appears
// once, so no entry replaces an earlier one.
QVector<Assignment> styleTable(int languageIndex)
{
    const bool ru = usesRussianVariant(languageIndex);
    // Chosen once for the four section headers, so that they cannot differ from each other. Index
    // 11 gives them 9pt text, any other index 10pt.
    const Sheet header = ru ? Sheet::SectionHeaderRussian : Sheet::SectionHeader;
    // The Russian sheet has 7pt text instead of 9pt and the long pictures. They are border images,
    // which Qt stretches to the widget, so this choice must agree with the width from
    // scanButtonGeometry().
    const Sheet scan = ru ? Sheet::ScanButtonRussian : Sheet::ScanButton;
    // A Qt style sheet also reaches the widget's descendants, and a QWidget selector matches every
    // subclass. The white of centralWidget therefore spreads to the widgets inside it unless a
    // sheet of their own sets another background, which is why many entries say transparent
    // explicitly. Among the light and quality buttons, pushButton_Auto and pushButton_Medium get
    // the selected sheet, so applying the table again puts the highlight back on these two.
    return {
        {"label_CameraLoading1", Sheet::LoadingPlaceholder},
        {"label_CameraLoading2", Sheet::LoadingPlaceholder},
        {"centralWidget", Sheet::CentralBackground},
        {"label_Environment", header},
        {"label_Quality", header},
        {"label_Environment_cloud", header},
        {"label_Quality_cloud", header},
        {"pushButton_Start", scan},
        {"groupBox_EQ", Sheet::LeftPanel},
        {"groupBox_EQ_cloud", Sheet::LeftPanel},
        {"label_SelectE_cloud", Sheet::SelectedLabel},
        {"pushButton_Environment", Sheet::TransparentButton},
        {"label_Environment_pic", Sheet::TransparentLabel},
        // The start choice is automatic light and high quality.
        {"pushButton_Auto", Sheet::SelectedChoice},
        {"pushButton_Dark", Sheet::UnselectedChoice},
        {"pushButton_Normal", Sheet::UnselectedChoice},
        {"pushButton_Bright", Sheet::UnselectedChoice},
        {"label_Custom_bg", Sheet::CustomLightFrame},
        {"label_CustomMaxLight", Sheet::TransparentLabel},
        {"label_CustomMinLight", Sheet::TransparentLabel},
        {"horizontalSlider_CustomLight", Sheet::TransparentSlider},
        {"label_SelectQ_cloud", Sheet::SelectedLabel},
        {"pushButton_Quality", Sheet::TransparentButton},
        {"label_Quality_pic", Sheet::TransparentLabel},
        {"pushButton_Low", Sheet::UnselectedQuality},
        {"pushButton_Medium", Sheet::SelectedChoice},
        {"pushButton_High", Sheet::UnselectedChoice},
        {"label_CameraImg1", Sheet::CameraImageFrame},
        {"label_CameraImg2", Sheet::CameraImageFrame},
        {"pushButton_Texture", Sheet::TextureButton},
        {"label_hint", Sheet::HintText},
        {"label_hint_cloud", Sheet::HintText},
        {"groupBox_CenterImage", Sheet::FramedBox},
        {"groupBox_Camera1", Sheet::PlainBox},
        {"groupBox_Camera2", Sheet::PlainBox},
        {"groupBox_Hint", Sheet::PlainBox},
        {"groupBox_Hint_cloud", Sheet::PlainBox},
        {"label_widget_GL_bg", Sheet::ViewBackground},
        {"label_ModelLoading", Sheet::ViewBackground},
        {"pushButton_Scan2", Sheet::TransparentButton},
        {"groupBox_ProgressBar", Sheet::ProgressBox},
        {"label_GreyMiddle", Sheet::ProgressTrack},
        {"label_GreyLeft", Sheet::BorderlessLabel},
        {"label_Percentage", Sheet::ProgressText},
        {"pushButton_CancelProgress", Sheet::TransparentButton},
        {"groupBox_Bottons", Sheet::BorderlessBox},
        {"groupBox_CalibDone", Sheet::FramedBox},
        {"label_CalibTitle", Sheet::WhiteCaption},
        {"textEdit_email", Sheet::BorderlessTextEdit},
        {"label_Camera1", Sheet::FontLabel},
        {"label_Camera2", Sheet::FontLabel},
        {"label_BackToMain", Sheet::FontLabel},
        {"pushButton_BackToMain", Sheet::FontButton},
        {"groupBox_ModeViewer", Sheet::BorderlessBox},
        {"groupBox_Mode_menu", Sheet::BorderlessBox},
        {"label_Mode_bg", Sheet::ViewBackground},
    };
}

// Both rectangles end at the same right edge, 96 + 205 = 301 and 177 + 124 = 301, so the Russian
// button grows 81 pixels to the left only. Its sheet aligns the text right with 4 pixels of
// padding, so the text ends at the same place in both. Change x and width together to keep that
// edge.
QRect scanButtonGeometry(int languageIndex)
{
    return usesRussianVariant(languageIndex) ? QRect(96, 1, 205, 36) : QRect(177, 1, 124, 36);
}

// In the parent's coordinates the track covers x from 4 to 503, since 4 + 500 = 504 is the first
// pixel past it. It takes no language index: the same rectangle serves all languages.
QRect progressTrackGeometry()
{
    return QRect(4, 0, 500, 35);
}

}
