// The main window's online handlers: first-show sign-in, account panel,
// update hand-over and the rotating banner.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/handover.h"
#include "app/logging.h"
#include "app/settings.h"
#include "online/accountpanel.h"
#include "online/logindialog.h"
#include "online/networkstatus.h"
#include "online/savedsignin.h"
#include "online/updateinstaller.h"

#include <QFileInfo>
#include <QSettings>
#include <QShowEvent>
#include <QTimer>

#include <memory>

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (flag_Shown)
        return;
    flag_Shown = true;
    if (flag_autoLogin) {
        qCDebug(lcOnline) << "Auto login";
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
    if (!info.exists() || !info.isFile())
        return;
    qCDebug(lcOnline) << installer;
    if (!systemLauncher().openWithSystem(installer)) {
        // Ending now would leave the user with neither the old program nor
        // the installer running.
        qCWarning(lcOnline) << "CloseForUpdate: the installer could not be opened";
        return;
    }
    closeAndEndProcess();
}

void MainWindow::CloseCycleBanner()
{
    if (timerBanner && timerBanner->isActive())
        timerBanner->stop();
    for (QWidget *w : {static_cast<QWidget *>(ui->lb_CycleBanner), static_cast<QWidget *>(ui->btn_CloseBanner)}) {
        w->hide();
        w->setEnabled(false);
        w->lower();
    }
    bannerIndex = 0;
    bannerImages.clear();
    bannerLinks.clear();
}

void MainWindow::UpdateUserInfo()
{
    showAccountState({ui->lb_thumbnail_small, ui->lb_thumbnail, ui->lb_nickname, ui->lb_nickname_2, ui->textEdit_email,
                      ui->btn_login, ui->btn_logout, ui->widget_background});
}

void MainWindow::OpenLoginDialog()
{
    if (!networkStatus().isOnline())
        return;
    ui->widget_background->move(0, 0);
    ui->widget_background->raise();
    auto *dialog = new LoginDialog(nullptr);
    dialog->setReleaseWhenDone(true);
    connect(dialog, &LoginDialog::terminate, this, &MainWindow::UpdateUserInfo);
    dialog->show();
}

void MainWindow::InitCycleBanner()
{
    qCDebug(lcOnline) << "InitCycleBanner";
}

void MainWindow::ShowCycleBanner()
{
    qCDebug(lcOnline) << "ShowCycleBanner";
}

void MainWindow::OpenLink()
{
    qCDebug(lcOnline) << "OpenLink";
}

void MainWindow::on_actionCheck_for_Update_triggered()
{
    qCDebug(lcOnline) << "on_actionCheck_for_Update_triggered";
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
    signOut(*store);
    UpdateUserInfo();
}

void MainWindow::on_btn_CloseBanner_clicked()
{
    qCDebug(lcOnline) << "on_btn_CloseBanner_clicked";
}
