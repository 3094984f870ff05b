/*
 * Shows a message in a box that grows to fit it. A caller passes the text to setMiddleErrorString,
 * which hands it to MessageFit for wrapping and sizing and then resets the buttons; both buttons
 * simply close the box.
 */
#include "dialogs/middleerrordialog.h"
#include "ui_middleerrordialog.h"

#include "app/logging.h"
#include "dialogs/messagefit.h"
#include "dialogs/textfit.h"

MiddleErrorDialog::MiddleErrorDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::MiddleErrorDialog)
{
    qCDebug(lcApp) << "MiddleErrorDialog";
    ui->setupUi(this);
    ui->label_MiddleErrorTitle->setStyleSheet(QStringLiteral("QLabel , QLabel::item { color:white;}"));
    // MessageFit measures with wrapping and adds breaks to long words only when the label itself
    // wraps.
    ui->label_MiddleErrorContent->setWordWrap(true);
    ui->label_MiddleErrorContent->setTextFormat(Qt::PlainText);
    textfit::fitLetters(this);
    textfit::fitRow({ui->pushButton_MiddleCANCEL, ui->pushButton_MiddleOK});
    // MessageFit takes the geometry it finds as the form to return to, so it is made after the
    // form is set up and fitted.
    messageFit = std::make_unique<MessageFit>(this, ui->label_MiddleErrorContent);
    showCancel(false);
}

MiddleErrorDialog::~MiddleErrorDialog()
{
    qCDebug(lcApp) << "~MiddleErrorDialog";
    delete ui;
}

void MiddleErrorDialog::showOK(bool on)
{
    ui->pushButton_MiddleOK->setEnabled(on);
    ui->pushButton_MiddleOK->setVisible(on);
}

void MiddleErrorDialog::showCancel(bool on)
{
    ui->pushButton_MiddleCANCEL->setEnabled(on);
    ui->pushButton_MiddleCANCEL->setVisible(on);
}

void MiddleErrorDialog::setMiddleErrorString(QString text)
{
    middleErrorString = text;
    messageFit->setText(text);
    // Each new text brings back OK alone, so a caller wanting CANCEL must call showCancel after
    // this.
    showCancel(false);
    showOK(true);
}

void MiddleErrorDialog::on_pushButton_MiddleCANCEL_clicked()
{
    close();
}

void MiddleErrorDialog::on_pushButton_MiddleOK_clicked()
{
    close();
}
