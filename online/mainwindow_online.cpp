// The main window's online handlers: first-show sign-in, account panel,
// update hand-over and the rotating banner.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/handover.h"
#include "app/language.h"
#include "app/logging.h"
#include "app/settings.h"
#include "dialogs/keepabove.h"
#include "dialogs/menudialogs.h"
#include "online/accountpanel.h"
#include "online/bannerlist.h"
#include "online/logindialog.h"
#include "online/networkstatus.h"
#include "online/savedsignin.h"
#include "online/updatedialog.h"
#include "online/updateinstaller.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QShowEvent>
#include <QTimer>

#include <memory>

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A window gets a show event each time it is shown again; the sign-in belongs to the first one
    // only.
    if (flag_Shown)
        return;
    // Set before any dialog is created, so a further show event during the sign-in cannot start a
    // second one.
    flag_Shown = true;
    if (flag_autoLogin) {
        qCDebug(lcOnline) << "Auto login";
        // Never shown and not marked for release, so it stays after its chain ends. While it is
        // hidden, terminate comes from a successful sign-in only, as Fail_Slot does not emit it.
        autoLoginDialog = new LoginDialog(nullptr);
        connect(autoLoginDialog, &LoginDialog::terminate, this, &MainWindow::UpdateUserInfo);
        autoLoginDialog->GetInfo();
    } else if (LoginStatus) {
        UpdateUserInfo();
    } else {
        OpenLoginDialog();
    }
}

void MainWindow::CloseForUpdate()
{
    const QString installer = downloadedInstallerPath();
    const QFileInfo info(installer);
    // An empty path, a missing file or a folder ends the hand-over here, and the program keeps
    // running.
    if (!info.exists() || !info.isFile())
        return;
    qCDebug(lcOnline) << installer;
    if (!systemLauncher().openWithSystem(installer)) {
        // Ending now would leave the user with neither the old program nor
        // the installer running.
        qCWarning(lcOnline) << "CloseForUpdate: the installer could not be opened";
        return;
    }
    // The hand-over worked: the program ends as a successful one does.
    closeAndEndProcess(0);
}

void MainWindow::CloseCycleBanner()
{
    if (timerBanner && timerBanner->isActive())
        timerBanner->stop();
    // A close within the first ten seconds also keeps the close button away.
    if (timerBannerClose)
        timerBannerClose->stop();
    for (QWidget *w : {static_cast<QWidget *>(ui->lb_CycleBanner), static_cast<QWidget *>(ui->btn_CloseBanner)}) {
        w->hide();
        // Undoes what InitCycleBanner and its timer did: hidden, disabled and put back below the
        // sibling widgets they were raised above.
        w->setEnabled(false);
        w->lower();
    }
    // With the lists empty, a late ShowCycleBanner returns at once and OpenLink finds no address.
    bannerIndex = 0;
    bannerImages.clear();
    bannerLinks.clear();
}

void MainWindow::UpdateUserInfo()
{
    // Only widgets are passed; the account's data comes from shared state. The same call therefore
    // serves a sign-in, a sign-out and a dialog closed without either.
    showAccountState({ui->lb_thumbnail_small, ui->lb_thumbnail, ui->lb_nickname, ui->lb_nickname_2, ui->textEdit_email,
                      ui->btn_login, ui->btn_logout, ui->widget_background});
}

void MainWindow::OpenLoginDialog()
{
    // The dialog tests this again when its login button is pressed, as the connection may drop
    // while it is open.
    if (!networkStatus().isOnline())
        return;
    ui->widget_background->move(0, 0);
    ui->widget_background->raise();
    // Without a parent nothing else deletes the dialog, so setReleaseWhenDone makes it delete
    // itself; for the same reason its place above this window has to be arranged separately.
    auto *dialog = new LoginDialog(nullptr);
    keepAboveWindow(dialog, this);
    dialog->setReleaseWhenDone(true);
    connect(dialog, &LoginDialog::terminate, this, &MainWindow::UpdateUserInfo);
    dialog->show();
}

void MainWindow::InitCycleBanner()
{
    // Cleared before the file is opened, so a missing list leaves no pictures or links of an
    // earlier one behind.
    bannerImages.clear();
    bannerLinks.clear();
    bannerIndex = 0;
    const QString code = LanguageListMac.value(LanguageIndex);
    const QString listPath = bannerListFile(QDir::homePath(), code);
    qCDebug(lcOnline) << "banner list" << listPath;
    QFile list(listPath);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QList<BannerEntry> entries = readBannerList(list.readAll(), bannerFolder(QDir::homePath(), code));
    for (const BannerEntry &entry : entries) {
        // An entry without a picture still adds an empty pixmap, because both lists share
        // bannerIndex. If the second of three entries were skipped, index 1 would show the third
        // picture but open the second link.
        bannerImages << (entry.picturePath.isEmpty() ? QPixmap() : QPixmap(entry.picturePath));
        bannerLinks << entry.link;
    }
    // A list without entries leaves the banner off: there is nothing to rotate.
    if (bannerImages.isEmpty())
        return;
    ui->lb_CycleBanner->setPixmap(bannerImages.first());
    ui->lb_CycleBanner->show();
    ui->lb_CycleBanner->setEnabled(true);
    ui->lb_CycleBanner->raise();
    timerBanner->start();
    // Created and connected once; a later call only restarts the ten seconds (10000 ms) instead of
    // adding another handler.
    if (!timerBannerClose) {
        timerBannerClose = new QTimer(this);
        timerBannerClose->setObjectName(QStringLiteral("timerBannerClose"));
        timerBannerClose->setSingleShot(true);
        timerBannerClose->setInterval(10000);
        connect(timerBannerClose, &QTimer::timeout, this, [this] {
            ui->btn_CloseBanner->show();
            ui->btn_CloseBanner->setEnabled(true);
            ui->btn_CloseBanner->raise();
        });
    }
    timerBannerClose->start();
}

void MainWindow::ShowCycleBanner()
{
    // Protects at() below, which needs an index inside the list.
    if (bannerImages.isEmpty())
        return;
    bannerIndex = nextBannerIndex(bannerIndex, bannerImages.size());
    ui->lb_CycleBanner->setPixmap(bannerImages.at(bannerIndex));
}

// value() returns an empty address for an index past the end, so a click after the lists were
// cleared does nothing.
void MainWindow::OpenLink()
{
    // Only web addresses were kept; anything else opens nothing.
    const QUrl link = bannerLinks.value(bannerIndex);
    if (!link.isEmpty())
        QDesktopServices::openUrl(link);
}

void MainWindow::on_actionCheck_for_Update_triggered()
{
    closeAccountPanel(ui->widget_UserInfo);
    auto *dialog = new UpdateDialog(this, 1);
    // Connected before exec(), which blocks until the dialog closes, so a terminate sent meanwhile
    // reaches CloseForUpdate.
    connect(dialog, &UpdateDialog::terminate, this, &MainWindow::CloseForUpdate);
    dialog->exec();
    dialog->deleteLater();
}

void MainWindow::on_btn_login_clicked()
{
    OpenLoginDialog();
}

void MainWindow::on_btn_user_clicked()
{
    toggleAccountPanel(ui->widget_UserInfo);
}

void MainWindow::on_btn_logout_clicked()
{
    std::unique_ptr<QSettings> store(openDesignSuiteStore());
    // Has to precede UpdateUserInfo, which draws whatever the account state is at that moment.
    signOut(*store);
    UpdateUserInfo();
}

void MainWindow::on_btn_CloseBanner_clicked()
{
    qCDebug(lcOnline) << "on_btn_CloseBanner_clicked";
    CloseCycleBanner();
}
