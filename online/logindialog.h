#pragma once
// The account sign-in dialog: e-mail and password, the sign-in chain (salt,
// password check, member information, client registration), "Remember me",
// and the account's sign-up and password-reset pages. The main window offers
// one when nobody is signed in, and keeps a hidden one for the silent
// sign-in with the design suite's saved token.
#include <QByteArray>
#include <QDialog>
#include <QPoint>
#include <QString>
#include <QUrl>

class QMovie;
class QNetworkAccessManager;
class QNetworkReply;

namespace Ui {
class LoginDialog;
}

class LoginDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LoginDialog(QWidget *parent = nullptr);
    ~LoginDialog() override;

    // Silent sign-in with the token read from the design suite at start-up:
    // member information only; the client key stays as read.
    void GetInfo();

    // An offered dialog is released (deleteLater) once it is closed and no
    // chain of its own is still running; a chain that ends after the close
    // still signs the user in first.
    void setReleaseWhenDone(bool release);

signals:
    // The dialog is done (closed, or signed in).
    void terminate();

public slots:
    void Finished_Authorization_Slot(QNetworkReply *reply_authorization);
    void Login_Function();
    void Finished_Login_Slot(QNetworkReply *reply_login);
    void Sucess_KEY_Slot();
    void Sucess_Slot();
    void Fail_Slot();
    void Sucess_Init_Slot();

private slots:
    void on_btn_login_clicked();
    void on_btn_register_clicked();
    void on_btn_link_clicked();
    void on_btn_Close_clicked();
    void on_btn_retry_clicked();
    void on_lineEdit_account_textChanged(const QString &text);
    void on_lineEdit_pwd_textChanged(const QString &text);
    void on_stackedWidget_currentChanged(int index);

protected:
    // Every way the dialog closes (close button, Escape, a sign-in, the
    // window manager) ends here: the window is told once per close.
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showWarning(bool account);
    void showServiceUnavailable();
    void endChain();
    void releaseIfDone();

    Ui::LoginDialog *ui;
    QPoint dragOffset;
    QString email;
    QString password;
    QByteArray passwordHash;
    QNetworkAccessManager *loginManager = nullptr;
    QNetworkAccessManager *authorizationManager = nullptr;
    QMovie *loadingMovie = nullptr;
    bool chainRunning = false;
    bool releaseWhenDone = false;
};
