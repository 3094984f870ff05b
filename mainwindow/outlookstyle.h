#pragma once
// The main window's run-time style sheets and where they go. Russian gets
// smaller section headers and a wider SCAN button with a long picture, because
// its words do not fit the others' sizes.
#include <QRect>
#include <QString>
#include <QVector>

namespace outlookstyle {

enum class Sheet {
    LoadingPlaceholder,
    CentralBackground,
    SectionHeader,
    ScanButton,
    LeftPanel,
    SelectedLabel,
    TransparentButton,
    TransparentLabel,
    SelectedChoice,
    UnselectedChoice,
    CustomLightFrame,
    TransparentSlider,
    UnselectedQuality,
    CameraImageFrame,
    TextureButton,
    HintText,
    FramedBox,
    PlainBox,
    ViewBackground,
    ProgressBox,
    ProgressTrack,
    BorderlessLabel,
    ProgressText,
    BorderlessBox,
    WhiteCaption,
    BorderlessTextEdit,
    FontLabel,
    FontButton,
    SectionHeaderRussian,
    ScanButtonRussian
};

QString sheet(Sheet which);

// Russian is the one language with its own variants.
bool usesRussianVariant(int languageIndex);

struct Assignment {
    const char *objectName;
    Sheet sheet;
};

// The style sheets of the window's run-time look, in the order they are
// applied, for the given language row.
QVector<Assignment> styleTable(int languageIndex);

// Geometry of the SCAN button inside its box, and of the progress bar's track.
QRect scanButtonGeometry(int languageIndex);
QRect progressTrackGeometry();

// Range and steps of the custom light slider.
constexpr int CustomLightMinimum = 0;
constexpr int CustomLightMaximum = 10000;
constexpr int CustomLightStep = 1000;

}
