// Help and Settings menu entries that open the general dialogs (dialogs/).
#include "mainwindow/mainwindow.h"

#include "dialogs/menudialogs.h"
#include "printer/linkmachine.h"

#include <QColorDialog>

namespace {
// The account panel of the main form, found by name so that these entries
// do not depend on the form's generated class.
QWidget *accountPanel(QWidget *window)
{
    return window->findChild<QWidget *>(QStringLiteral("widget_UserInfo"));
}
}

void MainWindow::on_actionAbout_Velasca_Vexa_triggered()
{
    runAboutDialog(accountPanel(this), linkMachine->fields().serialNumber, linkMachine->fields().firmwareVersion);
}

void MainWindow::on_actionPreference_triggered()
{
    runPreferences(accountPanel(this), referanceDialog);
    // The scan start makes a new picker with fresh custom colours.
    delete colorDialog;
    colorDialog = nullptr;
    setWindowTitle(QStringLiteral("Velasca Color"));
    setBGColor();
}

void MainWindow::on_actionThings_to_Know_triggered()
{
    openScanTips(accountPanel(this), scanTipDialog);
}
