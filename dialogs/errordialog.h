#pragma once
// The small error box: shows one message of the shared table, chooses its
// buttons by the message's exact text and answers OK by the same rule.
#include <QDialog>
#include <QPoint>
#include <QString>

#include <memory>

class MessageFit;

namespace Ui {
class ErrorDialog;
}

class ErrorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ErrorDialog(QWidget *parent = nullptr);
    ~ErrorDialog() override;

    void showOK(bool on);
    void showCancel(bool on);

    // The OK answer is delivered only after the outermost modal run has
    // ended, so a receiver that raises a message again (a reconnect that
    // still finds no printer) gets a box of its own instead of a nested run
    // the toolkit refuses, which would close together with this one.
    int exec() override;

    // A box that asks to look for the printer again, its text made by the
    // program around outside words: OK looks again (as for the missing
    // printer), CANCEL goes on without one.
    void setLookAgainString(const QString &text);

signals:
    void signalReconnectUSB_R();
    void signalBacktoMainWindow();
    void signalShowScanTip();

public slots:
    void setErrorString(QString text);
    void on_pushButton_OK_clicked();
    void on_pushButton_CANCEL_clicked();
    void on_pushButton_CloseError_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum class Answer { None, ReconnectUSB, BackToMainWindow, ShowScanTip };
    void deliverAnswer();

    QString errorString;
    // The text shown was given to look again.
    bool looksAgain = false;
    Ui::ErrorDialog *ui;
    std::unique_ptr<MessageFit> messageFit;
    QPoint dragOffset;
    Answer pendingAnswer = Answer::None;
    int execDepth = 0;
};
