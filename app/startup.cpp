#include "app/startup.h"

#include "app/constants.h"
#include "app/deployment.h"
#include "app/language.h"
#include "app/messages.h"
#include "app/settings.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>
#include <QSettings>
#include <QTextCodec>

int runApplication(int argc, char **argv)
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF8"));
    QApplication app(argc, argv);
    recordCurrentVersion();
    openAppSettings();
    loadDeploymentSettings(findDeploymentFile());
    FormalStatus = readFormalStatus(HLVScanConfig);
    selectAndInstallLanguage(QLocale::system().name(), HLVScanConfig);
    translateMessageTable();
    writeMissingSettingDefaults(HLVScanConfig);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Velasca Color"));
    window.showMaximized();
    return app.exec();
}
