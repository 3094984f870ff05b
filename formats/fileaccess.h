#pragma once
// How model files and their companions (material library, texture picture)
// are opened and written: only regular files are read, companions only from
// the model's own folder, and the files of one export are put in place
// together after all of them are complete.
#include <QFile>
#include <QString>

#include <memory>
#include <vector>

class QByteArray;

namespace fileaccess {

// Opens a regular file (or a link to one) for reading. A folder, a pipe or a
// device is refused before it is opened: reading one could block for ever or
// never end. False with the cause otherwise.
bool openRegularFile(QFile &file, QString *cause);

// Reads the whole regular file at the path (or at the end of a link) into
// `bytes`, through one descriptor opened without waiting: a pipe or device
// at the name is refused at once, never waited on, even one put there after
// a look at the name. A file larger than maxBytes is refused before it is
// read. False with the cause otherwise ("cannot read <path>: ..."). The
// vector form keeps its memory for the next file.
bool readRegularFile(const QString &path, qint64 maxBytes, QByteArray &bytes, QString *cause);
bool readRegularFile(const QString &path, qint64 maxBytes, std::vector<unsigned char> &bytes, QString *cause);

// True when the path names a regular file (or a link to one).
bool isRegularFile(const QString &path);

// True when the file's real path (every link followed) lies inside the real
// path of the folder it is named in. A missing file stays in its folder; its
// absence is for the caller to tell. realPath gets where it leads.
bool staysInItsFolder(const QString &path, QString *realPath = nullptr);

// openRegularFile for a file named beside a model: refused too when it is a
// link leading out of the model's folder (a model unpacked from an archive
// may bring such links with it).
bool openFileBeside(QFile &file, QString *cause);

// Read and write for the owner alone: the mode of the files that hold what
// identifies the user (the saved sign-in, the settings).
inline const QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Gives the regular file at the path the mode OwnerOnly, whatever the
// process's file mode mask. A missing file is first made, empty and already
// private, when `create` is set. Files saved by replacing them (the settings)
// keep the mode from then on. A link is left as it is, with what it leads to:
// false with the cause then, as when the file cannot be made or narrowed.
bool keepOwnerOnly(const QString &path, bool create, QString *cause = nullptr);

} // namespace fileaccess

// A file of an export while it is written: beside its final name, under a
// name of its own, until its set puts it in place.
class OutputFile : public QFile
{
public:
    OutputFile(const QString &temporaryPath, const QString &finalPath);
    // The name the file gets; the causes of failures name it.
    QString finalPath() const { return m_finalPath; }

private:
    QString m_finalPath;
};

// The files of one export. Each is written beside its final name; commit()
// puts them in place only when every one is complete on the disk, so a failed
// export (a full disk, a name that is a folder) leaves the files that were
// there before untouched. A name that is a link is replaced by the file, never
// written through. Files not committed are discarded with the set.
class OutputSet
{
public:
    OutputSet();
    ~OutputSet();
    OutputSet(const OutputSet &) = delete;
    OutputSet &operator=(const OutputSet &) = delete;

    // Starts writing the file; null with the cause when it cannot be created
    // (missing folder, the name is a folder, no permission). It keeps the
    // permissions of the file it replaces, or gets `permissions` exactly when
    // they are given.
    OutputFile *open(const QString &path, QString *cause, QFileDevice::Permissions permissions = {});

    // Writes all bytes to a file of the set; false with the system's cause
    // ("No space left on device") when they cannot be written.
    static bool write(OutputFile &file, const QByteArray &bytes, QString *cause);

    // Flushes every file to the disk and, once all are there, renames them
    // into place one right after the other. False with the cause of the first
    // file that fails: before any is moved when it fails while flushing.
    bool commit(QString *cause);

    // Discards every file not yet in place.
    void cancel();

    bool isEmpty() const { return m_files.empty(); }

    // Whether a file name in a folder is one this class writes the file
    // `finalName` under in that folder until it is put in place (what an
    // export killed before its commit leaves).
    static bool isTemporaryName(const QString &entryName, const QString &finalName);

    // How every such name begins, six random characters following: hidden
    // and marked, ".<name>.tmp-", which sets a temporary apart from any copy
    // a person keeps beside the file (".name.backup" stays theirs). The
    // scan pictures' saver names its temporaries so too.
    static QString temporaryPrefix(const QString &finalName);

private:
    std::vector<std::unique_ptr<OutputFile>> m_files;
};
