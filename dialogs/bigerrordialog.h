#pragma once
// The big error box: the long scan-quality message. Setting its text asks its
// owner to open it; its OK asks for a fresh scan session.
#include <QDialog>
#include <QString>

#include <memory>

class MessageFit;

namespace Ui {
class BigErrorDialog;
}

class BigErrorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit BigErrorDialog(QWidget *parent = nullptr);
    ~BigErrorDialog() override;

    void showOK(bool on);
    void showCancel(bool on);

signals:
    void signalOpenBigErrorString();
    void signalBigReconnectUSB();

public slots:
    void setBigErrorString(QString text);
    void on_pushButton_BigCANCEL_clicked();
    void on_pushButton_BigOK_clicked();

private:
    QString bigErrorString;
    Ui::BigErrorDialog *ui;
    std::unique_ptr<MessageFit> messageFit;
};
