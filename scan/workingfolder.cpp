#include "scan/workingfolder.h"

#include "app/logging.h"
#include "app/utils.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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

}

bool isScanEntry(const QString &name)
{
    static const QRegularExpression scanNames(QStringLiteral(
        "^(?:"
        "[01]_\\d{4,}\\.jpg"                                    // the picture series
        "|\\.[01]_\\d{4,}\\.jpg\\.[A-Za-z0-9]{6}"               // a picture being written
        "|[^/]*angle[^/]*\\.txt(?:\\.[A-Za-z0-9]{6})?"          // the pictures' angles, and a partial copy
        "|(?:finalCloud|finalColorized|model_color)\\.ply(?:\\.part)?" // results
        "|[^/]*\\.mvs"                                          // the reconstruction's scene
        "|undistImages"                                         // its undistorted pictures
        ")$"),
        QRegularExpression::CaseInsensitiveOption);
    return scanNames.match(name).hasMatch();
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
    return {[](const QString &path) {
        const QFileInfo entry(path);
        if (entry.isDir() && !entry.isSymLink())
            return removeDir(path);
        return QFile::remove(path);
    }};
}

Clearing clear(const QString &path, const FolderOps &ops)
{
    Clearing result;
    removeEarlierSetAside(path, ops);
    const QDir folder(path);
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : entries) {
        if (!isScanEntry(name))
            continue;
        const QString entry = folder.filePath(name);
        if (ops.remove(entry))
            continue;
        const QFileInfo info(entry);
        if (info.isDir() && !info.isSymLink()) {
            for (const QString &file : filesUnder(entry))
                result.leftovers << name + QLatin1Char('/') + file;
        } else if (info.exists() || info.isSymLink()) {
            result.leftovers << name;
        }
    }
    if (!result.leftovers.isEmpty())
        qCWarning(lcScan).noquote() << "working folder: an earlier scan's files could not be deleted:"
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
