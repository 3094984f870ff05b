/*
 * Supplies the language combo rows and translates between a row and its LanguageIndex. Both row
 * lists and LanguageOfRow share one order, so a row added, removed or moved in one must be matched
 * in the others.
 */
#include "dialogs/languagerows.h"

namespace {
// The position is the row and the value its LanguageIndex: row 5 (German) holds 6 and row 8
// (Spanish) holds 5.
const int LanguageOfRow[] = {0, 1, 2, 3, 4, 6, 8, 9, 5, 11, 7};
const int RowCount = int(sizeof(LanguageOfRow) / sizeof(LanguageOfRow[0]));
}

QStringList settingLanguageRows()
{
    return {
        QStringLiteral("English-English"),
        QStringLiteral("繁體中文-Chinese, Traditional"),
        QStringLiteral("简体中文-Chinese, Simplified"),
        QStringLiteral("日本語-Japanese"),
        QStringLiteral("한국어-Korean"),
        QStringLiteral("Deutsch-German"),
        QStringLiteral("Français-French"),
        QStringLiteral("Italiano-Italian"),
        QStringLiteral("Español-Spanish"),
        QStringLiteral("Русский-Russian"),
        QStringLiteral("Português-Portuguese"),
    };
}

QStringList preferenceLanguageRows()
{
    return {
        QStringLiteral("English"),
        QStringLiteral("繁體中文"),
        QStringLiteral("简体中文"),
        QStringLiteral("日本語"),
        QStringLiteral("한국어"),
        QStringLiteral("Deutsch"),
        QStringLiteral("Français"),
        QStringLiteral("Italiano"),
        QStringLiteral("Español"),
        QStringLiteral("Русский"),
    };
}

int languageIndexOfRow(int row)
{
    return row >= 0 && row < RowCount ? LanguageOfRow[row] : -1;
}

int rowOfLanguageIndex(int languageIndex, int rowCount)
{
    // The caller's rowCount hides rows its combo lacks: index 7 sits in row 10, so it is found
    // with 11 rows but gives -1 with 10.
    for (int row = 0; row < rowCount && row < RowCount; ++row)
        if (LanguageOfRow[row] == languageIndex)
            return row;
    return -1;
}
