#pragma once
// The account sign-in dialog. The main window creates one to offer sign-in
// and a hidden one for the silent sign-in with the saved token.
#include <QDialog>

class LoginDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LoginDialog(QWidget *parent = nullptr);

    // Silent sign-in with the token read from the design suite at start-up.
    void GetInfo();

signals:
    // The dialog is done (closed, or signed in).
    void terminate();
};
