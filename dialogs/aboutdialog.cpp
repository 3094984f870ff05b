#include "dialogs/aboutdialog.h"
#include "ui_aboutdialog.h"

#include "app/constants.h"
#include "dialogs/framelessdialog.h"

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::AboutDialog)
{
    ui->setupUi(this);
    frameless::setUp(this, ui->wTitle);
    ui->lb_title->setText(tr("About Velasca Color"));
    ui->lb_SerialNum->setText(QStringLiteral("SN : "));
    ui->lb_SwVer->setText(QStringLiteral("Velasca Color : "));
    ui->lb_SwVer_value->setText(SoftwareVersionFull);
    ui->lb_FwVer->setText(tr("FW Version") + QStringLiteral(" : "));
    ui->lb_Copyright->setStyleSheet(QStringLiteral("font-size:10px"));
    // The printer's answers are shown as they are, never as markup.
    ui->lb_SerialNum_value->setTextFormat(Qt::PlainText);
    ui->lb_FwVer_value->setTextFormat(Qt::PlainText);
}

AboutDialog::~AboutDialog()
{
    delete ui;
}

void AboutDialog::SetInfomation(const QString &serialNumber, const QString &firmwareVersion)
{
    ui->lb_SerialNum_value->setText(serialNumber);
    ui->lb_FwVer_value->setText(firmwareVersion);
}

void AboutDialog::on_btn_Close_clicked()
{
    close();
}

bool AboutDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->wTitle)
        return frameless::filterHandleEvent(this, dragOffset, event);
    return QDialog::eventFilter(watched, event);
}

void AboutDialog::paintEvent(QPaintEvent *)
{
    frameless::paintOutline(this);
}
