/*
 * Joins the system's downloads folder and a fixed file name, touching no file.
 */
#include "online/updateinstaller.h"

#include <QStandardPaths>

QString downloadedInstallerPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)
           + QStringLiteral("/VelascaColorVexaSetup_osx.dmg");
}
