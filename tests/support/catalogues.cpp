#include "support/catalogues.h"

#include "app/language.h"

#include <QTranslator>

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
        for (const QString &source : sources)
            if (catalogue.translate(context, source.toUtf8().constData()).isEmpty())
                missing << file + QStringLiteral(": ") + source;
    }
    return missing;
}

}
