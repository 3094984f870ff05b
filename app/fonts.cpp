/*
 * Registers the bundled Roboto files with Qt and builds one font object from each family name
 * obtained. The names and font pointers are globals shared through the settings header.
 */
#include "app/fonts.h"

#include "app/logging.h"
#include "app/settings.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

QString loadFontFromFile(QString path)
{
    // Static, so the last family found survives between calls and stands in when a file yields
    // none.
    static QString family;
    qCDebug(lcApp).noquote() << path;
    // A failed registration gives -1, for which the family list is empty.
    const int id = QFontDatabase::addApplicationFont(path);
    qCDebug(lcApp) << "ID = " << id;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty())
        family = families.at(0);
    return family;
}

void loadApplicationFonts()
{
    Roboto_Medium_Name = loadFontFromFile(QStringLiteral(":/Font/release/font/Roboto-Medium.ttf"));
    Roboto_Regular_Name = loadFontFromFile(QStringLiteral(":/Font/release/font/Roboto-Regular.ttf"));
    Roboto_Thin_Name = loadFontFromFile(QStringLiteral(":/Font/release/font/Roboto-Thin.ttf"));
    auto makeFont = [](const QString &familyName) {
        // Weight -1 asks for the default weight.
        auto *font = new QFont(familyName, 11, -1, false);
        font->setStyleHint(QFont::System, QFont::PreferDefault);
        return font;
    };
    Roboto_Medium_Font = makeFont(Roboto_Medium_Name);
    Roboto_Regular_Font = makeFont(Roboto_Regular_Name);
    Roboto_Thin_Font = makeFont(Roboto_Thin_Name);
}
