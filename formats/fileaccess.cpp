#include "formats/fileaccess.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace fileaccess {

bool isRegularFile(const QString &path)
{
    // QFileInfo follows links; a pipe, socket or device is not a file to it.
    return QFileInfo(path).isFile();
}

bool openRegularFile(QFile &file, QString *cause)
{
    const QFileInfo info(file.fileName());
    if (!info.exists()) {
        *cause = QStringLiteral("cannot open %1: no such file").arg(file.fileName());
        return false;
    }
    if (!info.isFile()) {
        *cause = QStringLiteral("cannot open %1: not a regular file").arg(file.fileName());
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *cause = QStringLiteral("cannot open %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    if (file.isSequential()) {
        // Replaced by a pipe or device between the look and the opening.
        file.close();
        *cause = QStringLiteral("cannot open %1: not a regular file").arg(file.fileName());
        return false;
    }
    return true;
}

} // namespace fileaccess

OutputSet::OutputSet() = default;

OutputSet::~OutputSet()
{
    cancel();
}

QSaveFile *OutputSet::open(const QString &path, QString *cause)
{
    if (QFileInfo(path).isDir()) {
        *cause = QStringLiteral("cannot write %1: it is a folder").arg(path);
        return nullptr;
    }
    auto file = std::make_unique<QSaveFile>(path);
    // Unbuffered: every write reaches the file at once, so its failure and
    // cause show at that write (the writers hand over large blocks anyway).
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *cause = QStringLiteral("cannot write %1: %2").arg(path, file->errorString());
        return nullptr;
    }
    m_files.push_back(std::move(file));
    return m_files.back().get();
}

bool OutputSet::write(QSaveFile &file, const QByteArray &bytes, QString *cause)
{
    // A write that stops short (the disk filled up during it) reports no
    // error itself; writing the rest brings out the system's cause.
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            // The cause is read now: closing the file later forgets it.
            *cause = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
            return false;
        }
        done += n;
    }
    return true;
}

bool OutputSet::commit(QString *cause)
{
    // Everything buffered goes to the disk first, so that a full disk shows
    // before any file is moved over an older one.
    for (const auto &file : m_files) {
        if (!file->flush()) {
            *cause = QStringLiteral("cannot write %1: %2").arg(file->fileName(), file->errorString());
            cancel();
            return false;
        }
    }
    bool ok = true;
    for (const auto &file : m_files) {
        if (ok && !file->commit()) {
            *cause = QStringLiteral("cannot write %1: %2").arg(file->fileName(), file->errorString());
            ok = false;
        }
    }
    m_files.clear();
    return ok;
}

void OutputSet::cancel()
{
    for (const auto &file : m_files)
        file->cancelWriting();
    // Destroying an uncommitted QSaveFile removes what it wrote.
    m_files.clear();
}
