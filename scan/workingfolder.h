#pragma once
// The scan session's working folder: what an earlier session wrote into it
// is removed before a session writes there, so that nothing of it (pictures,
// the reconstruction's files, results) can be taken for the new session's.
// Only the scan's own names are removed: anything else in the folder (a
// model the user saved there, the service profile) stays. No window here.
#include <QString>
#include <QStringList>

#include <functional>

namespace workingfolder {

// True for a name a scan session writes directly in the working folder: the
// picture series ("0_0000.jpg", "1_00100.jpg") and their hidden temporaries,
// the picture angles ("pictureangles.txt", and any "*angle*.txt" with the
// temporary a killed write of it leaves), the result files and their partial
// copies ("finalCloud.ply", "finalColorized.ply", "model_color.ply", "*.part"
// of those), the reconstruction's scene files ("*.mvs") and its folder of
// undistorted pictures ("undistImages").
bool isScanEntry(const QString &name);

struct Clearing {
    // Entries of an earlier session still in the folder (they could not be
    // deleted), as paths relative to it.
    QStringList leftovers;

    // Nothing of an earlier session is left where the new one looks.
    bool fresh() const { return leftovers.isEmpty(); }
};

// How entries are deleted (tests make it fail): a folder with everything in
// it, a file or link by itself; false when something stays.
struct FolderOps {
    std::function<bool(const QString &)> remove;
};
FolderOps fileSystemOps();

// Deletes the scan's own entries of the folder (isScanEntry) and leaves
// everything else. Sibling folders "<name>.stale-<number>", which earlier
// versions set aside when the folder could not be deleted, are deleted as
// far as they go.
Clearing clear(const QString &path, const FolderOps &ops = fileSystemOps());

// Creates the folder and its missing parents; true when it exists after.
bool create(const QString &path);

// Every file under the folder, relative to it.
QStringList filesUnder(const QString &path);

}
