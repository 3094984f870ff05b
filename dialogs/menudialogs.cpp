/*
 * Carries out menu entries that open a dialog: each first closes the account panel, then prepares
 * its dialog and brings it up. A null panel, tips or preferences pointer is tolerated.
 */
#include "dialogs/menudialogs.h"

#include "app/logging.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/keepabove.h"
#include "dialogs/referancedialog_mac.h"
#include "dialogs/scantipdialog.h"

void closeAccountPanel(QWidget *accountPanel)
{
    if (accountPanel && accountPanel->isVisible()) {
        accountPanel->hide();
        accountPanel->setEnabled(false);
    }
}

void runAboutDialog(QWidget *accountPanel, const QString &serialNumber, const QString &firmwareVersion)
{
    closeAccountPanel(accountPanel);
    // The box lives on the stack without a parent, so keepAboveWindow has to supply its tie to the
    // main window.
    AboutDialog about(nullptr);
    // The panel's window is the one the box belongs to.
    keepAboveWindow(&about, accountPanel);
    about.SetInfomation(serialNumber, firmwareVersion);
    about.exec();
}

void openScanTips(QWidget *accountPanel, ScanTipDialog *tips)
{
    closeAccountPanel(accountPanel);
    if (!tips)
        return;
    // ScanTipDialog runs setPage01 again from its show event; this call has tip 1 ready before the
    // window appears.
    tips->setPage01();
    tips->show();
}

void runPreferences(QWidget *accountPanel, ReferanceDialog_mac *preferences)
{
    qCDebug(lcApp) << "on_actionPreference_triggered";
    closeAccountPanel(accountPanel);
    if (preferences)
        preferences->exec();
}
