#pragma once
// The scan session's working folder: what an earlier session wrote into it
// is removed before a session writes there, so that nothing of it (pictures,
// the picture angles, results) can be taken for the new session's. Only the
// names a session writes are removed, letter case and all: anything else in
// the folder (a model the user saved there, the service profile, a file of a
// similar name) stays. No window here.
#include <QString>
#include <QStringList>

#include <functional>

namespace workingfolder {

// The most pictures a capture takes of one camera: its largest series.
int mostPicturesPerCamera();

// True for a name a scan session writes directly in the working folder, as
// its writers name it:
// - the pictures of both cameras, numbered up to the largest series
//   ("0_0000.jpg" to "0_0044.jpg", "1_0000.jpg" to "1_0044.jpg"), and the
//   temporary each is written under (".0_0003.jpg.tmp-AbCdEf");
// - the picture angles ("pictureangles.txt") and the temporary a save of it
//   leaves when killed before its rename (".pictureangles.txt.tmp-a1b2c3");
// - the result files ("finalCloud.ply", "finalColorized.ply",
//   "model_color.ply") and the copies they are written under ("*.part").
// The reconstruction writes nothing else, and no session writes a folder.
// Temporaries carry a mark of their own: a person's copy beside a picture
// or the angle file (".0_0001.jpg.backup", "pictureangles.txt.edited")
// stays. So do the unmarked temporaries of earlier versions, which looked
// just like such copies; nothing reads them.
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
// everything else. An entry under such a name is deleted when it is a file
// or a link (the link itself, never what it leads to); a folder under such a
// name is not the session's and stays as it is. Sibling folders
// "<name>.stale-<number>", which earlier versions set aside when the folder
// could not be deleted, are deleted as far as they go.
Clearing clear(const QString &path, const FolderOps &ops = fileSystemOps());

// Creates the folder and its missing parents; true when it exists after.
bool create(const QString &path);

// Every file under the folder, relative to it.
QStringList filesUnder(const QString &path);

}
