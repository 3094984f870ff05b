#pragma once
// Interface languages: twelve rows shared by the translation, the banner list
// and the sign-in links. Row numbers are the values of LanguageIndex.
#include <QString>
#include <QStringList>

class QTranslator;
class QSettings;

extern const QStringList LanguageList;
extern const QStringList LanguageListMac;
extern const QString LanguageQmFileList[12];
extern QStringList RegisterLinkList;        // installation settings (deployment file)
extern QStringList ForgetPasswordLinkList;  // installation settings (deployment file)
extern int LanguageIndex;
extern QTranslator *translater;

// Maps a system locale name ("de_AT", "zh-Hant", "C") to its row; a name that
// matches no row gives 0 (English).
int languageIndexForLocale(const QString &localeName);

// Start-up's language step: choose the row from the locale name, record it in
// the settings file and install the row's catalogue (installed even when it
// fails to load, which leaves every text in its source language).
void selectAndInstallLanguage(const QString &localeName, QSettings *config);
