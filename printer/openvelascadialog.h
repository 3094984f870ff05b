#pragma once
// The incompatible-printer dialog: offers the sibling scanning program,
// either to download it or to open it.
#include <QDialog>

class OpenVelascaDialog : public QDialog
{
    Q_OBJECT

public:
    explicit OpenVelascaDialog(QWidget *parent = nullptr);

signals:
    void signalExchangeToVelasca();
    void signalCloseForUpdateVelasca();
};
