#pragma once
#include <QString>

class QSettings;
class NetworkStatus;

// Start-up's settings and session steps, in their order: the platform
// store's version entry, the settings file, the saved user, the design
// suite's sign-in, the update channel, the interface language with its
// translation, the message table and the missing setting defaults.
// Needs the application object; the locale name picks the language.
void prepareSettingsAndSession(QSettings &designSuiteStore, const NetworkStatus &network,
                               const QString &localeName);

// The whole start-up sequence, the event loop and the orderly teardown;
// returns the event loop's result, or ends the process with it once the
// window is gone when a camera thread still runs (capture/camerarelease.h).
int runApplication(int argc, char **argv);
