// The main window's online handlers: first-show sign-in, account panel,
// update hand-over and the rotating banner.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/handover.h"
#include "app/settings.h"
#include "online/logindialog.h"
#include "online/updateinstaller.h"

#include <QDebug>
#include <QFileInfo>
#include <QShowEvent>
#include <QTimer>

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (flag_Shown)
        return;
    flag_Shown = true;
    if (flag_autoLogin) {
        qDebug() << "Auto login";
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
    qDebug() << installer;
    if (!systemLauncher().openWithSystem(installer)) {
        // Ending now would leave the user with neither the old program nor
        // the installer running.
        qWarning() << "CloseForUpdate: the installer could not be opened";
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
    qDebug() << "UpdateUserInfo";
}

void MainWindow::OpenLoginDialog()
{
    qDebug() << "OpenLoginDialog";
}

void MainWindow::InitCycleBanner()
{
    qDebug() << "InitCycleBanner";
}

void MainWindow::ShowCycleBanner()
{
    qDebug() << "ShowCycleBanner";
}

void MainWindow::OpenLink()
{
    qDebug() << "OpenLink";
}

void MainWindow::on_actionCheck_for_Update_triggered()
{
    qDebug() << "on_actionCheck_for_Update_triggered";
}

void MainWindow::on_btn_login_clicked()
{
    qDebug() << "on_btn_login_clicked";
}

void MainWindow::on_btn_user_clicked()
{
    qDebug() << "on_btn_user_clicked";
}

void MainWindow::on_btn_logout_clicked()
{
    qDebug() << "on_btn_logout_clicked";
}

void MainWindow::on_btn_CloseBanner_clicked()
{
    qDebug() << "on_btn_CloseBanner_clicked";
}
