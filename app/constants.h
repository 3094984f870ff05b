#pragma once
// Fixed vocabulary of the system: build identity, printer command texts,
// device descriptions and names. Never translated.
#include <QString>

extern const QString BrandName;
extern const QString SoftwareVersionFull;
extern const QString SoftwareVersion;

extern const QString CmdModeScanner;
extern const QString CmdQueryA;
extern const QString CmdQueryStatus;
extern const QString CmdQueryFirmware;
extern const QString CmdQuerySerial;
extern const QString CmdReadCalibration;
extern const QString CmdQueryInk;
extern const QString CmdLed3dOff;
extern const QString CmdUpLightOn;
extern const QString CmdBackgroundLightOn;
extern const QString CmdCameraLightOn;
extern const QString CmdCalibrationLightOn;
extern const QString CmdLightAuto;
extern const QString CmdLightNormal;
extern const QString CmdLightDark;
extern const QString CmdLightBright;
extern const QString CmdTurnStart60;
extern const QString CmdTurnStart61;
extern const QString CmdTurnStart90;
extern const QString CmdTurnHome20;
extern const QString CmdTurnHome40;

extern const QString PrinterDescP3;
extern const QString PrinterDescColor;
extern const QString PrinterDescColorAlt;

// USB identifiers come from the installation's deployment file (see
// usbids.h); they are empty until loadUsbIdentifiers() has read it.
extern QString PrinterPidRemovalCheck;
extern QString PrinterPidColor;
extern QString PrinterPidOther1;
extern QString PrinterPidOther2;
extern QString PrinterPidOther3;
extern QString PrinterVidLower;
extern QString PrinterVidUpper;

extern const QString BottomCameraName;
extern const QString TopCameraName;
extern const QString BottomCameraModel;
extern const QString TopCameraModel;

extern QString BottomCameraPidHex;
extern QString TopCameraPidHex;
extern QString BottomCameraPidDec;
extern QString TopCameraPidDec;
extern QString CameraVidUpper;
extern QString CameraVidLower;
extern QString CameraVidDec;
// The alternative brand's cameras (hexadecimal; empty when not supplied).
extern QString AltBottomCameraPidHex;
extern QString AltTopCameraPidHex;
