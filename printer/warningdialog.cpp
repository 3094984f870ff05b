#include "printer/warningdialog.h"
#include "ui_warningdialog.h"

#include "dialogs/framelessdialog.h"
#include "dialogs/messagefit.h"
#include "dialogs/textfit.h"
#include "mainwindow/animationgate.h"

#include <QMovie>

WarningDialog::WarningDialog(QWidget *parent, int page)
    : QDialog(parent), ui(new Ui::WarningDialog), inkMovie(new QMovie(QStringLiteral(":/icon/picture/diagram-remove-ink.gif"), QByteArray(), this))
{
    ui->setupUi(this);
    frameless::setUp(this, ui->wTitle);

    // The animation runs for the box's whole life, but decodes frames only
    // while the box shows it.
    ui->lb_illustration_ink->setMovie(inkMovie);
    runOnlyWhileShown(inkMovie, ui->lb_illustration_ink);
    inkMovie->start();

    // The form holds the explanations as formatted paragraphs; the box shows
    // the plain sentences.
    ui->lb_warning->setText(tr("Warning"));
    const QString inkText =
        tr("In order to prevent your ink cartridges from drying out when not printing ,  we recommend removing the "
           "ink cartridges and replacing their storage caps. This will protect the ink from drying out and prolong "
           "its lifespan when not in use. ");
    const QString scanText = tr("Please follow the instructions on the printer panel and install the Scan Module.");
    ui->lb_aphorism_ink->setText(inkText);
    ui->btn_ok_ink->setText(tr("OK"));
    ui->lb_aphorism_scan->setText(scanText);
    ui->btn_refresh->setText(tr("REFRESH STATUS"));
    for (QLabel *label : {ui->lb_aphorism_ink, ui->lb_aphorism_scan}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
    }

    ui->stackedWidget->setCurrentIndex(page);
    textfit::fitLetters(this);
    textfit::fitRow({ui->btn_ok_ink});
    textfit::fitRow({ui->btn_refresh});
    // The box keeps its page, so it is sized for that page's explanation.
    if (page == InkPage)
        MessageFit(this, ui->lb_aphorism_ink).setText(inkText);
    else
        MessageFit(this, ui->lb_aphorism_scan).setText(scanText);
}

WarningDialog::~WarningDialog()
{
    delete ui;
}

int WarningDialog::page() const
{
    return ui->stackedWidget->currentIndex();
}

void WarningDialog::on_btn_ok_ink_clicked()
{
    close();
}

void WarningDialog::on_btn_ok_scan_clicked()
{
    close();
}

void WarningDialog::on_btn_refresh_clicked()
{
    // The status poll that runs while the module is missing brings the box
    // back, or the ready status closes it for good.
    close();
}

bool WarningDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->wTitle)
        return frameless::filterHandleEvent(this, dragOffset, event);
    return QDialog::eventFilter(watched, event);
}

void WarningDialog::paintEvent(QPaintEvent *)
{
    frameless::paintOutline(this);
}
