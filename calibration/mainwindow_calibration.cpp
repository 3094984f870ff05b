// The main window's members around the calibration wizard: the Settings
// menu's entry, the calibration-done panel and the service accuracy check.
// The panel's OK (the return to a fresh session) is with the printer link's
// session restart.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/logging.h"
#include "app/settings.h"
#include "calibration/servicecheck.h"
#include "dialogs/keepabove.h"
#include "printer/linkmachine.h"
#include "scan/scansession.h"
#include "view/viewpresence.h"
#include "view/viewwidget.h"

#include <QMessageBox>
#include <QPixmap>
#include <QTimer>

void MainWindow::on_actionCalibration_triggered()
{
    qCDebug(lcPrinter) << "on_actionCalibration_triggered";
    if (timerCheckStatus5s->isActive())
        timerCheckStatus5s->stop();
    if (m_session->timerHint()->isActive())
        m_session->timerHint()->stop();
    if (ui->widget_UserInfo->isVisible()) {
        ui->widget_UserInfo->hide();
        ui->widget_UserInfo->setEnabled(false);
    }
    putViewAway(ui->widget_View);
    // The link state machine goes on from the next ready status of its fast
    // poll: the calibration light, then the wizard.
    linkMachine->enterCalibration();
}

void MainWindow::CalibDone()
{
    qCDebug(lcPrinter) << "CalibDone";
    for (QWidget *w : {static_cast<QWidget *>(ui->groupBox_CalibDone), static_cast<QWidget *>(ui->label_BackToMain),
                       static_cast<QWidget *>(ui->label_CalibBackground), static_cast<QWidget *>(ui->label_CalibTitle),
                       static_cast<QWidget *>(ui->pushButton_BackToMain)}) {
        w->setEnabled(true);
        w->show();
    }
}

void MainWindow::on_btn_ForQCT_clicked()
{
    CheckModelStatus();
}

bool MainWindow::CheckModelStatus()
{
    if (!flag_QCT)
        return true;
    qCDebug(lcPrinter) << "CheckModelStatus";
    const QString path = servicecheck::profilePath(appDataFolder());
    qCDebug(lcPrinter) << path;
    const float height = ui->widget_View->sizeMainObject.z();
    const servicecheck::Outcome outcome = servicecheck::check(path, height);
    if (!outcome.message.isEmpty())
        qCDebug(lcPrinter).noquote() << outcome.message;

    QMessageBox box;
    keepAboveWindow(&box, this);
    box.setText(outcome.message);
    box.setStyleSheet(QStringLiteral("QLabel{min-width:330 px; font-size: 24px;} QPushButton{ width:250px; font-size: 18px; }"));
    box.setIconPixmap(QPixmap(outcome.pass ? QStringLiteral(":/icon/picture/PASS.png") : QStringLiteral(":/icon/picture/FAIL.png")));
    box.exec();
    return outcome.pass;
}
