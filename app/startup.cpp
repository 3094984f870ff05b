#include "app/startup.h"
#include "app/modallog.h"

#include "app/deployment.h"
#include "app/fonts.h"
#include "app/handover.h"
#include "app/language.h"
#include "app/logging.h"
#include "app/messages.h"
#include "app/settings.h"
#include "capture/camerarelease.h"
#include "dialogs/referancedialog_mac.h"
#include "mainwindow/mainwindow.h"
#include "online/networkstatus.h"
#include "online/savedsignin.h"
#include "online/tlstrust.h"
#include "online/usercache.h"

#include <QApplication>
#include <QLocale>
#include <QPixmap>
#include <QSettings>
#include <QSplashScreen>
#include <QSurfaceFormat>
#include <QTextCodec>
#include <QThread>

#include <memory>

void prepareSettingsAndSession(QSettings &designSuiteStore, const NetworkStatus &network, const QString &localeName)
{
    recordCurrentVersion();
    openAppSettings();
    loadDeploymentSettings(findDeploymentFile());

    const QString folder = appDataFolder();
    UserInfoPath = folder + QStringLiteral("/UserInfo.ini");
    UserThumbnailPath = folder + QStringLiteral("/thumbnail.jpg");
    LoginStatus = CheckUserInfo(UserInfoPath);
    decideSavedSignIn(designSuiteStore, network);

    // Read before the defaults are written, so an absent key means "formal".
    FormalStatus = readFormalStatus(HLVScanConfig);
    selectAndInstallLanguage(localeName, HLVScanConfig);
    translateMessageTable();
    writeMissingSettingDefaults(HLVScanConfig);
}

namespace {

// The start picture, the window and the event loop; the event loop's result.
// The window has saved what it saves once this returns.
int runWindow(QApplication &app)
{
    std::unique_ptr<QSettings> designSuiteStore(openDesignSuiteStore());
    prepareSettingsAndSession(*designSuiteStore, networkStatus(), QLocale::system().name());

    loadApplicationFonts();

    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CoreProfile);
    QSurfaceFormat::setDefaultFormat(format);

    QPixmap startPicture(QStringLiteral(":/icon/picture/ic_start_logo.png"));
    QSplashScreen splash(startPicture);
    splash.setWindowFlags(Qt::CustomizeWindowHint);
    splash.show();
    app.processEvents();

    MainWindow window;
    // The start picture stays up for a fixed time, whatever construction took.
    QThread::sleep(3);
    window.showMaximized();
    splash.finish(&window);
    // Finishing the start picture handles events: a window closed in that
    // moment has already asked to quit, before the loop ran to hear it.
    if (!window.isVisible())
        return 0;

    return app.exec();
}

}

int runApplication(int argc, char **argv)
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF8"));
    // The compiled-in resources are part of the shared library and register
    // themselves when it loads.
    QApplication app(argc, argv);
    installModalLogFromEnvironment(&app);
    trustExtraAuthoritiesFromEnvironment();

    const int status = runWindow(app);
    // The window's end gave its cameras half a second to be released. A
    // camera still closing after it (or stuck in a read) keeps its thread
    // running, and that thread must not outlive what it uses: the
    // application object, the logging categories and the other static
    // objects would be torn down under it. Everything is saved by now; the
    // settings files and the log are written out and the process ends here.
    if (!cameraThreadsEnded(0)) {
        qCInfo(lcApp) << "the program ends; a camera still being released is left to the process's end";
        if (Ref_Settings)
            Ref_Settings->sync();
        endProcessNow(status);
    }
    qCInfo(lcApp) << "the program ends";
    return status;
}
