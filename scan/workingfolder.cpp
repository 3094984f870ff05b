#include "scan/workingfolder.h"

#include "app/logging.h"
#include "app/utils.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace workingfolder {

namespace {

const QString StaleSuffix = QStringLiteral(".stale-");

void removeEarlierSetAside(const QString &path, const FolderOps &ops)
{
    const QFileInfo folder(path);
    const QDir parent = folder.absoluteDir();
    const QStringList stale =
        parent.entryList({folder.fileName() + StaleSuffix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : stale) {
        if (!ops.remove(parent.filePath(name)))
            qCWarning(lcScan).noquote() << "working folder: could not delete" << parent.filePath(name);
    }
}

QString setAsideName(const QString &path)
{
    QString name = path + StaleSuffix + QString::number(QDateTime::currentMSecsSinceEpoch());
    for (int n = 1; QFileInfo::exists(name); ++n)
        name = path + StaleSuffix + QString::number(QDateTime::currentMSecsSinceEpoch()) + QLatin1Char('-') +
               QString::number(n);
    return name;
}

}

QStringList filesUnder(const QString &path)
{
    QStringList files;
    const QDir root(path);
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << root.relativeFilePath(it.next());
    files.sort();
    return files;
}

FolderOps fileSystemOps()
{
    return {removeDir, [](const QString &from, const QString &to) { return QDir().rename(from, to); }};
}

Clearing clear(const QString &path, const FolderOps &ops)
{
    Clearing result;
    removeEarlierSetAside(path, ops);
    if (ops.remove(path)) {
        result.cleared = true;
        return result;
    }
    // Whatever stays (a file in use, a folder without write permission) must
    // not be found by the new session.
    const QString aside = setAsideName(path);
    if (ops.rename(path, aside)) {
        qCWarning(lcScan).noquote() << "working folder: what could not be deleted was moved to" << aside;
        ops.remove(aside);
        result.cleared = true;
        result.setAside = aside;
        return result;
    }
    result.leftovers = filesUnder(path);
    qCWarning(lcScan).noquote() << "working folder: could be neither deleted nor moved aside; left:"
                                << result.leftovers.join(QStringLiteral(", "));
    return result;
}

bool create(const QString &path)
{
    if (QDir(path).exists())
        return true;
    return QDir().mkpath(path);
}

}
