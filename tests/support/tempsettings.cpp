/*
 * Swaps two globals to a private config file for the object's lifetime, so nested objects must end
 * in reverse order of creation.
 */
#include "support/tempsettings.h"

#include "app/settings.h"

TempSettings::TempSettings()
    : iniPath(dir.path() + QStringLiteral("/config.ini")), previousPath(IniPath), previousConfig(HLVScanConfig)
{
    config = new QSettings(iniPath, QSettings::IniFormat);
    IniPath = iniPath;
    HLVScanConfig = config;
}

TempSettings::~TempSettings()
{
    // Restored before the deletes, so HLVScanConfig is not left pointing at a freed object.
    IniPath = previousPath;
    HLVScanConfig = previousConfig;
    delete reopened;
    delete config;
}

QSettings *TempSettings::reopen()
{
    // Invalidates the pointer an earlier call returned.
    delete reopened;
    reopened = new QSettings(iniPath, QSettings::IniFormat);
    return reopened;
}
