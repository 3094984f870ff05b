/*
 * Holds the control states for the start of a scan cycle as a table of object names, and the
 * page-change rule as two flags. Nothing here touches a widget; both functions compute their
 * result from the argument alone.
 */
#include "mainwindow/controlvisibility.h"

namespace controlvisibility {

QVector<Row> startTable(bool serviceMode)
{
    // In each row the second value is enabled and the third visible. {"pushButton_Auto", off, on}
    // therefore shows the button greyed out, and {"actionNew_Scan", off, keep} disables the action
    // without changing whether it is shown. serviceMode alters one value only, the visibility of
    // btn_ForQCT.
    const Change on = Change::On;
    const Change off = Change::Off;
    const Change keep = Change::Keep;
    return {
        {"label_CameraLoading1", on, on},
        {"label_CameraLoading2", on, on},
        {"groupBox_CalibDone", off, off},
        {"label_BackToMain", off, off},
        {"label_CalibBackground", off, off},
        {"label_CalibTitle", off, off},
        {"pushButton_BackToMain", off, off},
        // The choices show but stay unusable until the cameras run.
        {"groupBox_EQ", off, on},
        {"pushButton_Auto", off, on},
        {"pushButton_Bright", off, on},
        {"pushButton_Normal", off, on},
        {"pushButton_Dark", off, on},
        {"pushButton_Environment", off, off},
        {"pushButton_High", off, on},
        {"pushButton_Low", off, on},
        {"pushButton_Medium", off, on},
        {"pushButton_Quality", off, off},
        {"horizontalSlider_CustomLight", off, on},
        {"btn_ForQCT", keep, serviceMode ? on : off},
        {"groupBox_Bottons", off, off},
        {"pushButton_Start", off, off},
        {"groupBox_Camera1", on, on},
        {"pushButton_CamSet1", off, on},
        {"pushButton_CutImg1", off, on},
        {"groupBox_Camera2", on, on},
        {"pushButton_CamSet2", off, on},
        {"pushButton_CutImg2", off, on},
        {"groupBox_Hint", on, on},
        {"label_hint", on, on},
        {"pushButton_Scan2", on, on},
        {"label_ModelLoading", on, on},
        {"actionImport_Mesh", off, keep},
        {"actionExport_Mesh", off, keep},
        {"actionNew_Scan", off, keep},
        {"actionCalibration", off, keep},
        {"actionPreference", on, keep},
        {"actionAbout_Velasca_Vexa", on, keep},
        {"pushButton_ToolBar_Open", off, keep},
        {"pushButton_ToolBar_Save", off, keep},
        {"pushButton_ToolBar_Scan", off, keep},
        {"pushButton_ViewHover", off, keep},
        {"pushButton_Texture", off, keep},
    };
}

PageChange pageChange(int newIndex)
{
    // Only the page being entered counts, not the one being left: index 0 gives true and true, 1
    // gives false and true, 2 gives true and false.
    return PageChange{newIndex != 1, newIndex != 2};
}

}
