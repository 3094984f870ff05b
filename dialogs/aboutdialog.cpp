#include "dialogs/aboutdialog.h"
#include "ui_aboutdialog.h"

#include "app/constants.h"
#include "dialogs/framelessdialog.h"
#include "dialogs/textfit.h"

#include <algorithm>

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
    formWidth = width();
    textfit::fitLetters(this);
    fitRows();
}

AboutDialog::~AboutDialog()
{
    delete ui;
}

void AboutDialog::SetInfomation(const QString &serialNumber, const QString &firmwareVersion)
{
    ui->lb_SerialNum_value->setText(serialNumber);
    ui->lb_FwVer_value->setText(firmwareVersion);
    fitRows();
}

void AboutDialog::fitRows()
{
    // The names stand right-aligned against their values; where a language's
    // names and the printer's values need more than the box is wide, the box
    // widens, and what spans it or stands in its middle follows. A printer's
    // answer that would take it past twice its form's width is cut instead.
    const int extra = std::min(textfit::fitColumns({ui->lb_SerialNum, ui->lb_SwVer, ui->lb_FwVer},
                                                   {ui->lb_SerialNum_value, ui->lb_SwVer_value, ui->lb_FwVer_value}),
                               2 * formWidth - width());
    if (extra <= 0)
        return;
    setFixedWidth(width() + extra);
    ui->wTitle->resize(ui->wTitle->width() + extra, ui->wTitle->height());
    ui->btn_Close->move(ui->btn_Close->x() + extra, ui->btn_Close->y());
    for (QWidget *centred : {static_cast<QWidget *>(ui->lb_Logo), static_cast<QWidget *>(ui->lb_Copyright),
                             static_cast<QWidget *>(ui->lb_Link)})
        centred->move(centred->x() + extra / 2, centred->y());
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
