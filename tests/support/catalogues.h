#pragma once
// Checks of the compiled translation catalogues, and one language's
// catalogue installed for a test.
#include <QFontDatabase>
#include <QStringList>
#include <QTranslator>

namespace catalogues {

// "<catalogue>: <source>" for every source text of the context that some
// installed language's catalogue does not translate; empty when all do.
QStringList untranslated(const char *context, const QStringList &sources);

// The written system whose letters a language row's texts need a font for.
QFontDatabase::WritingSystem writingSystem(int languageRow);

// The catalogue of one language, installed for the life of the object, with
// the shared message table translated by it.
class Installed
{
public:
    explicit Installed(const QString &file);
    ~Installed();
    Installed(const Installed &) = delete;
    Installed &operator=(const Installed &) = delete;
    bool loaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

}
