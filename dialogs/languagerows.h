#pragma once
// Rows of the preferences dialogs' language combos and the LanguageIndex each
// row stands for. The combos list the languages in their own order (German
// before Spanish), Thai has no row, and the preferences dialog has no row for
// Portuguese (its last row).
#include <QStringList>

// Rows of the general settings dialog ("English-English" ... "Português-Portuguese").
QStringList settingLanguageRows();
// Rows of the preferences dialog ("English" ... "Русский"), one fewer.
QStringList preferenceLanguageRows();

// The LanguageIndex of a general settings row, or -1 for a row that does not exist.
int languageIndexOfRow(int row);

// The row showing a LanguageIndex among the first rowCount rows, or -1 when
// none of them does.
int rowOfLanguageIndex(int languageIndex, int rowCount);
