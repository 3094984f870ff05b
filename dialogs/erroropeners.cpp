#include "dialogs/erroropeners.h"

#include "app/messages.h"
#include "dialogs/bigerrordialog.h"
#include "dialogs/errordialog.h"
#include "dialogs/middleerrordialog.h"

bool errorBoxWaits(const QString &text)
{
    return !(text == MsgInstallScanModule || text == MsgNotCalibrated || text == MsgCancelling);
}

void openErrorBox(ErrorDialog *box, const QString &text)
{
    box->setErrorString(text);
    if (errorBoxWaits(text))
        box->exec();
    else
        box->show();
}

void openMiddleErrorBox(MiddleErrorDialog *box, const QString &text)
{
    box->setMiddleErrorString(text);
    box->exec();
}

void openBigErrorBox(BigErrorDialog *box, const QString &text)
{
    box->setBigErrorString(text);
}

void runBigErrorBox(BigErrorDialog *box)
{
    box->exec();
}
