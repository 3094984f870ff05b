/*
 * Runs the sign-in as a chain of asynchronous steps, each started by the reply to the one before:
 * the e-mail fetches a salt, the salted hash is checked, the token from that check fetches the
 * member information, and the client key comes last. The stacked widget shows the state: page 0 is
 * the form, 1 the no-connection page, 2 the loading animation. chainRunning holds from the first
 * request to the success or failure, and together with the window's visibility it decides when a
 * dialog marked for release deletes itself. The silent sign-in enters at the member information.
 */
#include "online/logindialog.h"
#include "ui_logindialog.h"

#include "app/language.h"
#include "app/logging.h"
#include "app/settings.h"
#include "dialogs/framelessdialog.h"
#include "dialogs/messagefit.h"
#include "dialogs/textfit.h"
#include "mainwindow/animationgate.h"
#include "online/accountservice.h"
#include "online/hlv_api.h"
#include "online/networkstatus.h"
#include "online/replylimits.h"
#include "online/savedsignin.h"
#include "online/usercache.h"
#include "online/weblink.h"

#include <QDesktopServices>
#include <QMovie>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>

#include <memory>

namespace {
// The addresses come from the installation's settings: only web addresses
// reach the system's handler.
void openLink(const QStringList &links)
{
    // value() gives an empty text when LanguageIndex lies outside the list, where at() would be
    // out of range.
    const QUrl link = webLink(links.value(LanguageIndex));
    if (!link.isEmpty())
        QDesktopServices::openUrl(link);
    else
        qCWarning(lcOnline) << "link not opened: not an http or https address";
}
}

LoginDialog::LoginDialog(QWidget *parent) : QDialog(parent), ui(new Ui::LoginDialog)
{
    // The widgets exist only from here on, so the title bar can be handed to frameless::setUp only
    // afterwards. This call also connects the on_<object>_<signal> slots by name: renaming a
    // widget or such a slot cuts the connection without a compile error.
    ui->setupUi(this);
    frameless::setUp(this, ui->wTitle);
    // A tool window without decorations; modal like the other frameless dialogs.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint);

    setWindowTitle(tr("Dialog"));
    ui->lb_title->setText(tr("Login"));
    ui->lineEdit_account->setPlaceholderText(tr("Email address"));
    ui->lineEdit_pwd->setPlaceholderText(tr("Password"));
    ui->checkBox->setText(tr("Remember me"));
    ui->btn_login->setText(tr("LOGIN"));
    ui->lb_or->setText(tr("or"));
    ui->btn_register->setText(tr("REGISTER"));
    ui->btn_link->setText(tr("Forgot your password?"));
    ui->lb_warning_account->setText(tr("Invalid email address"));
    ui->lb_warning_pwd->setText(tr("Invalid password"));
    ui->lb_noInternet->setText(tr("Please connect to the Internet."));
    ui->btn_retry->setText(tr("RETRY"));

    ui->lineEdit_pwd->setEchoMode(QLineEdit::Password);
    // These controls still take clicks but never the keyboard focus, so Tab passes them by.
    for (QWidget *w : {static_cast<QWidget *>(ui->btn_Close), static_cast<QWidget *>(ui->btn_login),
                       static_cast<QWidget *>(ui->btn_register), static_cast<QWidget *>(ui->btn_retry),
                       static_cast<QWidget *>(ui->checkBox)})
        w->setFocusPolicy(Qt::NoFocus);

    ui->widget_error->hide();
    loadingMovie = new QMovie(QStringLiteral(":/icon/picture/loading_Algorithm.gif"), QByteArray(), this);
    loadingMovie->setScaledSize(QSize(50, 50));
    ui->lb_loading->setMovie(loadingMovie);
    runOnlyWhileShown(loadingMovie, ui->lb_loading);
    ui->stackedWidget->setCurrentIndex(0);
    ui->lb_info->setWordWrap(true);
    textfit::fitLetters(this);
    for (QWidget *button : QList<QWidget *>{ui->checkBox, ui->btn_login, ui->btn_register, ui->btn_link, ui->btn_retry})
        textfit::fitRow({button});
    // A prompt that takes two lines pushes the fields down.
    MessageFit(this, ui->lb_info).setText(tr("Please login with Halvora account"));
}

