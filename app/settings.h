#pragma once
// The application's settings file ("config.ini" in the application-data
// folder) and the process-wide globals that start-up fills.
#include <QString>

class QSettings;
class QFont;

extern QSettings *HLVScanConfig;
extern QString IniPath;
extern bool FormalStatus;
extern bool flag_autoLogin;
extern bool LoginStatus;
extern QString UserToken;
extern QString UserLoginPicKey;
extern QString UserInfoPath;
extern QString UserThumbnailPath;
extern QString Roboto_Medium_Name;
extern QString Roboto_Regular_Name;
extern QString Roboto_Thin_Name;
extern QFont *Roboto_Medium_Font;
extern QFont *Roboto_Regular_Font;
extern QFont *Roboto_Thin_Font;

// The application-data folder (created when missing).
QString appDataFolder();

// Sets IniPath and creates HLVScanConfig on it (never released).
void openAppSettings();

// Records the running version in the platform's native settings store.
void recordCurrentVersion();

// "FormalStatus" as a boolean, true when absent.
bool readFormalStatus(QSettings *config);

// Writes each default only when the file has no entry of that key, in the
// fixed order BackgroundColorB/G/R, BottomCameraFocus, TopCameraFocus,
// FormalStatus. Existing entries are never replaced, whatever they hold.
void writeMissingSettingDefaults(QSettings *config);

// An int setting as the toolkit converts it: a text that is not a number
// reads as 0, an absent key as the default.
int readIntSetting(QSettings *config, const QString &key, int defaultValue);
