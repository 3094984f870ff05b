/*
 * Checks catalogue files one by one without installing them, and installs a single one for an
 * object's lifetime. The shared message table is translated anew after each change of translator,
 * so that it follows the installed catalogue.
 */
#include "support/catalogues.h"

#include "app/language.h"
#include "app/messages.h"

#include <QCoreApplication>

namespace catalogues {

QStringList untranslated(const char *context, const QStringList &sources)
{
    QStringList missing;
    for (const QString &file : LanguageQmFileList) {
        if (file.isEmpty())
            continue;
        QTranslator catalogue;
        if (!catalogue.load(file)) {
            missing << file + QStringLiteral(": does not load");
            continue;
        }
        // Asking the translator directly gives an empty string for a missing text, where tr()
        // would fall back to the source and hide the gap.
        for (const QString &source : sources)
            if (catalogue.translate(context, source.toUtf8().constData()).isEmpty())
                missing << file + QStringLiteral(": ") + source;
    }
    return missing;
}

QFontDatabase::WritingSystem writingSystem(int languageRow)
{
    switch (languageRow) {
    case 1: return QFontDatabase::TraditionalChinese;
    case 2: return QFontDatabase::SimplifiedChinese;
    case 3: return QFontDatabase::Japanese;
    case 4: return QFontDatabase::Korean;
    case 11: return QFontDatabase::Cyrillic;
    default: return QFontDatabase::Latin;
    }
}

Installed::Installed(const QString &file)
{
    m_loaded = m_translator.load(file);
    QCoreApplication::installTranslator(&m_translator);
    translateMessageTable();
}

Installed::~Installed()
{
    // Removed before the table is translated again, or its texts would stay in this language after
    // the object is gone.
    QCoreApplication::removeTranslator(&m_translator);
    translateMessageTable();
}

}
