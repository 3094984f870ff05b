#pragma once
// Checks of the compiled translation catalogues.
#include <QStringList>

namespace catalogues {

// "<catalogue>: <source>" for every source text of the context that some
// installed language's catalogue does not translate; empty when all do.
QStringList untranslated(const char *context, const QStringList &sources);

}
