#pragma once
// The scan session's working folder: emptied before a session writes into
// it, so that nothing of an earlier session (pictures, the reconstruction's
// files, results) can be taken for the new session's. No window here.
#include <QString>
#include <QStringList>

#include <functional>

namespace workingfolder {

struct Clearing {
    // The folder no longer exists: the session starts with an empty one.
    bool cleared = false;
    // What could not be deleted was moved aside to this sibling folder
    // (empty when nothing had to be), where no session looks.
    QString setAside;
    // Entries still in the folder when it could be neither deleted nor
    // moved aside, as paths relative to it.
    QStringList leftovers;

    // Nothing of an earlier session is left where the new one looks.
    bool fresh() const { return cleared || leftovers.isEmpty(); }
};

// How folders are deleted and renamed (tests make them fail).
struct FolderOps {
    // Deletes a folder with everything in it; false at the first entry that
    // cannot be deleted (the rest stays).
    std::function<bool(const QString &)> remove;
    std::function<bool(const QString &from, const QString &to)> rename;
};
FolderOps fileSystemOps();

// Deletes the folder with everything in it. When something in it cannot be
// deleted, the folder is renamed to a sibling "<name>.stale-<number>" and
// deleted from there as far as it goes. Sibling folders set aside by earlier
// sessions are deleted as well, as far as they go.
Clearing clear(const QString &path, const FolderOps &ops = fileSystemOps());

// Creates the folder and its missing parents; true when it exists after.
bool create(const QString &path);

// Every file under the folder, relative to it.
QStringList filesUnder(const QString &path);

}
