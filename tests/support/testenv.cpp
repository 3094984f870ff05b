#include "support/testenv.h"

#include <QCoreApplication>
#include <QDir>

namespace testenv {

QString sourceDir()
{
    return QString::fromLocal8Bit(qgetenv("VELASCA_TEST_DATA"));
}

QString artefactDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../test-artefacts");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

}
