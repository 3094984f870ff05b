/*
 * Shows a message and turns a click on OK into at most one of three signals. setErrorString()
 * picks the buttons, the OK slot notes the answer in pendingAnswer, and deliverAnswer() sends it:
 * at once when the box is only shown, or from exec() when it runs modally. Both ways of showing
 * share execDepth, which tells them apart.
 */
#include "dialogs/errordialog.h"
#include "ui_errordialog.h"

#include "app/logging.h"
#include "app/messages.h"
#include "dialogs/framelessdialog.h"
#include "dialogs/messagefit.h"
#include "dialogs/textfit.h"

ErrorDialog::ErrorDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::ErrorDialog)
{
    ui->setupUi(this);
    frameless::setUp(this, ui->label_ErrorTitle);
    ui->label_ErrorContent->setWordWrap(true);
    // Messages are plain text; nothing in them may be read as markup.
    ui->label_ErrorContent->setTextFormat(Qt::PlainText);
    textfit::fitLetters(this);
    textfit::fitRow({ui->pushButton_OK, ui->pushButton_CANCEL});
    messageFit = std::make_unique<MessageFit>(this, ui->label_ErrorContent);
    showCancel(false);
}

ErrorDialog::~ErrorDialog()
{
    qCDebug(lcApp) << "~ErrorDialog";
    delete ui;
}

void ErrorDialog::showOK(bool on)
{
    ui->pushButton_OK->setEnabled(on);
    ui->pushButton_OK->setVisible(on);
}

void ErrorDialog::showCancel(bool on)
{
    ui->pushButton_CANCEL->setEnabled(on);
    ui->pushButton_CANCEL->setVisible(on);
}

int ErrorDialog::exec()
{
    // A message raised while the box already runs modally only replaces its
    // text; that caller does not wait.
    if (execDepth > 0)
        return -1;
    // Shown as a notice: shown again, modally.
    if (isVisible())
        hide();
    ++execDepth;
    const int result = QDialog::exec();
    --execDepth;
    // Runs with execDepth back at 0, so a receiver that raises another message gets a full modal
    // run. The returned result does not tell OK from CANCEL, since both just close the box; only
    // the signals do.
    deliverAnswer();
    return result;
}

void ErrorDialog::setLookAgainString(const QString &text)
{
    // Must come first: it clears looksAgain and chooses buttons by the text, and the lines below
    // then override both.
    setErrorString(text);
    looksAgain = true;
    showOK(true);
    showCancel(true);
}

// May be called while the box is running; OK then answers for the newest text.
void ErrorDialog::setErrorString(QString text)
{
    errorString = text;
    looksAgain = false;
    messageFit->setText(text);
    if (text == MsgConnectScannerOk) {
        qCDebug(lcApp) << "e_Msg_HWErr_NoConnect1";
        showOK(true);
        showCancel(true);
    } else if (text == MsgInstallScanModule) {
        qCDebug(lcApp) << "e_Msg_Panel_START_HOME";
        showOK(false);
        showCancel(false);
    } else {
        showOK(true);
        showCancel(false);
    }
}

void ErrorDialog::on_pushButton_OK_clicked()
{
    // looksAgain is tested first because such a text matches no table entry. A text that fits no
    // branch leaves the answer at None, and OK merely closes the box.
    if (looksAgain || errorString == MsgConnectScannerOk) {
        pendingAnswer = Answer::ReconnectUSB;
    } else if (errorString == MsgConnectScanner) {
        qCDebug(lcApp) << "close no connect";
        pendingAnswer = Answer::ShowScanTip;
    } else if (errorString == MsgQualityNotOptimal || errorString == MsgQualityNotOptimalIndented) {
        pendingAnswer = Answer::BackToMainWindow;
    }
    close();
    // Without a modal run there is no exec() left to deliver the answer.
    if (execDepth == 0)
        deliverAnswer();
}

void ErrorDialog::on_pushButton_CANCEL_clicked()
{
    close();
}

void ErrorDialog::on_pushButton_CloseError_clicked()
{
    close();
}

void ErrorDialog::deliverAnswer()
{
    const Answer answer = pendingAnswer;
    // Cleared before the signal, because a receiver may open this box again and leave a new answer
    // that must not be wiped afterwards.
    pendingAnswer = Answer::None;
    switch (answer) {
    case Answer::ReconnectUSB:
        emit signalReconnectUSB_R();
        break;
    case Answer::BackToMainWindow:
        emit signalBacktoMainWindow();
        break;
    case Answer::ShowScanTip:
        emit signalShowScanTip();
        break;
    case Answer::None:
        break;
    }
}

bool ErrorDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->label_ErrorTitle)
        return frameless::filterHandleEvent(this, dragOffset, event);
    return QDialog::eventFilter(watched, event);
}

void ErrorDialog::paintEvent(QPaintEvent *)
{
    frameless::paintOutline(this);
}
