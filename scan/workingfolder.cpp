/*
 * Decides by name alone which entries of a folder a scan session wrote, and deletes those. The
 * recognised names are built once, from the same path functions and constants the writers use, and
 * isScanEntry tests a name against them. clear first deletes set-aside siblings, then walks the
 * folder's direct entries and reports what stayed. Every deletion goes through the FolderOps
 * passed in, so a caller can replace the file system's part.
 */
#include "scan/workingfolder.h"

#include "app/logging.h"
#include "app/utils.h"
#include "capture/framesaver.h"
#include "formats/fileaccess.h"
#include "scan/capturetick.h"
#include "scan/reconstruction/pictureangles.h"
#include "scan/reconstruction/reconstructionlibrary.h"
#include "scan/scanmodes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace workingfolder {

namespace {

const QString StaleSuffix = QStringLiteral(".stale-");

// "<folder>.stale-<milliseconds>" or "...-<n>", as earlier versions named a
// working folder they set aside.
bool isSetAside(const QString &name, const QString &folderName)
{
    // The length test also rejects a bare "scan.stale-", so the rest is never empty when its first
    // and last characters are read below.
    const QString prefix = folderName + StaleSuffix;
    if (name.size() <= prefix.size() || !name.startsWith(prefix))
        return false;
    const QStringRef rest = name.midRef(prefix.size());
    // Dashes may stand only between digits: for the folder "scan", "scan.stale-17-2" passes and
    // "scan.stale-17-" does not.
    if (!rest.front().isDigit() || !rest.back().isDigit())
        return false;
    return std::all_of(rest.begin(), rest.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
    });
}

void removeEarlierSetAside(const QString &path, const FolderOps &ops)
{
    const QFileInfo folder(path);
    const QDir parent = folder.absoluteDir();
    const QStringList siblings = parent.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : siblings) {
        if (!isSetAside(name, folder.fileName()))
            continue;
        // A failure is only logged: it does not reach Clearing::leftovers, so fresh() can still be
        // true.
        if (!ops.remove(parent.filePath(name)))
            qCWarning(lcScan).noquote() << "working folder: could not delete" << parent.filePath(name);
    }
}

// QTemporaryFile puts six letters, A to Z and a to z, in place of a
// template's X's.
constexpr int RandomLetters = 6;

bool isRandomLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// The name as QTemporaryFile makes it from the template (which ends with
// the X's it replaces).
bool madeFromTemplate(const QString &name, const QString &pattern)
{
    // For ".0_0003.jpg.tmp-XXXXXX", 22 characters long, the first 16 must match exactly and the
    // last 6 must be letters; an ending such as "AbCdE1" fails on its digit.
    const int fixed = pattern.size() - RandomLetters;
    if (name.size() != pattern.size() || name.leftRef(fixed) != pattern.leftRef(fixed))
        return false;
    return std::all_of(name.begin() + fixed, name.end(), isRandomLetter);
}

struct ScanNames {
    QSet<QString> exact;
    // Templates of the temporaries the names are written under.
    QStringList temporaries;
};

const ScanNames &scanNames()
{
    // Built on the first call and shared by all later ones, so testing many names does not format
    // the picture names again.
    static const ScanNames names = [] {
        ScanNames n;
        for (const char camera : {'0', '1'}) {
            for (int number = 0; number < mostPicturesPerCamera(); ++number) {
                // The empty folder is only there to satisfy the path function; fileName() keeps
                // the bare name, which is what directory entries are compared with.
                const QString picture = QFileInfo(scanPicturePath(QString(), camera, number)).fileName();
                n.exact << picture;
                n.temporaries << scanPictureTemporaryTemplate(picture);
            }
        }
        // Saved beside its name and renamed (formats/fileaccess.h): killed
        // before the rename, the save leaves its marked temporary.
        n.exact << QLatin1String(recon::PictureAnglesFileName);
        for (const char *result : {recon::WhiteCloudFileName, recon::ColourCloudFileName, recon::ModelFileName})
            n.exact << QLatin1String(result) << QLatin1String(result) + QLatin1String(recon::PartialFileSuffix);
        return n;
    }();
    return names;
}

}

int mostPicturesPerCamera()
{
    // The result is a count, not the last number: 45 pictures are numbered 0 to 44.
    int most = 0;
    for (int quality = 0; quality < scanmodes::Qualities; ++quality)
        most = std::max(most, capturetick::picturesPerCamera(quality));
    return most;
}

bool isScanEntry(const QString &name)
{
    const ScanNames &names = scanNames();
    if (names.exact.contains(name) || OutputSet::isTemporaryName(name, QLatin1String(recon::PictureAnglesFileName)))
        return true;
    return std::any_of(names.temporaries.begin(), names.temporaries.end(),
                       [&](const QString &pattern) { return madeFromTemplate(name, pattern); });
}

QStringList filesUnder(const QString &path)
{
    QStringList files;
    const QDir root(path);
    // Links to folders are not followed, so the walk stays inside the tree and cannot loop.
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << root.relativeFilePath(it.next());
    // The iterator promises no order; sorting makes two listings comparable.
    files.sort();
    return files;
}

FolderOps fileSystemOps()
{
    return {[](const QString &path) {
        const QFileInfo entry(path);
        // isDir() follows links, so the link test is what sends a link to a folder to
        // QFile::remove, which deletes the link and not the folder's contents.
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
    // QDir::System also lists links whose target is gone, which would otherwise be passed over.
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : entries) {
        if (!isScanEntry(name))
            continue;
        const QString entry = folder.filePath(name);
        // A session writes no folder: one under a session's name is the
        // user's, and nothing in it is looked at.
        const QFileInfo info(entry);
        if (info.isDir() && !info.isSymLink())
            continue;
        if (ops.remove(entry))
            continue;
        // A failed removal counts only if the entry is still there. exists() follows links and is
        // false for a dangling one, hence the second test; fresh QFileInfo objects avoid the state
        // cached in info.
        if (QFileInfo::exists(entry) || QFileInfo(entry).isSymLink())
            result.leftovers << name;
    }
    if (!result.leftovers.isEmpty())
        qCWarning(lcScan).noquote() << "working folder: an earlier scan's files could not be deleted:"
                                    << result.leftovers.join(QStringLiteral(", "));
    return result;
}

bool create(const QString &path)
{
    // A plain file at this path is not an existing folder, so it falls through to mkpath, which
    // fails.
    if (QDir(path).exists())
        return true;
    return QDir().mkpath(path);
}

}
