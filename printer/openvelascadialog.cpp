/*
 * Builds a dialog whose text and main button follow from one install check made in the
 * constructor. The result stays in installStatus, on which the button's handler branches later: 2
 * runs the update dialog, 1 emits signalExchangeToVelasca. A terminate signal from the update
 * dialog comes in through CloseForUpdateVelasca and goes out as this dialog's own signal.
 */
#include "printer/openvelascadialog.h"
#include "ui_openvelascadialog.h"

#include "app/logging.h"
#include "dialogs/messagefit.h"
#include "dialogs/textfit.h"
#include "online/updatedialog.h"
#include "printer/siblingprogram.h"

OpenVelascaDialog::OpenVelascaDialog(QWidget *parent) : QDialog(parent), ui(new Ui::OpenVelascaDialog)
{
    ui->setupUi(this);
    // Needs the widgets from setupUi and may replace two of their texts, so it stands before the
    // fit calls.
    install_check();
    textfit::fitLetters(this);
    textfit::fitRow({ui->pushButton_downloadVelasca});
}

OpenVelascaDialog::~OpenVelascaDialog()
{
    delete ui;
}

void OpenVelascaDialog::install_check()
{
    detector = new DetectVelasca(this);
    installStatus = detector->checkVelasca();
    switch (installStatus) {
    case 2:
        MessageFit(this, ui->label_VelascaContent)
            .setText(tr("If your printer is one of below, please download and install Velasca to use your scan module."));
        ui->pushButton_downloadVelasca->setText(tr("DOWNLOAD Velasca"));
        break;
    case 1:
        MessageFit(this, ui->label_VelascaContent)
            .setText(tr("If your printer is one of below, please open Velasca to use your scan module."));
        ui->pushButton_downloadVelasca->setText(tr("OPEN Velasca"));
        break;
    default:
        close();
        break;
    }
}

void OpenVelascaDialog::on_pushButton_downloadVelasca_clicked()
{
    if (installStatus == 2) {
        qCDebug(lcPrinter) << "direct download of the sibling program";
        auto *update = new UpdateDialog(this, 2);
        connect(update, &UpdateDialog::terminate, this, &OpenVelascaDialog::CloseForUpdateVelasca);
        // exec() runs its own event loop, so terminate can set installStatus to 1 before it
        // returns; the else branch is still not taken in this click.
        update->exec();
        update->deleteLater();
    } else if (installStatus == 1) {
        emit signalExchangeToVelasca();
    }
    close();
}

void OpenVelascaDialog::on_pushButton_VelascaClose_clicked()
{
    close();
}

void OpenVelascaDialog::CloseForUpdateVelasca()
{
    installStatus = 1;
    emit signalCloseForUpdateVelasca();
    close();
}
