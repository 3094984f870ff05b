/*
 * Keeps one path for the whole process, which loadSiblingProgramSetting fills from the settings
 * file and DetectVelasca checks on disk. Loading has to come first: until then the path is empty
 * and the check answers 2.
 */
#include "printer/siblingprogram.h"

#include "app/logging.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
QString &configuredPath()
{
    // Constructed on first use, so it is ready even for a caller during static initialisation.
    static QString path;
    return path;
}
}

QString siblingProgramPath()
{
    return configuredPath();
}

void clearSiblingProgramSetting()
{
    configuredPath().clear();
}

QStringList loadSiblingProgramSetting(QSettings &file)
{
    // Cleared before the checks, so an empty or relative entry leaves no earlier path behind.
    clearSiblingProgramSetting();
    const QString path = file.value(QStringLiteral("SiblingProgram/Executable")).toString().trimmed();
    if (path.isEmpty())
        return {};
    if (!QDir::isAbsolutePath(path))
        return {QStringLiteral("SiblingProgram/Executable must be an absolute path, got \"%1\"").arg(path)};
    configuredPath() = QDir::cleanPath(path);
    return {};
}

DetectVelasca::~DetectVelasca()
{
    qCDebug(lcPrinter) << "~DetectVelasca";
}

int DetectVelasca::checkVelasca()
{
    installPath = siblingProgramPath();
    // The program itself, not its folder: a folder such as /usr/bin says
    // nothing about whether the program is there to be opened.
    if (!installPath.isEmpty() && QFileInfo(installPath).isFile()) {
        qCDebug(lcPrinter) << "Velasca exist";
        return 1;
    }
    qCDebug(lcPrinter) << "Velasca NOT exist";
    return 2;
}
