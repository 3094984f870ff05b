#pragma once
// The scan modes the camera page offers: the environment light buttons with
// the slider level each shows and the reply state that carries its light
// command, and the looks of a chosen and an unchosen quality or light button.
#include <QString>
#include <QtGlobal>

enum class LinkState : qint32;

namespace scanmodes {

// Environment lights 0 to 3 (Auto, Dim, Normal, Brighten); 4 is the custom
// level, set by the slider.
constexpr int EnvironmentButtons = 4;
constexpr int CustomEnvironment = 4;

struct EnvironmentChoice {
    int sliderLevel;     // what the slider shows; the printer gets the command's level
    LinkState replyState;  // the link state that sends its light command
};

// The choice of environment light 0 to 3; out of range gives Auto's.
EnvironmentChoice environmentChoice(int mode);

// The qualities 0 to 2 (shown "Normal", "High", "Excellent").
constexpr int Qualities = 3;

// Style sheets of a chosen button and of the others in its group.
QString chosenButtonSheet();
QString unchosenButtonSheet();

}
