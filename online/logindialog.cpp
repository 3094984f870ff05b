#include "online/logindialog.h"

#include <QDebug>

LoginDialog::LoginDialog(QWidget *parent) : QDialog(parent) {}

void LoginDialog::GetInfo()
{
    qDebug() << "GetInfo";
}
