#pragma once
// The incompatible-printer dialog: one of the family's printers that this
// program does not serve is attached. It shows the three models and offers
// the sibling scanning program: to open it when it is installed, else to
// download its installer through the update dialog's direct download. The
// install check runs once, when the dialog is built.
#include <QDialog>

class DetectVelasca;

namespace Ui {
class OpenVelascaDialog;
}

class OpenVelascaDialog : public QDialog
{
    Q_OBJECT

public:
    explicit OpenVelascaDialog(QWidget *parent = nullptr);
    ~OpenVelascaDialog() override;

    // 0 before the install check, 1 open variant, 2 download variant.
    int installStatus = 0;

signals:
    void signalExchangeToVelasca();
    void signalCloseForUpdateVelasca();

public slots:
    void on_pushButton_downloadVelasca_clicked();
    void on_pushButton_VelascaClose_clicked();
    void CloseForUpdateVelasca();

private:
    void install_check();

    Ui::OpenVelascaDialog *ui;
    DetectVelasca *detector = nullptr;
};
