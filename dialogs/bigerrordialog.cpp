/*
 * Shows one long message with OK alone; CANCEL is hidden at construction and again with each new
 * text. The box does not open itself: setBigErrorString() fills it and signals, and the owner runs
 * it.
 */
#include "dialogs/bigerrordialog.h"
#include "ui_bigerrordialog.h"

#include "dialogs/messagefit.h"
#include "dialogs/textfit.h"

BigErrorDialog::BigErrorDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::BigErrorDialog)
{
    ui->setupUi(this);
    ui->label_BigErrorTitle->setStyleSheet(QStringLiteral("QLabel , QLabel::item { color:white;}"));
    ui->label_BigErrorContent->setWordWrap(true);
    ui->label_BigErrorContent->setTextFormat(Qt::PlainText);
    textfit::fitLetters(this);
    textfit::fitRow({ui->pushButton_BigCANCEL, ui->pushButton_BigOK});
    messageFit = std::make_unique<MessageFit>(this, ui->label_BigErrorContent);
    showCancel(false);
}

BigErrorDialog::~BigErrorDialog()
{
    delete ui;
}

void BigErrorDialog::showOK(bool on)
{
    ui->pushButton_BigOK->setEnabled(on);
    ui->pushButton_BigOK->setVisible(on);
}

void BigErrorDialog::showCancel(bool on)
{
    ui->pushButton_BigCANCEL->setEnabled(on);
    ui->pushButton_BigCANCEL->setVisible(on);
}

void BigErrorDialog::setBigErrorString(QString text)
{
    bigErrorString = text;
    messageFit->setText(text);
    showCancel(false);
    showOK(true);
    // Comes last because a directly connected owner may run the box inside this signal, so text
    // and buttons must be ready.
    emit signalOpenBigErrorString();
}

void BigErrorDialog::on_pushButton_BigCANCEL_clicked()
{
    close();
}

void BigErrorDialog::on_pushButton_BigOK_clicked()
{
    // Emitted before close(), so directly connected receivers run while the box is still open.
    emit signalBigReconnectUSB();
    close();
}
