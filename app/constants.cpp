/*
 * Defines the program's fixed texts and the USB identifiers as global objects that other code
 * reaches through the header's extern declarations. The const texts never change after static
 * initialisation. The other strings start empty and are written by loadDeploymentSettings(), which
 * clears them all first and fills them only when the whole set has passed its checks.
 */
#include "app/constants.h"

const QString BrandName = QStringLiteral("Nemba");
const QString SoftwareVersionFull = QStringLiteral("1.2.0 (7Q40516)");
const QString SoftwareVersion = QStringLiteral("1.2.0");

const QString CmdModeScanner = QStringLiteral("HLVv3/config=mode:[scanner]");
const QString CmdQueryA = QStringLiteral("HLVv3/query=a");
const QString CmdQueryStatus = QStringLiteral("HLVv3/query=j");
const QString CmdQueryFirmware = QStringLiteral("HLVv3/query=v");
const QString CmdQuerySerial = QStringLiteral("HLVv3/query=i");
const QString CmdReadCalibration = QStringLiteral("HLVv3/config=scancalibread");
const QString CmdQueryInk = QStringLiteral("HLVv3/query=N");
// The argument is JSON inside the command text, hence the escaped quotes. Several commands set the
// same LED_3D key and differ only in its value, so the last one sent decides: dark 1000, normal
// 4000, bright 7000, auto 9000.
const QString CmdLed3dOff = QStringLiteral("HLVv3/config=scan:{\"LED_3D\":0}");
const QString CmdUpLightOn = QStringLiteral("HLVv3/config=scan:{\"LED\":8000}");
const QString CmdBackgroundLightOn = QStringLiteral("HLVv3/config=scan:{\"LED_3D_TOP\":5000}");
const QString CmdCameraLightOn = QStringLiteral("HLVv3/config=scan:{\"LED_3D\":3000}");
// Same text as CmdCameraLightOn, so comparing a sent command cannot tell the two apart.
const QString CmdCalibrationLightOn = QStringLiteral("HLVv3/config=scan:{\"LED_3D\":3000}");
const QString CmdLightAuto = QStringLiteral("HLVv3/config=scan:{\"LED_3D\":9000}");
const QString CmdLightNormal = QStringLiteral("HLVv3/config=scan:{\"LED_3D\":4000}");
const QString CmdLightDark = QStringLiteral("HLVv3/config=scan:{\"LED_3D\":1000}");
const QString CmdLightBright = QStringLiteral("HLVv3/config=scan:{\"LED_3D\":7000}");
const QString CmdTurnStart60 = QStringLiteral("HLVv3/config=scan:{\"SPEED\":60,\"ANGLE\":-360,\"TASK\":\"START\"}");
// The only turn whose ANGLE differs: -408 goes 48 beyond the -360 of the others.
const QString CmdTurnStart61 = QStringLiteral("HLVv3/config=scan:{\"SPEED\":61,\"ANGLE\":-408,\"TASK\":\"START\"}");
const QString CmdTurnStart90 = QStringLiteral("HLVv3/config=scan:{\"SPEED\":90,\"ANGLE\":-360,\"TASK\":\"START\"}");
const QString CmdTurnHome20 = QStringLiteral("HLVv3/config=scan:{\"SPEED\":20,\"ANGLE\":-360,\"TASK\":\"HOME\"}");
const QString CmdTurnHome40 = QStringLiteral("HLVv3/config=scan:{\"SPEED\":40,\"ANGLE\":-360,\"TASK\":\"HOME\"}");

const QString PrinterDescP3 = QStringLiteral("Halvora, 3D Printer Ostrana P3");
const QString PrinterDescColor = QStringLiteral("Halvora, 3D Printer Ostrana Color");
// Differs from PrinterDescColor only by the missing comma, so an exact comparison has to try both.
const QString PrinterDescColorAlt = QStringLiteral("Halvora 3D Printer Ostrana Color");

QString PrinterPidRemovalCheck;
QString PrinterPidColor;
QString PrinterPidOther1;
QString PrinterPidOther2;
QString PrinterPidOther3;
QString PrinterVidLower;
QString PrinterVidUpper;

const QString BottomCameraName = QStringLiteral("Velasca Color Vexa Bottom Camera");
const QString TopCameraName = QStringLiteral("Velasca Color Vexa Top Camera");
const QString BottomCameraModel = QStringLiteral("HLVCAM 5M B");
const QString TopCameraModel = QStringLiteral("HLVCAM 5M A");

QString BottomCameraPidHex;
QString TopCameraPidHex;
QString BottomCameraPidDec;
QString TopCameraPidDec;
QString CameraVidUpper;
QString CameraVidLower;
QString CameraVidDec;
// These two may stay empty after a successful load, so test for empty before matching a device
// against them.
QString AltBottomCameraPidHex;
QString AltTopCameraPidHex;
