/*
 * Maps the system's locale name to one of twelve rows and installs that row's translation. The row
 * number is the shared key: it indexes the locale names, the catalogue paths and the link tables,
 * and is saved in the settings. selectAndInstallLanguage() drives the sequence and
 * languageIndexForLocale() makes the choice.
 */
#include "app/language.h"

#include "app/logging.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTranslator>

// The order is a contract, because the position is stored as LanguageIndex and used in the other
// tables. A new language needs a row at the same place in each of them.
const QStringList LanguageList = {
    QStringLiteral("en_US"), QStringLiteral("zh_TW"), QStringLiteral("zh_CN"), QStringLiteral("ja_JP"),
    QStringLiteral("ko_KR"), QStringLiteral("es_ES"), QStringLiteral("de_DE"), QStringLiteral("pt_PT"),
    QStringLiteral("fr_FR"), QStringLiteral("it_IT"), QStringLiteral("th_TH"), QStringLiteral("ru_RU"),
};

const QStringList LanguageListMac = {
    QStringLiteral("en"), QStringLiteral("zh-Hant"), QStringLiteral("zh-Hans"), QStringLiteral("ja"),
    QStringLiteral("ko"), QStringLiteral("es"), QStringLiteral("de"), QStringLiteral("pt-PT"),
    QStringLiteral("fr"), QStringLiteral("it"), QStringLiteral("th"), QStringLiteral("ru"),
};

const QString LanguageQmFileList[12] = {
    QStringLiteral(":/Translate/release/trans/English.qm"),
    QStringLiteral(":/Translate/release/trans/Chinese_Traditional.qm"),
    QStringLiteral(":/Translate/release/trans/Chinese_Simplified.qm"),
    QStringLiteral(":/Translate/release/trans/Japanese.qm"),
    QStringLiteral(":/Translate/release/trans/Korean.qm"),
    QStringLiteral(":/Translate/release/trans/Spanish.qm"),
    QStringLiteral(":/Translate/release/trans/German.qm"),
    QStringLiteral(":/Translate/release/trans/Portuguese.qm"),
    QStringLiteral(":/Translate/release/trans/French.qm"),
    QStringLiteral(":/Translate/release/trans/Italian.qm"),
    QString(), // Thai has no catalogue
    QStringLiteral(":/Translate/release/trans/Russian.qm"),
};

// Filled from the deployment file; empty links until then.
QStringList RegisterLinkList = QStringList() << QString() << QString() << QString() << QString() << QString()
                                             << QString() << QString() << QString() << QString() << QString()
                                             << QString() << QString();
// Starts as a copy with twelve empty rows, so every LanguageIndex is a valid position before the
// deployment file is read. The two lists are independent once written to.
QStringList ForgetPasswordLinkList = RegisterLinkList;

int LanguageIndex = 0;
QTranslator *translater = nullptr;

int languageIndexForLocale(const QString &localeName)
{
    QString choice;
    // Chinese is matched on the whole name because the language code alone cannot tell Traditional
    // from Simplified. Another form such as "zh_HK" is cut to "zh" below, matches nothing and
    // gives English.
    if (localeName == QLatin1String("zh_TW") || localeName == QLatin1String("zh-Hant")) {
        choice = QStringLiteral("zh_TW");
    } else if (localeName == QLatin1String("zh_CN") || localeName == QLatin1String("zh-Hans")) {
        choice = QStringLiteral("zh_CN");
    } else {
        // Reduces the name to its language code: "de_AT" becomes "de", which selects "de_DE" and
        // thus row 6. The second cut handles hyphenated names such as "pt-PT". A name without a
        // separator is used whole.
        QString code = localeName;
        int cut = code.indexOf(QLatin1Char('_'));
        if (cut > 0) {
            code.truncate(cut);
            qCDebug(lcApp).noquote() << "SystemLanguage_temp=" + code;
        }
        cut = code.indexOf(QLatin1Char('-'));
        if (cut > 0) {
            code.truncate(cut);
            qCDebug(lcApp).noquote() << "SystemLanguage_temp=" + code;
        }
        static const struct { const char *code; const char *row; } map[] = {
            {"ja", "ja_JP"}, {"ko", "ko_KR"}, {"es", "es_ES"}, {"de", "de_DE"}, {"pt", "pt_PT"},
            {"fr", "fr_FR"}, {"it", "it_IT"}, {"th", "th_TH"}, {"ru", "ru_RU"},
        };
        // Stays in force when no code matches; the comparison is case-sensitive.
        choice = QStringLiteral("en_US");
        for (const auto &m : map)
            if (code == QLatin1String(m.code))
                choice = QLatin1String(m.row);
    }
    // indexOf() gives -1 for a missing entry, so the result is always usable as an index.
    const int row = LanguageList.indexOf(choice);
    return row < 0 ? 0 : row;
}

void selectAndInstallLanguage(const QString &localeName, QSettings *config)
{
    qCDebug(lcApp).noquote() << "SystemLanguage = " + localeName;
    LanguageIndex = languageIndexForLocale(localeName);
    qCDebug(lcApp) << "LanguageIndex = " << LanguageIndex;
    qCDebug(lcApp).noquote() << "LanguageQmFile = " + LanguageQmFileList[LanguageIndex];
    // The settings store may be null, in which case the choice holds for this run only.
    if (config)
        config->setValue(QStringLiteral("LanguageIndex"), LanguageIndex);

    // The application object becomes the parent and owns the translator, so it must exist before
    // this call.
    translater = new QTranslator(QCoreApplication::instance());
    translater->load(LanguageQmFileList[LanguageIndex]);
    QCoreApplication::installTranslator(translater);
}
