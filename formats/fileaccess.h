#pragma once
// How model files and their companions (material library, texture picture)
// are opened: only regular files are read, and the files of one export are
// put in place together or not at all.
#include <QString>

#include <memory>
#include <vector>

class QFile;
class QSaveFile;
class QByteArray;

namespace fileaccess {

// Opens a regular file (or a link to one) for reading. A folder, a pipe or a
// device is refused before it is opened: reading one could block for ever or
// never end. False with the cause otherwise.
bool openRegularFile(QFile &file, QString *cause);

// True when the path names a regular file (or a link to one).
bool isRegularFile(const QString &path);

} // namespace fileaccess

// The files of one export. Each is written beside its final name and the set
// puts them all in place only when every one is complete, so a failed export
// (a full disk, a name that is a folder) leaves the files that were there
// before untouched. Files not committed are discarded with the set.
class OutputSet
{
public:
    OutputSet();
    ~OutputSet();
    OutputSet(const OutputSet &) = delete;
    OutputSet &operator=(const OutputSet &) = delete;

    // Starts writing the file; null with the cause when it cannot be created
    // (missing folder, the name is a folder, no permission).
    QSaveFile *open(const QString &path, QString *cause);

    // Writes all bytes to a file of the set; false with the system's cause
    // ("No space left on device") when they cannot be written.
    static bool write(QSaveFile &file, const QByteArray &bytes, QString *cause);

    // Puts every file in place; false with the cause of the first that cannot
    // be, before any is moved when the cause shows while flushing.
    bool commit(QString *cause);

    // Discards every file not yet in place.
    void cancel();

    bool isEmpty() const { return m_files.empty(); }

private:
    std::vector<std::unique_ptr<QSaveFile>> m_files;
};
