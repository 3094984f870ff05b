#pragma once
#include <QString>

// Where the update dialog writes the downloaded installer.
QString downloadedInstallerPath();