LoginDialog::~LoginDialog()
{
    delete ui;
}

void LoginDialog::setReleaseWhenDone(bool release)
{
    releaseWhenDone = release;
}

void LoginDialog::GetInfo()
{
    chainRunning = true;
    auto *api = new HLV_API(this);
    // Success leads straight to Sucess_Slot, whereas a sign-in with a password goes through
    // Sucess_KEY_Slot first.
    connect(api, &HLV_API::login_sucess, this, &LoginDialog::Sucess_Slot);
    connect(api, &HLV_API::login_fail, this, &LoginDialog::Fail_Slot);
    api->GetMemberInfo(UserToken);
}

void LoginDialog::on_btn_login_clicked()
{
    email = ui->lineEdit_account->text();
    password = ui->lineEdit_pwd->text();
    if (email.isEmpty() || password.isEmpty())
        return;
    // The page change starts the loading animation through on_stackedWidget_currentChanged.
    ui->stackedWidget->setCurrentIndex(2);
    if (!networkStatus().isOnline()) {
        // Written anew each time, because showServiceUnavailable puts its own message into the
        // same label.
        ui->lb_noInternet->setText(tr("Please connect to the Internet."));
        ui->stackedWidget->setCurrentIndex(1);
        return;
    }
    qCDebug(lcOnline) << "sign-in requested";
    // Set only once the online test has passed; from here a close leaves the dialog alive until
    // the replies have come in.
    chainRunning = true;
    authorizationManager = new QNetworkAccessManager(this);
    connect(authorizationManager, &QNetworkAccessManager::finished, this, &LoginDialog::Finished_Authorization_Slot);
    account::sendServiceRequest(authorizationManager, account::requestLoginRequest(email));
}

void LoginDialog::Finished_Authorization_Slot(QNetworkReply *reply_authorization)
{
    // The deletion waits for the event loop, so the reply can still be read below.
    reply_authorization->deleteLater();
    const account::ServiceReply answer = account::readServiceReply(reply_authorization);
    if (!answer.accepted()) {
        password.clear();
        // A service that did not answer is not a wrong e-mail address.
        if (answer.refused())
            showWarning(true);
        else
            showServiceUnavailable();
        endChain();
        return;
    }
    // The accepted reply's message is the salt. The plain password is needed no longer than this
    // and is cleared on both outcomes.
    passwordHash = account::passwordHash(password, answer.retMessage);
    password.clear();
    Login_Function();
}

void LoginDialog::Login_Function()
{
    loginManager = new QNetworkAccessManager(this);
    connect(loginManager, &QNetworkAccessManager::finished, this, &LoginDialog::Finished_Login_Slot);
    account::sendServiceRequest(loginManager, account::loginCheckRequest(email, passwordHash));
    passwordHash.clear();
}

void LoginDialog::Finished_Login_Slot(QNetworkReply *reply_login)
{
    reply_login->deleteLater();
    const account::ServiceReply answer = account::readServiceReply(reply_login);
    if (!answer.accepted()) {
        // The e-mail address got past the previous step, so a refusal here is shown at the
        // password.
        if (answer.refused())
            showWarning(false);
        else
            showServiceUnavailable();
        endChain();
        return;
    }
    UserToken = answer.retMessage;
    auto *api = new HLV_API(this);
    connect(api, &HLV_API::login_sucess, this, &LoginDialog::Sucess_KEY_Slot);
    connect(api, &HLV_API::login_fail, this, &LoginDialog::Fail_Slot);
    api->GetMemberInfo(UserToken);
}

void LoginDialog::Sucess_KEY_Slot()
{
    // A second object for the key request: the first one's login_sucess is connected to this slot
    // and would lead back here instead of to Sucess_Slot.
    auto *api = new HLV_API(this);
    connect(api, &HLV_API::login_sucess, this, &LoginDialog::Sucess_Slot);
    connect(api, &HLV_API::login_fail, this, &LoginDialog::Fail_Slot);
    api->GetLoginPicKey();
}

