#pragma once
// The main window's page layout: one table of rectangles, applied row by row
// to the widgets of the form. Each row may read the sizes that earlier rows
// gave, so the table runs against a small interface rather than the form; the
// window adapts its widgets to it and the tests use a plain map.
#include "mainwindow/layoutmath.h"

#include <QRect>
#include <QSize>

namespace pagelayout {

// Every widget the table sets or reads. The object name of each is
// objectName(item).
enum class Item {
    CentralWidget,
    GroupBoxHint,
    LabelHint,
    LabelHintCloud,
    StackedWidget,
    GroupBoxBottons,
    GroupBoxCenterImage,
    GroupBoxCenterImageCloud,
    GroupBoxCamera1,
    GroupBoxCamera2,
    LabelCameraImg1,
    LabelCameraImg2,
    LabelCameraLoading1,
    LabelCameraLoading2,
    PushButtonCamSet1,
    PushButtonCamSet2,
    PushButtonCutImg1,
    PushButtonCutImg2,
    GroupBoxEQ,
    GroupBoxEQCloud,
    LabelWidgetGLBg,
    MenuBar,
    GroupBoxProgressBar,
    GroupBoxModeViewer,
    GroupBoxToolBar,
    LabelToolBarBg,
    LabelModeBg,
    LabelModelLoading,
    WidgetView,
    LbCycleBanner,
    BtnCloseBanner,
    WidgetUserInfo,
    WidgetBackground,
    WidgetSliceHint,
    WidgetInfo,
    // Read only: their own geometry comes from the form.
    StatusBar,
    GroupBoxHintCloud,
};
constexpr int ItemCount = int(Item::GroupBoxHintCloud) + 1;

const char *objectName(Item item);

class Target
{
public:
    virtual ~Target() = default;
    // Geometry of the widget in its parent, as it is now.
    virtual QRect geometry(Item item) const = 0;
    virtual void setGeometry(Item item, const QRect &rect) = 0;
};

enum class Pass {
    Default, // the start layout from the screen's size
    Resize,  // every later layout from the window's frame
};

struct Result {
    int mainwindowHeight = 0; // reference height less the menu bar's 27
    int mainwindowWidth = 0;
    int centreWidth = 0;
    int centreHeight = 0;
    layoutmath::CameraBoxFactors factors;
    // Only the default pass computes the default crop rectangles.
    bool hasDefaultCrops = false;
    layoutmath::DefaultCrop crop1;
    layoutmath::DefaultCrop crop2;
};

// Applies the whole table for the reference size (the layout area, already
// clamped by the caller through layoutmath).
Result apply(Target &target, const QSize &reference, Pass pass);

}
