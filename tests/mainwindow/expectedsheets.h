/*
 * Holds complete style sheets as constants that tests can compare with. The compiler joins
 * adjacent literals without adding anything, so each space and semicolon inside the quotes is part
 * of the expected text, uneven spacing included. The constants are inline, so several sources can
 * include them without clashing definitions. Most are finished sheets; the last two are patterns
 * whose numbered places take picture names.
 */
#pragma once
// The style sheets of the window as they must read, written out here rather
// than taken from the code that composes them, so that a typo in the code
// fails the tests.

namespace expectedsheets {

inline const char *const sectionHeader =
    "QLabel , QLabel::item { background-color: rgb(171, 171, 171); padding-left: 1px;color:white;border:0px;"
    "font-family: Roboto1200310;font-size: 10pt;}";
// Differs from sectionHeader only in the type size, 9pt instead of 10pt.
inline const char *const sectionHeaderRussian =
    "QLabel , QLabel::item { background-color: rgb(171, 171, 171); padding-left: 1px;color:white;border:0px;"
    "font-family: Roboto1200310;font-size: 9pt;}";
// A button pressed with the mouse is also hovered, and Qt lets the later of two equally specific
// rules win, so the pressed rule stands after the hover rule. The normal picture's name starts
// with btn-scan-, the other three with btn-scanStart-, so one prefix cannot produce all four.
inline const char *const scanButton =
    "QPushButton{background-color: transparent;border-image: url(:/icon/picture/btn-scan-normal.png);border: none;"
    "text-align : right;padding-right: 4px;color: rgb(136, 68, 135);font-size: 9pt;}"
    "QPushButton::hover {background-color: transparent;border-image: url(:/icon/picture/btn-scanStart-hover.png);"
    "border: none;text-align : right;padding-right: 4px;color: rgb(136, 68, 135);font-size: 9pt;}"
    "QPushButton::pressed {background-color: transparent;border-image: "
    "url(:/icon/picture/btn-scanStart-pressed.png);border: none;text-align : right;padding-right: 4px;"
    "color: rgb(200, 200, 200);font-size: 9pt;}"
    "QPushButton::disabled {background-color: transparent;border-image: "
    "url(:/icon/picture/btn-scanStart-disable.png);border: none;text-align : right;padding-right: 4px;"
    "color: rgb(171, 171, 171);font-size: 9pt;}";
// Here all four pictures share the prefix btn-scan-long-, and the type is 7pt instead of 9pt; the
// colours are those of scanButton.
inline const char *const scanButtonRussian =
    "QPushButton{background-color: transparent;border-image: url(:/icon/picture/btn-scan-long-normal.png);"
    "border: none;text-align : right;padding-right: 4px;color: rgb(136, 68, 135);font-size: 7pt;}"
    "QPushButton::hover {background-color: transparent;border-image: url(:/icon/picture/btn-scan-long-hover.png);"
    "border: none;text-align : right;padding-right: 4px;color: rgb(136, 68, 135);font-size: 7pt;}"
    "QPushButton::pressed {background-color: transparent;border-image: "
    "url(:/icon/picture/btn-scan-long-pressed.png);border: none;text-align : right;padding-right: 4px;"
    "color: rgb(200, 200, 200);font-size: 7pt;}"
    "QPushButton::disabled {background-color: transparent;border-image: "
    "url(:/icon/picture/btn-scan-long-disable.png);border: none;text-align : right;padding-right: 4px;"
    "color: rgb(171, 171, 171);font-size: 7pt;}";

// Until the cameras run the choices are disabled and look it: their text in
// the house's grey; the selected one keeps its purple, which shows the choice.
inline const char *const selectedChoice =
    "QPushButton , QPushButton::item { background-color: rgb(136, 68, 135); color:white;border-style: solid;"
    "border-width: 1px;border-color: rgb(171, 171, 171);font-family: Roboto1200310;font-size: 10pt;"
    "text-align : left;padding-left: 40px;}"
    "QPushButton::disabled { color: rgb(171, 171, 171);}";
// The text colour stands after the border colour here but before the border in selectedChoice; a
// comparison of the text depends on that order. The disabled rule is the same in both.
inline const char *const unselectedChoice =
    "QPushButton , QPushButton::item { background-color: rgb(242, 242, 242); border-style: solid;"
    "border-width: 1px;border-color: rgb(171, 171, 171);color:rgb(54, 54, 54);font-family: Roboto1200310;"
    "font-size: 10pt;text-align : left;padding-left: 40px;}"
    "QPushButton::disabled { color: rgb(171, 171, 171);}";
// Same colours and border as selectedChoice, but with 35px of left padding instead of 40px and no
// disabled rule.
inline const char *const selectedLabel =
    "QLabel , QLabel::item { background-color: rgb(136, 68, 135); color:white;border-style: solid;"
    "border-width: 1px;border-color: rgb(171, 171, 171);font-family: Roboto1200310;font-size: 10pt;"
    "text-align : left;padding-left: 35px;}";

// The model page's state buttons: one picture (%1), or a normal, a pointer and
// a pressed picture (%1, %2, %3).
inline const char *const oneImageButton =
    "QPushButton {background-color: transparent;background-image: url(:/icon/picture/%1);border: none; }";
// The first rule equals oneImageButton. QString::arg fills the lowest number left, so names must
// be passed in the order normal, pointer, pressed.
inline const char *const threeImageButton =
    "QPushButton {background-color: transparent;background-image: url(:/icon/picture/%1);border: none; }"
    "QPushButton::hover {background-color: transparent;background-image: url(:/icon/picture/%2);border: none; }"
    "QPushButton::pressed {background-color: transparent;background-image: url(:/icon/picture/%3);"
    "border: none; }";

}
