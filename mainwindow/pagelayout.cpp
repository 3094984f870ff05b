/*
 * Computes the page rectangles from one reference size and writes them through a Target, with Rows
 * reading back what the target holds at that moment. The table in apply() runs from top to bottom,
 * and many rows take sizes set by rows above them, so moving a row can change its result. A size
 * read before its own row has run is the one the target had on entry. The camera boxes and default
 * crops come from layoutmath, and Result hands the caller the figures that are not widget
 * geometry.
 */
#include "mainwindow/pagelayout.h"

#include <algorithm>

namespace pagelayout {

const char *objectName(Item item)
{
    // The enum value is the index, so the names must stand in the order of Item. A name left out
    // would shift those behind it and leave a null pointer at the end.
    static const char *const names[ItemCount] = {
        "centralWidget",
        "groupBox_Hint",
        "label_hint",
        "label_hint_cloud",
        "stackedWidget",
        "groupBox_Bottons",
        "groupBox_CenterImage",
        "groupBox_CenterImage_cloud",
        "groupBox_Camera1",
        "groupBox_Camera2",
        "label_CameraImg1",
        "label_CameraImg2",
        "label_CameraLoading1",
        "label_CameraLoading2",
        "pushButton_CamSet1",
        "pushButton_CamSet2",
        "pushButton_CutImg1",
        "pushButton_CutImg2",
        "groupBox_EQ",
        "groupBox_EQ_cloud",
        "label_widget_GL_bg",
        "menuBar",
        "groupBox_ProgressBar",
        "groupBox_ModeViewer",
        "groupBox_ToolBar",
        "label_ToolBar_bg",
        "label_Mode_bg",
        "label_ModelLoading",
        "widget_View",
        "lb_CycleBanner",
        "btn_CloseBanner",
        "widget_UserInfo",
        "widget_background",
        "widget_slice_hint",
        "widget_Info",
        "statusBar",
        "groupBox_Hint_cloud",
    };
    return names[int(item)];
}

namespace {

// Reads sizes at the moment a row is applied, so that a row sees what the
// rows before it set.
struct Rows {
    Target &t;
    int x(Item i) const { return t.geometry(i).x(); }
    int y(Item i) const { return t.geometry(i).y(); }
    int w(Item i) const { return t.geometry(i).width(); }
    int h(Item i) const { return t.geometry(i).height(); }
    void set(Item i, int x, int y, int w, int h) { t.setGeometry(i, QRect(x, y, w, h)); }
};

}

Result apply(Target &target, const QSize &reference, Pass pass)
{
    using I = Item;
    Rows r{target};
    const int wr = reference.width();
    const int hr = reference.height();
    Result res;

    // The centre box of the camera and cloud pages, from the reference size
    // rather than read back.
    const int cw = wr - r.w(I::GroupBoxEQ) - 50;
    // With a reference of 1920 x 1040, a GroupBoxEQ 188 wide and heights of 38, 44 and 22 for
    // buttons, hint and status bar, the centre is 1682 wide and 833 high. The rows for the first
    // three run later, so their sizes are those from before this call.
    const int ch = hr - 103 - r.h(I::GroupBoxBottons) - r.h(I::GroupBoxHint) - r.h(I::StatusBar);
    res.centreWidth = cw;
    res.centreHeight = ch;

    r.set(I::CentralWidget, 0, 31, wr, hr - 58);
    r.set(I::GroupBoxHint, 214, 0, r.w(I::CentralWidget) - 214, 44);
    r.set(I::LabelHint, 40, 10, r.w(I::GroupBoxHint) - 42, 32);
    r.set(I::LabelHintCloud, 40, 10, r.w(I::GroupBoxHint) - 42, 32);
    r.set(I::StackedWidget, 0, 0, wr, hr - 27 - r.h(I::StatusBar));
    // The start layout puts the SCAN box 44 above the page's bottom edge,
    // every resize 88.
    const int buttonsLift = pass == Pass::Default ? 44 : 88;
    r.set(I::GroupBoxBottons, r.w(I::StackedWidget) - 334, r.h(I::StackedWidget) - buttonsLift, 310, 38);
    r.set(I::GroupBoxCenterImage, r.w(I::GroupBoxEQ) + 26, r.h(I::GroupBoxHint), cw, ch);
    r.set(I::GroupBoxCenterImageCloud, r.w(I::GroupBoxEQ) + 26, r.h(I::GroupBoxHint), cw, ch);

    res.mainwindowHeight = hr - 27;
    res.mainwindowWidth = wr;
    res.factors = layoutmath::cameraBoxFactors(cw, ch);

    target.setGeometry(I::GroupBoxCamera1, layoutmath::cameraBox1(res.factors));
    target.setGeometry(I::GroupBoxCamera2, layoutmath::cameraBox2(res.factors));
    r.set(I::LabelCameraImg1, 0, 22, r.w(I::GroupBoxCamera1), r.h(I::GroupBoxCamera1) - 22);
    r.set(I::LabelCameraImg2, 0, 22, r.w(I::GroupBoxCamera2), r.h(I::GroupBoxCamera2) - 22);
    r.set(I::LabelCameraLoading1, 0, 22, r.w(I::GroupBoxCamera1), r.h(I::GroupBoxCamera1) - 22);
    r.set(I::LabelCameraLoading2, 0, 22, r.w(I::GroupBoxCamera2), r.h(I::GroupBoxCamera2) - 22);

    // The crops depend on the camera labels' sizes, so this must follow the rows that set those
    // labels. A resize leaves both crops default-constructed.
    if (pass == Pass::Default) {
        res.hasDefaultCrops = true;
        res.crop1 = layoutmath::defaultCrop1(target.geometry(I::LabelCameraImg1).size());
        res.crop2 = layoutmath::defaultCrop2(target.geometry(I::LabelCameraImg2).size());
    }

    r.set(I::PushButtonCamSet1, r.w(I::LabelCameraImg1) - 50, 38, 36, 36);
    r.set(I::PushButtonCamSet2, r.w(I::LabelCameraImg2) - 50, 38, 36, 36);
    r.set(I::PushButtonCutImg1, r.w(I::LabelCameraImg1) - 100, 38, 36, 36);
    r.set(I::PushButtonCutImg2, r.w(I::LabelCameraImg2) - 100, 38, 36, 36);
    r.set(I::GroupBoxEQ, 0, 0, 188, res.mainwindowHeight - r.h(I::StatusBar));
    r.set(I::GroupBoxEQCloud, 0, 0, 188, res.mainwindowHeight - r.h(I::StatusBar));
    r.set(I::LabelWidgetGLBg, 24, 39, cw - 48, ch - 59);
    r.set(I::MenuBar, 0, 0, r.w(I::CentralWidget), 31);
    // Centred in the room right of GroupBoxEQCloud: (1920 + 188 - 508) / 2 = 800 leaves 612 on
    // either side.
    r.set(I::GroupBoxProgressBar, (r.w(I::StackedWidget) + r.w(I::GroupBoxEQCloud) - 508) / 2,
          r.h(I::GroupBoxCenterImageCloud) + r.h(I::GroupBoxHintCloud) + 7, 508, 35);
    r.set(I::GroupBoxModeViewer, 0, 0, r.w(I::StackedWidget), r.h(I::StackedWidget));
    r.set(I::GroupBoxToolBar, 0, 0, r.w(I::GroupBoxModeViewer), 49);
    r.set(I::LabelToolBarBg, 0, 0, r.w(I::GroupBoxToolBar), r.h(I::GroupBoxToolBar));
    r.set(I::LabelModeBg, 0, r.h(I::GroupBoxToolBar), r.w(I::GroupBoxModeViewer),
          r.h(I::StackedWidget) - r.h(I::GroupBoxToolBar));
    r.set(I::LabelModelLoading, 139, 73, r.w(I::StackedWidget) - 163, r.h(I::StackedWidget) - 140);
    // Matches LabelWidgetGLBg inside the centre box, in page coordinates: 26 + 24 = 50 across and
    // 39 down. The two rows must change together.
    r.set(I::WidgetView, r.w(I::GroupBoxEQ) + 50, r.h(I::GroupBoxHint) + 39, cw - 48, ch - 59);
    r.set(I::LbCycleBanner, r.w(I::GroupBoxEQCloud) + (r.w(I::CentralWidget) - r.w(I::GroupBoxEQCloud) - 700) / 2,
          r.y(I::GroupBoxCenterImageCloud) + r.y(I::LabelWidgetGLBg) + r.h(I::LabelWidgetGLBg) - 113, 700, 87);
    // Taking off half the button's size both ways centres it on the banner's top right corner.
    r.set(I::BtnCloseBanner, r.x(I::LbCycleBanner) + r.w(I::LbCycleBanner) - 12, r.y(I::LbCycleBanner) - 12, 24, 24);
    r.set(I::WidgetUserInfo, r.w(I::CentralWidget) - 272, -5, 260, 126);
    target.setGeometry(I::WidgetBackground, target.geometry(I::StackedWidget));
    // At 903 the slice hint just fits at 463, since 463 + 440 = 903. A narrower window places it
    // to end 10 short of the right edge: a width of 800 gives x = 350.
    const int centralWidth = r.w(I::CentralWidget);
    // The slice hint's panel is as tall as its text made it, at least 76.
    r.set(I::WidgetSliceHint, centralWidth < 903 ? centralWidth - 450 : 463, 61, 440,
          std::max(76, r.h(I::WidgetSliceHint)));
    const int centralHeight = r.h(I::CentralWidget);
    // Below a height of 541 the panel moves up to end 33 above the bottom edge: 500 gives y = 128.
    r.set(I::WidgetInfo, 66, centralHeight < 541 ? centralHeight - 372 : 197, 348, 339);
    return res;
}

}
