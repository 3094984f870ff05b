/*
 * Looks up what an environment light button stands for and supplies the two looks of a button in a
 * group; no state is kept, so callers may ask in any order.
 */
#include "scan/scanmodes.h"

#include "printer/linkmachine.h"

namespace scanmodes {

EnvironmentChoice environmentChoice(int mode)
{
    // Auto shows the custom level's start value; its command carries 9000.
    static const EnvironmentChoice choices[EnvironmentButtons]{{8000, LinkState::LightAuto},
                                                               {1000, LinkState::LightDark},
                                                               {4000, LinkState::LightNormal},
                                                               {7000, LinkState::LightBright}};
    // The index is checked before the table is read, so -1 or the custom level 4 gets row 0 (8000,
    // LightAuto) instead of reading outside the array.
    return choices[(mode >= 0 && mode < EnvironmentButtons) ? mode : 0];
}

QString chosenButtonSheet()
{
    return QStringLiteral("QPushButton , QPushButton::item { background-color: rgb(136, 68, 135); "
                          "color:white;font-size: 10pt;font-family: Roboto1200310;text-align : left;"
                          "padding-left: 40px;}");
}

QString unchosenButtonSheet()
{
    return QStringLiteral("QPushButton , QPushButton::item { background-color: rgb(242, 242, 242); "
                          "color:rgb(54, 54, 54);font-size: 10pt;font-family: Roboto1200310;text-align : left;"
                          "padding-left: 40px;}");
}

}
