/*
 * Declares a dialog that owns its generated form through a raw pointer and its message sizing
 * through a unique_ptr.
 */
#pragma once
// The middle error box: the printer-disconnected instructions, OK only.
#include <QDialog>
#include <QString>

#include <memory>

class MessageFit;

namespace Ui {
class MiddleErrorDialog;
}

class MiddleErrorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MiddleErrorDialog(QWidget *parent = nullptr);
    // Defined in the .cpp, where MessageFit is a complete type, as the unique_ptr needs to delete
    // it.
    ~MiddleErrorDialog() override;

    void showOK(bool on);
    void showCancel(bool on);

public slots:
    void setMiddleErrorString(QString text);
    void on_pushButton_MiddleCANCEL_clicked();
    void on_pushButton_MiddleOK_clicked();

private:
    QString middleErrorString;
    Ui::MiddleErrorDialog *ui;
    std::unique_ptr<MessageFit> messageFit;
};
