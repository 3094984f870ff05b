/*
 * Fills an error box with a message and decides whether the caller waits for it to close. The
 * openers that take a text first check that the box exists, then set the text, which also settles
 * the small box's buttons, and only then show or run it.
 */
#include "dialogs/erroropeners.h"

#include "app/logging.h"
#include "app/messages.h"
#include "dialogs/bigerrordialog.h"
#include "dialogs/errordialog.h"
#include "dialogs/middleerrordialog.h"

namespace {
// Until the window has made its boxes, a message is kept on the debug
// stream rather than lost without trace.
bool boxMissing(const void *box, const QString &text)
{
    if (box)
        return false;
    qCWarning(lcApp).noquote() << "error box not created; message:" << text;
    return true;
}
}

bool errorBoxWaits(const QString &text)
{
    return !(text == MsgInstallScanModule || text == MsgNotCalibrated || text == MsgCancelling);
}

void openErrorBox(ErrorDialog *box, const QString &text)
{
    if (boxMissing(box, text))
        return;
    box->setErrorString(text);
    // Set for the notices too: they block input to the other windows, although show() returns at
    // once.
    box->setModal(true);
    if (errorBoxWaits(text))
        box->exec();
    else
        box->show();
}

void openLookAgainBox(ErrorDialog *box, const QString &text)
{
    if (boxMissing(box, text))
        return;
    box->setLookAgainString(text);
    box->setModal(true);
    box->exec();
}

void showErrorNotice(ErrorDialog *box, const QString &text)
{
    if (boxMissing(box, text))
        return;
    // Done before the check below, so a box that is already waiting still takes over the new text
    // and its buttons.
    box->setErrorString(text);
    // Shown already as a box that waits: it stays that.
    if (box->isVisible() && box->isModal())
        return;
    box->setModal(false);
    box->show();
    box->raise();
}

void openMiddleErrorBox(MiddleErrorDialog *box, const QString &text)
{
    if (boxMissing(box, text))
        return;
    box->setMiddleErrorString(text);
    box->exec();
}

void openBigErrorBox(BigErrorDialog *box, const QString &text)
{
    if (boxMissing(box, text))
        return;
    box->setBigErrorString(text);
}

// A missing box is passed over without a warning; openBigErrorBox() has already logged the message
// in that case.
void runBigErrorBox(BigErrorDialog *box)
{
    if (box)
        box->exec();
}
