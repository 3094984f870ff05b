/*
 * Lists which widget gets which tool tip, by object name and untranslated text. QT_TRANSLATE_NOOP
 * only marks a literal for the translation tools and yields it unchanged, so the reader of the
 * table has to translate it at run time, and again after a change of language.
 */
#include "mainwindow/tooltips.h"

#include <QtGlobal>

namespace tooltips {

QVector<Entry> table()
{
    // Both pointers of an entry refer to string literals, so they outlive the returned vector.
    // Rewording a source changes its key, and existing translations then no longer match it.
    return {
        {"pushButton_CamSet1", QT_TRANSLATE_NOOP("MainWindow", "Camera Setting")},
        {"pushButton_CamSet2", QT_TRANSLATE_NOOP("MainWindow", "Camera Setting")},
        {"pushButton_ToolBar_Save", QT_TRANSLATE_NOOP("MainWindow", "Save")},
        {"pushButton_ToolBar_Open", QT_TRANSLATE_NOOP("MainWindow", "Open")},
        {"pushButton_ToolBar_Scan", QT_TRANSLATE_NOOP("MainWindow", "Scan")},
        {"pushButton_Texture", QT_TRANSLATE_NOOP("MainWindow", "Texture")},
        {"pushButton_ViewHover", QT_TRANSLATE_NOOP("MainWindow", "View")},
        {"pushButton_LeftView", QT_TRANSLATE_NOOP("MainWindow", "Left")},
        {"pushButton_RightView", QT_TRANSLATE_NOOP("MainWindow", "Right")},
        {"pushButton_TopView", QT_TRANSLATE_NOOP("MainWindow", "Top")},
        {"pushButton_BottomView", QT_TRANSLATE_NOOP("MainWindow", "Button")},
        {"pushButton_FrontView", QT_TRANSLATE_NOOP("MainWindow", "Front")},
        {"pushButton_BackView", QT_TRANSLATE_NOOP("MainWindow", "Back")},
        {"pushButton_ResetView", QT_TRANSLATE_NOOP("MainWindow", "Reset")},
        {"pushButton_Info", QT_TRANSLATE_NOOP("MainWindow", "Object Information")},
        {"btn_Slice", QT_TRANSLATE_NOOP("MainWindow", "Slice")},
        {"btn_Slice_Confirm", QT_TRANSLATE_NOOP("MainWindow", "Click to delete the colored selection")},
        {"btn_Slice_Invert", QT_TRANSLATE_NOOP("MainWindow", "Click to invert the colored selection")},
    };
}

}
