#pragma once
// What the main window's Help and Settings menu entries do with their
// dialogs; the window's slots pass in its account panel and dialogs.
#include <QString>

class QWidget;
class ReferanceDialog_mac;
class ScanTipDialog;

// An open account panel is hidden and disabled before a dialog comes up.
void closeAccountPanel(QWidget *accountPanel);

// Help > About: a fresh About box with the printer's serial number and
// firmware version, run modally and destroyed when closed.
void runAboutDialog(QWidget *accountPanel, const QString &serialNumber, const QString &firmwareVersion);

// Help > Things to Know: starts a showing at tip 1 and shows the tips
// without waiting, whatever "ScanTipNotShow" holds.
void openScanTips(QWidget *accountPanel, ScanTipDialog *tips);

// Settings > Preference: runs the kept preferences dialog modally. The
// language cannot change here, so the window's texts are not applied again:
// doing so would blank the account name, progress text and model
// information that the window set while running.
void runPreferences(QWidget *accountPanel, ReferanceDialog_mac *preferences);