void LoginDialog::Sucess_Slot()
{
    if (ui->checkBox->isChecked()) {
        std::unique_ptr<QSettings> store(openDesignSuiteStore());
        rememberSignedInUser(*store);
    }
    LoginStatus = true;
    qCDebug(lcOnline) << "signed in";
    // Must come before accept(), which runs done() and so releaseIfDone(): with the flag still
    // set, a dialog marked for release would not be deleted there, and nothing later would do it.
    chainRunning = false;
    if (isVisible()) {
        // done() emits terminate for a visible dialog, so the return keeps the signal from being
        // sent twice.
        accept();
        return;
    }
    // Closed before the chain ended, or the silent sign-in's hidden dialog.
    emit terminate();
    releaseIfDone();
}

void LoginDialog::Fail_Slot()
{
    // sender() is the HLV_API object whose login_fail called this slot; it is null on a direct
    // call, which then falls back to the form.
    const auto *api = qobject_cast<const HLV_API *>(sender());
    if (api && api->serviceUnavailable())
        showServiceUnavailable();
    else
        ui->stackedWidget->setCurrentIndex(0);
    endChain();
}

void LoginDialog::Sucess_Init_Slot()
{
    if (ui->checkBox->isChecked())
        writeSavedUser();
    LoginStatus = true;
    emit terminate();
}

void LoginDialog::showWarning(bool account)
{
    // One error widget serves both fields: it moves to y 60 for the account and to y 98 for the
    // password, with only the matching text visible.
    ui->widget_error->move(24, account ? 60 : 98);
    ui->lb_warning_account->setVisible(account);
    ui->lb_warning_pwd->setVisible(!account);
    ui->widget_error->show();
    ui->widget_error->raise();
    ui->stackedWidget->setCurrentIndex(0);
}

void LoginDialog::showServiceUnavailable()
{
    // The no-connection page with its RETRY, telling the service's failure.
    ui->lb_noInternet->setText(QString::fromLatin1(online::ServiceUnavailableText));
    ui->stackedWidget->setCurrentIndex(1);
}

void LoginDialog::endChain()
{
    chainRunning = false;
    releaseIfDone();
}

void LoginDialog::releaseIfDone()
{
    // Called both when the dialog closes and when a chain ends; whichever comes last finds all
    // three conditions met. deleteLater() is needed because the callers are still running in this
    // object's own methods.
    if (releaseWhenDone && !chainRunning && !isVisible())
        deleteLater();
}

void LoginDialog::on_btn_register_clicked()
{
    openLink(RegisterLinkList);
}

void LoginDialog::on_btn_link_clicked()
{
    openLink(ForgetPasswordLinkList);
}

void LoginDialog::on_btn_Close_clicked()
{
    close();
}

void LoginDialog::done(int result)
{
    // Read before QDialog::done() hides the window, since afterwards it would be false every time.
    // A call on a dialog already hidden thus sends no second terminate.
    const bool shown = isVisible();
    QDialog::done(result);
    if (!shown)
        return;
    emit terminate();
    releaseIfDone();
}

void LoginDialog::on_btn_retry_clicked()
{
    ui->stackedWidget->setCurrentIndex(0);
}

void LoginDialog::on_lineEdit_account_textChanged(const QString &)
{
    ui->widget_error->hide();
}

void LoginDialog::on_lineEdit_pwd_textChanged(const QString &)
{
    ui->widget_error->hide();
}

void LoginDialog::on_stackedWidget_currentChanged(int index)
{
    // Leaving the loading page by any way, a failure included, stops the animation here, so the
    // other methods only need to switch pages.
    if (index == 2)
        loadingMovie->start();
    else
        loadingMovie->stop();
}

bool LoginDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->wTitle)
        return frameless::filterHandleEvent(this, dragOffset, event);
    return QDialog::eventFilter(watched, event);
}

void LoginDialog::paintEvent(QPaintEvent *)
{
    frameless::paintOutline(this);
}
