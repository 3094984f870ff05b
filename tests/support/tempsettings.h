#pragma once
// Points IniPath and HLVScanConfig at a config.ini in a fresh temporary
// folder for the life of the object, and puts the previous ones back after.
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

class TempSettings
{
public:
    TempSettings();
    ~TempSettings();
    TempSettings(const TempSettings &) = delete;
    TempSettings &operator=(const TempSettings &) = delete;

    // A fresh settings object on the same file, as another part of the
    // program would open it.
    QSettings *reopen();
    QString path() const { return iniPath; }

private:
    QTemporaryDir dir;
    QString iniPath;
    QString previousPath;
    QSettings *previousConfig;
    QSettings *config;
    QSettings *reopened = nullptr;
};
