/*
 * Holds the process-wide settings state and the steps start-up runs on it. Start-up records the
 * version first, then opens config.ini, which fills IniPath and HLVScanConfig; the functions that
 * read settings or write defaults take that object as a parameter. Both stores pass through one
 * helper that restricts the file to its owner before a value is written.
 */
#include "app/settings.h"

#include "app/constants.h"
#include "app/logging.h"
#include "formats/fileaccess.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QSettings>
#include <QStandardPaths>

// Null until openAppSettings() has run; the functions below use their config without a null check.
QSettings *HLVScanConfig = nullptr;
QString IniPath;
bool FormalStatus = true;
bool flag_autoLogin = false;
bool LoginStatus = false;
QString UserToken;
QString UserLoginPicKey;
QString UserInfoPath;
QString UserThumbnailPath;
QString Roboto_Medium_Name;
QString Roboto_Regular_Name;
QString Roboto_Thin_Name;
QFont *Roboto_Medium_Font = nullptr;
QFont *Roboto_Regular_Font = nullptr;
QFont *Roboto_Thin_Font = nullptr;

QString appDataFolder()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return dir;
}

namespace {
// The settings files are the user's own: made private before anything is
// written into them. The toolkit rewrites a settings file by replacing it
// with a copy of the same mode, so the mode holds for every later write.
void keepSettingsPrivate(const QString &path, bool create)
{
    if (create)
        QDir().mkpath(QFileInfo(path).absolutePath());
    QString cause;
    // A failure is only logged: start-up goes on with the file as it is.
    if (!fileaccess::keepOwnerOnly(path, create, &cause))
        qCWarning(lcApp).noquote() << "settings file cannot be made private:" << cause;
}
}

void openAppSettings()
{
    IniPath = appDataFolder() + QStringLiteral("/config.ini");
    keepSettingsPrivate(IniPath, true);
    HLVScanConfig = new QSettings(IniPath, QSettings::IniFormat);
}

void recordCurrentVersion()
{
    QSettings store(QStringLiteral("VelascaColor"), QStringLiteral("hlvsetting"));
    keepSettingsPrivate(store.fileName(), true);
    store.setValue(QStringLiteral("currentVersion"), SoftwareVersionFull);
    // Writes the value out now, so the call below meets the written file, not a change still
    // waiting in memory.
    store.sync();
    keepSettingsPrivate(store.fileName(), false);
}

bool readFormalStatus(QSettings *config)
{
    // Stored text counts as false only when it is empty, "0" or "false"; an entry such as "no"
    // reads as true.
    return config->value(QStringLiteral("FormalStatus"), 1).toBool();
}

void writeMissingSettingDefaults(QSettings *config)
{
    static const struct { const char *key; int value; } defaults[] = {
        {"BackgroundColorB", 140}, {"BackgroundColorG", 140}, {"BackgroundColorR", 140},
        {"BottomCameraFocus", 240}, {"TopCameraFocus", 240}, {"FormalStatus", 1},
    };
    for (const auto &d : defaults) {
        const QString key = QLatin1String(d.key);
        if (!config->contains(key))
            config->setValue(key, d.value);
    }
}

int readIntSetting(QSettings *config, const QString &key, int defaultValue)
{
    return config->value(key, defaultValue).toInt();
}
