#pragma once
// The main window's account widgets: nickname and small picture in the menu
// strip, and the drop-down panel with large picture, nickname, e-mail and the
// sign-in or sign-out button. The window passes its widgets in.
class QLabel;
class QPushButton;
class QTextEdit;
class QWidget;

struct AccountPanelWidgets {
    QLabel *thumbnailSmall;
    QLabel *thumbnail;
    QLabel *nickname;
    QLabel *nickname2;
    QTextEdit *email;
    QPushButton *login;
    QPushButton *logout;
    QWidget *shade; // the translucent layer over the pages while signing in
};

// Shows the account globals: the member, nickname as plain text (a null
// picture leaves both picture labels as they were) with the sign-out button when signed in, the
// signed-out pictures with the sign-in button otherwise. Lowers the shade.
void showAccountState(const AccountPanelWidgets &w);

// Opens a closed drop-down panel (raised, shown, enabled) and closes an open
// one (hidden, disabled).
void toggleAccountPanel(QWidget *panel);
